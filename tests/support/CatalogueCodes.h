#pragma once
// The catalogue's currency codes in the catalogue's order.

#include "catalogue/CurrencyCatalogue.h"

#include <QStringList>

inline QStringList CatalogueCodes()
{
    QStringList codes;
    for (int i = 0; i < CatalogueCount(); ++i)
        codes << QString::fromUtf16(CatalogueEntry(i).Code);
    return codes;
}
