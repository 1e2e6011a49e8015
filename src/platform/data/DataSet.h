#pragma once
// TDataSet: the records a query has fetched, a current record and the moves
// between records; TField: one column, read from the current record;
// TDataSource: the link from a dataset to the controls that show it.
//
// The records live in memory in the order fetched. A dataset that has not
// fetched all of its source's rows fetches more when a move goes past its
// last record (Next, MoveBy, SetRecNo) and all of them on Last. A value may be
// deferred: it is read from the file when it is first asked for.
//
// Controls follow a dataset through TDataSource::Subscribe: they are told
// when the dataset opens or closes (deDataSetChange), when more records were
// fetched (deRecordsFetched) and when another record became current
// (deDataSetScroll).

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Classes.h"

#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class TFieldType {
    ftUnknown,
    ftInteger,
    ftLargeint,
    ftFloat,
    ftWideString,
    ftWideMemo,
    ftDate,
    ftDateTime,
    ftBlob
};

enum class TDataEvent { deDataSetChange, deRecordsFetched, deDataSetScroll };

using TDataEventHandler = std::function<void(TDataEvent)>;

class TDataSet;

// Subscribers to data events, by number.
class TDataEventList {
public:
    int Subscribe(TDataEventHandler handler);
    void Unsubscribe(int id);
    void Notify(TDataEvent event) const;

private:
    int nextId_ = 1;
    std::vector<std::pair<int, TDataEventHandler>> handlers_;
};

// One column of a dataset. Fields exist from Open to Close.
class TField {
public:
    TField(TDataSet* dataSet, int index, const UnicodeString& name, TFieldType type);

    const UnicodeString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataSet_; }

    // The value of the current record: a qlonglong, a double, a QString, a
    // QByteArray, a QDate (for a column declared date), or null when the
    // dataset is empty or the value is NULL.
    QVariant Value() const;
    bool IsNull() const { return Value().isNull(); }
    UnicodeString AsString() const;
    UnicodeString AsWideString() const { return AsString(); }
    int AsInteger() const;
    double AsFloat() const;
    // A date gives its midnight; null gives an invalid date-time.
    TDateTime AsDateTime() const;

private:
    TDataSet* dataSet_;
    int index_;
    UnicodeString name_;
    TFieldType type_;
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    void Open();
    void Close();

    bool IsEmpty() const { return records_.empty(); }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // The number of records fetched so far.
    int RecordCount() const { return int(records_.size()); }
    // The current record's number from 1; 0 when there is none.
    int RecNo() const { return records_.empty() ? 0 : current_ + 1; }
    void SetRecNo(int recNo);

    void First();
    void Next();
    void Prior();
    void Last();
    // Moves by distance records (fetching as needed); returns the distance
    // moved. Eof or Bof is set when the move stopped at an end.
    int MoveBy(int distance);

    // True when every row of the source has been fetched.
    bool SourceEOF() const { return sourceEof_; }
    // Fetches the next rows from the source; returns how many came.
    int FetchNext();
    void FetchAll();

    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int i) const { return fields_[size_t(i)].get(); }
    TField* FindField(const UnicodeString& name) const;
    // Raises "Field 'name' not found" when there is no such field.
    TField* FieldByName(const UnicodeString& name) const;

    // The value of a field in any fetched record (recordIndex from 0).
    QVariant FieldValue(int recordIndex, int field);

    int Subscribe(TDataEventHandler handler) { return events_.Subscribe(std::move(handler)); }
    void Unsubscribe(int id) { events_.Unsubscribe(id); }

protected:
    // A stored value: ready, or deferred with the key of its row.
    struct TStoredValue {
        enum class Deferral { None, Text, Blob };
        QVariant Value;
        Deferral Deferred = Deferral::None;
        std::int64_t RowKey = 0;
    };
    using TRecord = std::vector<TStoredValue>;

    // Prepares the source and defines the fields with AddField.
    virtual void OpenCursor() = 0;
    // Appends at most count further rows with AppendRecord; sets the end of
    // the source with SetSourceEOF.
    virtual void FetchRows(int count) = 0;
    virtual void CloseCursor() = 0;
    // Reads a deferred value of a field.
    virtual QVariant ReadDeferred(int field, const TStoredValue& value) = 0;

    void AddField(const UnicodeString& name, TFieldType type);
    void AppendRecord(TRecord record) { records_.push_back(std::move(record)); }
    void SetSourceEOF() { sourceEof_ = true; }

    static constexpr int RowsetSize = 50;

private:
    friend class TField;
    friend class TDataSource;
    QVariant CurrentValue(int field);
    int Fetch(bool all);
    // Fetches until record index is fetched or the source ends.
    bool FetchThrough(int index);
    void MoveTo(int index);

    bool active_ = false;
    bool sourceEof_ = true;
    bool eof_ = true;
    bool bof_ = true;
    int current_ = 0;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TRecord> records_;
    TDataEventList events_;
    std::vector<class TDataSource*> sources_;
};

// Links a dataset to data-aware controls; its subscribers follow whatever
// dataset it is linked to.
class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    // Links another dataset; subscribers are told deDataSetChange.
    void SetDataSet(TDataSet* dataSet);

    int Subscribe(TDataEventHandler handler) { return events_.Subscribe(std::move(handler)); }
    void Unsubscribe(int id) { events_.Unsubscribe(id); }

private:
    friend class TDataSet;
    void Link(TDataSet* dataSet);
    TDataSet* dataSet_ = nullptr;
    int subscription_ = 0;
    TDataEventList events_;
};
