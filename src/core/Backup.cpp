// Backing the database file up to a file the user chooses, and restoring it
// from one. A backup copies the file while the connection holds a read
// transaction on it, so no commit lands in the copy; it is written beside
// its target and renamed over it. A restore checks a copy of the chosen
// file, runs the whole opening on it, and only then writes it into the
// database through the engine, under its locks and journal; any other file
// leaves the current data as it was.

#include "core/DataFile.h"
#include "core/Schema.h"
#include "core/Statements.h"
#include "core/Zentavo.h"
#include "i18n/UiStrings.h"
#include "platform/data/DatabaseCopy.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

#include <QFile>

#include <cerrno>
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

// The columns that the program reads or writes, table by table.
struct UsedColumns {
    const SchemaTable& Table;
    std::initializer_list<const char*> Names;
};
const UsedColumns ProgramColumns[] = {
    {CurrencyTable, {"VN_ID", "VN_NAME"}},
    {DenominationTable, {"VA_ID", "VA_NID", "VA_VALUE"}},
    {HistoryTable, {"VC_ID", "VC_DATE", "VC_VALUE", "VC_REM", "VC_NOM", "VC_REM2"}},
};

// The first column of every row of sql; table, when given, is bound to its
// parameter :table.
QStringList QueryTexts(TFDQuery& query, const QString& sql, const char* table = nullptr)
{
    query.Close();
    query.SetSQL(sql);
    if (table)
        query.ParamByName("table")->SetAsWideString(QString::fromLatin1(table));
    return FirstColumnTexts(query);
}

// A file to restore is whole by the engine's own check and holds every table
// and column the program uses and no trigger. An SQLite file without the
// tables, an empty file included, is no database of this program.
void CheckRestorableFile(TForm62& form)
{
    TFDQuery& query = *form.MyQuery2;
    if (QueryTexts(query, "PRAGMA integrity_check") != QStringList{"ok"})
        throw EFDDBEngineException("database disk image is malformed");
    const QStringList tables =
        QueryTexts(query, "SELECT name FROM sqlite_master WHERE type='table'");
    for (const SchemaTable& table : SchemaTables)
        if (!tables.contains(QLatin1String(table.Name), Qt::CaseInsensitive))
            throw EFDDBEngineException("file is not a database");
    for (const UsedColumns& used : ProgramColumns) {
        const QStringList columns =
            QueryTexts(query, "SELECT name FROM pragma_table_info(:table)", used.Table.Name);
        for (const char* column : used.Names)
            if (!columns.contains(QLatin1String(column), Qt::CaseInsensitive))
                throw EFDDBEngineException(
                    QStringLiteral("table %1 has no column named %2").arg(used.Table.Name, column));
    }
    const QStringList triggers =
        QueryTexts(query, "SELECT name FROM sqlite_master WHERE type='trigger'");
    if (!triggers.isEmpty())
        throw EFDDBEngineException(QStringLiteral("trigger %1 is not allowed").arg(triggers[0]));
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

// The chosen file is copied beside the database file, with the files the
// engine keeps beside it, and opened there: checked, then through the whole
// maintenance and seeding. Only then is it written into the database through
// the engine. When any of that fails, the database is as it was: it is
// opened again, with the grid left as it was, and the error passes on. A
// copy that fails reopens and reloads the old file and shows the system's
// text for the failure.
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
    const UnicodeString data = DataFilePath();
    int error = 0;
    {
        const ReplacingCopy copy(dialog->FileName, data);
        const CompanionCopies companions(dialog->FileName, copy.TemporaryPath());
        error = copy.Error() != 0 ? copy.Error() : companions.Error();
        if (error == 0) {
            try {
                OpenDatabaseAt(copy.TemporaryPath(), CheckRestorableFile);
                FDConnection1->SetConnected(false);
                FDConnection1->Params.SetValues("Database", data);
                FDConnection1->SetConnected(true);
                InstallDatabase(*FDConnection1, copy.TemporaryPath());
                FDConnection1->SetConnected(false);
            } catch (...) {
                FDConnection1->SetConnected(false);
                OpenDatabase();
                RefreshHistory();
                throw;
            }
        }
    }
    OpenDatabase();
    LoadCurrencies(name);
    RefreshHistory();
    ShowCopyOutcome(error, 39);
}
