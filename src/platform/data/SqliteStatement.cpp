// Prepared statements over the SQLite C API.

#include "platform/data/SqliteStatement.h"

#include "platform/data/FDConnection.h"

#include <sqlite3.h>

#include <utility>

void RaiseEngineError(sqlite3* db)
{
    // The extended code and message are those of the connection's last failed call, so this must
    // run before another call on db replaces them.
    throw EFDDBEngineException(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

SqliteDatabase::SqliteDatabase(const QByteArray& path, int flags, int lockWait)
{
    const int rc = sqlite3_open_v2(path.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle holding the message; it is closed here because no
        // destructor runs for a constructor that throws.
        const QString message = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close(db_);
        db_ = nullptr;
        throw EFDDBEngineException(code, message);
    }
    // lockWait is in milliseconds: a call that meets a lock retries for that long before it
    // reports the database busy.
    sqlite3_busy_timeout(db_, lockWait);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(db_);
}

sqlite3* SqliteDatabase::Release()
{
    // The caller takes over closing the handle; the destructor then closes null, which does
    // nothing.
    return std::exchange(db_, nullptr);
}

SqliteStatement::SqliteStatement(sqlite3* db, const QByteArray& sql) : db_(db)
{
    const char* tail = nullptr;
    // tail is set to where the first statement ends in sql.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt_, &tail) != SQLITE_OK)
        RaiseEngineError(db);
    // A text of blanks or comments only prepares to a null statement.
    if (!stmt_)
        throw Exception("The statement text is empty");
    // Anything after the first statement but blanks, a comment included, is refused; the statement
    // is finalized here because the destructor does not run.
    for (; *tail; ++tail)
        if (!QChar::isSpace(uchar(*tail))) {
            sqlite3_finalize(stmt_);
            throw Exception("The statement text holds more than one statement");
        }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

int SqliteStatement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

UnicodeString SqliteStatement::ParameterName(int index) const
{
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    // The engine's name keeps its leading ":", "@", "$" or "?", which is dropped here; a nameless
    // "?" gives an empty text.
    return name ? QString::fromUtf8(name + 1) : QString();
}

void SqliteStatement::Check(int rc) const
{
    if (rc != SQLITE_OK)
        RaiseEngineError(db_);
}

void SqliteStatement::BindNull(int index)
{
    Check(sqlite3_bind_null(stmt_, index));
}

void SqliteStatement::BindText(int index, const UnicodeString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the text, because utf8 is freed when this returns.
    Check(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::BindDouble(int index, double value)
{
    Check(sqlite3_bind_double(stmt_, index, value));
}

void SqliteStatement::BindInteger(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(stmt_, index, sqlite3_int64(value)));
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any result other than a row or the end raises the connection's error.
    RaiseEngineError(db_);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(stmt_);
}

UnicodeString SqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

UnicodeString SqliteStatement::ColumnDeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(stmt_, column));
}

QByteArray SqliteStatement::ColumnUtf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The text is read before its byte count, so the count is that of the UTF-8 text.
    return QByteArray(text, sqlite3_column_bytes(stmt_, column));
}

int SqliteStatement::ColumnType(int column) const
{
    return sqlite3_column_type(stmt_, column);
}

int SqliteStatement::ColumnBytes(int column) const
{
    return sqlite3_column_bytes(stmt_, column);
}

QVariant SqliteStatement::ColumnValue(int column) const
{
    // The variant follows the storage class of this row's value, not the declared type: a column
    // declared INTEGER can still give a double or a text.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, column)));
    }
    default:
        return QVariant();
    }
}

StatementRun::~StatementRun()
{
    // Resetting and clearing the bindings leaves the statement ready to run again, even after a
    // Step or a Bind has thrown.
    sqlite3_reset(statement_.Handle());
    sqlite3_clear_bindings(statement_.Handle());
}
