// Reading a database under a read transaction, writing one into another
// with the engine's online backup, and checking a database file and keeping
// a damaged one.

#include "platform/data/DatabaseCopy.h"

#include "platform/data/FDConnection.h"
#include "platform/data/SqliteStatement.h"

#include "platform/rtl/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

#include <sqlite3.h>

namespace {

// How long beginning a read waits for another connection's write.
constexpr int ReadLockWaitMs = 2000;
// How many second names a damaged file may try.
constexpr int MaxKeptNames = 100;

// A connection of its own to the file at path, read-only unless flags say
// otherwise; it never creates the file.
SqliteDatabase OwnDatabase(const UnicodeString& path, int flags = SQLITE_OPEN_READONLY)
{
    return SqliteDatabase(QFile::encodeName(QFileInfo(path).absoluteFilePath()), flags,
                          ReadLockWaitMs);
}

} // namespace

// The read of the schema takes the shared lock, rolling a hot journal back
// first; the transaction keeps the lock until it ends.
int WhileReadLocked(TFDConnection& connection, const std::function<int()>& copy)
{
    {
        const TFDLockWait wait(&connection, ReadLockWaitMs);
        connection.StartTransaction();
        try {
            connection.ExecSQL("SELECT count(*) FROM sqlite_master");
        } catch (...) {
            connection.Rollback();
            throw;
        }
    }
    int result = 0;
    try {
        result = copy();
    } catch (...) {
        connection.Rollback();
        throw;
    }
    connection.Commit();
    return result;
}

void InstallDatabase(TFDConnection& connection, const UnicodeString& source)
{
    connection.FollowMovedFile();
    sqlite3* target = connection.Handle();
    const SqliteDatabase from = OwnDatabase(source);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", from.Get(), "main");
    if (!backup)
        RaiseEngineError(target);
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (finished != SQLITE_OK)
        RaiseEngineError(target);
    if (stepped != SQLITE_DONE)
        throw EFDDBEngineException(stepped);
}

bool IsSoundDatabase(const UnicodeString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    // Read-write, so that a journal a writer left is rolled back first.
    const SqliteDatabase database = OwnDatabase(path, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(database.Get(), "PRAGMA integrity_check", -1, &check, nullptr);
    bool ok = true;
    if (rc == SQLITE_OK) {
        int rows = 0;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW)
            ok = ok && ++rows == 1 &&
                 qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    const int code = rc == SQLITE_OK ? rc : sqlite3_extended_errcode(database.Get());
    const QString message = QString::fromUtf8(sqlite3_errmsg(database.Get()));
    sqlite3_finalize(check);
    if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
        return false;
    if (code != SQLITE_OK)
        throw EFDDBEngineException(code, message);
    return ok;
}

// A new link never replaces a file: the damaged bytes stay as they are
// under both names.
UnicodeString KeepDamagedDatabase(const UnicodeString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    int error = EEXIST;
    for (int n = 1; n <= MaxKeptNames && error == EEXIST; ++n) {
        const QString kept = n == 1 ? stem : QStringLiteral("%1-%2").arg(stem, QString::number(n));
        const QByteArray keptName = QFile::encodeName(kept);
        if (::link(file.constData(), keptName.constData()) != 0) {
            error = errno;
            continue;
        }
        const QByteArray journal = file + "-journal";
        const QByteArray keptJournal = keptName + "-journal";
        const bool linked = ::link(journal.constData(), keptJournal.constData()) == 0;
        if ((linked || errno == ENOENT) && (!linked || ::unlink(journal.constData()) == 0))
            return kept;
        error = errno;
        if (linked)
            ::unlink(keptJournal.constData());
        ::unlink(keptName.constData());
        break;
    }
    throw Exception(SysErrorMessage(error));
}
