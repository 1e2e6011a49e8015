// Currency names compared ignoring case by the user's default locale: the
// Turkic pairs of dotted and dotless i under Turkish and Azerbaijani, the
// default folding elsewhere, the same with and without ICU.

#include "catalogue/CurrencyNameCase.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(CurrencyNameCase, FollowsTheCaseRulesOfTheUserDefaultLocale)
{
    const struct {
        const char* locale;
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"en_US.UTF-8", "inr", "INR", true},     {"en_US.UTF-8", "usd", "USD", true},
        {"en_US.UTF-8", "ınr", "INR", false},    {"en_US.UTF-8", "İNR", "inr", false},
        {"en_US.UTF-8", "Äpfel", "äPFEL", true}, {"en_US.UTF-8", "US", "USD", false},
        {"en_US.UTF-8", "EUR", "EUR", true},     {"en_US.UTF-8", "ß", "ss", false},
        {"tr_TR.UTF-8", "inr", "INR", false},    {"tr_TR.UTF-8", "ınr", "INR", true},
        {"tr_TR.UTF-8", "İNR", "inr", true},     {"tr_TR.UTF-8", "usd", "USD", true},
        {"tr_TR.UTF-8", "chf", "CHF", true},     {"tr_TR.UTF-8", "Inr", "ınr", true},
        {"tr_TR.UTF-8", "INR", "INR", true},     {"az_AZ.UTF-8", "inr", "INR", false},
        {"az_AZ.UTF-8", "ınr", "INR", true},
    };
    for (const bool icu : {true, false}) {
        UseIcuCaseFolding(icu);
        for (const auto& c : cases) {
            testenv::UseLocale({{"LC_ALL", c.locale}});
            const QString a = QString::fromUtf8(c.a);
            const QString b = QString::fromUtf8(c.b);
            EXPECT_EQ(SameNameIgnoringCase(a, b), c.same)
                << c.locale << " " << c.a << " " << c.b << (icu ? " ICU" : " Qt");
            EXPECT_EQ(ContainsNameIgnoringCase({"XXX", b}, a), c.same) << c.locale << " " << c.a;
        }
    }
    UseIcuCaseFolding(true);
}
