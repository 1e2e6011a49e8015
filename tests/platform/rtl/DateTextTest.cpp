// Date and time text in the user's formats.

#include "platform/rtl/DateText.h"
#include "platform/rtl/FormatSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

TEST(DateText, LongTimeFormatsLoseTheirTimeZone)
{
    // The "t" runs are removed together with their brackets and one adjoining space. A quoted
    // literal such as 'at' keeps its t, while "tttt" goes.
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

TEST(DateText, LongTimesAreTheShortOnesWithSeconds)
{
    // The short format is the base, and the long format is only a source for the fallback.
    const struct {
        const char* shortFormat;
        const char* longFormat;
        const char* expected;
    } cases[] = {
        {"h:mm AP", "h:mm:ss AP t", "h:mm:ss AP"},
        {"AP h:mm", "AP h시 m분 s초 t", "AP h:mm:ss"},
        {"H:mm", "H時mm分ss秒 t", "H:mm:ss"},
        {"HH.mm", "HH.mm.ss t", "HH.mm.ss"},
        {"H:m", "HH:mm:ss t", "H:m:s"},
        {"APh:mm", "APh:mm:ss [t]", "APh:mm:ss"},
        {"'Kl'. H.mm", "'Klock' H.mm:ss (t)", "'Kl'. H.mm.ss"},
        {"H:mm 'hodź'.", "H:mm:ss t", "H:mm:ss 'hodź'."},
        {"HH:mm:ss", "HH:mm:ss t", "HH:mm:ss"},
        // Hours and minutes more than one character apart: the long format.
        {"HH 'h' mm", "HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
        {"'mm' HH", "HH:mm:ss t", "HH:mm:ss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongTimeFormat(QString::fromUtf8(c.shortFormat), QString::fromUtf8(c.longFormat)),
                  QString::fromUtf8(c.expected))
            << c.shortFormat;
}

TEST(DateText, DateTimeToStrUsesTheUsersDateAndTimeFormats)
{
    const TDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9));
    // Exactly midnight is written as a date only, while a single millisecond after it brings back
    // the time.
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
        {nullptr, "ar_EG.UTF-8", "7/3/2024 2:05:09 \u0645", "7/3/2024", "7/3/2024 12:00:00 \u0635"},
        {nullptr, "fa_IR.UTF-8", "2024/3/7 14:05:09", "2024/3/7", "2024/3/7 0:00:00"},
    };
    for (const Case& c : cases) {
        // LC_TIME is checked before LANG, as the German case shows; with LANG unset or "C", the US
        // formats apply.
        testenv::UseLocale({{"LC_TIME", c.lcTime}, {"LANG", c.lang}});
        SCOPED_TRACE(c.lang ? c.lang : "-");
        EXPECT_EQ(DateTimeToStr(afternoon), QString::fromUtf8(c.afternoon));
        EXPECT_EQ(DateTimeToStr(midnight), QString::fromUtf8(c.midnight));
        EXPECT_EQ(DateTimeToStr(afterMidnight), QString::fromUtf8(c.afterMidnight));
    }
    // A default TDateTime is written as an empty string.
    EXPECT_EQ(DateTimeToStr(TDateTime()), "");
}

// Every locale Qt knows, right-to-left ones and those with digits of their
// own included, writes its dates with ASCII digits and no bidi control.
TEST(DateText, EveryLocaleWritesAsciiDigitsAndNoBidiControls)
{
    const TDateTime stamp(QDate(2026, 12, 16), QTime(17, 56, 4));
    const QRegularExpression bidiControls("[\u200E\u200F\u061C\u202A-\u202E\u2066-\u2069]");
    // The locales are all those Qt knows, and the ASSERT makes sure the list is not nearly empty.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        // BCP 47 names use '-', while POSIX locale names use '_'.
        const QString name = locale.bcp47Name().replace('-', '_');
        testenv::UseLocale({{"LANG", name + ".UTF-8"}});
        const QString text = DateTimeToStr(stamp);
        SCOPED_TRACE(name.toStdString() + ": " + text.toStdString());
        EXPECT_FALSE(text.contains(bidiControls));
        // The year and the minutes must appear in ASCII digits.
        EXPECT_TRUE(text.contains("2026"));
        EXPECT_TRUE(text.contains("56"));
        // toUcs4 turns surrogate pairs into single code points, so digits outside the BMP are
        // checked as well.
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(c < 0x80 || QChar::category(c) != QChar::Number_DecimalDigit) << uint(c);
    }
}
