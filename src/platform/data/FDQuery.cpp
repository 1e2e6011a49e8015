// Queries: parameters, execution, fetching in rowsets and deferred values.

#include "platform/data/FDQuery.h"

#include "platform/data/FDConnection.h"
#include "platform/data/SqliteStatement.h"
#include "platform/data/StoredDate.h"

#include <sqlite3.h>

namespace {

constexpr int DeferredBytes = 64; // longer values, such as journals, are read when asked for

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Skips from a quote or comment start at i to just past its end.
qsizetype SkipQuotedOrComment(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    const qsizetype n = sql.size();
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        const qsizetype end = sql.indexOf(close, i + 1);
        return end < 0 ? n : end + 1;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i + 2);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// The names of the ":name" parameters of a statement text, each once, in
// the order of their first appearance.
QStringList ParameterNames(const QString& sql)
{
    QStringList names;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql[i] == u':' && i + 1 < sql.size() && IsNameCharacter(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsNameCharacter(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = end;
            continue;
        }
        ++i;
    }
    return names;
}

TFieldType FieldTypeOf(const QString& declaredType)
{
    const QString type = declaredType.toLower();
    if (type == QLatin1String("date"))
        return TFieldType::ftDate;
    if (type.contains(QLatin1String("int")))
        return TFieldType::ftLargeint;
    if (type.contains(QLatin1String("char")) || type.contains(QLatin1String("clob")) ||
        type.contains(QLatin1String("text")))
        return TFieldType::ftWideString;
    if (type.contains(QLatin1String("blob")))
        return TFieldType::ftBlob;
    if (type.contains(QLatin1String("real")) || type.contains(QLatin1String("floa")) ||
        type.contains(QLatin1String("doub")))
        return TFieldType::ftFloat;
    return TFieldType::ftUnknown;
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

QByteArray QuotedName(const QByteArray& name)
{
    return '"' + QByteArray(name).replace('"', "\"\"") + '"';
}

// Binds a value by its type: a date-time in its stored form, an invalid
// date-time or an empty value as NULL, text as it is.
void BindValue(SqliteStatement& statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        statement.BindNull(index);
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            statement.BindText(index, DateTimeToStoredText(value.toDateTime()));
        else
            statement.BindNull(index);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        statement.BindInteger(index, value.toLongLong());
        break;
    case QMetaType::Double:
        statement.BindDouble(index, value.toDouble());
        break;
    default:
        statement.BindText(index, value.toString());
        break;
    }
}

} // namespace

TFDQuery::TFDQuery(TComponent* AOwner) : TDataSet(AOwner) {}

TFDQuery::~TFDQuery()
{
    Close();
    if (connection_)
        connection_->Detach(this);
}

void TFDQuery::SetConnection(TFDConnection* connection)
{
    if (connection == connection_)
        return;
    Close();
    if (connection_)
        connection_->Detach(this);
    connection_ = connection;
    if (connection_)
        connection_->Attach(this);
}

void TFDQuery::SetSQL(const UnicodeString& sql)
{
    Close();
    sql_ = sql;
    params_.clear();
    for (const QString& name : ParameterNames(sql))
        params_.push_back(std::make_unique<TParam>(name));
}

TParam* TFDQuery::FindParam(const UnicodeString& name) const
{
    for (const auto& param : params_)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    return nullptr;
}

TParam* TFDQuery::ParamByName(const UnicodeString& name)
{
    if (TParam* param = FindParam(name))
        return param;
    throw Exception("Parameter '" + name + "' not found");
}

SqliteStatement& TFDQuery::Statement()
{
    if (!connection_)
        throw Exception("The query has no connection");
    return connection_->Prepared(sql_);
}

void TFDQuery::BindParams(SqliteStatement& statement)
{
    for (int i = 1; i <= statement.ParameterCount(); ++i) {
        const QString name = statement.ParameterName(i);
        const TParam* param = FindParam(name);
        if (!param || !param->Value().isValid())
            throw Exception("Parameter '" + name + "' has no value");
        BindValue(statement, i, param->Value());
    }
}

void TFDQuery::ExecSQL()
{
    SqliteStatement& statement = Statement();
    StatementRun run(statement);
    BindParams(statement);
    while (statement.Step()) {
    }
}

void TFDQuery::OpenCursor()
{
    const SqliteStatement& statement = Statement();
    for (int c = 0; c < statement.ColumnCount(); ++c)
        AddField(statement.ColumnName(c), FieldTypeOf(statement.ColumnDeclaredType(c)));
    FindRecordKey(statement);
}

void TFDQuery::CloseCursor()
{
    keyColumn_ = -1;
    deferrable_.clear();
}

// Finds whether the records are keyed (see the header): every column comes
// from one table of the main database, one of them is its AUTOINCREMENT
// key, and the statement opens one cursor on that table and its indexes
// together (so no join of the table with itself, no index lookup beside the
// table's rows). Long values are deferred only from a UTF-8 database, whose
// text the engine's blob access reads as stored.
void TFDQuery::FindRecordKey(const SqliteStatement& statement)
{
    keyColumn_ = -1;
    const int columns = statement.ColumnCount();
    deferrable_.assign(size_t(columns), false);
    originColumns_.assign(size_t(columns), QByteArray());
    sqlite3* db = statement.Db();
    sqlite3_stmt* stmt = statement.Handle();
    QByteArray table;
    int key = -1;
    for (int c = 0; c < columns; ++c) {
        const char* database = sqlite3_column_database_name(stmt, c);
        const char* origin = sqlite3_column_table_name(stmt, c);
        if (!database || !origin || qstrcmp(database, "main") != 0)
            return;
        if (table.isEmpty())
            table = origin;
        else if (table != origin)
            return;
        originColumns_[size_t(c)] = sqlite3_column_origin_name(stmt, c);
        int autoIncrement = 0;
        if (key < 0 &&
            sqlite3_table_column_metadata(db, database, origin,
                                          originColumns_[size_t(c)].constData(), nullptr, nullptr,
                                          nullptr, nullptr, &autoIncrement) == SQLITE_OK &&
            autoIncrement)
            key = c;
    }
    if (key < 0)
        return;

    QList<qlonglong> rootPages;
    {
        SqliteStatement& lookup = connection_->Prepared(
            "SELECT rootpage FROM main.sqlite_schema WHERE tbl_name=:name AND rootpage > 0");
        StatementRun run(lookup);
        lookup.BindText(1, QString::fromUtf8(table));
        while (lookup.Step())
            rootPages.append(lookup.ColumnValue(0).toLongLong());
    }
    if (CursorsOn(db, sql_, rootPages) != 1)
        return;
    keyColumn_ = key;
    originTable_ = table;
    const bool defer = connection_->TextIsUtf8();
    for (int c = 0; c < columns; ++c)
        deferrable_[size_t(c)] = defer && c != key;
}

TDataSet::TRecord TFDQuery::ReadRow(const SqliteStatement& statement) const
{
    const int columns = std::min(FieldCount(), statement.ColumnCount());
    TRecord record(static_cast<size_t>(FieldCount()), TStoredValue());
    const bool keyed = keyColumn_ >= 0 && keyColumn_ < columns &&
                       statement.ColumnType(keyColumn_) == SQLITE_INTEGER;
    const std::int64_t key = keyed ? statement.ColumnValue(keyColumn_).toLongLong() : 0;
    for (int c = 0; c < columns; ++c) {
        TStoredValue& stored = record[size_t(c)];
        const int type = statement.ColumnType(c);
        if (Fields(c)->DataType() == TFieldType::ftDate) {
            const QDate date = type == SQLITE_TEXT
                                   ? StoredTextToDate(statement.ColumnValue(c).toString())
                                   : QDate();
            if (date.isValid())
                stored.Value = date;
        } else if (keyed && deferrable_[size_t(c)] &&
                   (type == SQLITE_TEXT || type == SQLITE_BLOB) &&
                   statement.ColumnBytes(c) > DeferredBytes) {
            stored.Deferred =
                type == SQLITE_TEXT ? TStoredValue::Deferral::Text : TStoredValue::Deferral::Blob;
            stored.RowKey = key;
        } else {
            stored.Value = statement.ColumnValue(c);
        }
    }
    return record;
}

void TFDQuery::FetchRows(int count)
{
    SqliteStatement& statement = Statement();
    StatementRun run(statement);
    BindParams(statement);
    for (int skipped = 0; skipped < RecordCount(); ++skipped)
        if (!statement.Step()) {
            SetSourceEOF();
            return;
        }
    for (int fetched = 0; fetched < count; ++fetched) {
        if (!statement.Step()) {
            SetSourceEOF();
            return;
        }
        AppendRecord(ReadRow(statement));
    }
    if (!statement.Step())
        SetSourceEOF();
}

// Reads a deferred value through the engine's blob access by its row's key;
// no statement runs and no lock is kept.
QVariant TFDQuery::ReadDeferred(int field, const TStoredValue& value)
{
    sqlite3* db = ConnectedHandle();
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", originTable_.constData(),
                          originColumns_[size_t(field)].constData(), value.RowKey, 0,
                          &blob) != SQLITE_OK)
        RaiseEngineError(db);
    QByteArray data(sqlite3_blob_bytes(blob), Qt::Uninitialized);
    if (sqlite3_blob_read(blob, data.data(), int(data.size()), 0) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_blob_close(blob);
        throw EFDDBEngineException(message);
    }
    sqlite3_blob_close(blob);
    if (value.Deferred == TStoredValue::Deferral::Text)
        return QString::fromUtf8(data);
    return data;
}

sqlite3* TFDQuery::ConnectedHandle() const
{
    if (!connection_)
        throw Exception("The database connection is closed");
    return connection_->CheckedHandle();
}

int TFDQuery::Write(const QByteArray& sql, const std::vector<QVariant>& values)
{
    sqlite3* db = ConnectedHandle();
    SqliteStatement& statement = connection_->Prepared(QString::fromUtf8(sql));
    StatementRun run(statement);
    for (size_t i = 0; i < values.size(); ++i)
        BindValue(statement, int(i) + 1, values[i]);
    while (statement.Step()) {
    }
    return sqlite3_changes(db);
}

void TFDQuery::UpdateRecord(const TRecord& old, const TRecord& record,
                            const std::vector<bool>& changed)
{
    if (keyColumn_ < 0)
        throw Exception("The dataset cannot be modified");
    QByteArray sql = "UPDATE main." + QuotedName(originTable_) + " SET ";
    std::vector<QVariant> values;
    for (size_t c = 0; c < changed.size(); ++c)
        if (changed[c]) {
            sql += (values.empty() ? "" : ",") + QuotedName(originColumns_[c]) + "=?";
            values.push_back(record[c].Value);
        }
    sql += " WHERE " + QuotedName(originColumns_[size_t(keyColumn_)]) + "=?";
    values.push_back(old[size_t(keyColumn_)].Value);
    if (Write(sql, values) != 1)
        throw Exception("The record to update no longer exists");
}

void TFDQuery::InsertRecord(TRecord& record, const std::vector<bool>& changed)
{
    if (keyColumn_ < 0)
        throw Exception("The dataset cannot be modified");
    QByteArray columns, marks;
    std::vector<QVariant> values;
    for (size_t c = 0; c < changed.size(); ++c)
        if (changed[c]) {
            columns += (values.empty() ? "" : ",") + QuotedName(originColumns_[c]);
            marks += values.empty() ? "?" : ",?";
            values.push_back(record[c].Value);
        }
    const QByteArray table = "main." + QuotedName(originTable_);
    Write(values.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                         : "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")",
          values);
    record[size_t(keyColumn_)].Value = qlonglong(sqlite3_last_insert_rowid(ConnectedHandle()));
}
