// Currency display names: a catalogue code with its long name from ICU in
// the locale, or the English name without ICU; any other name unchanged.

#include "catalogue/CurrencyCatalogue.h"
#include "catalogue/IcuCurrencyName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts every test with ICU unsought and the real libraries to try.
class CurrencyDisplayNameTest : public testing::Test {
protected:
    void SetUp() override { ResetIcuResolution(DefaultIcuLibraries()); }
    void TearDown() override { ResetIcuResolution(DefaultIcuLibraries()); }
};

// A stand-in for ucurr_getName that gives a chosen answer and records how it
// was asked.
struct FakeAnswer {
    const char16_t* text;
    int32_t length;
    int32_t status;
};
FakeAnswer g_answer;
struct FakeCall {
    std::u16string code;
    std::string locale;
    int32_t style = -1;
    bool choiceFormatNull = false;
    bool outputsCleared = false;
    int count = 0;
} g_call;

const char16_t* FakeGetName(const char16_t* currency, const char* locale, int32_t nameStyle,
                            int8_t* isChoiceFormat, int32_t* len, int32_t* status)
{
    g_call.code = currency;
    g_call.locale = locale;
    g_call.style = nameStyle;
    g_call.choiceFormatNull = isChoiceFormat == nullptr;
    g_call.outputsCleared = *len == 0 && *status == 0;
    ++g_call.count;
    *len = g_answer.length;
    *status = g_answer.status;
    return g_answer.text;
}

const char* const kAbsent1 = "libzentavo-absent-1.so";
const char* const kAbsent2 = "libzentavo-absent-2.so";

} // namespace

TEST_F(CurrencyDisplayNameTest, OtherNamesStayUnchangedWithoutSeekingIcu)
{
    for (const char16_t* name : {u"usd", u"Eur", u"USD ", u"Cash box", u"", u"Рубли"})
        EXPECT_EQ(CurrencyDisplayName(QString::fromUtf16(name), "ru"), QString::fromUtf16(name));
    EXPECT_EQ(IcuLibrariesTried(), 0);
}

TEST_F(CurrencyDisplayNameTest, IcuGivesTheLongNameInTheLocale)
{
    EXPECT_EQ(CurrencyDisplayName("USD", "ru"), u"USD — доллар США");
    EXPECT_EQ(CurrencyDisplayName("EUR", "de"), u"EUR — Euro");
    EXPECT_EQ(IcuLibrariesTried(), 1);
}

TEST_F(CurrencyDisplayNameTest, WithoutIcuTheEnglishNameServesAndIcuIsSoughtOnce)
{
    ResetIcuResolution({kAbsent1, kAbsent2});
    EXPECT_EQ(CurrencyDisplayName("USD", "ru"), u"USD — US Dollar");
    EXPECT_EQ(CurrencyDisplayName("XOF", "fr"), u"XOF — West African CFA Franc");
    EXPECT_EQ(CurrencyDisplayName("MOP", "en"), u"MOP — Macanese Pataca");
    EXPECT_EQ(IcuLibrariesTried(), 2);
}

TEST_F(CurrencyDisplayNameTest, ALibraryWithoutTheFunctionIsPassedOver)
{
    std::vector<std::string> libraries = {kAbsent1, "libc.so.6"};
    for (const std::string& name : DefaultIcuLibraries())
        libraries.push_back(name);
    ResetIcuResolution(libraries);
    EXPECT_EQ(CurrencyDisplayName("USD", "ru"), u"USD — доллар США");
    EXPECT_EQ(IcuLibrariesTried(), 3);
}

TEST_F(CurrencyDisplayNameTest, IcuAnswersAreAcceptedOnlyWhenUsable)
{
    struct Case {
        FakeAnswer answer;
        const char16_t* expected;
    } cases[] = {
        {{u"Dollar des États-Unis", 21, 0}, u"USD — Dollar des États-Unis"},
        {{u"Dollar (warning)", 6, -128}, u"USD — Dollar"},
        {{u"Dollar", 6, 1}, u"USD — US Dollar"},
        {{u"Dollar", 0, 0}, u"USD — US Dollar"},
        {{u"Dollar", -1, 0}, u"USD — US Dollar"},
        {{nullptr, 6, 0}, u"USD — US Dollar"},
        {{u"USD", 3, 0}, u"USD — US Dollar"},
        {{u"USDX", 3, 0}, u"USD — US Dollar"},
        {{u"usd", 3, 0}, u"USD — usd"},
    };
    SetIcuCurrencyNameFunction(&FakeGetName);
    g_call = FakeCall();
    for (const Case& c : cases) {
        g_answer = c.answer;
        EXPECT_EQ(CurrencyDisplayName("USD", "fr"), QString::fromUtf16(c.expected));
    }
    EXPECT_EQ(g_call.count, 9);
}

TEST_F(CurrencyDisplayNameTest, IcuIsAskedForTheCodeInTheLocaleUnchanged)
{
    SetIcuCurrencyNameFunction(&FakeGetName);
    g_call = FakeCall();
    g_answer = {u"Real brasileiro", 15, 0};
    EXPECT_EQ(CurrencyDisplayName("BRL", "pt_BR"), u"BRL — Real brasileiro");
    EXPECT_EQ(g_call.code, u"BRL");
    EXPECT_EQ(g_call.locale, "pt_BR");
    EXPECT_EQ(g_call.style, IcuLongName);
    EXPECT_TRUE(g_call.choiceFormatNull);
    EXPECT_TRUE(g_call.outputsCleared);
    EXPECT_EQ(CurrencyDisplayName("BRL", "pt_BR"), u"BRL — Real brasileiro");
    EXPECT_EQ(g_call.count, 2);
}
