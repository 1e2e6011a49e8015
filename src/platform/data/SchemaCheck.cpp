// The schema comparison: a reference database in memory made from the
// statements, and the rows of sqlite_schema and the same pragmas read from
// both.

#include "platform/data/SchemaCheck.h"

#include "platform/data/FDConnection.h"
#include "platform/data/RecordKey.h"
#include "platform/data/SqlText.h"
#include "platform/data/SqliteStatement.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

// Every row of sql, its columns as texts joined by "|"; the parameter, when
// sql has one, is bound to name.
QStringList Rows(sqlite3* db, const QString& sql, const QString& name = {})
{
    // run is declared after statement, so it is destroyed first: the statement is reset and its
    // bindings cleared before it is finalized, also when Step throws.
    SqliteStatement statement(db, sql.toUtf8());
    StatementRun run(statement);
    // Only parameter 1 is ever bound, so sql holds at most one parameter; a text without any
    // ignores name.
    if (statement.ParameterCount() > 0)
        statement.BindText(1, name);
    QStringList rows;
    while (statement.Step()) {
        QStringList columns;
        for (int c = 0; c < statement.ColumnCount(); ++c) {
            const QVariant value = statement.ColumnValue(c);
            // A NULL becomes the text NULL, so a NULL in both databases gives equal rows.
            columns << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

// The first column of every row of sql: the joined row up to its first "|".
QStringList Column(sqlite3* db, const QString& sql, const QString& name = {})
{
    QStringList values;
    for (const QString& row : Rows(db, sql, name))
        values << row.section(QLatin1Char('|'), 0, 0);
    return values;
}

// The text of the first row of sql, which has one column; empty for none.
QString SchemaText(sqlite3* db, const QString& sql, const QString& name)
{
    SqliteStatement statement(db, sql.toUtf8());
    StatementRun run(statement);
    // The parameter is bound without checking ParameterCount, so sql must have one; binding index
    // 1 of a statement without parameters is refused by the engine and raised by Check.
    statement.BindText(1, name);
    // Only the first row is stepped to; any further rows are dropped by StatementRun's reset.
    return statement.Step() ? statement.ColumnValue(0).toString() : QString();
}

// A column as table_xinfo and the column metadata describe it: declared
// type, NOT NULL, default, place in the primary key, generated, collation
// and AUTOINCREMENT.
QString ColumnShape(sqlite3* db, const QString& table, const QString& row)
{
    const QStringList parts = row.split(QLatin1Char('|'));
    const QByteArray name = parts.value(1).toUtf8();
    const char* collation = nullptr;
    int autoIncrement = 0;
    // A null collation is shown as BINARY below.
    sqlite3_table_column_metadata(db, "main", table.toUtf8().constData(), name.constData(), nullptr,
                                  &collation, nullptr, nullptr, &autoIncrement);
    // The fields follow the order of ColumnAspects, which names the first one that differs; only
    // the declared type is lowered here. Example: a NOT NULL column declared INTEGER PRIMARY KEY
    // AUTOINCREMENT, with no default, gives integer|1|NULL|1|0|BINARY|1.
    return QStringList({parts.value(2).toLower(), parts.value(3), parts.value(4), parts.value(5),
                        parts.value(6), QString::fromUtf8(collation ? collation : "BINARY"),
                        QString::number(autoIncrement)})
        .join(QLatin1Char('|'));
}

// What an index of table is made of: unique, origin, partial, then its key
// columns with their order and collation; its name is left out, since the
// engine numbers its automatic indexes.
QStringList IndexShapes(sqlite3* db, const QString& table)
{
    QStringList shapes;
    // Each row is name|unique|origin|partial; the name serves to list the key columns and is then
    // left out of the shape.
    for (const QString& index : Rows(db,
                                     "SELECT name, \"unique\", origin, partial FROM "
                                     "pragma_index_list(?)",
                                     table)) {
        QString shape = index.section(QLatin1Char('|'), 1);
        for (const QString& column :
             Rows(db, "SELECT name, desc, coll FROM pragma_index_xinfo(?) WHERE key=1",
                  index.section(QLatin1Char('|'), 0, 0)))
            shape += QLatin1Char(' ') + column;
        shapes << shape;
    }
    // Sorted, so the first difference reported does not depend on the order in which the indexes
    // were created.
    shapes.sort();
    return shapes;
}

// The key columns of an index shape, for a message.
QString IndexColumns(const QString& shape)
{
    QStringList names;
    // The first blank-separated part is unique|origin|partial; each later one starts with a column
    // name. Example: 1|u|0 b|0|BINARY c|1|NOCASE gives "b, c".
    for (const QString& column : shape.section(QLatin1Char(' '), 1).split(QLatin1Char(' ')))
        names << column.section(QLatin1Char('|'), 0, 0);
    return names.join(QStringLiteral(", "));
}

// Entry a names field a of a ColumnShape.
const char* const ColumnAspects[] = {"its declared type", "NOT NULL",        "its default",
                                     "its primary key",   "being generated", "its collation",
                                     "AUTOINCREMENT"};

// One table that both databases hold, compared in this order: kind, columns by place, indexes both
// ways, foreign keys, then its CREATE text; the first difference found is returned, empty when
// there is none.
QString TableDifference(sqlite3* file, sqlite3* reference, const QString& table)
{
    const QString kind = "SELECT type, ncol, wr, strict FROM pragma_table_list WHERE "
                         "schema='main' AND name=?";
    const QStringList fileKind = Rows(file, kind, table).value(0).split(QLatin1Char('|'));
    const QStringList referenceKind = Rows(reference, kind, table).value(0).split(QLatin1Char('|'));
    // Rows are type|ncol|wr|strict; only the WITHOUT ROWID and STRICT flags are compared here.
    if (fileKind.value(2) != referenceKind.value(2))
        return QStringLiteral("table %1 differs in WITHOUT ROWID").arg(table);
    if (fileKind.value(3) != referenceKind.value(3))
        return QStringLiteral("table %1 differs in STRICT").arg(table);

    const QString columns = "SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden FROM "
                            "pragma_table_xinfo(?) ORDER BY cid";
    const QStringList fileColumns = Rows(file, columns, table);
    const QStringList referenceColumns = Rows(reference, columns, table);
    // Only the file's columns are walked: a column that only the reference has was already
    // reported by SchemaDifference before this runs.
    for (qsizetype i = 0; i < fileColumns.size(); ++i) {
        const QString name = fileColumns[i].section(QLatin1Char('|'), 1, 1);
        // A column matches only the reference column in the same place, by name ignoring case.
        // Example: file (a, x, b) against reference (a, b) stops at x as a column of its own.
        if (i >= referenceColumns.size() ||
            referenceColumns[i].section(QLatin1Char('|'), 1, 1).compare(name, Qt::CaseInsensitive))
            return QStringLiteral("table %1 has a column %2 of its own or in another place")
                .arg(table, name);
        const QStringList got = ColumnShape(file, table, fileColumns[i]).split(QLatin1Char('|'));
        const QStringList wanted =
            ColumnShape(reference, table, referenceColumns[i]).split(QLatin1Char('|'));
        // The aspects are tried in order, so a column differing in both its type and its default
        // is reported for its type.
        for (qsizetype a = 0; a < wanted.size(); ++a)
            if (got.value(a).compare(wanted[a], Qt::CaseInsensitive) != 0)
                return QStringLiteral("table %1: column %2 differs in %3")
                    .arg(table, name, ColumnAspects[a]);
    }

    const QStringList fileIndexes = IndexShapes(file, table);
    const QStringList referenceIndexes = IndexShapes(reference, table);
    // Shapes are looked for in both directions, ignoring case, so an index the file adds and one
    // it lacks are each reported.
    for (const QString& shape : fileIndexes)
        if (!referenceIndexes.contains(shape, Qt::CaseInsensitive))
            return QStringLiteral("table %1 has an index of its own on %2")
                .arg(table, IndexColumns(shape));
    for (const QString& shape : referenceIndexes)
        if (!fileIndexes.contains(shape, Qt::CaseInsensitive))
            return QStringLiteral("table %1 lacks its index on %2").arg(table, IndexColumns(shape));

    // Only the "from" column of the file's first foreign key row is named.
    const QStringList keys = Column(file, "SELECT \"from\" FROM pragma_foreign_key_list(?)", table);
    if (!keys.isEmpty())
        return QStringLiteral("table %1 has a foreign key of its own on %2").arg(table, keys[0]);

    const QString text = "SELECT sql FROM sqlite_schema WHERE type='table' AND name=?";
    return StatementDifference("table " + table, SchemaText(file, text, table),
                               SchemaText(reference, text, table));
}

// A row of sqlite_schema; Sql is empty for the automatic indexes.
struct SchemaRow {
    QString Type;
    QString Name;
    QString Table;
    QString Sql;

    // An index the engine makes for a UNIQUE or PRIMARY KEY constraint has no statement in
    // sqlite_schema.
    bool IsAutomaticIndex() const { return Type == u"index" && Sql.isEmpty(); }
};

std::vector<SchemaRow> SchemaRows(sqlite3* db)
{
    // Ordered by rowid, so the rows come in the order they were created and the first difference
    // follows the order of the statements.
    SqliteStatement statement(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY "
                                  "rowid");
    StatementRun run(statement);
    std::vector<SchemaRow> rows;
    while (statement.Step())
        rows.push_back({statement.ColumnValue(0).toString(), statement.ColumnValue(1).toString(),
                        statement.ColumnValue(2).toString(), statement.ColumnValue(3).toString()});
    return rows;
}

// The row with like's type and a name equal ignoring case, or null; the table name is left out so
// that RowDifference can report it.
const SchemaRow* FindRow(const std::vector<SchemaRow>& rows, const SchemaRow& like)
{
    for (const SchemaRow& row : rows)
        if (row.Type == like.Type && !row.Name.compare(like.Name, Qt::CaseInsensitive))
            return &row;
    return nullptr;
}

// How the rows of the file's sqlite_schema differ from the reference's,
// the automatic indexes aside (the tables' comparison looks at those): a
// trigger or a view, whatever its name and whatever kind its row claims,
// and any object the reference lacks are not allowed; every other row names
// the same table and holds the same statement, a table's statement being
// compared with the table.
QString RowDifference(sqlite3* file, sqlite3* reference)
{
    const std::vector<SchemaRow> wanted = SchemaRows(reference);
    const std::vector<SchemaRow> found = SchemaRows(file);
    for (const SchemaRow& row : found) {
        if (row.IsAutomaticIndex())
            continue;
        // The kind is read from the statement as well as from the type column, so a row claiming
        // to be a table whose text is CREATE VIEW is still refused.
        const QString kind = row.Sql.isEmpty() ? row.Type : CreatedKind(row.Sql);
        for (const QString& refused : {kind, row.Type})
            if (refused == u"trigger" || refused == u"view")
                return QStringLiteral("%1 %2 is not allowed").arg(refused, row.Name);
        // Looked up by type and name: a name the reference lacks, or holds under another type, is
        // refused.
        const SchemaRow* own = FindRow(wanted, row);
        if (!own)
            return QStringLiteral("%1 %2 is not allowed").arg(row.Type, row.Name);
        if (row.Table.compare(own->Table, Qt::CaseInsensitive))
            return QStringLiteral("%1 %2 names the table %3 in place of %4")
                .arg(row.Type, row.Name, row.Table, own->Table);
        // Ordinary tables are compared later through TableDifference; tables named sqlite_...,
        // such as sqlite_sequence, are left out of that list and are compared here by their
        // statement.
        if (own->Type != u"table" || own->Name.startsWith(u"sqlite_"))
            if (const QString difference =
                    StatementDifference(row.Type + u' ' + row.Name, row.Sql, own->Sql);
                !difference.isEmpty())
                return difference;
    }
    // The second pass finds the objects of the reference that the file lacks.
    for (const SchemaRow& row : wanted)
        if (!row.IsAutomaticIndex() && !FindRow(found, row))
            return QStringLiteral("no such %1: %2").arg(row.Type, row.Name);
    return {};
}

} // namespace

UnicodeString SchemaDifference(TFDConnection& connection,
                               const std::vector<const char*>& statements)
{
    sqlite3* file = connection.Handle();
    // The reference lives in its own in-memory database, closed by memory's destructor when this
    // returns.
    const SqliteDatabase memory(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* reference = memory.Get();
    // Each entry must be a single statement, since SqliteStatement refuses more; one that fails
    // raises the engine's error out of this function.
    for (const char* statement : statements) {
        SqliteStatement create(reference, statement);
        StatementRun run(create);
        create.Step();
    }
    // The escaped underscore is matched as itself, so only names starting with "sqlite_" are left
    // out; LIKE ignores ASCII case.
    const QString tables = "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid";
    const QStringList referenceTables = Column(reference, tables);

    // Table names are checked first, then every column of every table, before the schema rows, so
    // a missing column is reported even when other things differ too.
    const QStringList present = Column(file, tables);
    for (const QString& table : referenceTables)
        if (!present.contains(table, Qt::CaseInsensitive))
            return QStringLiteral("no such table: %1").arg(table);
    const QString names = "SELECT name FROM pragma_table_xinfo(?)";
    for (const QString& table : referenceTables) {
        const QStringList got = Column(file, names, table);
        for (const QString& column : Column(reference, names, table))
            if (!got.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("table %1 has no column named %2").arg(table, column);
    }

    // Schema rows come before the per-table comparison, so a trigger or view is reported before
    // any column difference.
    if (const QString difference = RowDifference(file, reference); !difference.isEmpty())
        return difference;

    for (const QString& table : referenceTables)
        if (const QString difference = TableDifference(file, reference, table);
            !difference.isEmpty())
            return difference;

    // The reference has sqlite_sequence only when one of its tables has an AUTOINCREMENT key.
    if (Column(reference, "SELECT name FROM sqlite_schema WHERE name='sqlite_sequence'").size()) {
        // A seq at the largest 64-bit integer, or one that is not an integer at all, is reported
        // as a used-up key.
        const QStringList full = Column(file, "SELECT name FROM sqlite_sequence WHERE seq >= "
                                              "9223372036854775807 OR typeof(seq) <> 'integer'");
        if (!full.isEmpty())
            return QStringLiteral("table %1 has used its last key").arg(full[0]);
    }
    for (const QString& table : referenceTables) {
        // QuotedIdentifier doubles the name's own double quotes, so any table name reads as a
        // single identifier.
        const QString last = "SELECT 1 FROM " +
                             QString::fromUtf8(QuotedIdentifier(table.toUtf8())) +
                             " WHERE rowid = 9223372036854775807";
        if (!Column(file, last).isEmpty())
            return QStringLiteral("table %1 has used its last key").arg(table);
    }
    return {};
}
