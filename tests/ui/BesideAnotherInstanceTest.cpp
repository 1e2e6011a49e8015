// The data file beside another connection and after damage: restores that
// report what they did and keep the window connected, a restore that
// replaces a damaged file, a restore that takes only the program's own
// schema, an opening that waits briefly for a lock, and journal lines kept
// while a lock keeps the history from being read.

#include "support/MainWindowFixture.h"

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/vcl/DBAdvMemo.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Another connection that holds a lock on the data file, taken with sql,
// for hold or, with 0, until Release.
class HeldLock {
public:
    HeldLock(const char* sql, std::chrono::milliseconds hold) : other_(testenv::DataFile())
    {
        other_.Exec(sql);
        if (hold > 0ms)
            release_ = std::thread([this, hold] {
                std::this_thread::sleep_for(hold);
                Release();
            });
    }
    ~HeldLock()
    {
        if (release_.joinable())
            release_.join();
        else
            Release();
    }
    void Release()
    {
        if (!released_.exchange(true))
            other_.Exec("COMMIT");
    }

private:
    SqliteProbe other_;
    std::atomic<bool> released_{false};
    std::thread release_;
};

class BesideAnotherInstance : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        dialogs.answer = [this](const TDialogRequest& request) {
            if (request.Kind != TDialogKind::Message)
                return TDialogAnswer{IDOK, chosen};
            return TDialogAnswer{(request.Flags & 0xF) == MB_YESNO ? IDYES : IDOK, {}};
        };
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

    void Restore(const QString& file)
    {
        chosen = file;
        asked.clear();
        RunEventHandler([this] { form->RestoreItemClick(nullptr); });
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

    QString chosen;
};

// A lock of another connection during the install: one that goes within
// the wait lets the restore finish and report itself without a second
// maintenance; one that outlasts it refuses the restore, the old data
// stays, and the window stays connected with its history shown.
TEST_F(BesideAnotherInstance, ARestoreBesideALockReportsWhatItDidAndStaysConnected)
{
    const struct {
        const char* lock;
        std::chrono::milliseconds hold; // 0: beyond the wait
        bool restored;
    } cases[] = {{"BEGIN; SELECT count(*) FROM vcount", 400ms, true},
                 {"BEGIN IMMEDIATE", 400ms, true},
                 {"BEGIN EXCLUSIVE", 0ms, false},
                 {"BEGIN; SELECT count(*) FROM vcount", 0ms, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lock << " " << c.hold.count());
        SqliteProbe(testenv::DataFile()).Exec("DELETE FROM vcount");
        Save();
        const QString backup = Backup("locked.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                                    "(7, 'backup'), (8, 'backup')");
        {
            HeldLock lock(c.lock, c.hold);
            Restore(backup);
        }
        EXPECT_TRUE(form->FDConnection1->Connected());
        EXPECT_TRUE(form->MyQuery1->Active());
        if (c.restored) {
            EXPECT_EQ(LastText(), "Data restored.");
            EXPECT_EQ(Rows("SELECT count(*) FROM vcount"), QStringList{"3"});
            EXPECT_EQ(form->MyQuery1->RecordCount(), 3);
        } else {
            EXPECT_EQ(LastText(), "[FireDAC][Phys][SQLite] ERROR: database is locked.");
            EXPECT_EQ(Rows("SELECT count(*) FROM vcount"), QStringList{"1"});
            EXPECT_EQ(form->MyQuery1->RecordCount(), 1);
        }
        EXPECT_FALSE(form->FCurrencyNames.empty());
        // The window goes on working on the file.
        Save();
        EXPECT_EQ(form->MyQuery1->RecordCount(), c.restored ? 4 : 2);
    }
}

// A data file that is no sound database, open in another connection, is
// replaced by the checked copy and kept beside it under a second name.
TEST_F(BesideAnotherInstance, ARestoreReplacesADamagedDataFileAndKeepsIt)
{
    const QString backup = Backup("sound.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                               "(7, 'backup')");
    const QByteArray damaged = "sixteen bytes!!\n";
    {
        SqliteProbe other(testenv::DataFile());
        WriteFile(testenv::DataFile(), damaged);
        Restore(backup);
        EXPECT_EQ(LastText(), "Data restored.");
    }
    EXPECT_TRUE(form->FDConnection1->Connected());
    EXPECT_EQ(Rows("SELECT VC_NOM FROM vcount"), QStringList{"backup"});
    EXPECT_EQ(Rows("PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList kept = QDir(QFileInfo(testenv::DataFile()).path())
                                 .entryList({"zentavo.ste.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(ReadFile(QFileInfo(testenv::DataFile()).path() + "/" + kept[0]), damaged);
    EXPECT_EQ(form->MyQuery1->RecordCount(), 1);
}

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

// Rule 8: a data file reached through a link is replaced where it really
// is, and its damaged bytes are kept beside it there; the link stays the
// one link to it.
TEST_F(BesideAnotherInstance, ARestoreOverADamagedFileBehindALinkKeepsItBesideTheRealFile)
{
    const QString backup = Backup("sound.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                               "(7, 'backup')");
    const QString data = testenv::DataFile();
    const QString real = testenv::Root() + "/elsewhere/mine.ste";
    QDir().mkpath(QFileInfo(real).path());
    ASSERT_TRUE(QFile::rename(data, real));
    ASSERT_TRUE(QFile::link(real, data));
    Restart();
    const QByteArray damaged = "sixteen bytes!!\n";
    WriteFile(real, damaged);
    Restore(backup);
    EXPECT_EQ(LastText(), "Data restored.");
    EXPECT_EQ(QFileInfo(data).symLinkTarget(), real);
    EXPECT_EQ(QDir(QFileInfo(data).path()).entryList(QDir::Files | QDir::System),
              QStringList{"zentavo.ste"});
    const QStringList kept =
        QDir(QFileInfo(real).path()).entryList({"mine.ste.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(QFileInfo(QFileInfo(real).path() + "/" + kept[0]).isSymLink());
    EXPECT_EQ(ReadFile(QFileInfo(real).path() + "/" + kept[0]), damaged);
    EXPECT_EQ(SqliteProbe(real).Column("SELECT VC_NOM FROM vcount"), QStringList{"backup"});
    Save();
    EXPECT_EQ(form->MyQuery1->RecordCount(), 2);
}

// Rule 6: only the program's own schema is restored; a refused file leaves the old
// data, also for another connection, and the message names what differs
// (the schema check's own cases are the data layer's). A trigger written
// into the schema under the name of an automatic index is refused like any
// other, and the file whose statements differ only in quotes is taken.
TEST_F(BesideAnotherInstance, ARestoreTakesOnlyTheProgramsOwnSchema)
{
    const struct {
        const char* name;
        const char* sql;
        const char* error;
    } cases[] = {
        {"trigger named as an automatic index",
         "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema VALUES ('trigger', "
         "'sqlite_autoindex_vcount_9', 'vcount', 0, 'CREATE TRIGGER sqlite_autoindex_vcount_9 "
         "AFTER INSERT ON vcount BEGIN DELETE FROM vcount; DELETE FROM valut; END')",
         "trigger sqlite_autoindex_vcount_9 is not allowed"},
        {"check",
         "ALTER TABLE vcount RENAME TO old; CREATE TABLE vcount (\"VC_ID\" integer NOT NULL "
         "PRIMARY KEY AUTOINCREMENT UNIQUE,\"VC_DATE\" date,\"VC_VALUE\" double CHECK (VC_VALUE "
         "< 1e12),\"VC_REM\" text,\"VC_NOM\" text,\"VC_REM2\" text); INSERT INTO vcount SELECT "
         "* FROM old; DROP TABLE old",
         "table vcount has \"VC_VALUE\" double CHECK (VC_VALUE < 1e12) in place of \"VC_VALUE\" "
         "double"},
    };
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'kept')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Backup("schema.ste", c.sql);
        const QByteArray before = ReadFile(testenv::DataFile());
        SqliteProbe other(testenv::DataFile());
        Restore(file);
        EXPECT_EQ(LastText(), QString("[FireDAC][Phys][SQLite] ERROR: ") + c.error + ".");
        EXPECT_EQ(ReadFile(testenv::DataFile()), before);
        EXPECT_EQ(other.Column("SELECT VC_NOM FROM vcount"), QStringList{"kept"});
        EXPECT_TRUE(form->FDConnection1->Connected());
        // The window goes on saving into the old data.
        Save();
        EXPECT_EQ(other.Column("SELECT count(*) FROM valut"), QStringList{"475"});
        EXPECT_EQ(other.Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID").value(0), "kept");
        SqliteProbe(testenv::DataFile()).Exec("DELETE FROM vcount WHERE VC_NOM <> 'kept'");
    }
    // The program's own file, as the program makes it, is taken, and so is
    // one whose tables were made without quotes around their names.
    Restore(Backup("own.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (6, 'own')"));
    EXPECT_EQ(LastText(), "Data restored.");
    Restore(Backup("unquoted.ste",
                   "ALTER TABLE vcount RENAME TO old; CREATE TABLE vcount (VC_ID integer NOT "
                   "NULL PRIMARY KEY AUTOINCREMENT UNIQUE, VC_DATE date, VC_VALUE double, VC_REM "
                   "text, VC_NOM text, VC_REM2 text); INSERT INTO vcount SELECT * FROM old; DROP "
                   "TABLE old; INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (7, 'unquoted')"));
    EXPECT_EQ(LastText(), "Data restored.");
    EXPECT_EQ(Rows("SELECT VC_NOM FROM vcount ORDER BY VC_ID"),
              QStringList({"kept", "own", "unquoted"}));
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
