// Finding the key of a query's records from its columns' origins and from
// the reads the engine authorizes while preparing it.

#include "platform/data/RecordKey.h"

#include "platform/data/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// What preparing a statement reads: the SELECTs and the columns of each
// table, and whether anything else was asked for.
struct Reads {
    int Selects = 0;
    bool Other = false;
    std::vector<std::pair<QByteArray, QByteArray>> Columns; // table, column
};

int RecordRead(void* context, int action, const char* first, const char* second,
               const char* database, const char* trigger)
{
    auto& reads = *static_cast<Reads*>(context);
    if (action == SQLITE_SELECT)
        ++reads.Selects;
    else if (action == SQLITE_READ && first && second && !trigger &&
             (!*second || qstrcmp(database, "main") == 0))
        reads.Columns.emplace_back(first, second);
    else
        reads.Other = true;
    return SQLITE_OK;
}

// The reads of sql, prepared once more with the authorizer in place; raises
// the engine's error when it cannot be prepared.
Reads ReadsOf(sqlite3* db, const QByteArray& sql)
{
    Reads reads;
    sqlite3_set_authorizer(db, RecordRead, &reads);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    sqlite3_finalize(stmt);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseEngineError(db);
    return reads;
}

// Whether the continuation of a statement's text prepares: a text that
// cannot stand inside parentheses (one ending in a semicolon, say) has
// none. Other errors, such as a lock, are raised.
bool Prepares(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_ERROR)
        RaiseEngineError(db);
    return rc == SQLITE_OK;
}

// True when sql holds, outside its literals, quoted names and comments, a
// word that chooses the order or the number of its rows (ORDER BY, LIMIT,
// GROUP BY, DISTINCT, a compound SELECT): such rows do not come in key order,
// so they cannot be continued by key.
bool ShapesItsRows(const QString& sql)
{
    static const QStringList words = {"ORDER", "LIMIT",     "OFFSET", "GROUP",  "DISTINCT",
                                      "UNION", "INTERSECT", "EXCEPT", "HAVING", "WINDOW"};
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            i = sql.indexOf(close, i + 1);
            if (i < 0)
                return false;
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            i = sql.indexOf(u'\n', i);
            if (i < 0)
                return false;
        } else if (sql.mid(i, 2) == u"/*") {
            i = sql.indexOf(u"*/", i + 2);
            if (i < 0)
                return false;
            i += 2;
        } else if (c.isLetter() || c == u'_') {
            qsizetype end = i;
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == u'_' || sql[end] == u'$'))
                ++end;
            if (words.contains(sql.mid(i, end - i), Qt::CaseInsensitive))
                return true;
            i = end;
        } else {
            ++i;
        }
    }
    return false;
}

} // namespace

QByteArray QuotedIdentifier(const QByteArray& name)
{
    return '"' + QByteArray(name).replace('"', "\"\"") + '"';
}

RecordKey FindRecordKey(const SqliteStatement& statement, const UnicodeString& sql)
{
    const int columns = statement.ColumnCount();
    sqlite3* db = statement.Db();
    sqlite3_stmt* stmt = statement.Handle();
    RecordKey found;
    found.Columns.assign(size_t(columns), QByteArray());
    std::vector<std::pair<QByteArray, QByteArray>> origins;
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
        origins.emplace_back(found.Table, found.Columns[size_t(c)]);
        int autoIncrement = 0;
        if (key < 0 &&
            sqlite3_table_column_metadata(db, database, origin,
                                          found.Columns[size_t(c)].constData(), nullptr, nullptr,
                                          nullptr, nullptr, &autoIncrement) == SQLITE_OK &&
            autoIncrement)
            key = c;
    }
    if (key < 0 || ShapesItsRows(sql))
        return {};

    // The columns read must be the result's columns, each read as often as
    // the result holds it; the engine also tells of the table itself with an
    // empty column name.
    Reads reads = ReadsOf(db, sql.toUtf8());
    std::erase_if(reads.Columns, [&](const auto& read) {
        return read.second.isEmpty() && read.first == found.Table;
    });
    std::sort(origins.begin(), origins.end());
    std::sort(reads.Columns.begin(), reads.Columns.end());
    if (reads.Other || reads.Selects != 1 || reads.Columns != origins)
        return {};

    // The continuation names the key by its result name, which must be the
    // only result column of that name.
    const QString name = statement.ColumnName(key);
    for (int c = 0; c < columns; ++c)
        if (c != key && statement.ColumnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return {};
    const QByteArray quoted = QuotedIdentifier(name.toUtf8());
    found.Continuation = "SELECT * FROM (" + sql + "\n) WHERE " + QString::fromUtf8(quoted) +
                         " >= ? ORDER BY " + QString::fromUtf8(quoted);
    if (!Prepares(db, found.Continuation.toUtf8()))
        return {};
    found.Column = key;
    return found;
}
