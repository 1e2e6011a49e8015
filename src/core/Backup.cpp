// The backup and the restore on the window's connection. A backup copies
// the file while the connection holds a read transaction on it, so no
// commit lands in the copy; it is written beside its target and renamed
// over it. A restore checks the chosen file and a copy of it by the
// restore's rules (RestoreChecks.cpp), runs the whole opening on the copy,
// and only then writes it into the database through the engine, under its
// locks and journal, or puts it in place of a damaged database file; any
// other file leaves the current data as it was.

#include "core/Backup.h"

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/RestoreChecks.h"
#include "platform/data/DatabaseCopy.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"

#include <QFile>

#include <cerrno>

namespace {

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

// Opens the checked copy at path on a connection of its own, set up as
// model: the check, then the whole opening.
void OpenCheckedCopy(const TFDConnection& model, const UnicodeString& path)
{
    TFDConnection connection(nullptr);
    connection.Params = model.Params;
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

} // namespace

UnicodeString ProposedBackupName()
{
    const QDate today = Now().date();
    return QString::asprintf("zentavo-%04d%02d%02d.ste", today.year(), today.month(), today.day());
}

// The file stays open until the read transaction has ended, so that its
// closing cannot drop the transaction's lock.
int BackupDatabase(TFDConnection& connection, const UnicodeString& target,
                   const std::function<void()>& whileLocked)
{
    const SourceFile source(DataFilePath());
    return WhileReadLocked(connection, [&] {
        const int copied = CopyFileReplacing(source, target);
        whileLocked();
        return copied;
    });
}

// The chosen file is checked as far as it can be without a copy, then
// copied beside the database file, with the files the engine keeps beside
// it, and opened there on a connection of its own: checked, then through
// the whole maintenance and seeding. Only then is it written into the
// database: through the engine, under its locks and journal, on
// connection, which stays connected throughout; or, when the database file
// is damaged, by putting the checked copy in its place, the damaged file
// kept under a second name.
int RestoreDatabase(TFDConnection& connection, const UnicodeString& chosen,
                    const UnicodeString& data)
{
    const TFDLockWait wait(&connection, OpeningLockWait);
    const SourceFile file(chosen);
    int error = CheckBeforeCopy(chosen, file, data);
    if (error != 0)
        return error;
    ReplacingCopy copy(file, data);
    const CompanionCopies companions(chosen, copy.TemporaryPath());
    error = copy.Error() != 0 ? copy.Error() : companions.Error();
    if (error == 0) {
        OpenCheckedCopy(connection, copy.TemporaryPath());
        Install(connection, copy, data);
    }
    return error;
}

void ReconnectAfterRefusal(TFDConnection& connection, const UnicodeString& data)
{
    if (connection.Connected())
        return;
    const TFDLockWait wait(&connection, OpeningLockWait);
    connection.Params.SetValues("Database", data);
    connection.SetConnected(true);
}
