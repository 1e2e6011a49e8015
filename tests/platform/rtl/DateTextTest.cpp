// Date and time text in the user's formats.

#include "platform/rtl/DateText.h"
#include "platform/rtl/FormatSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(DateText, LongTimeFormatsLoseTheirTimeZone)
{
    const std::pair<const char*, const char*> cases[] = {
        {"h:mm:ss AP t", "h:mm:ss AP"},     {"H:mm:ss (t)", "H:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},         {"H時mm分ss秒 t", "H時mm分ss秒"},
        {"HH.mm:ss 'h' t", "HH.mm:ss 'h'"}, {"HH 'at' mm tttt ss", "HH 'at' mm ss"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(WithoutTimeZone(QString::fromUtf8(format)), QString::fromUtf8(expected))
            << format;
}

TEST(DateText, DateTimeToStrUsesTheUsersDateAndTimeFormats)
{
    const TDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9));
    const TDateTime midnight(QDate(2024, 3, 7), QTime(0, 0));
    const TDateTime afterMidnight(QDate(2024, 3, 7), QTime(0, 0, 0, 1));
    struct Case {
        const char* lcTime;
        const char* lang;
        const char* afternoon;
        const char* midnight;
        const char* afterMidnight;
    } cases[] = {
        {nullptr, "en_US.UTF-8", "3/7/2024 2:05:09 PM", "3/7/2024", "3/7/2024 12:00:00 AM"},
        {nullptr, nullptr, "3/7/2024 2:05:09 PM", "3/7/2024", "3/7/2024 12:00:00 AM"},
        {nullptr, "C", "3/7/2024 2:05:09 PM", "3/7/2024", "3/7/2024 12:00:00 AM"},
        {"de_DE.UTF-8", "en_US.UTF-8", "07.03.2024 14:05:09", "07.03.2024", "07.03.2024 00:00:00"},
        {nullptr, "es_ES.UTF-8", "7/3/2024 14:05:09", "7/3/2024", "7/3/2024 0:00:00"},
        {nullptr, "ar_EG.UTF-8", "7\u200F/3\u200F/2024 2:05:09 \u0645", "7\u200F/3\u200F/2024",
         "7\u200F/3\u200F/2024 12:00:00 \u0635"},
    };
    for (const Case& c : cases) {
        testenv::UseLocale({{"LC_TIME", c.lcTime}, {"LANG", c.lang}});
        SCOPED_TRACE(c.lang ? c.lang : "-");
        EXPECT_EQ(DateTimeToStr(afternoon), QString::fromUtf8(c.afternoon));
        EXPECT_EQ(DateTimeToStr(midnight), QString::fromUtf8(c.midnight));
        EXPECT_EQ(DateTimeToStr(afterMidnight), QString::fromUtf8(c.afterMidnight));
    }
    EXPECT_EQ(DateTimeToStr(TDateTime()), "");
}
