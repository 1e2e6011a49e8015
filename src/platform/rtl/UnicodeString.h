#pragma once
// UnicodeString: an implicitly shared UTF-16 string.

#include <QString>

using UnicodeString = QString;
