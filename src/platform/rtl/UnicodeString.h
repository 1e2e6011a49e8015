#pragma once
// The program's string: an implicitly shared UTF-16 string.

#include <QString>

using UnicodeString = QString;
