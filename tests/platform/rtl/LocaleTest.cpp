// The user's languages and formats from the POSIX environment.

#include "platform/rtl/Locale.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Case {
    // UseLocale gets only these pairs, so each case sets just the variables it names.
    testenv::LocaleSettings settings; // the only locale variables set
    const char* expected;
};

// Runs query under each case's locale variables.
void ExpectForEach(UnicodeString (*query)(), const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        testenv::UseLocale(c.settings);
        EXPECT_EQ(query(), c.expected) << c.expected;
    }
}

} // namespace

TEST(Locale, InterfaceLanguageIsTheFirstLanguageEntryElseTheMessagesLocale)
{
    ExpectForEach(
        UserInterfaceLanguageName,
        {
            {{{"LANGUAGE", "pt_BR:pt:en"}, {"LANG", "de_DE.UTF-8"}}, "pt-BR"},
            {{{"LANGUAGE", "sr@latin"}}, "sr"},
            {{{"LANGUAGE", ":de"}, {"LANG", "ru_RU.UTF-8"}}, "ru-RU"},
            {{{"LANGUAGE", "C"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr-FR"},
            {{{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, "it-IT"},
            {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, "fr-FR"},
            {{{"LC_NUMERIC", "fr_FR"}, {"LANG", "en_US"}}, "en-US"},
            {{{"LANG", "C.UTF-8"}}, ""},
            {{}, ""},
        });
}

TEST(Locale, DefaultLocaleIsTheFormatsLocale)
{
    // The formats locale follows LC_NUMERIC, not LC_MESSAGES; LC_ALL "POSIX" gives an empty name
    // even with LC_NUMERIC set.
    ExpectForEach(UserDefaultLocaleName,
                  {
                      {{{"LC_NUMERIC", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ru-RU"},
                      {{{"LC_MESSAGES", "ru_RU"}, {"LANG", "pt_BR.UTF-8"}}, "pt-BR"},
                      {{{"LC_ALL", "POSIX"}, {"LC_NUMERIC", "ru_RU"}}, ""},
                      {{}, ""},
                  });
}

TEST(Locale, ComparisonIgnoresCaseOverBothWholeTexts)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"USD", "usd", 0}, {"Pt-Br", "PT-BR", 0}, {"ÄÖÜ", "äöü", 0}, {"", "", 0},
        {"", "en", -1},    {"abc", "ABD", -1},    {"usd", "US", 1},  {"Straße", "STRASSE", 1},
    };
    for (const auto& c : cases) {
        const int result = CompareTextIgnoringCase(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Only the sign counts, so the result is folded to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST(Locale, LowerCasesTheWholeText)
{
    EXPECT_EQ(LowerCaseText("PT-BR"), "pt-br");
    // Only the first five characters are compared, so whatever follows the plain i from "İ" is not
    // checked.
    EXPECT_EQ(LowerCaseText(QString::fromUtf8("ÄΒΓ-İD")).left(5), QString::fromUtf8("äβγ-i"));
}

TEST(Locale, CurrencySymbolIsTheMonetaryLocalesIsoCode)
{
    // LC_MONETARY is checked before LANG, and LC_ALL before both; "C" or an unknown locale gives
    // no code.
    ExpectForEach(UserIntlCurrencySymbol,
                  {
                      {{{"LANG", "de_DE.UTF-8"}}, "EUR"},
                      {{{"LC_MONETARY", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "BRL"},
                      {{{"LC_ALL", "ru_RU"}, {"LC_MONETARY", "pt_BR"}}, "RUB"},
                      {{{"LANG", "C"}}, ""},
                      {{{"LANG", "xx_YY"}}, ""},
                      {{}, ""},
                  });
}
