#pragma once
// The 41 numbered interface texts of every language: one static, read-only
// row of UTF-16 texts per row of the language table, indexed by the text
// number. Every text is non-empty, single-line and has no blank at either
// end; callers use a text whole and join to it what they need.

#include "platform/rtl/UnicodeString.h"

constexpr int UiStringCount = 41;

// UiStrings[language][n]: text n of a language row, static (no copy).
extern const char16_t* const UiStrings[16][UiStringCount];

// Text n (0 to 40) of the current language, as a new string. Neither n nor
// the language is tested: callers keep n within 0 to 40.
UnicodeString LangText(int n);
