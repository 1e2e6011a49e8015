// Backing the database file up to a file the user chooses, and restoring it
// from one. A backup copies the file while the connection holds a read
// transaction on it, so no commit lands in the copy; it is written beside
// its target and renamed over it. A restore checks the chosen file and a
// copy of it by the restore's rules (RestoreChecks.cpp), runs the whole
// opening on the copy, and only then writes it into the database through
// the engine, under its locks and journal, or puts it in place of a damaged
// database file; any other file leaves the current data as it was.

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/RestoreChecks.h"
#include "i18n/UiStrings.h"
#include "platform/data/DatabaseCopy.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "ui/Zentavo.h"

#include <QFile>

#include <cerrno>
#include <exception>
#include <memory>

namespace {

const char* const BackupFilter = "Zentavo (*.ste)|*.ste";

// "zentavo-yyyymmdd.ste" for today's local date.
UnicodeString ProposedBackupName()
{
    const QDate today = Now().date();
    return QString::asprintf("zentavo-%04d%02d%02d.ste", today.year(), today.month(), today.day());
}

// The text done when the copy succeeded, else the system's text for its
// failure.
void ShowCopyOutcome(int error, int done)
{
    if (error == 0)
        ShowMessage(LangText(done));
    else
        Application->MessageBox(SysErrorMessage(error), LangText(40), MB_OK | MB_ICONERROR);
}

// The files the engine keeps beside a database, copied from beside the chosen
// file to beside its copy (rows of a WAL-mode file may live only in its
// -wal file), and removed from there at the end.
class CompanionCopies {
public:
    // Nothing is copied when to is empty (the file's own copy failed).
    CompanionCopies(const UnicodeString& from, const UnicodeString& to) : to_(to)
    {
        if (to_.isEmpty())
            return;
        for (const char* suffix : {"-wal", "-journal"}) {
            const UnicodeString companion = from + QLatin1String(suffix);
            if (error_ == 0 && FileExists(companion) &&
                !CopyFileNoOverwrite(companion, to + QLatin1String(suffix)))
                error_ = errno;
        }
    }
    ~CompanionCopies()
    {
        if (to_.isEmpty())
            return;
        for (const char* suffix : {"-wal", "-journal", "-shm"})
            QFile::remove(to_ + QLatin1String(suffix));
    }
    CompanionCopies(const CompanionCopies&) = delete;
    CompanionCopies& operator=(const CompanionCopies&) = delete;
    int Error() const { return error_; }

private:
    UnicodeString to_;
    int error_ = 0;
};

// Opens the checked copy at path on a connection of its own, set up as the
// window's: the check, then the whole opening.
void OpenCheckedCopy(const TFDConnection& window, const UnicodeString& path)
{
    TFDConnection connection(nullptr);
    connection.Params = window.Params;
    TFDQuery query(nullptr);
    query.SetConnection(&connection);
    OpenDataFile(connection, query, path, CheckRestorableFile);
}

// Writes the checked copy into the database file data through connection;
// a damaged file is kept under a second name and the copy takes its place.
// Afterwards connection is connected to data.
void Install(TFDConnection& connection, ReplacingCopy& copy, const UnicodeString& data)
{
    connection.Params.SetValues("Database", data);
    if (IsSoundDatabase(data)) {
        connection.SetConnected(true);
        InstallDatabase(connection, copy.TemporaryPath());
        return;
    }
    connection.SetConnected(false);
    const UnicodeString kept = KeepDamagedDatabase(data);
    if (!copy.Replace()) {
        QFile::remove(kept); // the damaged file is still at data
        throw Exception(SysErrorMessage(copy.Error()));
    }
    connection.SetConnected(true);
}

// After a refused restore the old data stays: the window's connection is
// connected to it again when it is not, and the history is read when it is
// closed. The refusal is the error to report, so an error here is not.
void ReconnectAfterRefusal(TForm62& form, const UnicodeString& data)
{
    try {
        if (!form.FDConnection1->Connected()) {
            form.FDConnection1->Params.SetValues("Database", data);
            form.FDConnection1->SetConnected(true);
        }
        if (!form.MyQuery1->Active())
            form.RefreshHistory();
    } catch (...) {
    }
}

} // namespace

void TForm62::BackupItemClick(TObject*)
{
    const auto dialog = std::make_unique<TSaveDialog>(this);
    dialog->DefaultExt = "ste";
    dialog->Filter = BackupFilter;
    dialog->FileName = ProposedBackupName();
    dialog->Options |= ofOverwritePrompt;
    if (!dialog->Execute())
        return;

    // The file stays open until the read transaction has ended, so that its
    // closing cannot drop the transaction's lock. The history is re-read
    // before the transaction ends, so that the re-read meets no other
    // writer's lock either.
    const UnicodeString target = dialog->FileName;
    const SourceFile source(DataFilePath());
    const int error = WhileReadLocked(*FDConnection1, [&] {
        const int copied = CopyFileReplacing(source, target);
        RefreshHistory();
        return copied;
    });
    ShowCopyOutcome(error, 37);
}

// The chosen file is checked as far as it can be without a copy, then
// copied beside the database file, with the files the engine keeps beside
// it, and opened there on a connection of its own:
// checked, then through the whole maintenance and seeding. Only then is it
// written into the database: through the engine, under its locks and
// journal, on the window's connection, which stays connected throughout;
// or, when the database file is damaged, by putting the checked copy in its
// place, the damaged file kept under a second name. Every step that meets
// another process's lock waits briefly for it. The installed data needs no
// second opening: the lists and the history are read from it, and a
// finished install always reports itself, also when a lock keeps the
// history from being read at once (it is read again later). When the
// install fails, the database is as it was, the history is read again, the
// grid stays as it was and the error passes on. A copy that fails reloads
// the old data and shows the system's text for the failure.
void TForm62::RestoreItemClick(TObject*)
{
    const auto dialog = std::make_unique<TOpenDialog>(this);
    dialog->Filter = BackupFilter;
    dialog->Options |= ofFileMustExist;
    if (!dialog->Execute())
        return;
    if (Application->MessageBox(LangText(38), LangText(27), MB_YESNO) != IDYES)
        return;

    const UnicodeString name = CurrentCurrency();
    const UnicodeString data = ResolvedDataFile(DataFilePath());
    const TFDLockWait wait(FDConnection1, OpeningLockWait);
    int error = 0;
    try {
        const SourceFile chosen(dialog->FileName);
        error = CheckBeforeCopy(dialog->FileName, chosen, data);
        if (error == 0) {
            ReplacingCopy copy(chosen, data);
            const CompanionCopies companions(dialog->FileName, copy.TemporaryPath());
            error = copy.Error() != 0 ? copy.Error() : companions.Error();
            if (error == 0) {
                OpenCheckedCopy(*FDConnection1, copy.TemporaryPath());
                Install(*FDConnection1, copy, data);
            }
        }
    } catch (...) {
        ReconnectAfterRefusal(*this, data);
        throw;
    }
    std::exception_ptr reload;
    try {
        LoadCurrencies(name);
    } catch (...) {
        reload = std::current_exception();
    }
    RefreshHistory();
    ShowCopyOutcome(error, 39);
    if (reload)
        std::rethrow_exception(reload);
}
