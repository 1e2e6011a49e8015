// Reading a database under a read transaction, and writing one into another
// with the engine's online backup.

#include "platform/data/DatabaseCopy.h"

#include "platform/data/FDConnection.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// How long beginning a read waits for another connection's write.
constexpr int ReadLockWaitMs = 2000;

// A read-only connection of its own to the file at path.
class ReadOnlyDatabase {
public:
    explicit ReadOnlyDatabase(const UnicodeString& path)
    {
        const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        const int rc = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            const QString message =
                QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            sqlite3_close(db_);
            throw EFDDBEngineException(message);
        }
    }
    ~ReadOnlyDatabase() { sqlite3_close(db_); }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
    sqlite3* Get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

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
    sqlite3* target = connection.Handle();
    const ReadOnlyDatabase from(source);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", from.Get(), "main");
    if (!backup)
        throw EFDDBEngineException(QString::fromUtf8(sqlite3_errmsg(target)));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw EFDDBEngineException(QString::fromUtf8(
            finished != SQLITE_OK ? sqlite3_errmsg(target) : sqlite3_errstr(stepped)));
}
