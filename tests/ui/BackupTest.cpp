// The window's backup and restore, end to end: the dialogs and what they
// propose, the restore's question, the notices, the lists rebuilt after a
// restore, a refused file's message and a failed copy's error box. The
// copies, the checks and the install are the core's (tests/core).

#include "support/MainWindowFixture.h"
#include "support/ObeyingFilePermissions.h"

#include "platform/data/FDConnection.h"
#include "platform/rtl/Files.h"

#include <QDir>

#include <sys/stat.h>

namespace {

// Every dialog the window raises goes to the answer set in SetUp, and the fixture's asked list
// records it.
class BackupRestore : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        // Clearing asked drops whatever start-up asked, so the counts and indexes in these tests
        // see only their own dialogs.
        asked.clear();
        // File dialogs get chosen with IDOK, or IDCANCEL when chosen is empty; message boxes mask
        // Flags to the low four bits and get answer only for MB_YESNO, so MB_OK | MB_ICONERROR
        // masks to MB_OK and gets IDOK.
        dialogs.answer = [this](const TDialogRequest& request) {
            // One entry per dialog, in order, tells whether the database was open when that dialog
            // came up.
            connectedWhenAsked.push_back(form->FDConnection1->Connected());
            if (request.Kind != TDialogKind::Message)
                return TDialogAnswer{chosen.isEmpty() ? IDCANCEL : IDOK, chosen};
            return TDialogAnswer{(request.Flags & 0xF) == MB_YESNO ? answer : IDOK, {}};
        };
        QDir(testenv::Root()).mkpath("backups");
    }

    static QString BackupPath(const QString& name) { return testenv::Root() + "/backups/" + name; }

    // A copy of the database file as it stands now.
    static QString TakeCopy(const QString& name)
    {
        // A byte copy, so later changes made to the copy through SqliteProbe leave the data file
        // as it is.
        const QString path = BackupPath(name);
        WriteFile(path, ReadFile(testenv::DataFile()));
        return path;
    }

    // A counted grid with a total.
    void Count()
    {
        // The rows 100 x 2 and 50 x 3 add up to 350, which FTotal holds as 3500000.
        SetGrid({{"100", "2"}, {"50", "3"}});
        form->RecalcTotal();
        // A failed ASSERT here only ends Count; the calling test goes on.
        ASSERT_EQ(form->FTotal.Value, 3500000);
    }

    void Restore(const QString& file)
    {
        // Set before the click so that the open dialog the restore raises answers with this file.
        chosen = file;
        RunEventHandler([this] { form->RestoreItemClick(nullptr); });
    }

    // The last message box asked, as "caption|text|flags".
    QString LastMessage() const
    {
        // Walks from the newest request back, skipping file dialogs; "(none)" when no message box
        // was asked.
        for (auto it = asked.rbegin(); it != asked.rend(); ++it)
            if (it->Kind == TDialogKind::Message)
                return it->Caption + "|" + it->Text + "|" + QString::number(it->Flags);
        return "(none)";
    }

    static QString ErrorBox(const QString& text)
    {
        // Built in LastMessage's format, so the two compare directly.
        return "Error|" + text + "|" + QString::number(MB_OK | MB_ICONERROR);
    }

    QString chosen;     // the file every file dialog answers; empty cancels
    int answer = IDYES; // the answer to every question
    std::vector<bool> connectedWhenAsked;
};

} // namespace

TEST_F(BackupRestore, BackupProposesTodaysNameAndSavesTheCopyLeavingTheCountAlone)
{
    // The fixed clock gives the proposed name its 20240307; clearing it right away keeps the real
    // clock for the rest of the test.
    SetClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5)); });
    form->BackupItemClick(nullptr);
    SetClock(nullptr);
    // chosen is still empty, so this first dialog is cancelled and nothing else is asked.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, TDialogKind::SaveFile);
    EXPECT_EQ(asked[0].FileName, "zentavo-20240307.ste");
    EXPECT_EQ(asked[0].DefaultExt, "ste");
    EXPECT_EQ(asked[0].Filter, "Zentavo (*.ste)|*.ste");
    EXPECT_EQ(asked[0].Options, unsigned(ofHideReadOnly | ofEnableSizing | ofOverwritePrompt));
    EXPECT_EQ(asked[0].Caption, "");
    EXPECT_EQ(asked[0].InitialDir, "");

    form->LoadCurrencies("CHF");
    Count();
    // The path has no extension; the check below expects the file under monday.ste.
    chosen = BackupPath("monday"); // the dialog adds the extension
    form->BackupItemClick(nullptr);
    EXPECT_EQ(ReadFile(BackupPath("monday.ste")), ReadFile(testenv::DataFile()));
    EXPECT_EQ(LastMessage(), Application->Title + "|Backup saved.|" + QString::number(MB_OK));
    EXPECT_TRUE(connectedWhenAsked.back());
    // The backup leaves the currency, the grid and the total as they were.
    EXPECT_EQ(form->CurrentCurrency(), "CHF");
    EXPECT_EQ(GridColumn(1), QStringList({"2", "3"}));
    EXPECT_EQ(form->FTotal.Value, 3500000);
}

TEST_F(BackupRestore, AFailedBackupShowsTheSystemsTextInAnErrorBox)
{
    WriteFile(BackupPath("old.ste"), "an older backup");
    // A read-only file; the guard below makes the write fail even when the test runs as root, and
    // its end restores the capabilities before the checks.
    chmod(QFile::encodeName(BackupPath("old.ste")).constData(), 0444);
    chosen = BackupPath("old.ste");
    {
        ObeyingFilePermissions obeying;
        form->BackupItemClick(nullptr);
    }
    EXPECT_EQ(LastMessage(), ErrorBox("Permission denied"));
    EXPECT_TRUE(connectedWhenAsked.back());
}

TEST_F(BackupRestore, RestoreAnsweredNoLeavesEverythingAsItWas)
{
    const QString backup = TakeCopy("backup.ste");
    // With CHF taken out of the backup, a restore that did happen would show in the data file.
    SqliteProbe(backup).Exec("DELETE FROM vname WHERE VN_NAME='CHF'");
    const QByteArray backupBytes = ReadFile(backup);
    const QByteArray dataBytes = ReadFile(testenv::DataFile());
    Count();
    answer = IDNO;
    Restore(backup);

    // Only the open dialog and the question are asked; No brings no notice.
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
    // The currency stays selected when the backup holds it; otherwise the selection falls back to
    // USD.
    const struct {
        bool holds;
        const char* selected;
    } cases[] = {{true, "Zloty"}, {false, "USD"}};
    for (const auto& c : cases) {
        // OR IGNORE because the second pass starts from the first pass's restored data, which
        // already holds Zloty.
        SqliteProbe(testenv::DataFile())
            .Exec("INSERT OR IGNORE INTO vname (VN_NAME) VALUES ('Zloty')");
        const QString backup = TakeCopy(c.holds ? "with.ste" : "without.ste");
        if (!c.holds)
            SqliteProbe(backup).Exec("DELETE FROM vname WHERE VN_NAME='Zloty'");
        form->LoadCurrencies("Zloty");
        Count();
        Restore(backup);
        EXPECT_EQ(form->CurrentCurrency(), c.selected);
        // The last currency name is Zloty only when the backup has it.
        EXPECT_EQ(form->FCurrencyNames.back() == "Zloty", c.holds);
        // After a restore the grid is empty and the total is zero.
        EXPECT_EQ(GridColumn(1).join(""), "") << c.selected;
        EXPECT_EQ(form->FTotal.Value, 0);
        EXPECT_EQ(LastMessage(), Application->Title + "|Data restored.|" + QString::number(MB_OK));
        EXPECT_TRUE(connectedWhenAsked.back());
    }
}

// Rule 2 on a text file: the refusal reaches the default exception display
// and the window keeps its data, its currency and its grid.
TEST_F(BackupRestore, ARefusedFileShowsItsMessageAndTheWindowKeepsItsData)
{
    SqliteProbe(testenv::DataFile()).Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty')");
    form->LoadCurrencies("Zloty");
    const QString file = BackupPath("text.ste");
    // 4096 bytes of 'x' are not a database file, so the restore is refused.
    WriteFile(file, QByteArray(4096, 'x'));
    Count();
    Restore(file);
    EXPECT_EQ(LastMessage(), Application->Title +
                                 "|[FireDAC][Phys][SQLite] ERROR: file is not a database.|" +
                                 QString::number(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(form->FDConnection1->Connected());
    EXPECT_EQ(form->CurrentCurrency(), "Zloty");
    EXPECT_EQ(GridColumn(1), QStringList({"2", "3"}));
}

TEST_F(BackupRestore, AFailedRestoreCopyReopensTheOldDataThenShowsTheSystemsText)
{
    SqliteProbe(testenv::DataFile()).Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty')");
    form->LoadCurrencies("Zloty");
    const QString backup = TakeCopy("unreadable.ste");
    // Zloty is taken out of the backup, so Zloty still being selected afterwards shows that the
    // old data was reopened and not the backup.
    SqliteProbe(backup).Exec("DELETE FROM vname WHERE VN_NAME='Zloty'");
    // Mode 0 makes the backup unreadable under the guard below.
    chmod(QFile::encodeName(backup).constData(), 0);
    Count();
    {
        ObeyingFilePermissions obeying;
        Restore(backup);
    }
    EXPECT_EQ(LastMessage(), ErrorBox("Permission denied"));
    // The database is open again by the time the error box comes up.
    EXPECT_TRUE(connectedWhenAsked.back());
    EXPECT_EQ(form->CurrentCurrency(), "Zloty");
    // The grid and the total are cleared even though the old data comes back.
    EXPECT_EQ(GridColumn(1).join(""), "");
    EXPECT_EQ(form->FTotal.Value, 0);
}
