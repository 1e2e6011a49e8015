// The currency list, the current currency and a currency added by name.

#include "core/Currencies.h"

#include "catalogue/CurrencyCatalogue.h"
#include "catalogue/CurrencyNameCase.h"
#include "core/Statements.h"
#include "i18n/Languages.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Trim.h"

CurrencyList ReadCurrencyList(TFDQuery& query, const UnicodeString& selected)
{
    CurrencyList list;
    // The query may still hold an earlier statement's result, so it is closed before its SQL is
    // replaced.
    query.Close();
    query.SetSQL("SELECT VN_NAME FROM vname ORDER BY VN_ID");
    const QStringList stored = FirstColumnTexts(query);

    // First pass: codes are pushed as the catalogue writes them, so a stored "usd" appears in the
    // list as "USD", at that currency's catalogue position.
    for (int i = 0; i < CatalogueCount(); ++i) {
        const UnicodeString code = QString::fromUtf16(CatalogueEntry(i).Code);
        if (ContainsNameIgnoringCase(stored, code))
            list.Names.push_back(code);
    }
    // Second pass: FindCatalogueEntry matches exactly, so any stored name that is not a catalogue
    // code is kept in VN_ID order, as it is stored.
    for (const QString& name : stored)
        if (!FindCatalogueEntry(name))
            list.Names.push_back(name);

    const char* locale = LanguageLocale(CurrentLanguage());
    int index = -1;
    for (size_t j = 0; j < list.Names.size(); ++j) {
        // Exact match, case included; if several entries equal selected, the last one wins.
        if (list.Names[j] == selected)
            index = int(j);
        list.DisplayNames.append(CurrencyDisplayName(list.Names[j], locale));
    }
    // No exact match but a non-empty list selects entry 0; an empty list keeps -1.
    if (index < 0 && !list.Names.empty())
        index = 0;
    list.Selected = index;
    return list;
}

UnicodeString CurrentCurrencyName(const std::vector<UnicodeString>& names, int index,
                                  const UnicodeString& text)
{
    // Also covers index -1, as when the box has no entry chosen.
    if (index >= 0 && index < int(names.size()))
        return names[size_t(index)];
    return text;
}

UnicodeString AddCurrency(TFDQuery& query, const UnicodeString& typed)
{
    // The trimmed name is returned even when the insert adds no row because it is already stored.
    const UnicodeString name = Trim(typed);
    if (name.isEmpty())
        return name;
    query.Close();
    query.SetSQL("INSERT INTO vname (VN_NAME) SELECT :name WHERE NOT EXISTS (SELECT 1 FROM "
                 "vname WHERE VN_NAME=:name)");
    query.ParamByName("name")->SetAsWideString(name);
    query.ExecSQL();
    return name;
}
