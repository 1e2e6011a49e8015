// The built-in currency catalogue: its rows as written, their form, and
// the search for an exact code.

#include "catalogue/CurrencyCatalogue.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

bool IsUpperAsciiCode(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (QChar c : code)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

} // namespace

TEST(CurrencyCatalogue, EveryRowIsWellFormed)
{
    ASSERT_EQ(CatalogueCount(), 78);
    EXPECT_EQ(QString::fromUtf16(CatalogueEntry(0).Code), "USD");
    EXPECT_EQ(QString::fromUtf16(CatalogueEntry(77).Code), "MOP");

    QSet<QString> codes;
    for (int i = 0; i < CatalogueCount(); ++i) {
        const CatalogueRow& row = CatalogueEntry(i);
        const QString code = QString::fromUtf16(row.Code);
        const QString english = QString::fromUtf16(row.EnglishName);
        const QString denominations = QString::fromUtf16(row.Denominations);
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(IsUpperAsciiCode(code));
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        EXPECT_FALSE(english.isEmpty());
        EXPECT_EQ(english, english.trimmed());
        for (QChar c : english)
            EXPECT_LT(c.unicode(), 0x80);

        const QStringList values = denominations.split(u' ');
        EXPECT_GE(values.size(), 4);
        EXPECT_LE(values.size(), 9);
        long previous = 1000001;
        for (const QString& text : values) {
            bool ok = false;
            const long value = text.toLong(&ok);
            EXPECT_TRUE(ok && text == QString::number(value)) << text.toStdString();
            EXPECT_GE(value, 1);
            EXPECT_LT(value, previous);
            previous = value;
        }
    }
}

TEST(CurrencyCatalogue, HoldsTheRowsAsWritten)
{
    struct Case {
        int row;
        const char16_t* code;
        const char16_t* english;
        const char16_t* denominations;
    } cases[] = {
        {1, u"EUR", u"Euro", u"500 200 100 50 20 10 5"},
        {23, u"IRR", u"Iranian Rial", u"1000000 500000 100000 50000 20000 10000"},
        {32, u"VND", u"Vietnamese Dong", u"500000 200000 100000 50000 20000 10000 5000 2000 1000"},
        {60, u"TJS", u"Tajikistani Somoni", u"500 200 100 50 20 10 5 3 1"},
        {71, u"XOF", u"West African CFA Franc", u"10000 5000 2000 1000 500"},
    };
    for (const Case& c : cases) {
        const CatalogueRow& row = CatalogueEntry(c.row);
        EXPECT_EQ(QString::fromUtf16(row.Code), QString::fromUtf16(c.code));
        EXPECT_EQ(QString::fromUtf16(row.EnglishName), QString::fromUtf16(c.english));
        EXPECT_EQ(QString::fromUtf16(row.Denominations), QString::fromUtf16(c.denominations));
    }
}

TEST(CurrencyCatalogue, FindsOnlyExactCodes)
{
    struct Case {
        const char* name;
        int row; // -1: none
    } cases[] = {
        {"USD", 0},   {"EUR", 1},   {"MOP", 77}, {"eur", -1}, {"Eur", -1},
        {"EUR ", -1}, {" EUR", -1}, {"EU", -1},  {"", -1},
    };
    for (const Case& c : cases) {
        const CatalogueRow* row = FindCatalogueEntry(QString::fromLatin1(c.name));
        EXPECT_EQ(row, c.row < 0 ? nullptr : &CatalogueEntry(c.row)) << '"' << c.name << '"';
    }
}
