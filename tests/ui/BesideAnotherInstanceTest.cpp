// The data file beside another connection: the window going on in a data
// file that another instance put in place, an opening that waits briefly
// for a lock, and journal lines kept while a lock keeps the history from
// being read. The restore beside another connection is the core's
// (tests/core/RestoreTest.cpp).

#include "support/HeldLock.h"
#include "support/MainWindowFixture.h"

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/vcl/DBAdvMemo.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace std::chrono_literals;

class BesideAnotherInstance : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        QDir(testenv::Root()).mkpath("backups");
        form->LoadCurrencies("USD");
    }

    // A copy of the data file as it stands, changed by sql.
    QString Backup(const char* name, const char* sql = "SELECT 1")
    {
        const QString path = testenv::Root() + "/backups/" + name;
        WriteFile(path, ReadFile(testenv::DataFile()));
        SqliteProbe(path).Exec(sql);
        return path;
    }

    QString LastText() const { return asked.empty() ? QString() : asked.back().Text; }
    QStringList Rows(const char* sql) { return SqliteProbe(testenv::DataFile()).Column(sql); }
    QString Journal() const { return form->DBAdvMemo1->Lines.Text(); }

    // Counts one note of the first row and saves it.
    void Save()
    {
        form->AdvStringGrid1->SetCell(1, 1, "1");
        form->RecalcTotal();
        RunEventHandler([this] { form->AdvSmoothButton1Click(nullptr); });
    }
};

// Another instance replaces the data file by a rename, as its restore over
// a damaged file does: the window's next "M+" goes into the file now at the
// path, and its history shows that file.
TEST_F(BesideAnotherInstance, AfterTheDataFileIsReplacedTheWindowGoesOnInTheNewFile)
{
    Save();
    const QString other = Backup("other.ste", "DELETE FROM vcount; INSERT INTO vcount (VC_VALUE, "
                                              "VC_NOM) VALUES (7, 'other')");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(),
                       QFile::encodeName(testenv::DataFile()).constData()),
              0);
    Save();
    EXPECT_TRUE(asked.empty()) << LastText().toStdString();
    EXPECT_EQ(Rows("SELECT VC_NOM FROM vcount ORDER BY VC_ID"), QStringList({"other", "USD"}));
    EXPECT_EQ(form->MyQuery1->RecordCount(), 2);
    EXPECT_EQ(form->MyQuery1->FieldByName("VC_NOM")->AsString(), "USD");
}

// The opening waits for another connection's lock that goes within the
// wait: the window starts with its currencies and its history, also on a
// new data folder taken by another connection first.
TEST_F(BesideAnotherInstance, TheOpeningWaitsBrieflyForALock)
{
    Save();
    for (const char* lock : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(lock);
        {
            HeldLock held(lock, 500ms);
            Restart();
        }
        EXPECT_TRUE(asked.empty());
        EXPECT_FALSE(form->FCurrencyNames.empty());
        EXPECT_EQ(form->MyQuery1->RecordCount(), 1);
    }
    // A lock that outlasts the wait fails the opening as before.
    {
        HeldLock held("BEGIN EXCLUSIVE", 0ms);
        Restart();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().Text, "[FireDAC][Phys][SQLite] ERROR: database is locked.");
    }
    // A new file that another connection is creating.
    Restart();
    QFile::remove(testenv::DataFile());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(testenv::DataFile()).constData(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS vname (\"VN_ID\" integer NOT "
                     "NULL PRIMARY KEY AUTOINCREMENT,\"VN_NAME\" text UNIQUE)",
                     nullptr, nullptr, nullptr);
        std::thread commit([db] {
            std::this_thread::sleep_for(400ms);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
        Restart();
        commit.join();
        sqlite3_close(db);
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(form->FCurrencyNames.size(), 78u);
}

// A lock holds the history closed after "M+": an edit line and typed text
// written meanwhile end up after the journal of the record that becomes
// current once the history is read, and the next save stores them.
TEST_F(BesideAnotherInstance, JournalLinesWrittenWhileTheHistoryCannotBeReadAreKept)
{
    Save();
    SqliteProbe other(testenv::DataFile());
    bool armed = true;
    const int subscription = form->MyQuery1->Subscribe([&](TDataEvent event) {
        if (armed && event == TDataEvent::deDataSetChange && !form->MyQuery1->Active()) {
            armed = false;
            other.Exec("BEGIN EXCLUSIVE");
        }
    });
    Save();
    form->MyQuery1->Unsubscribe(subscription);
    ASSERT_FALSE(form->MyQuery1->Active());

    form->AdvStringGrid1->SetCell(1, 2, "5");
    form->FEditRow = 2;
    form->AdvStringGrid1EditingDone(nullptr);
    QPlainTextEdit* editor = form->DBAdvMemo1->Editor();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "typed");
    const QString kept = Journal();
    ASSERT_TRUE(kept.contains("Changed to 5 x  50"));
    // A save while the history cannot be read fails with the lock's error
    // and keeps the lines.
    RunEventHandler([this] { form->AdvSmoothButton1Click(nullptr); });
    EXPECT_EQ(LastText(), "[FireDAC][Phys][SQLite] ERROR: database is locked.");
    EXPECT_EQ(Journal(), kept);

    other.Exec("COMMIT");
    const QString saved = Rows("SELECT VC_REM2 FROM vcount ORDER BY VC_ID DESC").value(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->MyQuery1->Active(); }, 5000));
    EXPECT_EQ(Journal(), saved + kept);
    Save();
    const QString stored = Rows("SELECT VC_REM2 FROM vcount ORDER BY VC_ID DESC").value(0);
    EXPECT_TRUE(stored.startsWith(saved + kept)) << stored.toStdString();
}

} // namespace
