#pragma once
// The 41 numbered interface texts of every language.

#include "platform/rtl/UnicodeString.h"

constexpr int UiStringCount = 41;

// Text n (0 to 40) of the current language, as a new string.
UnicodeString LangText(int n);
