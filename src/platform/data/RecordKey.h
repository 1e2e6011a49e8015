#pragma once
// RecordKey: the table and key through which a query's records can be
// edited and continued, found from the origin of its result columns and from
// what the engine reports reading while it prepares the statement (see
// FDQuery.h). Internal to the data layer.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>

#include <vector>

class SqliteStatement;

struct RecordKey {
    int Column = -1;                 // the key's result column; -1 when the records have no key
    QByteArray Table;                // the table of the main database the records come from
    std::vector<QByteArray> Columns; // the table's column behind each result column
    // The statement's rows in ascending key order from a key on, the key
    // bound to its last parameter.
    UnicodeString Continuation;
};

// An identifier in double quotes, its own double quotes doubled.
QByteArray QuotedIdentifier(const QByteArray& name);

// The key of the records of statement, prepared from sql: every column comes
// straight from one table of the main database, one of them is its
// AUTOINCREMENT key, and preparing sql reads nothing but those columns of
// that table, in one SELECT (no condition, join, function or subquery
// reads anything else), and no word of its own chooses the order or the number
// of its rows (ORDER BY, LIMIT, GROUP BY, DISTINCT, a compound SELECT).
// Column is -1 when the records have no key.
RecordKey FindRecordKey(const SqliteStatement& statement, const UnicodeString& sql);
