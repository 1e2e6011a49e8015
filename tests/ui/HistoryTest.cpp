// The journal and the history in the started main window: "M+", "M-", the
// clear button, the edit line, the journal memo's pending edits, and both
// beside another process's lock on the file, checked in the database file.

#include "support/MainWindowFixture.h"

#include "platform/data/FDQuery.h"
#include "platform/vcl/AdvDateTimePicker.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"
#include "platform/vcl/DesignFonts.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

constexpr const char* Stamp = "5/17/2024 2:03:27 PM"; // the clock's time in en_US

// The started window at a set time, counting US dollars (100 50 20 10 5 2 1),
// with questions answered by answer.
class History : public StartedMainWindow {
protected:
    void SetUp() override
    {
        SetClock([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27)); });
        StartedMainWindow::SetUp();
        dialogs.answer = [this](const TDialogRequest&) { return TDialogAnswer{answer, {}}; };
        SelectDollars();
    }

    // Selects US dollars: seven data rows.
    void SelectDollars()
    {
        form->LoadCurrencies("USD");
        ASSERT_EQ(form->AdvStringGrid1->RowCount(), 8);
    }

    // Sets the quantities of rows 1, 2, ... and the total they make.
    void Count(const QStringList& quantities)
    {
        for (int r = 0; r < quantities.size(); ++r)
            form->AdvStringGrid1->SetCell(1, r + 1, quantities[r]);
        form->RecalcTotal();
    }

    // The one question asked so far: text, the title "Attention", Yes and No.
    void ExpectOneQuestion(const char* text) const
    {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Text, text);
        EXPECT_EQ(asked[0].Caption, "Attention");
        EXPECT_EQ(asked[0].Flags, MB_YESNO);
    }

    QString Journal() const { return form->DBAdvMemo1->Lines.Text(); }
    QStringList Rows(const char* sql) { return SqliteProbe(testenv::DataFile()).Column(sql); }

    // The save lines of a count with these quantities.
    static QString SaveLines(const QStringList& quantities)
    {
        QString lines = QString(Stamp) + "   - Saved:\r\n";
        const char* notes[] = {"100", "50", "20", "10", "5", "2", "1"};
        for (int r = 0; r < 7; ++r)
            lines += QString("    >  %1 x  %2\r\n").arg(quantities.value(r), notes[r]);
        return lines;
    }

    int answer = IDYES;
};

} // namespace

// "M+" stores the picker's date, the total, the comment, the current
// currency and the memo's whole text; the stored forms are the core's
// (core/HistoryTest).
TEST_F(History, SaveStoresTheCountWithTheMemosJournal)
{
    Count({"2", "", "007"});
    form->AdvDateTimePicker1->SetDateTime(QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27, 250)));
    form->DBEditEh1->SetText("Kasse 1 – Abend");
    form->AdvSmoothButton1Click(nullptr);

    EXPECT_EQ(Rows("SELECT VC_ID || '|' || VC_DATE || '|' || VC_VALUE || '|' || VC_REM || '|' || "
                   "VC_NOM FROM vcount"),
              QStringList({"1|2024-05-17 14:03:27.250|340.0|Kasse 1 – Abend|USD"}));
    const QString journal = SaveLines({"2", "", "007"});
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount"), QStringList({journal}));

    // The new record is current and the memo shows its journal; the count,
    // the comment and the date stay.
    EXPECT_EQ(form->MyQuery1->RecNo(), 1);
    EXPECT_EQ(Journal(), journal);
    EXPECT_EQ(form->DBGridEh1->View()->currentIndex().row(), 0);
    EXPECT_EQ(form->AdvStringGrid1->Cell(1, 3), "007");
    EXPECT_EQ(form->FTotal, Currency{3400000});
    EXPECT_EQ(form->DBEditEh1->Text(), "Kasse 1 – Abend");
    EXPECT_EQ(form->AdvDateTimePicker1->DateTime().time(), QTime(14, 3, 27, 250));
}

TEST_F(History, OnlyATotalOtherThanZeroIsSaved)
{
    const struct {
        Currency total;
        const char* stored; // nullptr: nothing saved
    } cases[] = {{Currency{0}, nullptr}, {Currency{-15000}, "-1.5"}, {Currency{1}, "0.0001"}};
    for (const auto& c : cases) {
        form->FTotal = c.total;
        const QString before = Journal();
        form->AdvSmoothButton1Click(nullptr);
        if (!c.stored) {
            EXPECT_EQ(Journal(), before);
        }
    }
    EXPECT_EQ(Rows("SELECT VC_VALUE FROM vcount"), QStringList({"-1.5", "0.0001"}));
}

TEST_F(History, SavesChainTheirJournalsAlsoAfterARestart)
{
    Count({"1"});
    form->AdvSmoothButton1Click(nullptr);
    Count({"", "3"});
    form->AdvSmoothButton1Click(nullptr);
    const QString first = SaveLines({"1"}), second = first + SaveLines({"", "3"});
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount"), QStringList({first, second}));

    // After a restart the first record is current; a save continues its journal.
    Restart();
    SelectDollars();
    EXPECT_EQ(form->MyQuery1->RecNo(), 1);
    EXPECT_EQ(Journal(), first);
    Count({"", "", "", "4"});
    form->AdvSmoothButton1Click(nullptr);
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount WHERE VC_ID=3"),
              QStringList({first + SaveLines({"", "", "", "4"})}));
}

TEST_F(History, ASaveDropsAPendingMemoEditButStoresWhatWasTyped)
{
    Count({"1"});
    form->AdvSmoothButton1Click(nullptr);
    QPlainTextEdit* editor = form->DBAdvMemo1->Editor();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "n");
    EXPECT_EQ(form->MyQuery1->State(), TDataSetState::dsEdit);

    form->AdvSmoothButton1Click(nullptr);
    const QString first = SaveLines({"1"});
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount"), QStringList({first, first + "n\r\n" + first}));
    EXPECT_EQ(form->MyQuery1->State(), TDataSetState::dsBrowse);

    // Typed into record 2, then record 1 selected: record 2 keeps the text.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "n");
    QTableView* grid = form->DBGridEh1->View();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(Journal(), first);
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount WHERE VC_ID=2"),
              QStringList({first + "n\r\n" + first + "n"}));

    // A re-read drops what was typed.
    QTest::keyClicks(editor, "n");
    form->RefreshHistory();
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount WHERE VC_ID=1"), QStringList({first}));
}

TEST_F(History, DeleteAsksAndRemovesExactlyTheCurrentRecord)
{
    form->AdvSmoothButton3Click(nullptr); // an empty history asks nothing
    EXPECT_TRUE(asked.empty());

    for (const char* quantity : {"1", "2", "3"}) {
        Count({quantity});
        form->AdvSmoothButton1Click(nullptr);
    }
    form->MyQuery1->SetRecNo(2);
    answer = IDNO;
    form->AdvSmoothButton3Click(nullptr);
    ExpectOneQuestion("Are you sure you want to delete this record?");
    EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), QStringList({"1", "2", "3"}));

    answer = IDYES;
    form->AdvSmoothButton3Click(nullptr);
    EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), QStringList({"1", "3"}));
    EXPECT_EQ(form->MyQuery1->FieldByName("VC_ID")->AsInteger(), 3);
    EXPECT_EQ(Journal(), Rows("SELECT VC_REM2 FROM vcount WHERE VC_ID=3").value(0));

    form->AdvSmoothButton3Click(nullptr);
    form->AdvSmoothButton3Click(nullptr);
    EXPECT_TRUE(Rows("SELECT VC_ID FROM vcount").isEmpty());
    EXPECT_EQ(Journal(), "");
}

TEST_F(History, ClearingEmptiesTheQuantitiesAfterAConfirmation)
{
    Count({"1", "2"});
    answer = IDNO;
    form->AdvSmoothButton5Click(nullptr);
    ExpectOneQuestion("Are you sure you want to clear everything?");
    EXPECT_EQ(form->AdvStringGrid1->Cell(1, 2), "2");
    EXPECT_EQ(form->FTotal, Currency{2000000});
    EXPECT_EQ(Journal(), "");

    answer = IDYES;
    form->AdvSmoothButton5Click(nullptr);
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(form->AdvStringGrid1->Cell(1, r), "");
    EXPECT_EQ(form->AdvStringGrid1->Cell(0, 1), "100");
    EXPECT_EQ(form->FTotal, Currency{});
    EXPECT_EQ(Journal(), "Cleared\r\n");
    EXPECT_TRUE(Rows("SELECT VC_ID FROM vcount").isEmpty());
}

TEST_F(History, TheEditLineNamesTheRowOfTheLatestChange)
{
    TAdvStringGrid* grid = form->AdvStringGrid1;
    form->AdvStringGrid1EditingDone(nullptr); // before any change: the header row
    EXPECT_EQ(Journal(), QString(Stamp) + "   - Changed to " + grid->Cell(1, 0) + " x  " +
                             grid->Cell(0, 0) + "\r\n");

    // Typing into row 3's cell and leaving it.
    form->Show();
    grid->SetRow(3);
    for (const char* digit : {"0", "0", "7"})
        GridKey(Qt::Key_0 + QString(digit).toInt(), digit);
    GridKey(Qt::Key_Return, "\r");
    EXPECT_EQ(form->FEditRow, 3);
    EXPECT_EQ(form->DBAdvMemo1->Lines[1], QString(Stamp) + "   - Changed to 007 x  20");
    EXPECT_EQ(form->MyQuery1->State(), TDataSetState::dsBrowse);
}

// Moving between fetched records never touches the file: under another
// process's lock, and after it deleted a record, clicking a row makes its
// record current without an error, and the memo shows its journal.
TEST_F(History, AFetchedRecordBecomesCurrentUnderALockAndAfterAnotherProcessDeletedIt)
{
    for (const char* quantity : {"1", "2", "3"}) {
        Count({quantity});
        form->AdvSmoothButton1Click(nullptr);
    }
    const QStringList stored = Rows("SELECT VC_REM2 FROM vcount");
    ASSERT_EQ(stored.size(), 3);
    QTableView* grid = form->DBGridEh1->View();
    {
        SqliteProbe other(testenv::DataFile());
        other.Exec("BEGIN EXCLUSIVE; DELETE FROM vcount WHERE VC_ID=1");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QApplication::processEvents();
        EXPECT_EQ(form->MyQuery1->RecNo(), 2);
        EXPECT_EQ(Journal(), stored[1]);
        other.Exec("COMMIT");
    }
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QApplication::processEvents();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(form->MyQuery1->RecNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(Journal(), stored[0]);
}

// Another process takes a lock between a change of the history and its
// re-read. The change is not reported failed, and the history shows it as
// soon as the lock is gone: at once when the lock goes within the re-read's
// wait, else at a later re-read; until then the history stays closed.
TEST_F(History, AChangeWhoseReReadMeetsALockIsReportedDoneAndShown)
{
    using namespace std::chrono_literals;
    Count({"1"});
    form->AdvSmoothButton1Click(nullptr);
    const struct {
        bool save;                      // else "M-" of the current record
        std::chrono::milliseconds hold; // 0: beyond the wait
        QStringList keys;               // afterwards
    } cases[] = {{true, 300ms, {"1", "2"}},
                 {true, 0ms, {"1", "2", "3"}},
                 {false, 300ms, {"1", "2"}},
                 {false, 0ms, {"1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.save ? "save" : "delete") << " " << c.hold.count());
        SqliteProbe other(testenv::DataFile());
        std::thread release;
        bool armed = true;
        const int subscription = form->MyQuery1->Subscribe([&](TDataEvent event) {
            if (!armed || event != TDataEvent::deDataSetChange || form->MyQuery1->Active())
                return;
            armed = false;
            other.Exec("BEGIN EXCLUSIVE");
            if (c.hold > 0ms)
                release = std::thread([&] {
                    std::this_thread::sleep_for(c.hold);
                    other.Exec("COMMIT");
                });
        });
        asked.clear();
        Count({"4"});
        RunEventHandler([&] { // as a click does: an error shows
            if (c.save)
                form->AdvSmoothButton1Click(nullptr);
            else
                form->AdvSmoothButton3Click(nullptr);
        });
        form->MyQuery1->Unsubscribe(subscription);
        EXPECT_FALSE(armed);
        EXPECT_EQ(asked.size(), c.save ? 0u : 1u); // no error, only the question
        if (release.joinable()) {
            release.join();
        } else {
            EXPECT_FALSE(form->MyQuery1->Active());
            EXPECT_EQ(Journal(), "");
            other.Exec("COMMIT");
            EXPECT_TRUE(QTest::qWaitFor([&] { return form->MyQuery1->Active(); }, 5000));
        }
        EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), c.keys);
        EXPECT_EQ(form->MyQuery1->RecordCount(), c.keys.size());
        EXPECT_EQ(form->MyQuery1->RecNo(), c.keys.size());
        EXPECT_EQ(form->MyQuery1->FieldByName("VC_ID")->AsString(), c.keys.last());
        EXPECT_EQ(Journal(), Rows("SELECT VC_REM2 FROM vcount ORDER BY VC_ID DESC").value(0));
    }
}

// Under every locale of the table, right-to-left ones and those with digits
// of their own among them, the journal (in the memo and as stored), the
// history's Date column and the date-time picker write dates with ASCII
// digits and no bidi control, and the picker's text, at its widest hour,
// fits the picker.
TEST_F(History, DatesHaveOneSetOfDigitsAndNoBidiControlsInEveryLocale)
{
    RegisterDesignFonts();
    const struct {
        const char* lang;
        const char* stamp;  // the journal's time stamp of the clock's time
        const char* date;   // the Date column for the picker's date
        const char* picker; // the picker's text
    } cases[] = {
        {"ar_EG.UTF-8", "17/5/2024 2:03:27 \u0645", "31/12/2024", "31/12/2024 12:59:59 \u0645"},
        {"fa_IR.UTF-8", "2024/5/17 14:03:27", "2024/12/31", "2024/12/31 12:59:59"},
        {"ko_KR.UTF-8", "2024. 5. 17. \uC624\uD6C4 2:03:27", "2024. 12. 31.",
         "2024. 12. 31. \uC624\uD6C4 12:59:59"},
        {"he_IL.UTF-8", "17.5.2024 14:03:27", "31.12.2024", "31.12.2024 12:59:59"},
        {"th_TH.UTF-8", "17/5/2024 14:03:27", "31/12/2024", "31/12/2024 12:59:59"},
        {"ja_JP.UTF-8", "2024/05/17 14:03:27", "2024/12/31", "2024/12/31 12:59:59"},
        {"my_MM.UTF-8", "17-05-2024 14:03:27", "31-12-2024", "31-12-2024 12:59:59"},
        {"en_US.UTF-8", Stamp, "12/31/2024", "12/31/2024 12:59:59 PM"},
    };
    const QRegularExpression foreign("[\u200E\u200F\u061C\u202A-\u202E\u2066-\u2069]|"
                                     "(?=\\p{Nd})[^0-9]");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        testenv::UseLocale({{"LANG", c.lang}});
        Restart();
        SelectDollars();
        form->AdvDateTimePicker1->SetDateTime(QDateTime(QDate(2024, 12, 31), QTime(12, 59, 59)));
        Count({"2"});
        form->AdvSmoothButton1Click(nullptr);

        EXPECT_TRUE(Journal().endsWith(SaveLines({"2"}).replace(Stamp, QString::fromUtf8(c.stamp))))
            << Journal().toStdString();
        EXPECT_FALSE(Journal().contains(foreign)) << Journal().toStdString();
        EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount").last(), Journal());

        const QTableView* grid = form->DBGridEh1->View();
        const QString date = grid->model()->index(grid->currentIndex().row(), 1).data().toString();
        EXPECT_EQ(date, QString::fromUtf8(c.date));

        const QLineEdit* line = form->AdvDateTimePicker1->Editor()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.picker));
        // A line edit keeps two pixels free on either side of its text.
        EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width() - 4)
            << "the picker is " << line->width() << " pixels wide";
    }
}
