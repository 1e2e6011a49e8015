#pragma once
// The user's languages and formats, taken from the POSIX environment
// (Environment.h). Locale names are handed out in the Windows form
// ("pt-BR"); "C", "POSIX" and no setting give no name.

#include "platform/rtl/UnicodeString.h"

// The user's interface language: the first entry of LANGUAGE (before the
// first ":"), else the LC_MESSAGES locale (LC_ALL, LC_MESSAGES, LANG).
UnicodeString UserInterfaceLanguageName();

// The user's default locale, the one of the user's formats: LC_ALL, else
// LC_NUMERIC, else LANG.
UnicodeString UserDefaultLocaleName();

// Compares two texts whole, ignoring case: below, at or above 0 as a sorts
// before, equal to or after b. Case is folded letter by letter, so texts of
// different lengths never compare equal.
int CompareTextIgnoringCase(const UnicodeString& a, const UnicodeString& b);

// The whole text in lower case.
UnicodeString LowerCaseText(const UnicodeString& text);

// The ISO 4217 code of the currency of the user's LC_MONETARY locale
// ("EUR" for de_DE); empty for C, POSIX, no setting or a region without one.
UnicodeString UserIntlCurrencySymbol();
