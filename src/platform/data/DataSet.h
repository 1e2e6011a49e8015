#pragma once
// TDataSet: the records a query has fetched, a current record and the moves
// between records; TField: one column, read from the current record;
// TDataSource: the link from a dataset to the controls that show it.
//
// The records live in memory in the order fetched, each with all of its
// values: a fetch brings a rowset's values with it, so a move between
// fetched records never touches the file and cannot fail on a lock of
// another process. A dataset that has not fetched all of its source's rows
// fetches more when a move goes past its last record (Next, MoveBy,
// SetRecNo) and all of them on Last. Texts are held as their UTF-8 bytes.
//
// Controls follow a dataset through TDataSource::Subscribe: they are told
// when the dataset opens or closes or its records were replaced
// (deDataSetChange), when more records were fetched (deRecordsFetched), when
// another record became current (deDataSetScroll), when the current record's
// values changed (deRecordChange) and, just before a post, that they should
// write their pending changes into the fields (deUpdateRecord).
//
// Edit starts an edit of the current record, or an insertion of a new one
// when the dataset is empty; fields then read and write the pending copy.
// The pending record is posted when another record is about to become
// current; Cancel and Close drop it.

#include "platform/base/Classes.h"

#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class TFieldType { ftUnknown, ftLargeint, ftFloat, ftWideString, ftDate, ftBlob };

enum class TDataEvent {
    deDataSetChange,
    deRecordsFetched,
    deDataSetScroll,
    deRecordChange,
    deUpdateRecord
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

using TDataEventHandler = std::function<void(TDataEvent)>;

class TDataSet;
class TDataSource;

// The text of a field value as a control shows it: a date in the short date
// format, a float in up to 15 significant digits with the user's decimal
// separator, a blob as UTF-8 text.
UnicodeString FieldValueText(const QVariant& value);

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

    // The value of the current record: a qlonglong, a double, a QString, a
    // QByteArray, a QDate (for a column declared date), or null when the
    // dataset is empty or the value is NULL.
    QVariant Value() const;
    UnicodeString AsString() const;
    int AsInteger() const;
    // The whole 64-bit integer, as record keys are.
    std::int64_t AsLargeInt() const;
    // Sets the value of the pending record; raises "Dataset not in edit or
    // insert mode" while the dataset only browses.
    void SetAsString(const UnicodeString& value);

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
    // Opens with every row of the source fetched at once.
    void OpenAll();
    // Drops a pending edit or insertion.
    void Close();

    TDataSetState State() const { return state_; }
    // Starts an edit of the current record, or an insertion when the dataset
    // is empty; does nothing while one is pending.
    void Edit();
    // Writes the pending record; does nothing while browsing.
    void Post();
    // Drops the pending record; does nothing while browsing.
    void Cancel();

    // True without fetched records, also while a new record is pending.
    bool IsEmpty() const { return records_.empty(); }
    bool Eof() const { return eof_; }
    // The number of records fetched so far.
    int RecordCount() const { return int(records_.size()); }
    // The current record's number from 1; 0 when there is none.
    int RecNo() const { return records_.empty() ? 0 : current_ + 1; }
    void SetRecNo(int recNo);

    void Next();
    void Last();
    // Moves by distance records (fetching as needed); returns the distance
    // moved. Eof is set when a move forward stopped short at the last
    // record, and cleared by a move back.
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
    // A record's values as held: a text as StoredText makes it, any other
    // value as the field gives it.
    using TRecord = std::vector<QVariant>;
    // A text held as its UTF-8 bytes, which take half the room of the text;
    // fields give it as a QString.
    static QVariant StoredText(QByteArray utf8);
    // A held value as fields give it.
    static QVariant Resolved(const QVariant& stored);

    // Prepares the source and defines the fields with AddField.
    virtual void OpenCursor() = 0;
    // Appends at most count further rows with AppendRecord; sets the end of
    // the source with SetSourceEOF.
    virtual void FetchRows(int count) = 0;
    virtual void CloseCursor() = 0;
    // Writes a posted record: the changed fields of an edited record (old is
    // the record as it was), or a new record, whose key they fill in.
    virtual void UpdateRecord(const TRecord& old, const TRecord& record,
                              const std::vector<bool>& changed) = 0;
    virtual void InsertRecord(TRecord& record, const std::vector<bool>& changed) = 0;

    void AddField(const UnicodeString& name, TFieldType type);
    void AppendRecord(TRecord record) { records_.push_back(std::move(record)); }
    void SetSourceEOF() { sourceEof_ = true; }

    static constexpr int RowsetSize = 50;

private:
    friend class TField;
    friend class TDataSource;
    QVariant CurrentValue(int field);
    void SetCurrentValue(int field, const QVariant& value);
    bool HasPending() const
    {
        return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert;
    }
    void DropPending();
    // Back to the closed state: no fields, no records, no current record.
    void Deactivate();
    void OpenFetching(int rows);
    int Fetch(bool all);
    // Fetches until record index is fetched or the source ends.
    bool FetchThrough(int index);
    // Posts a pending record, then makes the record current: a failed post
    // leaves the current record.
    void MoveTo(int index);

    bool active_ = false;
    TDataSetState state_ = TDataSetState::dsInactive;
    TRecord pending_;
    std::vector<bool> changed_;
    bool sourceEof_ = true;
    bool eof_ = true;
    int current_ = 0;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TRecord> records_;
    TDataEventList events_;
    std::vector<TDataSource*> sources_;
};

class TDataSourceLink;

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
    friend class TDataSourceLink;
    void Link(TDataSet* dataSet);
    TDataSet* dataSet_ = nullptr;
    int subscription_ = 0;
    TDataEventList events_;
    std::vector<TDataSourceLink*> links_;
};

// A data-aware control's DataSource: assigning a data source subscribes
// the control's handler to it. A data source that goes first unlinks.
class TDataSourceLink {
public:
    explicit TDataSourceLink(TDataEventHandler handler) : handler_(std::move(handler)) {}
    ~TDataSourceLink();
    TDataSourceLink(const TDataSourceLink&) = delete;
    TDataSourceLink& operator=(const TDataSourceLink&) = delete;
    // Links another data source; the handler is told deDataSetChange.
    TDataSourceLink& operator=(TDataSource* source);
    operator TDataSource*() const { return source_; }
    // The linked dataset, or nullptr.
    TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    // The linked dataset while it is open, or nullptr.
    TDataSet* ActiveDataSet() const
    {
        TDataSet* dataSet = DataSet();
        return dataSet && dataSet->Active() ? dataSet : nullptr;
    }

private:
    friend class TDataSource;
    void Unlink();
    TDataEventHandler handler_;
    TDataSource* source_ = nullptr;
    int subscription_ = 0;
};
