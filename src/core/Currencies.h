#pragma once
// The currency list: the stored names behind the currency box's entries,
// in the box's order, with their display names and the entry to select;
// the current currency; and a currency added by name.
//
// The box shows display names; the list holds, entry for entry, the names
// stored in vname, which every statement and the setting "val" use.

#include "platform/rtl/UnicodeString.h"

#include <QStringList>

#include <vector>

class TFDQuery;

struct CurrencyList {
    std::vector<UnicodeString> Names; // the stored names, in list order
    QStringList DisplayNames;         // entry for entry, in the interface language
    int Selected = -1;                // the entry to select; -1 for none
};

// Reads the list from vname with query: the catalogue currencies whose code
// is stored (found ignoring case), in catalogue order and written as the
// catalogue writes them, then every stored name that is not exactly a
// catalogue code, oldest first. The entry to select is the one stored
// exactly as selected, else the first one, else none. Errors pass.
CurrencyList ReadCurrencyList(TFDQuery& query, const UnicodeString& selected);

// The stored name behind entry index of names; text, as typed, when index
// names no entry.
UnicodeString CurrentCurrencyName(const std::vector<UnicodeString>& names, int index,
                                  const UnicodeString& text);

// Stores typed, trimmed, as a new currency with query unless a currency of
// exactly that name is stored; returns the trimmed name. An empty name runs
// nothing and returns an empty name.
UnicodeString AddCurrency(TFDQuery& query, const UnicodeString& typed);
