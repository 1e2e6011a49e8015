// Backing the database file up: the name proposed for a backup, the copy
// under the connection's read transaction, whole while another process
// saves counts and after a writer died, and every way a copy fails without
// losing the old file.

#include "core/Backup.h"
#include "core/BackupFiles.h"
#include "core/History.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "support/ObeyingFilePermissions.h"

#include <QTest>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Backup : public BackupFiles {
protected:
    // Backs the data file up to target, reading the history under the
    // copy's read transaction as the window does; the copy's errno.
    int BackUpTo(const QString& target)
    {
        historyRead = false;
        return BackupDatabase(connection, target,
                              [this] { historyRead = ReadHistory(history, 0); });
    }

    bool historyRead = false;
};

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

} // namespace

TEST_F(Backup, TheProposedNameIsTodaysLocalDate)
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
        EXPECT_EQ(ProposedBackupName(), day.proposed);
    }
}

TEST_F(Backup, ABackupCopiesTheFileOverAnOlderOne)
{
    WriteFile(BackupPath("monday.ste"), "an older backup");
    EXPECT_EQ(BackUpTo(BackupPath("monday.ste")), 0);
    EXPECT_EQ(ReadFile(BackupPath("monday.ste")), ReadFile(testenv::DataFile()));
    EXPECT_EQ(FilesIn(BackupPath("")), QStringList{"monday.ste"});
    EXPECT_TRUE(connection.Connected());
    EXPECT_TRUE(historyRead);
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

TEST_F(Backup, BackupsTakenWhileAnotherProcessSavesCountsAreWhole)
{
    const pid_t writer = StartCountingProcess(testenv::DataFile());
    ASSERT_GT(writer, 0);
    // The second process starts and saves; its writes may lock the file
    // while this one looks.
    ASSERT_TRUE(QTest::qWaitFor([] { return CountsIn(testenv::DataFile()) > 0; }, 60000));
    QString target;
    for (int i = 0; i < 20; ++i) {
        target = BackupPath(QString("during-%1.ste").arg(i));
        EXPECT_EQ(BackUpTo(target), 0) << i;
        EXPECT_TRUE(historyRead) << i;
        EXPECT_EQ(SqliteProbe(target).Column("PRAGMA integrity_check"), QStringList{"ok"}) << i;
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_GT(SqliteProbe(target).Text("SELECT count(*) FROM vcount").toInt(), 0);
}

TEST_F(Backup, ABackupAfterAWriterDiedHoldsTheDataAsItWasBeforeTheWrite)
{
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (1, 'kept')");
    const QStringList before = Rows("SELECT VC_NOM FROM vcount ORDER BY VC_ID");
    LeaveHotJournal(testenv::DataFile(),
                    "DELETE FROM valut; INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (2, 'lost')");
    const QString target = BackupPath("after.ste");
    EXPECT_EQ(BackUpTo(target), 0);
    SqliteProbe backup(target);
    EXPECT_EQ(backup.Column("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(backup.Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID"), before);
    EXPECT_EQ(backup.Text("SELECT count(*) FROM valut"), "475");
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"});
}

TEST_F(Backup, AFailedBackupKeepsTheOldFileAndGivesTheSystemsError)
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
        const QString target = c.prepare();
        const QByteArray before = ReadFile(target);
        int error = 0;
        {
            ObeyingFilePermissions obeying;
            error = BackUpTo(target);
        }
        EXPECT_EQ(SysErrorMessage(error), c.text) << c.name;
        EXPECT_TRUE(connection.Connected()) << c.name;
        EXPECT_TRUE(historyRead) << c.name;
        EXPECT_EQ(ReadFile(target), before) << c.name;
        EXPECT_EQ(FilesIn(QFileInfo(target).path()).size(), before == "(missing)" ? 0 : 1)
            << c.name;
    }
    chmod(QFile::encodeName(BackupPath("locked")).constData(), 0755);
}
