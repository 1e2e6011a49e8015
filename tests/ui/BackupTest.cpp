// Backing the database file up and restoring it: the dialogs and what they
// propose, the copies, the reopening and reloading, and every way a copy or
// a wrong file fails without losing data.

#include "support/MainWindowFixture.h"
#include "support/ObeyingFilePermissions.h"

#include "core/Schema.h"
#include "i18n/ProgramKey.h"
#include "platform/data/FDConnection.h"
#include "platform/rtl/Files.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void CreateSqliteFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Leaves beside the database at path what a writer that died in the middle
// of a transaction leaves: the file holds the writer's changes (sql), a hot
// journal beside it the pages as they were before.
void LeaveHotJournal(const QString& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA synchronous=OFF; BEGIN; " + sql).c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const QByteArray journal = ReadFile(path + "-journal");
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    WriteFile(path + "-journal", journal);
}

// Changes one key of the index on currency names inside its page, so that
// the file reads but its index no longer matches its table.
void DamageNameIndex(const QString& path)
{
    const int root = SqliteProbe(path)
                         .Text("SELECT rootpage FROM sqlite_master WHERE "
                               "name='sqlite_autoindex_vname_1'")
                         .toInt();
    const int pageSize = SqliteProbe(path).Text("PRAGMA page_size").toInt();
    QByteArray bytes = ReadFile(path);
    const qsizetype at = bytes.indexOf("USD", qsizetype(root - 1) * pageSize);
    ASSERT_GT(at, 0);
    ASSERT_LT(at, qsizetype(root) * pageSize);
    bytes[at + 2] = 'X';
    WriteFile(path, bytes);
}

// Saves counts with long journals into the file named by the environment
// variable, one transaction every few milliseconds, until it is killed. Runs
// as a second process started by StartCountingProcess.
[[noreturn]] void SaveCountsForever(const QByteArray& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        _exit(1);
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    const std::string journal(3000, 'j');
    std::string save = "BEGIN IMMEDIATE;";
    for (int i = 0; i < 4; ++i)
        save += "INSERT INTO vcount (VC_DATE, VC_VALUE, VC_NOM, VC_REM2) VALUES ('2024-05-17', 1, "
                "'EUR', '" +
                journal + "');";
    save += "COMMIT";
    for (;;) {
        if (sqlite3_exec(db, save.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        usleep(3000);
    }
}

// The number of saved counts in the file at path, 0 while a writer's lock
// keeps it from being read.
int CountsIn(const QString& path)
{
    sqlite3* db = nullptr;
    int count = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK)
        sqlite3_exec(
            db, "SELECT count(*) FROM vcount",
            [](void* result, int, char** values, char**) {
                *static_cast<int*>(result) = values[0] ? std::atoi(values[0]) : 0;
                return 0;
            },
            &count, nullptr);
    sqlite3_close(db);
    return count;
}

const char* const CountingFileVariable = "ZENTAVO_TEST_COUNTING_FILE";

// This test binary run again as a second process that only saves counts
// into path; it dies with the test.
pid_t StartCountingProcess(const QString& path)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::setenv(CountingFileVariable, QFile::encodeName(path).constData(), 1);
    ::execl("/proc/self/exe", "core_tests", "--gtest_filter=CountingProcess.SavesCounts",
            static_cast<char*>(nullptr));
    _exit(127);
}

class BackupRestore : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        asked.clear();
        dialogs.answer = [this](const TDialogRequest& request) {
            connectedWhenAsked.push_back(form->FDConnection1->Connected());
            if (request.Kind != TDialogKind::Message)
                return TDialogAnswer{chosen.isEmpty() ? IDCANCEL : IDOK, chosen};
            return TDialogAnswer{(request.Flags & 0xF) == MB_YESNO ? answer : IDOK, {}};
        };
        QDir(testenv::Root()).mkpath("backups");
    }

    static QString BackupPath(const QString& name) { return testenv::Root() + "/backups/" + name; }
    static QString DataFolder() { return testenv::Root() + "/zentavo-data"; }

    // A copy of the database file as it stands now.
    static QString TakeCopy(const QString& name)
    {
        const QString path = BackupPath(name);
        WriteFile(path, ReadFile(testenv::DataFile()));
        return path;
    }

    // A counted grid with a total.
    void Count()
    {
        SetGrid({{"100", "2"}, {"50", "3"}});
        form->RecalcTotal();
        ASSERT_EQ(form->FTotal.Value, 3500000);
    }

    void Restore(const QString& file)
    {
        chosen = file;
        RunEventHandler([this] { form->RestoreItemClick(nullptr); });
    }

    // The last message box asked, as "caption|text|flags".
    QString LastMessage() const
    {
        for (auto it = asked.rbegin(); it != asked.rend(); ++it)
            if (it->Kind == TDialogKind::Message)
                return it->Caption + "|" + it->Text + "|" + QString::number(it->Flags);
        return "(none)";
    }

    static QString ErrorBox(const QString& text)
    {
        return "Error|" + text + "|" + QString::number(MB_OK | MB_ICONERROR);
    }

    QString chosen;     // the file every file dialog answers; empty cancels
    int answer = IDYES; // the answer to every question
    std::vector<bool> connectedWhenAsked;
};

} // namespace

TEST_F(BackupRestore, BackupProposesTodaysNameAndCopiesTheFileLeavingTheCountAlone)
{
    const struct {
        QDateTime now;
        const char* proposed;
    } days[] = {
        {QDateTime(QDate(2024, 3, 7), QTime(9, 5)), "zentavo-20240307.ste"},
        {QDateTime(QDate(2025, 11, 23), QTime(23, 59, 59)), "zentavo-20251123.ste"},
    };
    for (const auto& day : days) {
        SetClock([&] { return day.now; });
        asked.clear();
        form->BackupItemClick(nullptr);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Kind, TDialogKind::SaveFile);
        EXPECT_EQ(asked[0].FileName, day.proposed);
        EXPECT_EQ(asked[0].DefaultExt, "ste");
        EXPECT_EQ(asked[0].Filter, "Zentavo (*.ste)|*.ste");
        EXPECT_EQ(asked[0].Options, unsigned(ofHideReadOnly | ofEnableSizing | ofOverwritePrompt));
        EXPECT_EQ(asked[0].Caption, "");
        EXPECT_EQ(asked[0].InitialDir, "");
    }
    SetClock(nullptr);

    form->LoadCurrencies("CHF");
    Count();
    WriteFile(BackupPath("monday.ste"), "an older backup");
    chosen = BackupPath("monday"); // the dialog adds the extension
    form->BackupItemClick(nullptr);
    EXPECT_EQ(ReadFile(BackupPath("monday.ste")), ReadFile(testenv::DataFile()));
    EXPECT_EQ(FilesIn(BackupPath("")), QStringList{"monday.ste"});
    EXPECT_EQ(LastMessage(), Application->Title + "|Backup saved.|" + QString::number(MB_OK));
    EXPECT_TRUE(connectedWhenAsked.back());
    EXPECT_EQ(form->CurrentCurrency(), "CHF");
    EXPECT_EQ(GridColumn(1), QStringList({"2", "3"}));
    EXPECT_EQ(form->FTotal.Value, 3500000);
}

// The second process of the next test; nothing to do in a test run.
TEST(CountingProcess, SavesCounts)
{
    const char* path = ::getenv(CountingFileVariable);
    if (!path)
        GTEST_SKIP() << "runs only as the second process of a backup test";
    // Killed, this process never ends its test: its own folder goes now.
    testenv::RemoveTree(testenv::Root());
    SaveCountsForever(path);
}

TEST_F(BackupRestore, BackupsTakenWhileAnotherProcessSavesCountsAreWhole)
{
    const pid_t writer = StartCountingProcess(testenv::DataFile());
    ASSERT_GT(writer, 0);
    // The second process starts and saves; its writes may lock the file
    // while this one looks.
    ASSERT_TRUE(QTest::qWaitFor([] { return CountsIn(testenv::DataFile()) > 0; }, 60000));
    const QString saved = Application->Title + "|Backup saved.|" + QString::number(MB_OK);
    for (int i = 0; i < 20; ++i) {
        chosen = BackupPath(QString("during-%1.ste").arg(i));
        form->BackupItemClick(nullptr);
        EXPECT_EQ(LastMessage(), saved) << i;
        EXPECT_EQ(SqliteProbe(chosen).Column("PRAGMA integrity_check"), QStringList{"ok"}) << i;
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_GT(SqliteProbe(chosen).Text("SELECT count(*) FROM vcount").toInt(), 0);
}

TEST_F(BackupRestore, ABackupAfterAWriterDiedHoldsTheDataAsItWasBeforeTheWrite)
{
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (1, 'kept')");
    const QStringList before =
        SqliteProbe(testenv::DataFile()).Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID");
    LeaveHotJournal(testenv::DataFile(),
                    "DELETE FROM valut; INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (2, 'lost')");
    chosen = BackupPath("after.ste");
    form->BackupItemClick(nullptr);
    EXPECT_EQ(LastMessage(), Application->Title + "|Backup saved.|" + QString::number(MB_OK));
    SqliteProbe backup(chosen);
    EXPECT_EQ(backup.Column("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(backup.Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID"), before);
    EXPECT_EQ(backup.Text("SELECT count(*) FROM valut"), "475");
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
}

TEST_F(BackupRestore, AFailedBackupKeepsTheOldFileAndShowsTheSystemsText)
{
    const struct {
        const char* name;
        std::function<QString()> prepare; // makes the target, returns its path
        const char* text;
    } cases[] = {
        {"read-only file",
         [] {
             WriteFile(BackupPath("old.ste"), "an older backup");
             chmod(QFile::encodeName(BackupPath("old.ste")).constData(), 0444);
             return BackupPath("old.ste");
         },
         "Permission denied"},
        {"read-only folder",
         [] {
             QDir(BackupPath("")).mkpath("locked");
             WriteFile(BackupPath("locked/old.ste"), "an older backup");
             chmod(QFile::encodeName(BackupPath("locked")).constData(), 0555);
             return BackupPath("locked/old.ste");
         },
         "Permission denied"},
        {"missing folder", [] { return BackupPath("missing/new.ste"); },
         "No such file or directory"},
        // A copy onto the file it reads would replace the open database.
        {"the data file itself", [] { return testenv::DataFile(); }, "Device or resource busy"},
    };
    for (const auto& c : cases) {
        chosen = c.prepare();
        const QByteArray before = ReadFile(chosen);
        {
            ObeyingFilePermissions obeying;
            form->BackupItemClick(nullptr);
        }
        EXPECT_EQ(LastMessage(), ErrorBox(c.text)) << c.name;
        EXPECT_TRUE(connectedWhenAsked.back()) << c.name;
        EXPECT_EQ(ReadFile(chosen), before) << c.name;
        EXPECT_EQ(FilesIn(QFileInfo(chosen).path()).size(), before == "(missing)" ? 0 : 1)
            << c.name;
    }
    chmod(QFile::encodeName(BackupPath("locked")).constData(), 0755);
}

TEST_F(BackupRestore, RestoreAnsweredNoLeavesEverythingAsItWas)
{
    const QString backup = TakeCopy("backup.ste");
    SqliteProbe(backup).Exec("DELETE FROM vname WHERE VN_NAME='CHF'");
    const QByteArray backupBytes = ReadFile(backup);
    const QByteArray dataBytes = ReadFile(testenv::DataFile());
    Count();
    answer = IDNO;
    Restore(backup);

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Kind, TDialogKind::OpenFile);
    EXPECT_EQ(asked[0].Filter, "Zentavo (*.ste)|*.ste");
    EXPECT_EQ(asked[0].Options, unsigned(ofHideReadOnly | ofEnableSizing | ofFileMustExist));
    EXPECT_EQ(asked[0].DefaultExt, "");
    EXPECT_EQ(asked[0].FileName, "");
    EXPECT_EQ(LastMessage(),
              "Attention|The current data will be replaced with the backup. Continue?|" +
                  QString::number(MB_YESNO));
    EXPECT_EQ(ReadFile(backup), backupBytes);
    EXPECT_EQ(ReadFile(testenv::DataFile()), dataBytes);
    EXPECT_TRUE(form->FDConnection1->Connected());
    EXPECT_EQ(GridColumn(1), QStringList({"2", "3"}));
}

TEST_F(BackupRestore, RestoreKeepsTheCurrentCurrencyWhenTheBackupHoldsIt)
{
    const struct {
        bool holds;
        const char* selected;
    } cases[] = {{true, "Zloty"}, {false, "USD"}};
    for (const auto& c : cases) {
        SqliteProbe(testenv::DataFile())
            .Exec("INSERT OR IGNORE INTO vname (VN_NAME) VALUES ('Zloty')");
        const QString backup = TakeCopy(c.holds ? "with.ste" : "without.ste");
        if (!c.holds)
            SqliteProbe(backup).Exec("DELETE FROM vname WHERE VN_NAME='Zloty'");
        form->LoadCurrencies("Zloty");
        Count();
        Restore(backup);
        EXPECT_EQ(form->CurrentCurrency(), c.selected);
        EXPECT_EQ(form->FCurrencyNames.back() == "Zloty", c.holds);
        EXPECT_EQ(GridColumn(1).join(""), "") << c.selected;
        EXPECT_EQ(form->FTotal.Value, 0);
        EXPECT_EQ(LastMessage(), Application->Title + "|Data restored.|" + QString::number(MB_OK));
        EXPECT_TRUE(connectedWhenAsked.back());
    }
}

// Rule 7.
TEST_F(BackupRestore, RestoreRunsTheWholeOpeningOnTheBackup)
{
    const char* const gbp =
        "SELECT VA_VALUE FROM valut,vname WHERE VA_NID=VN_ID AND VN_NAME='GBP' ORDER BY VA_ID";
    const QStringList seeded = SqliteProbe(testenv::DataFile()).Column(gbp);
    ASSERT_FALSE(seeded.isEmpty());
    const QString backup = TakeCopy("backup.ste");
    SqliteProbe(backup).Exec(
        "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (0, 'EUR'), (NULL, 'EUR'), (12.5, 'EUR');"
        "DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE VN_NAME='GBP');"
        "DELETE FROM vname WHERE VN_NAME='GBP'");
    Restore(backup);
    SqliteProbe data(testenv::DataFile());
    EXPECT_EQ(data.Column("SELECT VC_VALUE FROM vcount"), QStringList{"12.5"});
    EXPECT_EQ(data.Column(gbp), seeded);
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
}

TEST_F(BackupRestore, RestoringAFileThatIsNoWholeDatabaseOfTheProgramKeepsTheCurrentData)
{
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty');"
              "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'Zloty')");
    form->LoadCurrencies("Zloty");
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* error;
    } cases[] = {
        {"rule 2: text", [](const QString& path) { WriteFile(path, QByteArray(4096, 'x')); },
         "file is not a database"},
        {"rule 2: short text", [](const QString& path) { WriteFile(path, "not a database"); },
         "file is not a database"},
        {"rule 2: empty", [](const QString& path) { WriteFile(path, ""); },
         "file is not a database"},
        {"rule 6: other program's",
         [](const QString& path) {
             WriteFile(path, "");
             CreateSqliteFile(path, "CREATE TABLE notes (t text); INSERT INTO notes VALUES ('a')");
         },
         "file is not a database"},
        {"rule 5: damaged index", DamageNameIndex, "database disk image is malformed"},
        {"rule 5: torn",
         [](const QString& path) {
             const QByteArray bytes = ReadFile(path);
             WriteFile(path, bytes.left(bytes.size() / 2 + 100));
         },
         "database disk image is malformed"},
        {"rule 6: missing columns",
         [](const QString& path) {
             WriteFile(path, "");
             CreateSqliteFile(path, "CREATE TABLE vname (VN_ID integer PRIMARY KEY, VN_NAME text);"
                                    "CREATE TABLE valut (VA_ID integer PRIMARY KEY, VA_NID "
                                    "integer, VA_VALUE text);"
                                    "CREATE TABLE vcount (VC_ID integer PRIMARY KEY, VC_VALUE "
                                    "double, VC_NOM text)");
         },
         "table vcount has no column named VC_DATE"},
        {"rule 6: trigger that deletes",
         [](const QString& path) {
             SqliteProbe(path).Exec(
                 "CREATE TRIGGER wipe AFTER INSERT ON vcount BEGIN DELETE FROM vcount; END");
         },
         "trigger wipe is not allowed"},
        {"rule 6: trigger that raises",
         [](const QString& path) {
             SqliteProbe(path).Exec("CREATE TRIGGER refuse BEFORE INSERT ON vname BEGIN SELECT "
                                    "RAISE(ABORT, 'refused'); END");
         },
         "trigger refuse is not allowed"},
    };
    const char* const everything = "SELECT group_concat(VN_NAME) FROM vname";
    const QString names = SqliteProbe(testenv::DataFile()).Text(everything);
    for (const auto& c : cases) {
        const QString file = TakeCopy(QString(c.name) + ".ste");
        c.make(file);
        const QByteArray fileBytes = ReadFile(file);
        Count();
        Restore(file);
        EXPECT_EQ(LastMessage(), Application->Title + "|[FireDAC][Phys][SQLite] ERROR: " + c.error +
                                     ".|" + QString::number(MB_OK | MB_ICONERROR))
            << c.name;
        EXPECT_TRUE(form->FDConnection1->Connected()) << c.name;
        EXPECT_EQ(ReadFile(file), fileBytes) << c.name;
        EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"}) << c.name;
        SqliteProbe data(testenv::DataFile());
        EXPECT_EQ(data.Column("PRAGMA integrity_check"), QStringList{"ok"}) << c.name;
        EXPECT_EQ(data.Text("SELECT VC_NOM FROM vcount"), "Zloty") << c.name;
        EXPECT_EQ(data.Text(everything), names) << c.name;
        EXPECT_EQ(form->CurrentCurrency(), "Zloty") << c.name;
        EXPECT_EQ(GridColumn(1), QStringList({"2", "3"})) << c.name;
    }
}

// Rules 1 to 4 look at the chosen file before anything is copied: what
// is no regular file, no database, text in another encoding or too large
// for the free space is refused at once, nothing is copied beside the data
// file, and the window goes on saving into its data.
TEST_F(BackupRestore, RestoreChecksTheChosenFileBeforeCopyingIt)
{
    const auto sparse = [](const QString& path, qint64 size) {
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0);
    };
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(QFile::encodeName(DataFolder()).constData(), &fs), 0);
    const qint64 beyondTheDisk = qint64(fs.f_blocks) * qint64(fs.f_frsize) + (qint64(1) << 30);
    const QString exception = Application->Title + "|%1.|" + QString::number(MB_OK | MB_ICONERROR);
    const struct {
        const char* rule;
        std::function<QString()> make; // returns the chosen path
        QString message;
    } cases[] = {
        {"rule 1: a folder",
         [] {
             QDir().mkpath(BackupPath("folder.ste"));
             return BackupPath("folder.ste");
         },
         exception.arg("Cannot restore \"" + BackupPath("folder.ste") +
                       "\": it is a folder, not a file")},
        {"rule 1: a named pipe, which has no writer",
         [] {
             ::mkfifo(QFile::encodeName(BackupPath("pipe.ste")).constData(), 0600);
             return BackupPath("pipe.ste");
         },
         exception.arg("Cannot restore \"" + BackupPath("pipe.ste") +
                       "\": it is a named pipe, not a file")},
        {"rule 1: a device", [] { return QString("/dev/zero"); },
         exception.arg("Cannot restore \"/dev/zero\": it is a device, not a file")},
        {"rule 2: 64 GiB of zeros",
         [&] {
             WriteFile(BackupPath("zeros.ste"), "");
             sparse(BackupPath("zeros.ste"), qint64(64) << 30);
             return BackupPath("zeros.ste");
         },
         exception.arg("[FireDAC][Phys][SQLite] ERROR: file is not a database")},
        {"rule 3: UTF-16",
         [] {
             const QString path = BackupPath("utf16.ste");
             WriteFile(path, "");
             std::string sql = "PRAGMA encoding='UTF-16le';";
             for (const SchemaTable& table : SchemaTables)
                 sql += std::string(table.Statement) + ";";
             CreateSqliteFile(path, sql.c_str());
             return path;
         },
         exception.arg("[FireDAC][Phys][SQLite] ERROR: the file's text encoding is UTF-16le, "
                       "not the program's UTF-8")},
        {"rule 4: larger than the disk",
         [&] {
             const QString path = TakeCopy("huge.ste");
             sparse(path, beyondTheDisk);
             return path;
         },
         ErrorBox("No space left on device")},
    };
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'kept')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const QString file = c.make();
        const QByteArray data = ReadFile(testenv::DataFile());
        Restore(file);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(ReadFile(testenv::DataFile()), data);
        EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
        EXPECT_TRUE(form->FDConnection1->Connected());
        Count();
        RunEventHandler([this] { form->AdvSmoothButton1Click(nullptr); });
        EXPECT_EQ(SqliteProbe(testenv::DataFile()).Text("SELECT count(*) FROM vcount"), "2");
        SqliteProbe(testenv::DataFile()).Exec("DELETE FROM vcount WHERE VC_NOM <> 'kept'");
    }
}

TEST_F(BackupRestore, RestoreBesideAHotJournalInstallsExactlyTheBackupForEveryConnection)
{
    const QString backup = TakeCopy("backup.ste");
    SqliteProbe(backup).Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (7, 'backup')");
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (1, 'old')");
    LeaveHotJournal(
        testenv::DataFile(),
        "DELETE FROM valut; INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (2, 'crashed')");
    SqliteProbe other(testenv::DataFile()); // another instance, open across the restore
    Restore(backup);
    EXPECT_EQ(LastMessage(), Application->Title + "|Data restored.|" + QString::number(MB_OK));
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
    EXPECT_EQ(other.Column("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(other.Column("SELECT VC_NOM FROM vcount"), QStringList{"backup"});
    EXPECT_EQ(other.Text("SELECT count(*) FROM valut"), "475");
    other.Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (3, 'other')");
    EXPECT_EQ(SqliteProbe(testenv::DataFile()).Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID"),
              QStringList({"backup", "other"}));
}

TEST_F(BackupRestore, RestoreFromAWalFileCarriesTheRowsOnlyInItsWal)
{
    const QString source = TakeCopy("source.ste");
    const QString backup = BackupPath("wal.ste");
    {
        SqliteProbe wal(source);
        wal.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (9, 'in wal')");
        WriteFile(backup, ReadFile(source));
        WriteFile(backup + "-wal", ReadFile(source + "-wal"));
    }
    const QByteArray walBytes = ReadFile(backup + "-wal");
    ASSERT_GT(walBytes.size(), 0);
    Restore(backup);
    EXPECT_EQ(LastMessage(), Application->Title + "|Data restored.|" + QString::number(MB_OK));
    SqliteProbe data(testenv::DataFile());
    EXPECT_EQ(data.Column("SELECT VC_NOM FROM vcount"), QStringList{"in wal"});
    EXPECT_EQ(data.Text("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
    EXPECT_EQ(ReadFile(backup + "-wal"), walBytes);
}

TEST_F(BackupRestore, StartUpRemovesLeftoverTemporaryFilesThatNoProcessHolds)
{
    const QString settings = QFileInfo(SettingsFilePath()).path();
    QDir().mkpath(settings);
    const QString data = DataFolder() + "/";
    for (const char* name :
         {"zentavo.ste.part-dead01", "zentavo.ste.part-dead01-journal", "zentavo.ste.part-live01",
          "zentavo.ste.part-live01-journal", "other.ste.part-x"})
        WriteFile(data + name, "left");
    for (const char* name :
         {"user.reg.part-Ab12Cd", "user.reg.part-Live01", "user.reg.old", "user.reg.backup"})
        WriteFile(settings + "/" + name, "left");
    const int live =
        ::open(QFile::encodeName(data + "zentavo.ste.part-live01").constData(), O_RDONLY);
    const int liveSettings =
        ::open(QFile::encodeName(settings + "/user.reg.part-Live01").constData(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_EQ(::flock(liveSettings, LOCK_EX), 0);
    const QStringList settingsBefore = FilesIn(settings);
    {
        const ReplacingCopy copy(testenv::DataFile(), testenv::DataFile());
        Restart();
        EXPECT_TRUE(QFile::exists(copy.TemporaryPath()));
    }
    ::close(live);
    ::close(liveSettings);
    EXPECT_EQ(FilesIn(DataFolder()),
              QStringList({"other.ste.part-x", "zentavo.ste", "zentavo.ste.part-live01",
                           "zentavo.ste.part-live01-journal"}));
    QStringList settingsAfter = settingsBefore;
    settingsAfter.removeAll("user.reg.part-Ab12Cd");
    EXPECT_EQ(FilesIn(settings), settingsAfter);
}

TEST_F(BackupRestore, AFailedRestoreCopyReopensTheOldDataThenShowsTheSystemsText)
{
    SqliteProbe(testenv::DataFile()).Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty')");
    form->LoadCurrencies("Zloty");
    const QString backup = TakeCopy("unreadable.ste");
    SqliteProbe(backup).Exec("DELETE FROM vname WHERE VN_NAME='Zloty'");
    chmod(QFile::encodeName(backup).constData(), 0);
    const QByteArray dataBytes = ReadFile(testenv::DataFile());
    Count();
    {
        ObeyingFilePermissions obeying;
        Restore(backup);
    }
    EXPECT_EQ(LastMessage(), ErrorBox("Permission denied"));
    EXPECT_TRUE(connectedWhenAsked.back());
    EXPECT_EQ(ReadFile(testenv::DataFile()), dataBytes);
    EXPECT_EQ(form->CurrentCurrency(), "Zloty");
    EXPECT_EQ(GridColumn(1).join(""), "");
    EXPECT_EQ(form->FTotal.Value, 0);
}
