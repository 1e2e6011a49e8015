// Backing the database file up to a file the user chooses, and restoring it
// from one. The connection is closed while a copy runs. No copy ever leaves
// a part-written file in place of a good one: each is written beside its
// target and renamed over it. A restore replaces the database file only with
// a file that has been through the whole opening; any other file leaves the
// current data as it was.

#include "core/DataFile.h"
#include "core/Schema.h"
#include "core/Statements.h"
#include "core/Zentavo.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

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

// Every file the program has opened holds the schema's tables; an SQLite
// file without them, an empty file included, is no database of this program.
void CheckProgramTables(TForm62& form)
{
    TFDQuery& query = *form.MyQuery2;
    query.Close();
    query.SetSQL("SELECT name FROM sqlite_master WHERE type='table'");
    const QStringList tables = FirstColumnTexts(query);
    for (const SchemaTable& table : SchemaTables)
        if (!tables.contains(QLatin1String(table.Name)))
            throw EFDDBEngineException("file is not a database");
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

    FDConnection1->SetConnected(false);
    const int error = CopyFileReplacing(DataFilePath(), dialog->FileName);
    FDConnection1->SetConnected(true);
    RefreshHistory();
    ShowCopyOutcome(error, 37);
}

// The chosen file is copied beside the database file and opened there, with
// the tables checked and the whole maintenance and seeding run; only then
// does it replace the database file. When it fails to open, the copy goes,
// the old file is opened again, with the grid left as it was, and the error
// passes on. A copy that fails reopens and reloads the old file and shows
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
    FDConnection1->SetConnected(false);
    int error = 0;
    {
        ReplacingCopy copy(dialog->FileName, DataFilePath());
        if (copy.Error() == 0) {
            try {
                OpenDatabaseAt(copy.TemporaryPath(), CheckProgramTables);
                FDConnection1->SetConnected(false);
            } catch (...) {
                FDConnection1->SetConnected(false);
                OpenDatabase();
                RefreshHistory();
                throw;
            }
            copy.Replace();
        }
        error = copy.Error();
    }
    OpenDatabase();
    LoadCurrencies(name);
    RefreshHistory();
    ShowCopyOutcome(error, 39);
}
