#pragma once
// TFDQuery: a statement with named parameters (":name") on a connection,
// executed with ExecSQL or opened as a dataset.
//
// Values are always bound, never pasted into the text: text and memo
// parameters as TEXT, floats as REAL, integers as INTEGER, date-times as the
// TEXT of their stored form (the date alone at midnight). Parameter names
// match ignoring case.
//
// An open query fetches its rows 50 at a time: Open fetches the first 50,
// moving past the last fetched record fetches the next 50, and Last fetches
// every row left in one run of the statement; OpenAll fetches every row in
// one run. Each fetch resets the statement when it has its rows, so an open
// query holds no lock on the file between two calls, and another process
// may change the table in between.
//
// A statement whose columns all come straight from one table of the main
// database, one of them its AUTOINCREMENT key (the row id), and that reads
// nothing else of any table has keyed records: "SELECT * FROM items". Which
// table and column each result column comes from is the engine's column
// metadata; what the statement reads, the engine's authorizer tells while
// preparing it once more. Keyed records come in ascending key order, and
// each fetch runs the statement from the key after the last fetched one, so
// that walking n records reads each row once; a row another process deleted
// in between never shifts the later ones, and one it inserted (with a higher
// key) comes once, at its place. Only keyed records can be edited: a posted edit updates the
// changed columns of the row with that key, a posted insertion inserts the changed columns into the
// table. A key that repeats in the first rows fetched (a table joined with itself) leaves the
// records without a key.
//
// Any other statement is run again from its start for each fetch, passing
// over the rows fetched before; rows another process inserted or deleted in
// between may shift its later rows by as many.

#include "platform/data/DataSet.h"
#include "platform/data/RecordKey.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

struct sqlite3;
class TFDConnection;
class SqliteStatement;

class TParam {
public:
    explicit TParam(const UnicodeString& name) : name_(name) {}

    const UnicodeString& Name() const { return name_; }
    // Invalid until a value is set.
    const QVariant& Value() const { return value_; }

    void SetAsWideString(const UnicodeString& value) { value_ = value; }
    void SetAsWideMemo(const UnicodeString& value) { value_ = value; }
    // An invalid date-time is bound as NULL.
    void SetAsDateTime(const TDateTime& value) { value_ = value; }
    void SetAsFloat(double value) { value_ = value; }
    void SetAsInteger(int value) { value_ = value; }
    void SetAsLargeInt(std::int64_t value) { value_ = qlonglong(value); }

private:
    UnicodeString name_;
    QVariant value_;
};

class TFDQuery : public TDataSet {
public:
    explicit TFDQuery(TComponent* AOwner);
    ~TFDQuery() override;

    TFDConnection* Connection() const { return connection_; }
    void SetConnection(TFDConnection* connection);

    const UnicodeString& SQL() const { return sql_; }
    // Closes the query and replaces its text; the parameters are those the
    // new text names, without values.
    void SetSQL(const UnicodeString& sql);

    // Raises "Parameter 'name' not found" for a name the text does not hold.
    TParam* ParamByName(const UnicodeString& name);

    // Executes the statement; a parameter without a value raises an error.
    void ExecSQL();

protected:
    void OpenCursor() override;
    void FetchRows(int count) override;
    void CloseCursor() override;
    void UpdateRecord(const TRecord& old, const TRecord& record,
                      const std::vector<bool>& changed) override;
    void InsertRecord(TRecord& record, const std::vector<bool>& changed) override;

private:
    friend class TFDConnection;
    SqliteStatement& Statement();
    // The parameter of that name (ignoring case), or nullptr.
    TParam* FindParam(const UnicodeString& name) const;
    // Binds the statement's parameters 1 to count by their names.
    void BindParams(SqliteStatement& statement, int count);
    bool FetchKeyedRows(int count);
    TRecord ReadRow(const SqliteStatement& statement) const;
    // The connection's handle; raises when it is closed.
    sqlite3* ConnectedHandle() const;
    // Runs a statement on the origin table with the values bound in order.
    int Write(const QByteArray& sql, const std::vector<QVariant>& values);

    TFDConnection* connection_ = nullptr;
    UnicodeString sql_;
    std::vector<std::unique_ptr<TParam>> params_;
    // Keyed records: the key and the origin of the values.
    RecordKey key_;
    // The key the next fetch of keyed records starts from, and the keys of
    // the records this dataset inserted.
    std::int64_t nextKey_ = 0;
    std::unordered_set<std::int64_t> insertedKeys_;
    // The connection's file the records come from (TFDConnection::Generation).
    unsigned generation_ = 0;
};
