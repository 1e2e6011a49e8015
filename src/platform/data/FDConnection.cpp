// The connection: opening the file, its settings, transactions and the
// statement cache.

#include "platform/data/FDConnection.h"

#include "platform/data/FDQuery.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

static_assert(fdeError == SQLITE_ERROR && fdeBusy == SQLITE_BUSY && fdeCorrupt == SQLITE_CORRUPT &&
              fdeNotADatabase == SQLITE_NOTADB && fdeDataFileReplaced == SQLITE_READONLY_DBMOVED);

namespace {

// Bytes of heap the engine keeps for itself, its page caches included.
constexpr sqlite3_int64 EngineHeapLimit = 8 << 20;

// The engine tells of a file renamed or removed under its connection only
// when it is written to, as a read-only database.
UnicodeString EngineText(int errorCode, const UnicodeString& engineMessage)
{
    return errorCode == fdeDataFileReplaced
               ? QStringLiteral("the data file was replaced by another program while this one "
                                "had it open; restart the program")
               : engineMessage;
}

} // namespace

EFDDBEngineException::EFDDBEngineException(int errorCode, const UnicodeString& engineMessage)
    : Exception("[FireDAC][Phys][SQLite] ERROR: " + EngineText(errorCode, engineMessage)),
      errorCode_(errorCode)
{
}

EFDDBEngineException::EFDDBEngineException(int errorCode)
    : EFDDBEngineException(errorCode, QString::fromUtf8(sqlite3_errstr(errorCode)))
{
}

bool EFDDBEngineException::IsLockError() const
{
    return (errorCode_ & 0xff) == SQLITE_BUSY;
}

int TFDConnectionDefParams::IndexOfName(const UnicodeString& name) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0 &&
            lines_[i].contains(QLatin1Char('=')))
            return int(i);
    return -1;
}

UnicodeString TFDConnectionDefParams::Values(const UnicodeString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : lines_[size_t(i)].section(QLatin1Char('='), 1);
}

void TFDConnectionDefParams::SetValues(const UnicodeString& name, const UnicodeString& value)
{
    const int i = IndexOfName(name);
    if (i < 0)
        lines_.push_back(name + QLatin1Char('=') + value);
    else
        lines_[size_t(i)] = name + QLatin1Char('=') + value;
}

TFDConnection::TFDConnection(TComponent* AOwner) : TComponent(AOwner) {}

TFDConnection::~TFDConnection()
{
    Disconnect();
    for (TFDQuery* query : queries_)
        query->connection_ = nullptr;
}

void TFDConnection::SetConnected(bool connected)
{
    if (connected == Connected())
        return;
    if (connected)
        Connect();
    else
        Disconnect();
}

// Opens the file and applies the settings. A relative path is made absolute
// first, so that no file name is ever read as an SQLite URI.
void TFDConnection::Connect()
{
    if (!sqlite3_compileoption_used("SQLITE_ENABLE_COLUMN_METADATA"))
        throw Exception("The SQLite library was built without SQLITE_ENABLE_COLUMN_METADATA, "
                        "which the data layer needs");
    const QString database = Params.Values("Database");
    const QByteArray path = database.isEmpty()
                                ? QByteArray()
                                : QFile::encodeName(QFileInfo(database).absoluteFilePath());
    // A new database file is made readable by its owner alone, also at the
    // end of a chain of links; the engine gives its journal the database's
    // permissions.
    const QByteArray end = path.isEmpty() ? QByteArray() : LinkChainEnd(path);
    if (!end.isEmpty()) {
        const int created =
            ::open(end.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (created >= 0)
            ::close(created);
    }
    db_ = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    path_ = path;
    ++generation_;
}

sqlite3* TFDConnection::OpenFile(const QByteArray& path, int flags) const
{
    // The engine's heap stays small whatever the cache size: a history's
    // rows live in its rowsets, and pages past the limit are recycled.
    sqlite3_soft_heap_limit64(EngineHeapLimit);
    SqliteDatabase opened(path, flags, lockWait_);
    const bool normalLocking =
        Params.Values("LockingMode").compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0;
    const char* const pragmas[] = {
        "PRAGMA cache_size = 10000",
        normalLocking ? "PRAGMA locking_mode = NORMAL" : "PRAGMA locking_mode = EXCLUSIVE",
        "PRAGMA synchronous = OFF",
        "PRAGMA journal_mode = DELETE",
        "PRAGMA foreign_keys = ON",
    };
    for (const char* pragma : pragmas) {
        SqliteStatement statement(opened.Get(), pragma);
        while (statement.Step()) {
        }
    }
    return opened.Release();
}

// The engine compares the inode at the path with the open file's.
bool TFDConnection::FileMoved() const
{
    int moved = 0;
    return db_ && !path_.isEmpty() &&
           sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

// The file at the path is opened without creating it: a file that was
// removed, not replaced, is not made again as an empty one. A lock that
// keeps it from being opened is raised as such, and the next statement
// tries again.
void TFDConnection::FollowMovedFile()
{
    if (!db_ || InTransaction())
        return;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s))
            return;
    if (!FileMoved())
        return;
    sqlite3* opened = nullptr;
    try {
        opened = OpenFile(path_, SQLITE_OPEN_READWRITE);
    } catch (const EFDDBEngineException& error) {
        if (error.IsLockError())
            throw;
        throw EFDDBEngineException(fdeDataFileReplaced);
    }
    statements_.clear();
    if (sqlite3_close(db_) != SQLITE_OK)
        sqlite3_close_v2(db_);
    db_ = opened;
    ++generation_;
}

void TFDConnection::CheckSameFile(unsigned generation) const
{
    if (generation != generation_ || FileMoved())
        throw EFDDBEngineException(fdeDataFileReplaced);
}

void TFDConnection::Disconnect()
{
    if (!db_)
        return;
    for (TFDQuery* query : std::vector<TFDQuery*>(queries_))
        query->Close();
    statements_.clear();
    if (sqlite3_close(db_) != SQLITE_OK)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void TFDConnection::SetLockWait(int milliseconds)
{
    lockWait_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

sqlite3* TFDConnection::CheckedHandle() const
{
    if (!db_)
        throw Exception("The database connection is closed");
    return db_;
}

SqliteStatement& TFDConnection::Prepared(const UnicodeString& sql)
{
    sqlite3* db = CheckedHandle();
    auto found = statements_.find(sql);
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<SqliteStatement>(db, sql.toUtf8())).first;
    return *found->second;
}

int TFDConnection::ExecSQL(const UnicodeString& sql)
{
    FollowMovedFile();
    SqliteStatement& statement = Prepared(sql);
    if (statement.ParameterCount() > 0)
        throw Exception("The statement has parameters: run it with a query");
    StatementRun run(statement);
    while (statement.Step()) {
    }
    return sqlite3_changes(db_);
}

void TFDConnection::StartTransaction()
{
    ExecSQL("BEGIN");
}

// Changes made in a file that another one has replaced since would be
// lost with it: they are rolled back and reported.
void TFDConnection::Commit()
{
    if (InTransaction() && FileMoved() && sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE) {
        Rollback();
        throw EFDDBEngineException(fdeDataFileReplaced);
    }
    ExecSQL("COMMIT");
}

void TFDConnection::Rollback()
{
    if (InTransaction())
        ExecSQL("ROLLBACK");
}

bool TFDConnection::InTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

void TFDConnection::Attach(TFDQuery* query)
{
    queries_.push_back(query);
}

void TFDConnection::Detach(TFDQuery* query)
{
    std::erase(queries_, query);
}
