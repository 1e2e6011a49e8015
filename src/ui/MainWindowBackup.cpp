// The window's side of the backup and the restore: the file dialogs, the
// restore's question, the currency list and the history read again, and
// the notice or the error box of the outcome. The core copies, checks and
// installs the files on the window's connection.

#include "ui/Zentavo.h"

#include "core/Backup.h"
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/RestoreChecks.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

#include <exception>
#include <memory>

namespace {

const char* const BackupFilter = "Zentavo (*.ste)|*.ste";

// The text done when the copy succeeded, else the system's text for its
// failure.
void ShowCopyOutcome(int error, int done)
{
    if (error == 0)
        ShowMessage(LangText(done));
    else
        Application->MessageBox(SysErrorMessage(error), LangText(40), MB_OK | MB_ICONERROR);
}

} // namespace

// The history is re-read while the copy's read transaction still holds
// the file, so that the re-read meets no other writer's lock.
void TForm62::BackupItemClick(TObject*)
{
    const auto dialog = std::make_unique<TSaveDialog>(this);
    dialog->DefaultExt = "ste";
    dialog->Filter = BackupFilter;
    dialog->FileName = ProposedBackupName();
    dialog->Options |= ofOverwritePrompt;
    if (!dialog->Execute())
        return;
    const int error =
        BackupDatabase(*FDConnection1, dialog->FileName, [this] { RefreshHistory(); });
    ShowCopyOutcome(error, 37);
}

// The currency list and the history are read from the installed data with
// no second opening, and a finished install always reports itself, also
// when a lock keeps the history from being read at once (it is read again
// later). A refused restore leaves the old data: the window is connected to
// it again and its history read when it is closed, and the refusal passes
// on, the grid as it was. A copy that fails reloads the old data and shows
// the system's text for the failure.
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
    const TFDLockWait wait(FDConnection1, OpeningLockWait); // the reload and the re-read too
    int error = 0;
    try {
        error = RestoreDatabase(*FDConnection1, dialog->FileName, data);
    } catch (...) {
        // The refusal is the error to report, so an error here is not.
        try {
            ReconnectAfterRefusal(*FDConnection1, data);
            if (!MyQuery1->Active())
                RefreshHistory();
        } catch (...) {
        }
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
