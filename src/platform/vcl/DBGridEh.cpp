// The history grid over QTableView: a model that gives the columns' titles,
// Qt's horizontal header as the title row and a vertical header that draws
// the row indicator.

#include "platform/vcl/DBGridEh.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QPolygon>
#include <QTableView>

// The rows of the data source under the columns' titles. Until the data
// source feeds it the model holds no rows.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& = {}) const override { return 0; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return captions_.value(section);
    }

    void AddColumn()
    {
        beginInsertColumns({}, columns_, columns_);
        ++columns_;
        captions_.append(QString());
        endInsertColumns();
    }
    void SetCaption(int section, const QString& caption)
    {
        captions_[section] = caption;
        emit headerDataChanged(Qt::Horizontal, section, section);
    }

private:
    int columns_ = 0;
    QStringList captions_;
};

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
            painter->drawPolygon(QPolygon({{c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()},
                                           {c.x() - 2, c.y() + 4}}));
        }
        painter->restore();
    }

private:
    QTableView* view_;
};

} // namespace

void TColumnTitleEh::SetCaption(const UnicodeString& caption)
{
    caption_ = caption;
    column_->grid_.model_->SetCaption(column_->section_, caption);
}

TColumnEh::TColumnEh(TDBGridEh& grid, int section) : grid_(grid), section_(section)
{
    Title.column_ = this;
}

int TColumnEh::Index() const { return grid_.TitleRow()->visualIndex(section_); }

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

bool TColumnEh::Visible() const { return !grid_.TitleRow()->isSectionHidden(section_); }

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
    const int section = Count();
    grid_.model_->AddColumn();
    columns_.push_back(std::unique_ptr<TColumnEh>(new TColumnEh(grid_, section)));
    columns_.back()->FieldName = fieldName;
    return *columns_.back();
}

TColumnEh* TDBGridColumnsEh::FindByField(const UnicodeString& fieldName) const
{
    for (const auto& column : columns_)
        if (column->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

TDBGridEh::TDBGridEh(TComponent* AOwner) : TWinControl(AOwner, new QTableView)
{
    SetColor(clWindow);
    QTableView* view = View();
    model_ = new GridModel(view);
    view->setVerticalHeader(new IndicatorHeader(view));
    view->setModel(model_);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->horizontalHeader()->setSectionsMovable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     view->verticalHeader(), [view] { view->verticalHeader()->viewport()->update(); });
    SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines);
}

TDBGridEh::~TDBGridEh() = default;

QTableView* TDBGridEh::View() const { return static_cast<QTableView*>(Widget()); }
QHeaderView* TDBGridEh::TitleRow() const { return View()->horizontalHeader(); }

void TDBGridEh::SetOptions(TDBGridEhOptions options)
{
    options_ = options;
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
