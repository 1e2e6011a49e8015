// Display names of the catalogue currencies.

#include "catalogue/CurrencyCatalogue.h"
#include "catalogue/IcuCurrencyName.h"

#include <QStringView>

// A name that is not a catalogue code exactly comes back unchanged, and
// leaves ICU unsought. A code gets " — " and ICU's long name in locale,
// asked at every call; ICU's answer is refused when it is null, carries an
// error (status above 0), is empty or only repeats the code, and then the
// English name serves.
UnicodeString CurrencyDisplayName(const UnicodeString& name, const char* locale)
{
    const CatalogueRow* row = FindCatalogueEntry(name);
    if (!row)
        return name;
    UnicodeString result = name + QStringLiteral(" — ");
    if (UcurrGetName getName = IcuCurrencyNameFunction()) {
        int32_t length = 0;
        int32_t status = 0;
        const char16_t* text = getName(row->Code, locale, IcuLongName, nullptr, &length, &status);
        if (text && status <= 0 && length > 0) {
            const QStringView longName(text, length);
            if (longName != QStringView(row->Code))
                return result.append(longName);
        }
    }
    return result.append(QStringView(row->EnglishName));
}
