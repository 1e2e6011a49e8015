// Restoring the database file from a backup, rule by rule (RestoreChecks.cpp
// numbers them): the whole opening on the copy, the files refused before
// and after the copy without losing data, the install beside a hot journal,
// another connection's lock and a damaged data file, a WAL-mode backup, a
// data file behind a link, and a failed copy.

#include "core/Backup.h"
#include "core/BackupFiles.h"
#include "core/Currencies.h"
#include "core/DataFile.h"
#include "core/History.h"
#include "core/RestoreChecks.h"
#include "core/Schema.h"
#include "platform/rtl/Files.h"
#include "support/HeldLock.h"
#include "support/ObeyingFilePermissions.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

void CreateSqliteFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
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

class Restore : public BackupFiles {
protected:
    // Restores file as the window does, on its connection and over the data
    // file's resolved path, connecting again after a refusal: "restored",
    // "copy failed: " and the system's text for the copy's errno, or
    // "refused: " and the refusal's message.
    QString RestoreFrom(const QString& file)
    {
        const UnicodeString data = ResolvedDataFile(DataFilePath());
        try {
            const int error = RestoreDatabase(connection, file, data);
            return error == 0 ? QString("restored") : "copy failed: " + SysErrorMessage(error);
        } catch (const Exception& refusal) {
            ReconnectAfterRefusal(connection, data);
            return "refused: " + refusal.Message;
        }
    }

    // A copy of the data file as it stands, changed by sql.
    static QString Backup(const char* name, const char* sql)
    {
        const QString path = TakeCopy(name);
        SqliteProbe(path).Exec(sql);
        return path;
    }

    // Saves a count of one unit, as "M+" does.
    void Save() { SaveCount(history, query, {Now(), Currency{10000}, "", "USD", ""}); }

    // The number of records the history reads.
    int HistoryRecords()
    {
        EXPECT_TRUE(ReadHistory(history, 0));
        return history.RecordCount();
    }

    static QString Refused(const QString& error)
    {
        return "refused: [FireDAC][Phys][SQLite] ERROR: " + error;
    }
};

} // namespace

// Rule 7.
TEST_F(Restore, TheWholeOpeningRunsOnTheBackup)
{
    const char* const gbp =
        "SELECT VA_VALUE FROM valut,vname WHERE VA_NID=VN_ID AND VN_NAME='GBP' ORDER BY VA_ID";
    const QStringList seeded = Rows(gbp);
    ASSERT_FALSE(seeded.isEmpty());
    const QString backup = TakeCopy("backup.ste");
    SqliteProbe(backup).Exec(
        "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (0, 'EUR'), (NULL, 'EUR'), (12.5, 'EUR');"
        "DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE VN_NAME='GBP');"
        "DELETE FROM vname WHERE VN_NAME='GBP'");
    EXPECT_EQ(RestoreFrom(backup), "restored");
    EXPECT_EQ(Rows("SELECT VC_VALUE FROM vcount"), QStringList{"12.5"});
    EXPECT_EQ(Rows(gbp), seeded);
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
}

// Rules 2, 5 and 6 on files that hold no whole database of the program.
TEST_F(Restore, AFileThatIsNoWholeDatabaseOfTheProgramKeepsTheCurrentData)
{
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty');"
              "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'Zloty')");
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
        EXPECT_EQ(RestoreFrom(file), Refused(c.error)) << c.name;
        EXPECT_TRUE(connection.Connected()) << c.name;
        EXPECT_EQ(ReadFile(file), fileBytes) << c.name;
        EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"}) << c.name;
        SqliteProbe data(testenv::DataFile());
        EXPECT_EQ(data.Column("PRAGMA integrity_check"), QStringList{"ok"}) << c.name;
        EXPECT_EQ(data.Text("SELECT VC_NOM FROM vcount"), "Zloty") << c.name;
        EXPECT_EQ(data.Text(everything), names) << c.name;
    }
}

// Rules 1 to 4 look at the chosen file before anything is copied: what
// is no regular file, no database, text in another encoding or too large
// for the free space is refused at once, nothing is copied beside the data
// file, and the connection goes on saving into its data.
TEST_F(Restore, TheChosenFileIsCheckedBeforeItIsCopied)
{
    const auto sparse = [](const QString& path, qint64 size) {
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0);
    };
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(QFile::encodeName(DataFolder()).constData(), &fs), 0);
    const qint64 beyondTheDisk = qint64(fs.f_blocks) * qint64(fs.f_frsize) + (qint64(1) << 30);
    const struct {
        const char* rule;
        std::function<QString()> make; // returns the chosen path
        QString outcome;
    } cases[] = {
        {"rule 1: a folder",
         [] {
             QDir().mkpath(BackupPath("folder.ste"));
             return BackupPath("folder.ste");
         },
         "refused: Cannot restore \"" + BackupPath("folder.ste") +
             "\": it is a folder, not a file"},
        {"rule 1: a named pipe, which has no writer",
         [] {
             ::mkfifo(QFile::encodeName(BackupPath("pipe.ste")).constData(), 0600);
             return BackupPath("pipe.ste");
         },
         "refused: Cannot restore \"" + BackupPath("pipe.ste") +
             "\": it is a named pipe, not a file"},
        {"rule 1: a device", [] { return QString("/dev/zero"); },
         "refused: Cannot restore \"/dev/zero\": it is a device, not a file"},
        {"rule 2: 64 GiB of zeros",
         [&] {
             WriteFile(BackupPath("zeros.ste"), "");
             sparse(BackupPath("zeros.ste"), qint64(64) << 30);
             return BackupPath("zeros.ste");
         },
         Refused("file is not a database")},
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
         Refused("the file's text encoding is UTF-16le, not the program's UTF-8")},
        {"rule 4: larger than the disk",
         [&] {
             const QString path = TakeCopy("huge.ste");
             sparse(path, beyondTheDisk);
             return path;
         },
         "copy failed: No space left on device"},
    };
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'kept')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const QString file = c.make();
        const QByteArray data = ReadFile(testenv::DataFile());
        EXPECT_EQ(RestoreFrom(file), c.outcome);
        EXPECT_EQ(ReadFile(testenv::DataFile()), data);
        EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
        EXPECT_TRUE(connection.Connected());
        Save();
        EXPECT_EQ(SqliteProbe(testenv::DataFile()).Text("SELECT count(*) FROM vcount"), "2");
        SqliteProbe(testenv::DataFile()).Exec("DELETE FROM vcount WHERE VC_NOM <> 'kept'");
    }
}

TEST_F(Restore, BesideAHotJournalExactlyTheBackupIsInstalledForEveryConnection)
{
    const QString backup = Backup("backup.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                                "(7, 'backup')");
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (1, 'old')");
    LeaveHotJournal(
        testenv::DataFile(),
        "DELETE FROM valut; INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (2, 'crashed')");
    SqliteProbe other(testenv::DataFile()); // another instance, open across the restore
    EXPECT_EQ(RestoreFrom(backup), "restored");
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
    EXPECT_EQ(other.Column("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(other.Column("SELECT VC_NOM FROM vcount"), QStringList{"backup"});
    EXPECT_EQ(other.Text("SELECT count(*) FROM valut"), "475");
    other.Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (3, 'other')");
    EXPECT_EQ(Rows("SELECT VC_NOM FROM vcount ORDER BY VC_ID"), QStringList({"backup", "other"}));
}

TEST_F(Restore, AWalFileCarriesTheRowsOnlyInItsWal)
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
    EXPECT_EQ(RestoreFrom(backup), "restored");
    SqliteProbe data(testenv::DataFile());
    EXPECT_EQ(data.Column("SELECT VC_NOM FROM vcount"), QStringList{"in wal"});
    EXPECT_EQ(data.Text("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
    EXPECT_EQ(ReadFile(backup + "-wal"), walBytes);
}

TEST_F(Restore, AFailedCopyLeavesTheOldDataAndGivesTheSystemsError)
{
    const QString backup = TakeCopy("unreadable.ste");
    chmod(QFile::encodeName(backup).constData(), 0);
    const QByteArray dataBytes = ReadFile(testenv::DataFile());
    QString outcome;
    {
        ObeyingFilePermissions obeying;
        outcome = RestoreFrom(backup);
    }
    EXPECT_EQ(outcome, "copy failed: Permission denied");
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(ReadFile(testenv::DataFile()), dataBytes);
}

// A lock of another connection during the install: one that goes within
// the wait lets the restore finish; one that outlasts it refuses the
// restore, the old data stays, and the connection stays connected with its
// history read.
TEST_F(Restore, BesideALockTheRestoreWaitsOrIsRefusedAndStaysConnected)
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
        ASSERT_TRUE(ReadHistory(history, 0));
        const QString backup = Backup("locked.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                                    "(7, 'backup'), (8, 'backup')");
        QString outcome;
        {
            HeldLock lock(c.lock, c.hold);
            outcome = RestoreFrom(backup);
        }
        EXPECT_TRUE(connection.Connected());
        if (c.restored) {
            EXPECT_EQ(outcome, "restored");
            EXPECT_EQ(Rows("SELECT count(*) FROM vcount"), QStringList{"3"});
            EXPECT_EQ(HistoryRecords(), 3);
        } else {
            EXPECT_EQ(outcome, Refused("database is locked"));
            EXPECT_TRUE(history.Active());
            EXPECT_EQ(Rows("SELECT count(*) FROM vcount"), QStringList{"1"});
            EXPECT_EQ(HistoryRecords(), 1);
        }
        EXPECT_FALSE(ReadCurrencyList(query, "USD").Names.empty());
        // The connection goes on working on the file.
        Save();
        EXPECT_EQ(HistoryRecords(), c.restored ? 4 : 2);
    }
}

// A data file that is no sound database, open in another connection, is
// replaced by the checked copy and kept beside it under a second name.
TEST_F(Restore, ADamagedDataFileIsReplacedAndKept)
{
    const QString backup = Backup("sound.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                               "(7, 'backup')");
    const QByteArray damaged = "sixteen bytes!!\n";
    {
        SqliteProbe other(testenv::DataFile());
        WriteFile(testenv::DataFile(), damaged);
        EXPECT_EQ(RestoreFrom(backup), "restored");
    }
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(Rows("SELECT VC_NOM FROM vcount"), QStringList{"backup"});
    EXPECT_EQ(Rows("PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList kept = QDir(DataFolder()).entryList({"zentavo.ste.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(ReadFile(DataFolder() + "/" + kept[0]), damaged);
    EXPECT_EQ(HistoryRecords(), 1);
}

// Rule 8: a data file reached through a link is replaced where it really
// is, and its damaged bytes are kept beside it there; the link stays the
// one link to it.
TEST_F(Restore, ADamagedFileBehindALinkIsKeptBesideTheRealFile)
{
    const QString backup = Backup("sound.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES "
                                               "(7, 'backup')");
    const QString data = testenv::DataFile();
    const QString real = testenv::Root() + "/elsewhere/mine.ste";
    QDir().mkpath(QFileInfo(real).path());
    connection.SetConnected(false);
    ASSERT_TRUE(QFile::rename(data, real));
    ASSERT_TRUE(QFile::link(real, data));
    OpenDatabase(connection, query);
    const QByteArray damaged = "sixteen bytes!!\n";
    WriteFile(real, damaged);
    EXPECT_EQ(RestoreFrom(backup), "restored");
    EXPECT_EQ(QFileInfo(data).symLinkTarget(), real);
    EXPECT_EQ(QDir(DataFolder()).entryList(QDir::Files | QDir::System), QStringList{"zentavo.ste"});
    const QStringList kept =
        QDir(QFileInfo(real).path()).entryList({"mine.ste.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(QFileInfo(QFileInfo(real).path() + "/" + kept[0]).isSymLink());
    EXPECT_EQ(ReadFile(QFileInfo(real).path() + "/" + kept[0]), damaged);
    EXPECT_EQ(SqliteProbe(real).Column("SELECT VC_NOM FROM vcount"), QStringList{"backup"});
    Save();
    EXPECT_EQ(HistoryRecords(), 2);
}

// Rule 6: only the program's own schema is restored; a refused file leaves the old
// data, also for another connection, and the message names what differs
// (the schema check's own cases are the data layer's). A trigger written
// into the schema under the name of an automatic index is refused like any
// other, and the file whose statements differ only in quotes is taken.
TEST_F(Restore, OnlyTheProgramsOwnSchemaIsTaken)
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
        EXPECT_EQ(RestoreFrom(file), Refused(c.error));
        EXPECT_EQ(ReadFile(testenv::DataFile()), before);
        EXPECT_EQ(other.Column("SELECT VC_NOM FROM vcount"), QStringList{"kept"});
        EXPECT_TRUE(connection.Connected());
        // The connection goes on saving into the old data.
        Save();
        EXPECT_EQ(other.Column("SELECT count(*) FROM valut"), QStringList{"475"});
        EXPECT_EQ(other.Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID").value(0), "kept");
        SqliteProbe(testenv::DataFile()).Exec("DELETE FROM vcount WHERE VC_NOM <> 'kept'");
    }
    // The program's own file, as the program makes it, is taken, and so is
    // one whose tables were made without quotes around their names.
    EXPECT_EQ(RestoreFrom(Backup("own.ste", "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (6, "
                                            "'own')")),
              "restored");
    EXPECT_EQ(RestoreFrom(Backup(
                  "unquoted.ste",
                  "ALTER TABLE vcount RENAME TO old; CREATE TABLE vcount (VC_ID integer NOT "
                  "NULL PRIMARY KEY AUTOINCREMENT UNIQUE, VC_DATE date, VC_VALUE double, VC_REM "
                  "text, VC_NOM text, VC_REM2 text); INSERT INTO vcount SELECT * FROM old; DROP "
                  "TABLE old; INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (7, 'unquoted')")),
              "restored");
    EXPECT_EQ(Rows("SELECT VC_NOM FROM vcount ORDER BY VC_ID"),
              QStringList({"kept", "own", "unquoted"}));
}
