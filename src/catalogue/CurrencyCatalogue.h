#pragma once
// The built-in currency catalogue: for each of 78 currencies its ISO 4217
// code, its English name and the banknote denominations that a new database
// gets for it, and the names the currency list shows.
//
// The table is static and read-only, and its order is the order of the
// catalogue currencies in the currency list. A name equal to a catalogue
// code, case included, is shown as the code, " — " and the currency's long
// name in the interface language: ICU's when ICU is present and answers,
// else the English name. Any other name is shown as it is.

#include "platform/rtl/UnicodeString.h"

struct CatalogueRow {
    const char16_t* Code;          // three upper-case letters; also the name in the database
    const char16_t* EnglishName;   // the long name when ICU gives none
    const char16_t* Denominations; // decimal integers one blank apart, largest first
};

constexpr int CatalogueSize = 78;
extern const CatalogueRow CurrencyCatalogue[CatalogueSize];

// 78.
int CatalogueCount();

// Row i (0 to 77, not tested), its texts static (no copy).
const CatalogueRow& CatalogueEntry(int i);

// The first row whose code equals name exactly (same length, same UTF-16
// units), or null when none does.
const CatalogueRow* FindCatalogueEntry(const UnicodeString& name);

// The name the currency list shows for name. locale is an ICU locale
// ("ru", "pt_BR") and reaches ICU unchanged.
UnicodeString CurrencyDisplayName(const UnicodeString& name, const char* locale);
