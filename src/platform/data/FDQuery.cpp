// Queries: parameters, execution, fetching in rowsets and the writing of
// edited records.

#include "platform/data/FDQuery.h"

#include "platform/data/FDConnection.h"
#include "platform/data/ParameterNames.h"
#include "platform/data/SqliteStatement.h"
#include "platform/data/StoredDate.h"

#include <sqlite3.h>

#include <limits>
#include <optional>

namespace {

// Lower-case substring tests are checked in order, so the first match wins: "bigint" gives
// ftLargeint, "varchar(20)" gives ftWideString and "double precision" gives ftFloat. A declared
// type that matches none of them, such as "numeric" or an empty one, gives ftUnknown.
TFieldType FieldTypeOf(const QString& declaredType)
{
    const QString type = declaredType.toLower();
    // Only the exact type "date" is a date; "datetime" matches none of the tests below and gives
    // ftUnknown.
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

// Binds a value by its type: a date-time in its stored form, an invalid
// date-time or an empty value as NULL, text as it is.
void BindValue(SqliteStatement& statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    // BindParams rejects unset values, so an empty value reaches this case only from Write, for
    // example a field that was never filled.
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
    // The query closes before it detaches. When the connection is destroyed first, it nulls
    // connection_, so Detach is skipped.
    Close();
    if (connection_)
        connection_->Detach(this);
}

void TFDQuery::SetConnection(TFDConnection* connection)
{
    if (connection == connection_)
        return;
    // The records of the old connection are dropped before the query moves, so rows from two
    // connections never mix.
    Close();
    if (connection_)
        connection_->Detach(this);
    connection_ = connection;
    if (connection_)
        connection_->Attach(this);
}

void TFDQuery::SetSQL(const UnicodeString& sql)
{
    // Old parameter values are discarded with their objects. Each value has to be set again after
    // the text changes.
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
    // The connection caches one prepared statement per text, so queries with the same text share
    // it. That is why every run binds its values afresh.
    return connection_->Prepared(sql_);
}

void TFDQuery::BindParams(SqliteStatement& statement, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString name = statement.ParameterName(i);
        const TParam* param = FindParam(name);
        if (!param || !param->Value().isValid())
            throw Exception("Parameter '" + name + "' has no value");
        BindValue(statement, i, param->Value());
    }
}

void TFDQuery::ExecSQL()
{
    // The moved file is followed before Statement(), because following it clears the connection's
    // statement cache.
    if (connection_)
        connection_->FollowMovedFile();
    SqliteStatement& statement = Statement();
    StatementRun run(statement);
    // The statement's own parameter numbering drives the binding. A name used twice in the text is
    // bound at each occurrence.
    BindParams(statement, statement.ParameterCount());
    while (statement.Step()) {
    }
}

void TFDQuery::OpenCursor()
{
    if (connection_) {
        connection_->FollowMovedFile();
        // The generation is recorded after the file is followed. Any later replacement then makes
        // FetchRows and Write raise fdeDataFileReplaced.
        generation_ = connection_->Generation();
    }
    const SqliteStatement& statement = Statement();
    const int columns = statement.ColumnCount();
    // Fields come from the prepared statement's columns without stepping it, so opening reads no
    // row yet.
    for (int c = 0; c < columns; ++c)
        AddField(statement.ColumnName(c), FieldTypeOf(statement.ColumnDeclaredType(c)));
    key_ = FindRecordKey(statement, sql_);
    // The key starts at the lowest int64, so the first keyed fetch also includes rows with
    // negative row ids.
    nextKey_ = std::numeric_limits<std::int64_t>::min();
    insertedKeys_.clear();
}

void TFDQuery::CloseCursor()
{
    key_ = RecordKey();
    insertedKeys_.clear();
}

// Every value of the row: a text as its UTF-8 bytes, a date column's text
// as its date.
TDataSet::TRecord TFDQuery::ReadRow(const SqliteStatement& statement) const
{
    // Fields past the statement's columns stay empty.
    const int columns = std::min(FieldCount(), statement.ColumnCount());
    TRecord record(static_cast<size_t>(FieldCount()));
    for (int c = 0; c < columns; ++c) {
        const int type = statement.ColumnType(c);
        if (Fields(c)->DataType() == TFieldType::ftDate) {
            const QDate date = type == SQLITE_TEXT
                                   ? StoredTextToDate(statement.ColumnValue(c).toString())
                                   : QDate();
            // A date column holding a non-text value, or text that does not parse, leaves the
            // field empty.
            if (date.isValid())
                record[size_t(c)] = date;
        } else if (type == SQLITE_TEXT) {
            record[size_t(c)] = StoredText(statement.ColumnUtf8(c));
        } else {
            record[size_t(c)] = statement.ColumnValue(c);
        }
    }
    return record;
}

void TFDQuery::FetchRows(int count)
{
    // This check comes first so that no row from a replaced file is appended after the open ones.
    if (connection_)
        connection_->CheckSameFile(generation_);
    if (key_.Column >= 0 && FetchKeyedRows(count))
        return;
    SqliteStatement& statement = Statement();
    StatementRun run(statement);
    BindParams(statement, statement.ParameterCount());
    // An unkeyed query reruns from the start and steps over the rows it already holds. With 50
    // records and count 50, it steps past 50 rows and then reads rows 51 to 100.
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
    // One extra step finds the end early. If the 101st row is missing, EOF is set now and no
    // further empty fetch is needed.
    if (!statement.Step())
        SetSourceEOF();
}

// Runs the continuation from the key after the last fetched one. Records
// this dataset inserted itself are not fetched again. A key that repeats in
// the first rowset means the records have no key after all: nothing is
// appended, the query loses its key and false is returned.
bool TFDQuery::FetchKeyedRows(int count)
{
    SqliteStatement& statement = connection_->Prepared(key_.Continuation);
    StatementRun run(statement);
    const int last = statement.ParameterCount();
    // The continuation's last parameter is the start key. The parameters before it are the query's
    // own and are bound by name.
    BindParams(statement, last - 1);
    statement.BindInteger(last, nextKey_);
    const bool first = RecordCount() == 0;
    std::vector<TRecord> rows;
    std::optional<std::int64_t> previous;
    bool more = false;
    // The loop steps once more than count, so more tells whether rows remain. With count 50, the
    // 51st step returning true breaks out with more still true.
    while ((more = statement.Step())) {
        if (int(rows.size()) == count)
            break;
        const std::int64_t key = statement.ColumnValue(key_.Column).toLongLong();
        // A key that does not rise means the keys are not unique. In the first rowset this drops
        // keying, and FetchRows reruns the query unkeyed from its start. In later rowsets only
        // that row is skipped.
        if (previous && key <= *previous) {
            if (first) {
                key_ = RecordKey();
                return false;
            }
            continue;
        }
        previous = key;
        // Rows this dataset inserted are already among its records. They are skipped, but previous
        // still advances past them.
        if (!insertedKeys_.contains(key))
            rows.push_back(ReadRow(statement));
    }
    for (TRecord& row : rows)
        AppendRecord(std::move(row));
    // At the largest key, adding 1 would overflow, so EOF is set instead.
    if (!more || previous == std::numeric_limits<std::int64_t>::max())
        SetSourceEOF();
    else if (previous)
        nextKey_ = *previous + 1;
    return true;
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
    // Writes are not redirected to a newly followed file. Records read from the replaced file
    // raise fdeDataFileReplaced instead of being written there.
    connection_->CheckSameFile(generation_);
    SqliteStatement& statement = connection_->Prepared(QString::fromUtf8(sql));
    StatementRun run(statement);
    for (size_t i = 0; i < values.size(); ++i)
        BindValue(statement, int(i) + 1, values[i]);
    while (statement.Step()) {
    }
    // The result counts the rows changed by this write alone.
    return sqlite3_changes(db);
}

void TFDQuery::UpdateRecord(const TRecord& old, const TRecord& record,
                            const std::vector<bool>& changed)
{
    if (key_.Column < 0)
        throw Exception("The dataset cannot be modified");
    QByteArray sql = "UPDATE main." + QuotedIdentifier(key_.Table) + " SET ";
    std::vector<QVariant> values;
    for (size_t c = 0; c < changed.size(); ++c)
        if (changed[c]) {
            sql += (values.empty() ? "" : ",") + QuotedIdentifier(key_.Columns[c]) + "=?";
            values.push_back(Resolved(record[c]));
        }
    // The row is found by the key in the old record, so an edit that changes the key still updates
    // the original row.
    sql += " WHERE " + QuotedIdentifier(key_.Columns[size_t(key_.Column)]) + "=?";
    values.push_back(old[size_t(key_.Column)]);
    // A count other than one means another process deleted the row, or changed its key, since it
    // was fetched.
    if (Write(sql, values) != 1)
        throw Exception("The record to update no longer exists");
}

void TFDQuery::InsertRecord(TRecord& record, const std::vector<bool>& changed)
{
    if (key_.Column < 0)
        throw Exception("The dataset cannot be modified");
    QByteArray columns, marks;
    std::vector<QVariant> values;
    for (size_t c = 0; c < changed.size(); ++c)
        if (changed[c]) {
            columns += (values.empty() ? "" : ",") + QuotedIdentifier(key_.Columns[c]);
            marks += values.empty() ? "?" : ",?";
            values.push_back(Resolved(record[c]));
        }
    const QByteArray table = "main." + QuotedIdentifier(key_.Table);
    // Only changed columns are inserted; the others take the table's defaults. With none changed,
    // the DEFAULT VALUES form is used.
    Write(values.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                         : "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")",
          values);
    // The key column is the table's row id, so the last inserted row id is the new record's key.
    // It is stored in the record and remembered so that keyed fetches skip it.
    const std::int64_t key = sqlite3_last_insert_rowid(ConnectedHandle());
    record[size_t(key_.Column)] = qlonglong(key);
    insertedKeys_.insert(key);
}
