// Backing the database file up and restoring it: the dialogs and what they
// propose, the copies, the reopening and reloading, and every way a copy or
// a wrong file fails without losing data.

#include "support/MainWindowFixture.h"

#include "platform/data/FDConnection.h"
#include "platform/rtl/Files.h"

#include <QDir>

#include <cerrno>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// While it lives, this thread obeys file permissions even when it runs as
// root: the capabilities that override them leave the effective set.
class ObeyingFilePermissions {
public:
    ObeyingFilePermissions()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, reduced);
    }
    ~ObeyingFilePermissions() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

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

TEST_F(BackupRestore, RestoringAFileThatIsNoDatabaseOfTheProgramKeepsTheCurrentData)
{
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty');"
              "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'Zloty')");
    form->LoadCurrencies("Zloty");
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"text", [](const QString& path) { WriteFile(path, QByteArray(4096, 'x')); }},
        {"short text", [](const QString& path) { WriteFile(path, "not a database"); }},
        {"empty", [](const QString& path) { WriteFile(path, ""); }},
        {"other program's",
         [](const QString& path) {
             CreateSqliteFile(path, "CREATE TABLE notes (t text); INSERT INTO notes VALUES ('a')");
         }},
    };
    for (const auto& c : cases) {
        const QString file = BackupPath(QString(c.name) + ".ste");
        c.make(file);
        const QByteArray fileBytes = ReadFile(file);
        Count();
        Restore(file);
        EXPECT_EQ(LastMessage(), Application->Title +
                                     "|[FireDAC][Phys][SQLite] ERROR: file is not a database.|" +
                                     QString::number(MB_OK | MB_ICONERROR))
            << c.name;
        EXPECT_TRUE(form->FDConnection1->Connected()) << c.name;
        EXPECT_EQ(ReadFile(file), fileBytes) << c.name;
        EXPECT_EQ(FilesIn(DataFolder()), QStringList{"zentavo.ste"}) << c.name;
        EXPECT_EQ(SqliteProbe(testenv::DataFile()).Text("SELECT VC_NOM FROM vcount"), "Zloty")
            << c.name;
        EXPECT_EQ(form->CurrentCurrency(), "Zloty") << c.name;
        EXPECT_EQ(GridColumn(1), QStringList({"2", "3"})) << c.name;
    }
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

TEST(SystemErrorText, IsTheSystemsTextWithoutItsEndOrEmptyForAnUnknownCode)
{
    EXPECT_EQ(SysErrorMessage(EACCES), "Permission denied");
    EXPECT_EQ(SysErrorMessage(ENOSPC), "No space left on device");
    EXPECT_EQ(SysErrorMessage(99999), "");
}
