#pragma once
// The 16 interface languages and the current one.
//
// LanguageTable is fixed at build time; a row's index names its language
// everywhere (the Language menu, the current language). The current language
// is one process-wide index, 0 (English) until SetCurrentLanguage sets it.
// The saved choice is the string value "Language" of ProgramRegistryKey: a
// row's code, or empty for the automatic choice.

#include "platform/rtl/UnicodeString.h"

struct LanguageRow {
    const char16_t* Code;       // lower case, as saved and as "--lang" names it
    const char16_t* NativeName; // the Language menu's caption
    const char* IcuLocale;      // handed to ICU for currency names
    bool RightToLeft;
    const char16_t* const* Texts; // the row's 41 interface texts
};

extern const LanguageRow LanguageTable[16];

int LanguageCount();
// The row's texts, without a copy; i is not tested (0 to 15).
const char16_t* LanguageCode(int i);
const char16_t* LanguageName(int i);
const char* LanguageLocale(int i);
// False for an i outside the table.
bool IsRightToLeft(int i);

// The first row whose code equals code ignoring case, else -1. Nothing is
// trimmed or cut: "PT-BR" gives 10, "pt" and "en-US" give -1.
int FindLanguage(const UnicodeString& code);
// The row that a system locale name (null-terminated) selects, else -1.
int MatchLocaleName(const char16_t* name);
// The row that the user's interface language or, failing that, the user's
// default locale selects; 0 when neither does.
int SystemLanguage();
// The row of the saved choice; -1 for the automatic choice, no saved choice
// or a code no row has.
int SavedLanguage();
// Saves row i's code, or the empty string for a negative i.
void SaveLanguage(int i);

int CurrentLanguage();
// A value outside 0 to 15 sets 0. Qt's own texts follow the language set
// (QtTranslations.h).
void SetCurrentLanguage(int i);
