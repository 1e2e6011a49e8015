// Finding the key of a query's records from its columns' origins and its
// bytecode.

#include "platform/data/RecordKey.h"

#include "platform/data/SqliteStatement.h"

#include <QList>

#include <sqlite3.h>

namespace {

// The root pages of a table of the main database and of its indexes.
QList<qlonglong> RootPages(const PreparedStatements& prepared, const QByteArray& table)
{
    QList<qlonglong> rootPages;
    SqliteStatement& lookup =
        prepared("SELECT rootpage FROM main.sqlite_schema WHERE tbl_name=:name AND rootpage > 0");
    StatementRun run(lookup);
    lookup.BindText(1, QString::fromUtf8(table));
    while (lookup.Step())
        rootPages.append(lookup.ColumnValue(0).toLongLong());
    return rootPages;
}

// How many cursors the statement opens on the given root pages (a table
// and its indexes) of the main database, from its bytecode.
int CursorsOn(sqlite3* db, const QString& sql, const QList<qlonglong>& rootPages)
{
    SqliteStatement program(db, ("EXPLAIN " + sql).toUtf8());
    int opcode = -1, p2 = -1, p3 = -1;
    for (int c = 0; c < program.ColumnCount(); ++c) {
        const QString name = program.ColumnName(c);
        if (name == QLatin1String("opcode"))
            opcode = c;
        else if (name == QLatin1String("p2"))
            p2 = c;
        else if (name == QLatin1String("p3"))
            p3 = c;
    }
    int cursors = 0;
    while (program.Step()) {
        const QString op = program.ColumnValue(opcode).toString();
        if ((op == QLatin1String("OpenRead") || op == QLatin1String("OpenWrite") ||
             op == QLatin1String("ReopenIdx")) &&
            rootPages.contains(program.ColumnValue(p2).toLongLong()) &&
            program.ColumnValue(p3).toLongLong() == 0)
            ++cursors;
    }
    return cursors;
}

} // namespace

RecordKey FindRecordKey(const SqliteStatement& statement, const UnicodeString& sql,
                        const PreparedStatements& prepared)
{
    const int columns = statement.ColumnCount();
    sqlite3* db = statement.Db();
    sqlite3_stmt* stmt = statement.Handle();
    RecordKey found;
    found.Columns.assign(size_t(columns), QByteArray());
    int key = -1;
    for (int c = 0; c < columns; ++c) {
        const char* database = sqlite3_column_database_name(stmt, c);
        const char* origin = sqlite3_column_table_name(stmt, c);
        if (!database || !origin || qstrcmp(database, "main") != 0)
            return {};
        if (found.Table.isEmpty())
            found.Table = origin;
        else if (found.Table != origin)
            return {};
        found.Columns[size_t(c)] = sqlite3_column_origin_name(stmt, c);
        int autoIncrement = 0;
        if (key < 0 &&
            sqlite3_table_column_metadata(db, database, origin,
                                          found.Columns[size_t(c)].constData(), nullptr, nullptr,
                                          nullptr, nullptr, &autoIncrement) == SQLITE_OK &&
            autoIncrement)
            key = c;
    }
    if (key < 0 || CursorsOn(db, sql, RootPages(prepared, found.Table)) != 1)
        return {};
    found.Column = key;
    return found;
}
