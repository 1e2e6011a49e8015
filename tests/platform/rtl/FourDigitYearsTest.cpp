// Short dates with four-digit years: a two-digit year of the locale's
// format becomes a four-digit one, in every locale, while the times and the
// rest of the format stay as they are.

#include "platform/rtl/DateText.h"
#include "platform/rtl/FormatSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

TEST(FourDigitYears, TwoLetterYearsBecomeFourOutsideQuotes)
{
    // Only a run of exactly two y's outside quotes grows to four; quoted 'yy', "yyy" and "yyyy"
    // stay.
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yy", "M/d/yyyy"},
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"yy/MM/dd", "yyyy/MM/dd"},
        {"dd.MM.yyyy", "dd.MM.yyyy"},
        {"d 'yy' MMM yy", "d 'yy' MMM yyyy"},
        {"yy'' d", "yyyy'' d"},
        {"yyy-M", "yyy-M"},
        {"d/M", "d/M"},
        {"", ""},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(WithFourDigitYears(QString::fromUtf8(format)), QString::fromUtf8(expected))
            << format;
}

TEST(FourDigitYears, EveryLocaleWritesTheWholeYearAndKeepsItsTime)
{
    const TDateTime stamp(QDate(2026, 12, 16), QTime(13, 48, 36));
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "12/16/2026 1:48:36 PM"},      {"en_GB.UTF-8", "16/12/2026 13:48:36"},
        {"de_DE.UTF-8", "16.12.2026 13:48:36"},        {"fr_FR.UTF-8", "16/12/2026 13:48:36"},
        {"ru_RU.UTF-8", "16.12.2026 13:48:36"},        {"ja_JP.UTF-8", "2026/12/16 13:48:36"},
        {"ko_KR.UTF-8", "2026. 12. 16. 오후 1:48:36"}, {"pt_BR.UTF-8", "16/12/2026 13:48:36"},
        {"vi_VN.UTF-8", "16/12/2026 13:48:36"},
    };
    for (const auto& [locale, expected] : cases) {
        testenv::UseLocale({{"LANG", locale}});
        EXPECT_EQ(DateTimeToStr(stamp), QString::fromUtf8(expected)) << locale;
    }
    // These locales are checked only for the whole year, and for no lone "yy" left in their short
    // date format.
    for (const char* locale : {"zh_CN.UTF-8", "it_IT.UTF-8", "tr_TR.UTF-8", "pl_PL.UTF-8",
                               "id_ID.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8", "es_ES.UTF-8"}) {
        testenv::UseLocale({{"LANG", locale}});
        EXPECT_TRUE(DateTimeToStr(stamp).contains("2026")) << locale;
        EXPECT_FALSE(
            FormatSettings().ShortDateFormat.contains(QRegularExpression("(^|[^y])yy($|[^y])")))
            << locale;
    }
}
