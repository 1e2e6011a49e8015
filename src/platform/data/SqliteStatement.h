#pragma once
// SqliteStatement: one prepared statement on a connection's handle. The
// connection keeps the statements it runs for itself and its queries, one
// per text, until it closes; the pragmas run while connecting are prepared
// for one use. Internal to the data layer.
//
// A use of a statement lasts as long as the StatementRun that holds it:
// binding, stepping, reading. The run resets the statement and clears its
// bindings when it ends, so no statement is left active, and so no lock
// stays on the file, between two calls into the layer.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// Raises the engine exception for the connection's latest error.
[[noreturn]] void RaiseEngineError(sqlite3* db);

// A database handle of its own, closed with the object: the file named
// path (as the system takes it, or ":memory:") opened with the engine's
// open flags, its statements waiting up to lockWait ms for another
// connection's lock. Raises the engine's error.
class SqliteDatabase {
public:
    SqliteDatabase(const QByteArray& path, int flags, int lockWait = 0);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* Get() const { return db_; }
    // Hands the handle over; the caller closes it.
    sqlite3* Release();

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    // Prepares the first statement of sql; raises the engine's error.
    SqliteStatement(sqlite3* db, const QByteArray& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3* Db() const { return db_; }
    sqlite3_stmt* Handle() const { return stmt_; }

    int ParameterCount() const;
    // The parameter's name without its prefix (":name" gives "name").
    UnicodeString ParameterName(int index) const; // index from 1

    void BindNull(int index);
    void BindText(int index, const UnicodeString& text);
    void BindDouble(int index, double value);
    void BindInteger(int index, std::int64_t value);

    // Steps once: true with a row, false when done; raises the engine's error.
    bool Step();

    int ColumnCount() const;
    UnicodeString ColumnName(int column) const;
    // The column's declared type; empty for an expression.
    UnicodeString ColumnDeclaredType(int column) const;
    // The value of a column of the current row: a qlonglong, a double, a
    // QString, a QByteArray, or a null QVariant.
    QVariant ColumnValue(int column) const;
    // The text of a column of the current row, as the engine's UTF-8 bytes.
    QByteArray ColumnUtf8(int column) const;
    // The engine's storage class of the value and its size in bytes.
    int ColumnType(int column) const;
    int ColumnBytes(int column) const;

private:
    // Raises the engine's error unless rc is SQLITE_OK.
    void Check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One use of a statement; resets it and clears its bindings at its end.
class StatementRun {
public:
    explicit StatementRun(SqliteStatement& statement) : statement_(statement) {}
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

private:
    SqliteStatement& statement_;
};
