// The built program under Xvfb, watched and driven from outside with
// xdotool: the splash window shows alone first, the main window after it;
// quantities typed into the grid and "M+" store a count in the data file.

#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDisplay.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The main window's caption: the product name, then the window's title text.
const QString MainWindowName = "^Zentavo";

// The main window's client area lies below its menu bar; clicks aim at the
// middle of controls at least 48 pixels high, so a menu bar of 0 to 48
// pixels puts them inside.
constexpr int MenuBarGuess = 24;

class EndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
        display_.Start();
    }

    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    void StartProgram()
    {
        // HOME, the XDG folders and ZENTAVO_DATA_DIR are this test's own.
        const QProcessEnvironment environment = display_.Environment();
        program_.setProcessEnvironment(environment);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(ZENTAVO_BINARY, {});
        ASSERT_TRUE(program_.waitForStarted());
    }

    // The output of xdotool with these arguments on the test's display.
    QString XDoTool(const QStringList& arguments)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_.Name());
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        tool.waitForFinished(10000);
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    }

    QString VisibleWindow(const QString& namePattern)
    {
        return XDoTool({"search", "--onlyvisible", "--name", namePattern}).section('\n', 0, 0);
    }

    // Waits for the main window; gives a click at a position of its client
    // area, or nothing when the window never shows.
    std::function<void(int, int)> MainWindowClick()
    {
        QString main;
        if (!QTest::qWaitFor([&] { return !(main = VisibleWindow(MainWindowName)).isEmpty(); },
                             60000))
            return {};
        return [this, main](int clientX, int clientY) {
            XDoTool({"mousemove", "--window", main, QString::number(clientX),
                     QString::number(clientY + MenuBarGuess), "click", "1"});
        };
    }

    // Presses "M+" with click and returns the stored counts as
    // "value|currency|journal", none when nothing was written in time. The
    // program writes without waiting for locks, so the file is read only once
    // its write is over: changed, and its rollback journal gone.
    QStringList CountsAfterMPlus(const std::function<void(int, int)>& click)
    {
        const QString path = testenv::DataFile();
        const QDateTime written = QFileInfo(path).lastModified();
        click(304, 131); // "M+"
        if (!QTest::qWaitFor(
                [&] {
                    return QFileInfo(path).lastModified() != written &&
                           !QFileInfo::exists(path + "-journal");
                },
                30000))
            return {};
        return SqliteProbe(path).Column(
            "SELECT VC_VALUE || '|' || VC_NOM || '|' || VC_REM2 FROM vcount");
    }

    VirtualDisplay display_;
    QProcess program_;
};

TEST_F(EndToEnd, TheSplashWindowShowsFirstAndTheMainWindowAfterIt)
{
    StartProgram();
    const QString splash = "^logo$", main = MainWindowName;

    ASSERT_TRUE(QTest::qWaitFor([&] { return !VisibleWindow(splash).isEmpty(); }, 60000))
        << "no splash window";
    EXPECT_TRUE(VisibleWindow(main).isEmpty()) << "the main window shows with the splash window";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !VisibleWindow(main).isEmpty(); }, 60000))
        << "the main window never shows";
    EXPECT_TRUE(VisibleWindow(splash).isEmpty())
        << "the splash window stays after the main window shows";
    EXPECT_EQ(program_.state(), QProcess::Running);
}

} // namespace

TEST_F(EndToEnd, QuantitiesTypedInTheGridAndMPlusStoreACount)
{
    StartProgram();
    const auto click = MainWindowClick();
    ASSERT_TRUE(click) << "the main window never shows";

    // The grid's first data row (USD 100): 8 + 128 + 60, 150 + 48 + 24.
    click(196, 222);
    XDoTool({"type", "--delay", "50", "3"});
    XDoTool({"key", "Return"});
    const QStringList rows = CountsAfterMPlus(click);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith("300.0|USD|")) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains("   - Changed to 3 x  100\r\n")) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains("   - Saved:\r\n    >  3 x  100\r\n    >   x  50\r\n"))
        << rows[0].toStdString();
    EXPECT_EQ(program_.state(), QProcess::Running);
}

TEST_F(EndToEnd, TabFromAQuantityEditorWritesOneJournalLineAndMovesToTheNextControl)
{
    StartProgram();
    const auto click = MainWindowClick();
    ASSERT_TRUE(click) << "the main window never shows";

    click(196, 222); // the quantity of the first data row (USD 100)
    XDoTool({"type", "--delay", "50", "7"});
    XDoTool({"key", "Tab"});
    XDoTool({"type", "--delay", "50", "1"}); // into the date-time picker, the next control
    const QStringList rows = CountsAfterMPlus(click);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith("700.0|USD|")) << rows[0].toStdString();
    EXPECT_EQ(rows[0].count("Changed to"), 1) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains("   - Changed to 7 x  100\r\n")) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains("    >  7 x  100\r\n    >   x  50\r\n")) << rows[0].toStdString();
}
