#pragma once
// RecordKey: the table and key through which a query's records can be
// edited, found from the origin of its result columns and from its bytecode
// (see FDQuery.h). Internal to the data layer.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>

#include <functional>
#include <vector>

class SqliteStatement;

struct RecordKey {
    int Column = -1;                 // the key's result column; -1 when the records have no key
    QByteArray Table;                // the table of the main database the records come from
    std::vector<QByteArray> Columns; // the table's column behind each result column
};

// Gives the connection's kept statement for a text.
using PreparedStatements = std::function<SqliteStatement&(const UnicodeString& sql)>;

// The key of the records of statement, prepared from sql: every column comes
// from one table of the main database, one of them is its AUTOINCREMENT key,
// and the statement opens one cursor on that table and its indexes together
// (so no join of the table with itself, no index lookup beside the table's
// rows). The table's root pages are looked up through prepared. Column is -1
// when the records have no key.
RecordKey FindRecordKey(const SqliteStatement& statement, const UnicodeString& sql,
                        const PreparedStatements& prepared);
