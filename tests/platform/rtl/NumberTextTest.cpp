// Number text in the user's format: reading Currency and integers, and
// writing Currency.

#include "platform/rtl/NumberText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
// No text in the tables below parses to -777 ten-thousandths, so getting it back means the default
// was returned.
constexpr Currency NoValue{-777}; // a default no text below reads as
} // namespace

TEST(NumberText, StrToCurrDefReadsExactlyOrGivesTheDefault)
{
    struct Case {
        const char* text;
        std::int64_t value; // ten-thousandths; NoValue.Value for the default
    } cases[] = {
        {"5000", 50000000},
        {"  100  ", 1000000},
        {"+1.5", 15000},
        {"-2", -20000},
        {"-0", 0},
        {".5", 5000},
        {"1.", 10000},
        {"007.25", 72500},
        {"0.00015", 2},
        {"0.00025", 2},
        {"0.00035", 4},
        {"-0.00015", -2},
        {"0.000050000000000000000001", 1},
        {"0.00004999", 0},
        {"1E3", 10000000},
        {"1.5e-2", 150},
        {"25E-5", 2},
        {"0e999999999999999999999", 0},
        {"1e-999999999999999999999", 0},
        {"922337203685477.5807", Max},
        {"-922337203685477.5808", Min},
        {"92233720368547758.07E-2", Max},
        {"922337203685477.58074", Max},
        {"922337203685477.5808", NoValue.Value},
        {"922337203685477.58075", NoValue.Value},
        {"-922337203685477.5809", NoValue.Value},
        {"1e15", NoValue.Value},
        {"1e999999999999999999999", NoValue.Value},
        {"", NoValue.Value},
        {" ", NoValue.Value},
        {".", NoValue.Value},
        {"-", NoValue.Value},
        {"1,000", NoValue.Value},
        {"0,5", NoValue.Value},
        {"$5", NoValue.Value},
        {"5 $", NoValue.Value},
        {"\t5", NoValue.Value},
        {"- 5", NoValue.Value},
        {"+-5", NoValue.Value},
        {"1 000", NoValue.Value},
        {"1e", NoValue.Value},
        {"1e+", NoValue.Value},
        {"e5", NoValue.Value},
        {"1.2.3", NoValue.Value},
        {"0x10", NoValue.Value},
        {"\u0661", NoValue.Value}, // an Arabic-Indic one
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToCurrDef(QString::fromUtf8(c.text), NoValue).Value, c.value) << c.text;
}

TEST(NumberText, StrToIntDefReadsDecimalAndHexadecimal)
{
    struct Case {
        const char* text;
        int value; // -777 for the default
    } cases[] = {
        {"2", 2},
        {"  -2", -2},
        {"+17", 17},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000000042", 42},
        {"$ff", 255},
        {"x1A", 26},
        {"X1a", 26},
        {"0x10", 16},
        {"-0X10", -16},
        {"-$80000000", -2147483647 - 1},
        {"0", 0},
        {"2147483648", -777},
        {"-2147483649", -777},
        {"$80000000", -777},
        {"$FFFFFFFF", -777},
        {"2 ", -777},
        {"", -777},
        {" ", -777},
        {"-", -777},
        {"$", -777},
        {"0x", -777},
        {"00x1", -777},
        {"$-1", -777},
        {"1.0", -777},
        {"1e3", -777},
        {"12a", -777},
        {"\t2", -777},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.text), -777), c.value) << c.text;
}

TEST(NumberText, CurrToStrWritesTheShortestText)
{
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {125000000, "12500"},
        {500, "0.05"},
        {-35000, "-3.5"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {123456782500, "12345678.25"},
        {99999999990000, "9999999999"},
        {Max, "922337203685477.5807"},
        {Min, "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrToStr(Currency{c.value}), QString(c.text)) << c.value;
        // Each written text reads back to the same value.
        EXPECT_EQ(StrToCurrDef(CurrToStr(Currency{c.value}), NoValue).Value, c.value);
    }
    // IntToStr takes 64-bit values, so both int32's minimum and int64's maximum come out whole.
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
    EXPECT_EQ(IntToStr(Max), "9223372036854775807");
}

TEST(NumberText, TheDecimalSeparatorIsTheUsersOwn)
{
    struct Case {
        const char* lcNumeric;
        const char* lang;
        const char* separator;
    } cases[] = {
        {nullptr, "en_US.UTF-8", "."},
        {nullptr, "de_DE.UTF-8", ","},
        {"fr_FR.UTF-8", "en_US.UTF-8", ","},
        {"en_GB.UTF-8", "ru_RU.UTF-8", "."},
        {nullptr, "ar_EG.UTF-8", "\u066B"},
        {nullptr, "C", "."},
        {nullptr, "xx_YY", "."},
        {nullptr, nullptr, "."},
    };
    for (const Case& c : cases) {
        // LC_NUMERIC is checked before LANG for the separator.
        testenv::UseLocale({{"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}});
        const QString separator = QString::fromUtf8(c.separator);
        // The other separator must then be rejected, so only the user's own is read.
        const QString other = separator == "." ? "," : ".";
        SCOPED_TRACE(c.separator);
        EXPECT_EQ(StrToCurrDef("0" + separator + "5", NoValue).Value, 5000);
        EXPECT_EQ(StrToCurrDef("0" + other + "5", NoValue), NoValue);
        // The user's separator also works with an exponent: -1.25E2 is -125, which is -1250000
        // ten-thousandths.
        EXPECT_EQ(StrToCurrDef("-1" + separator + "25E2", NoValue).Value, -1250000);
        EXPECT_EQ(CurrToStr(Currency{-35000}), "-3" + separator + "5");
        // A whole amount has no separator in any locale.
        EXPECT_EQ(CurrToStr(Currency{120000}), "12");
    }
}
