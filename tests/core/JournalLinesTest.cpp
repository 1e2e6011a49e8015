// The four forms of journal lines, with the time stamp in the user's
// formats and the texts of the current language.

#include "core/JournalLines.h"
#include "i18n/Languages.h"
#include "platform/rtl/DateTime.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(Journal, LinesKeepTheCellTextsAsTheyStand)
{
    SetClock([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27)); });
    EXPECT_EQ(EditLine("007", "20"), "5/17/2024 2:03:27 PM   - Changed to 007 x  20");
    EXPECT_EQ(EditLine("", " 5 "), "5/17/2024 2:03:27 PM   - Changed to  x   5 ");
    EXPECT_EQ(SaveLine(), "5/17/2024 2:03:27 PM   - Saved:");
    EXPECT_EQ(SaveRowLine("", "50"), "    >   x  50");
    EXPECT_EQ(SaveRowLine("-3", "0.5"), "    >  -3 x  0.5");
    EXPECT_EQ(ClearLine(), "Cleared");

    // At midnight the time stamp is the date alone; formats follow LC_TIME.
    testenv::SetEnv("LC_TIME", "de_DE.UTF-8");
    SetClock([] { return QDateTime(QDate(2024, 5, 17), QTime(0, 0)); });
    EXPECT_EQ(SaveLine(), "17.05.2024   - Saved:");
}

// A count's save lines: every data row gets one, an empty quantity too.
TEST(Journal, SaveLinesHoldTheSaveLineThenOneLinePerRow)
{
    SetClock([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27)); });
    EXPECT_EQ(SaveLines({{"100", "2"}, {"50", ""}, {"20", "007"}}),
              QStringList({"5/17/2024 2:03:27 PM   - Saved:", "    >  2 x  100", "    >   x  50",
                           "    >  007 x  20"}));
    EXPECT_EQ(SaveLines({}), QStringList({"5/17/2024 2:03:27 PM   - Saved:"}));
}

TEST(Journal, TextsComeFromTheCurrentLanguage)
{
    SetClock([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27)); });
    SetCurrentLanguage(FindLanguage("de"));
    EXPECT_EQ(SaveLine(), "5/17/2024 2:03:27 PM   - Gespeichert:");
    EXPECT_EQ(EditLine("1", "5"), "5/17/2024 2:03:27 PM   - Geändert auf 1 x  5");
    EXPECT_EQ(ClearLine(), "Zurückgesetzt");
}
