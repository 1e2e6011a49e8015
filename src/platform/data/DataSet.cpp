// Records, fields, moves and data events of a dataset.

#include "platform/data/DataSet.h"

#include "platform/rtl/DateText.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"

#include <QDate>

#include <algorithm>
#include <climits>

namespace {

// A text as the file holds it, in UTF-8.
struct Utf8Text {
    // The bytes of a text in UTF-8; a type of its own lets Resolved tell a held text apart from a
    // QByteArray value, which stays bytes.
    QByteArray Bytes;
};

} // namespace

// Relocatable lets Qt containers move the value by copying its memory; the metatype declaration is
// what QVariant::fromValue and value<Utf8Text>() need.
Q_DECLARE_TYPEINFO(Utf8Text, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(Utf8Text)

int TDataEventList::Subscribe(TDataEventHandler handler)
{
    // Ids start at 1 and only grow, so an id is never reused, and unsubscribing id 0 removes
    // nothing.
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void TDataEventList::Unsubscribe(int id)
{
    // Removes every entry with that id; an unknown id leaves the list as it is.
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    handlers_.end());
}

void TDataEventList::Notify(TDataEvent event) const
{
    // A handler may subscribe or unsubscribe while it runs.
    const auto handlers = handlers_;
    // Because the loop runs over a copy, a handler added during this notification is first called
    // at the next one, and a handler removed during it is still called this time.
    for (const auto& entry : handlers)
        entry.second(event);
}

UnicodeString FieldValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateTimeToStr(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::Double:
        // With 'g' and 15 digits, 0.1 gives "0.1", and with a comma separator "0,1"; only the dot
        // is replaced, so an exponent such as "1e+20" stays as it is.
        return QString::number(value.toDouble(), 'g', 15)
            .replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

TField::TField(TDataSet* dataSet, int index, const UnicodeString& name, TFieldType type)
    : dataSet_(dataSet), index_(index), name_(name), type_(type)
{
}

QVariant TField::Value() const
{
    return dataSet_->CurrentValue(index_);
}

UnicodeString TField::AsString() const
{
    return FieldValueText(Value());
}

void TField::SetAsString(const UnicodeString& value)
{
    dataSet_->SetCurrentValue(index_, value);
}

int TField::AsInteger() const
{
    return int(Value().toLongLong());
}

std::int64_t TField::AsLargeInt() const
{
    return Value().toLongLong();
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet()
{
    // The loop runs over a copy because SetDataSet(nullptr) reaches Link, which erases the source
    // from sources_.
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->SetDataSet(nullptr);
}

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    OpenFetching(RowsetSize);
}

void TDataSet::OpenAll()
{
    OpenFetching(INT_MAX);
}

void TDataSet::OpenFetching(int rows)
{
    if (active_)
        return;
    // If opening or the first fetch throws, the dataset is put back to closed with no fields or
    // records, the cursor is closed and the error is passed on.
    try {
        OpenCursor();
        active_ = true;
        state_ = TDataSetState::dsBrowse;
        // Cleared before the first fetch so that FetchRows can end the source with SetSourceEOF.
        sourceEof_ = false;
        FetchRows(rows);
    } catch (...) {
        Deactivate();
        CloseCursor();
        throw;
    }
    current_ = 0;
    // Eof is true after opening only when the first rowset brought no record.
    eof_ = records_.empty();
    events_.Notify(TDataEvent::deDataSetChange);
}

void TDataSet::Close()
{
    if (!active_)
        return;
    // A pending edit or insertion is dropped without being written.
    DropPending();
    CloseCursor();
    Deactivate();
    events_.Notify(TDataEvent::deDataSetChange);
}

void TDataSet::Deactivate()
{
    active_ = false;
    state_ = TDataSetState::dsInactive;
    sourceEof_ = true;
    fields_.clear();
    records_.clear();
    current_ = 0;
    eof_ = true;
}

int TDataSet::FetchNext()
{
    return Fetch(false);
}

void TDataSet::FetchAll()
{
    Fetch(true);
}

// Fetches one rowset, or every row left; tells of the records that came,
// also when a later row failed.
int TDataSet::Fetch(bool all)
{
    if (!active_ || sourceEof_)
        return 0;
    const size_t before = records_.size();
    const auto tell = [&] {
        // Controls hear of new records only when the count grew; the catch also tells them of rows
        // appended before a failing row.
        if (records_.size() > before)
            events_.Notify(TDataEvent::deRecordsFetched);
    };
    try {
        // A fetch of all repeats until the source ends, since FetchRows may append fewer rows than
        // it was asked for.
        do
            FetchRows(all ? INT_MAX : RowsetSize);
        while (all && !sourceEof_);
    } catch (...) {
        tell();
        throw;
    }
    tell();
    return int(records_.size() - before);
}

bool TDataSet::FetchThrough(int index)
{
    // A fetch that brings no row ends the loop even when the source has not ended. Example: index
    // 120 with 50 records fetched takes two fetches, reaching 150, and gives true.
    while (index >= RecordCount() && !sourceEof_)
        if (FetchNext() == 0)
            break;
    return index < RecordCount();
}

void TDataSet::MoveTo(int index)
{
    if (index == current_)
        return;
    // Post runs first: if it throws, current_ and the scroll event stay as they were.
    Post();
    current_ = index;
    events_.Notify(TDataEvent::deDataSetScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Last()
{
    FetchAll();
    if (!records_.empty())
        MoveTo(RecordCount() - 1);
    // Eof is set even when the dataset has no record.
    eof_ = true;
}

int TDataSet::MoveBy(int distance)
{
    if (records_.empty()) {
        eof_ = true;
        return 0;
    }
    if (distance == 0)
        return 0;
    // The sum is taken in long long so that a large distance cannot overflow int. Example: current
    // 40, distance 20, a source of 55 rows: FetchThrough(60) fails, so the target is 54, Eof is
    // set and 14 is returned.
    const long long wanted = (long long)current_ + distance;
    int target = 0;
    if (distance > 0) {
        const bool reached = FetchThrough(int(std::min<long long>(wanted, INT_MAX)));
        target = reached ? int(wanted) : RecordCount() - 1;
        eof_ = !reached;
    } else {
        target = int(std::max<long long>(wanted, 0));
        eof_ = false;
    }
    const int moved = target - current_;
    MoveTo(target);
    return moved;
}

void TDataSet::SetRecNo(int recNo)
{
    if (records_.empty())
        return;
    // recNo counts from 1; 0 or less goes to the first record, and a number past the source's end
    // goes to the last record after every row has been fetched.
    const int index = std::max(recNo - 1, 0);
    MoveTo(FetchThrough(index) ? index : RecordCount() - 1);
    eof_ = false;
}

void TDataSet::AddField(const UnicodeString& name, TFieldType type)
{
    // A field's index is its position, which TField uses to pick its value from a record.
    fields_.push_back(std::make_unique<TField>(this, int(fields_.size()), name, type));
}

TField* TDataSet::FindField(const UnicodeString& name) const
{
    // Names match without regard to case; the first field with the name wins.
    for (const auto& field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const UnicodeString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw Exception("Field '" + name + "' not found");
    return field;
}

QVariant TDataSet::FieldValue(int recordIndex, int field)
{
    // Neither index is tested; callers keep them within the fetched records and the fields.
    return Resolved(records_[size_t(recordIndex)][size_t(field)]);
}

QVariant TDataSet::StoredText(QByteArray utf8)
{
    return QVariant::fromValue(Utf8Text{std::move(utf8)});
}

QVariant TDataSet::Resolved(const QVariant& stored)
{
    if (stored.metaType() == QMetaType::fromType<Utf8Text>())
        return QString::fromUtf8(stored.value<Utf8Text>().Bytes);
    return stored;
}

QVariant TDataSet::CurrentValue(int field)
{
    // While a record is pending, fields read the pending copy, which also serves an insertion into
    // an empty dataset.
    if (HasPending())
        return Resolved(pending_[size_t(field)]);
    return records_.empty() ? QVariant() : FieldValue(current_, field);
}

void TDataSet::SetCurrentValue(int field, const QVariant& value)
{
    if (!HasPending())
        throw Exception("Dataset not in edit or insert mode");
    pending_[size_t(field)] = value;
    changed_[size_t(field)] = true;
}

void TDataSet::Edit()
{
    if (!active_)
        throw Exception("Cannot perform this operation on a closed dataset");
    // A second Edit while one is pending keeps the changes made so far.
    if (state_ != TDataSetState::dsBrowse)
        return;
    if (records_.empty()) {
        pending_.assign(fields_.size(), QVariant());
        state_ = TDataSetState::dsInsert;
    } else {
        pending_ = records_[size_t(current_)];
        state_ = TDataSetState::dsEdit;
    }
    changed_.assign(fields_.size(), false);
}

// Asks the controls for their changes, then writes the changed fields. A
// failed write leaves the record pending; an edit without a change writes
// nothing.
void TDataSet::Post()
{
    if (!HasPending())
        return;
    // Controls write their changes into pending_ before it is used, so those changes count in
    // changed_.
    events_.Notify(TDataEvent::deUpdateRecord);
    const bool inserting = state_ == TDataSetState::dsInsert;
    if (inserting) {
        // InsertRecord may fill in the key of pending_; if it throws, nothing is appended and the
        // record stays pending.
        InsertRecord(pending_, changed_);
        records_.push_back(std::move(pending_));
        current_ = RecordCount() - 1;
        eof_ = false;
    } else {
        // Without a changed field nothing is written, but the pending copy still replaces the
        // record.
        if (std::find(changed_.begin(), changed_.end(), true) != changed_.end())
            UpdateRecord(records_[size_t(current_)], pending_, changed_);
        records_[size_t(current_)] = std::move(pending_);
    }
    DropPending();
    // An insertion changes the record count, so it is told as a change of the dataset rather than
    // of one record.
    events_.Notify(inserting ? TDataEvent::deDataSetChange : TDataEvent::deRecordChange);
}

void TDataSet::Cancel()
{
    if (!HasPending())
        return;
    DropPending();
    events_.Notify(TDataEvent::deRecordChange);
}

void TDataSet::DropPending()
{
    pending_.clear();
    changed_.clear();
    // During Close the state passes through browse, and Deactivate then makes it inactive.
    if (active_)
        state_ = TDataSetState::dsBrowse;
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    // Subscriptions capture this, so the dataset's subscription is ended here; links are only
    // cleared, so their own Unlink later does nothing.
    Link(nullptr);
    for (TDataSourceLink* link : links_)
        link->source_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    Link(dataSet);
    events_.Notify(TDataEvent::deDataSetChange);
}

void TDataSource::Link(TDataSet* dataSet)
{
    if (dataSet_) {
        dataSet_->Unsubscribe(subscription_);
        std::erase(dataSet_->sources_, this);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->sources_.push_back(this);
        // Every event of the dataset is passed on to this source's subscribers.
        subscription_ = dataSet_->Subscribe([this](TDataEvent event) { events_.Notify(event); });
    }
}

TDataSourceLink::~TDataSourceLink()
{
    Unlink();
}

TDataSourceLink& TDataSourceLink::operator=(TDataSource* source)
{
    if (source == source_)
        return *this;
    Unlink();
    source_ = source;
    if (source_) {
        source_->links_.push_back(this);
        subscription_ = source_->Subscribe([this](TDataEvent event) { handler_(event); });
    }
    // The handler is told even when the link is cleared with nullptr, so the control can show that
    // it has no data.
    handler_(TDataEvent::deDataSetChange);
    return *this;
}

void TDataSourceLink::Unlink()
{
    if (!source_)
        return;
    source_->Unsubscribe(subscription_);
    std::erase(source_->links_, this);
    source_ = nullptr;
}
