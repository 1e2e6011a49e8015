// The dataset grid over QTableView: a model that gives the columns' titles,
// Qt's horizontal header as the title row, a vertical header that draws
// the row indicator, and cells with the focus mark.

#include "platform/vcl/DBGridEh.h"

#include "platform/vcl/FocusMark.h"
#include "platform/vcl/Forms.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QTableView>
#include <QTimer>

// The fetched records of the data source's dataset under the columns'
// titles, one row a record; a column shows the field of its FieldName,
// looked up when the column is added and whenever the dataset changes. The
// row count follows the dataset's events, so rows are announced before the
// view asks for them.
class GridModel : public QAbstractTableModel {
public:
    GridModel(TDBGridEh& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_.Columns.Count();
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        const auto& columns = grid_.Columns.columns_;
        return section >= 0 && size_t(section) < columns.size()
                   ? columns[size_t(section)]->Title.Caption()
                   : QString();
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        const TDataSet* dataSet = grid_.DataSource.ActiveDataSet();
        return !parent.isValid() && dataSet && !dataSet->SourceEOF();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (canFetchMore(parent))
            RunEventHandler([this] { grid_.DataSource.DataSet()->FetchNext(); });
    }

    void AddColumn(std::unique_ptr<TColumnEh> column)
    {
        auto& columns = grid_.Columns.columns_;
        const int section = int(columns.size());
        beginInsertColumns({}, section, section);
        fields_.push_back(FieldOf(*column));
        columns.push_back(std::move(column));
        endInsertColumns();
    }
    void TitleChanged(int section) { emit headerDataChanged(Qt::Horizontal, section, section); }

    // The dataset opened, closed or replaced its records.
    void Reset()
    {
        beginResetModel();
        rows_ = FetchedRecords();
        fields_.clear();
        for (const auto& column : grid_.Columns.columns_)
            fields_.push_back(FieldOf(*column));
        endResetModel();
    }
    void RecordsFetched()
    {
        const int fetched = FetchedRecords();
        if (fetched <= rows_)
            return;
        beginInsertRows({}, rows_, fetched - 1);
        rows_ = fetched;
        endInsertRows();
    }
    void RowChanged(int row)
    {
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

private:
    int FetchedRecords() const
    {
        const TDataSet* dataSet = grid_.DataSource.ActiveDataSet();
        return dataSet ? dataSet->RecordCount() : 0;
    }
    // The open dataset's field that column shows, or nullptr.
    const TField* FieldOf(const TColumnEh& column) const
    {
        const TDataSet* dataSet = grid_.DataSource.ActiveDataSet();
        return dataSet ? dataSet->FindField(column.FieldName) : nullptr;
    }

    TDBGridEh& grid_;
    int rows_ = 0;
    std::vector<const TField*> fields_; // one per column, in model order
};

// A value that cannot be read (a long value whose row is gone) shows empty.
QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    TDataSet* dataSet = grid_.DataSource.ActiveDataSet();
    if (!index.isValid() || index.row() >= rows_ || !dataSet)
        return {};
    const TField* field = fields_[size_t(index.column())];
    if (!field)
        return {};
    if (role == Qt::TextAlignmentRole) {
        const TFieldType type = field->DataType();
        const bool number = type == TFieldType::ftLargeint || type == TFieldType::ftFloat;
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignAbsolute |
                                   (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    try {
        return FieldValueText(dataSet->FieldValue(index.row(), field->Index()));
    } catch (const Exception&) {
        return {};
    }
}

namespace {

// The indicator column: a triangle beside the current row.
class IndicatorHeader : public QHeaderView {
public:
    explicit IndicatorHeader(QTableView* view) : QHeaderView(Qt::Vertical, view), view_(view)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(12);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (view_->currentIndex().row() == logicalIndex) {
            const QPoint c = rect.center();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().color(QPalette::ButtonText));
            painter->drawPolygon(
                QPolygon({{c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}}));
        }
        painter->restore();
    }

private:
    QTableView* view_;
};

// The table: with dgTabs, Tab and Shift+Tab move between the cells, and
// leave the grid from its last cell forward and from its first cell back;
// Ctrl+Tab and Ctrl+Shift+Tab always leave it. Focused without a current
// cell (no records), it draws the focus mark inside its whole area.
class GridView : public QTableView {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTableView::paintEvent(event);
        if (!hasFocus() || currentIndex().isValid())
            return;
        QPainter painter(viewport());
        DrawFocusMark(painter, viewport()->rect(), palette().color(QPalette::Text));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QTableView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QTableView::focusOutEvent(event);
        viewport()->update();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && (event->modifiers() & Qt::ControlModifier)) {
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                        !(event->modifiers() & Qt::ShiftModifier));
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    bool focusNextPrevChild(bool next) override
    {
        if (!tabKeyNavigation() || AtEnd(next))
            return QWidget::focusNextPrevChild(next);
        return QTableView::focusNextPrevChild(next);
    }

private:
    // Whether the current cell is the last one (next) or the first one of
    // every record. The last fetched record is the last one only when no
    // more are to come; otherwise the next ones are fetched first.
    bool AtEnd(bool next)
    {
        const QModelIndex current = currentIndex();
        QAbstractItemModel* data = model();
        if (!current.isValid() || !data)
            return true;
        if (current.column() != EdgeColumn(next))
            return false;
        if (!next)
            return current.row() == 0;
        if (current.row() < data->rowCount() - 1)
            return false;
        if (data->canFetchMore({}))
            data->fetchMore({});
        return current.row() >= data->rowCount() - 1;
    }
    // The model column shown last (next) or first, hidden ones left out.
    int EdgeColumn(bool next) const
    {
        const QHeaderView* titles = horizontalHeader();
        const int count = titles->count();
        for (int i = 0; i < count; ++i) {
            const int logical = titles->logicalIndex(next ? count - 1 - i : i);
            if (!titles->isSectionHidden(logical))
                return logical;
        }
        return -1;
    }
};

} // namespace

void TColumnTitleEh::SetCaption(const UnicodeString& caption)
{
    caption_ = caption;
    column_->grid_.model_->TitleChanged(column_->section_);
}

TColumnEh::TColumnEh(TDBGridEh& grid, int section) : grid_(grid), section_(section)
{
    Title.column_ = this;
}

int TColumnEh::Index() const
{
    return grid_.TitleRow()->visualIndex(section_);
}

void TColumnEh::SetIndex(int index)
{
    const int count = grid_.Columns.Count();
    if (count == 0)
        return;
    grid_.TitleRow()->moveSection(Index(), std::clamp(index, 0, count - 1));
}

int TColumnEh::Width() const
{
    QHeaderView* titles = grid_.TitleRow();
    return titles->isSectionHidden(section_) ? hiddenWidth_ : titles->sectionSize(section_);
}

void TColumnEh::SetWidth(int width)
{
    hiddenWidth_ = std::max(0, width);
    grid_.TitleRow()->resizeSection(section_, hiddenWidth_);
}

bool TColumnEh::Visible() const
{
    return !grid_.TitleRow()->isSectionHidden(section_);
}

void TColumnEh::SetVisible(bool visible)
{
    QHeaderView* titles = grid_.TitleRow();
    if (visible == Visible())
        return;
    if (!visible)
        hiddenWidth_ = titles->sectionSize(section_);
    titles->setSectionHidden(section_, !visible);
}

TColumnEh& TDBGridColumnsEh::operator[](int i) const
{
    return *columns_[size_t(grid_.TitleRow()->logicalIndex(i))];
}

TColumnEh& TDBGridColumnsEh::Add(const UnicodeString& fieldName)
{
    auto* column = new TColumnEh(grid_, Count());
    column->FieldName = fieldName;
    grid_.model_->AddColumn(std::unique_ptr<TColumnEh>(column));
    return *column;
}

TColumnEh* TDBGridColumnsEh::FindByField(const UnicodeString& fieldName) const
{
    for (const auto& column : columns_)
        if (column->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

TDBGridEh::TDBGridEh(TComponent* AOwner) : TWinControl(AOwner, new GridView)
{
    SetColor(clWindow);
    QTableView* view = View();
    model_ = new GridModel(*this, view);
    view->setVerticalHeader(new IndicatorHeader(view));
    view->setItemDelegate(new FocusMarkDelegate(view));
    view->setModel(model_);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->horizontalHeader()->setSectionsMovable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignAbsolute |
                                                  Qt::AlignVCenter);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     view->verticalHeader(),
                     [view] { view->verticalHeader()->viewport()->update(); });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [this](const QModelIndex& current) {
                         if (!selecting_ && current.isValid())
                             RowSelected(current.row());
                     });
    SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines);
}

// The view outlives this object's members: it tells of no selection after,
// and it lets go of the model, which reads the columns and the data source.
TDBGridEh::~TDBGridEh()
{
    View()->selectionModel()->blockSignals(true);
    View()->setModel(nullptr);
}

void TDBGridEh::DataEvent(TDataEvent event)
{
    switch (event) {
    case TDataEvent::deDataSetChange:
        model_->Reset();
        SelectCurrent();
        break;
    case TDataEvent::deRecordsFetched:
        model_->RecordsFetched();
        break;
    case TDataEvent::deDataSetScroll:
        SelectCurrent();
        break;
    case TDataEvent::deRecordChange:
        if (const TDataSet* dataSet = DataSource.DataSet())
            model_->RowChanged(dataSet->RecNo() - 1);
        break;
    case TDataEvent::deUpdateRecord:
        break;
    }
}

void TDBGridEh::SelectCurrent()
{
    const TDataSet* dataSet = DataSource.ActiveDataSet();
    if (!dataSet || dataSet->IsEmpty())
        return;
    QTableView* view = View();
    const int row = dataSet->RecNo() - 1;
    if (row >= model_->rowCount())
        return;
    const int column = std::max(view->currentIndex().column(), 0);
    const QModelIndex index = model_->index(row, column);
    selecting_ = true;
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    selecting_ = false;
    view->scrollTo(index);
}

// Moves the dataset to the selected row. When the move fails (a pending
// record could not be written) the row of the record that stayed current
// is selected again, once the view has finished its own change.
void TDBGridEh::RowSelected(int row)
{
    TDataSet* dataSet = DataSource.ActiveDataSet();
    if (!dataSet)
        return;
    RunEventHandler([dataSet, row] { dataSet->SetRecNo(row + 1); });
    if (dataSet->RecNo() - 1 != row)
        QTimer::singleShot(0, View(), [this] { SelectCurrent(); });
}

QTableView* TDBGridEh::View() const
{
    return static_cast<QTableView*>(Widget());
}

QHeaderView* TDBGridEh::TitleRow() const
{
    return View()->horizontalHeader();
}

void TDBGridEh::SetOptions(TDBGridEhOptions options)
{
    QTableView* view = View();
    view->horizontalHeader()->setVisible(options & dgTitles);
    view->verticalHeader()->setVisible(options & dgIndicator);
    view->horizontalHeader()->setSectionResizeMode(
        options & dgColumnResize ? QHeaderView::Interactive : QHeaderView::Fixed);
    view->setShowGrid(options & (dgColLines | dgRowLines));
    view->setTabKeyNavigation(options & dgTabs);
}

void TDBGridEh::FontChanged()
{
    TWinControl::FontChanged();
    const QFontMetrics metrics(ToQFont(Font()));
    View()->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
}
