// The string grid over QTableWidget. The fixed row is the table's
// horizontal header, the fixed column its vertical header and the corner
// their meeting point, so that they stay in place while the cells scroll;
// table cell (r, c) is grid cell (c + FixedCols, r + FixedRows).

#include "platform/vcl/AdvStringGrid.h"

#include "platform/vcl/CellDelegate.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/VirtualKeys.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QTableWidget>

namespace {

// The fill and font of a fixed cell.
void PaintFixedCell(QPainter* painter, const QRect& rect, const TAdvStringGrid& grid,
                    const QString& text)
{
    // Save and restore keep this cell's pen, font and fill out of the header's further painting.
    painter->save();
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
    fill.setColorAt(1, QColor(0xDC, 0xDF, 0xE4));
    painter->fillRect(rect, fill);
    painter->setPen(QColor(0xA0, 0xA0, 0xA0));
    // Only the right and bottom edges are drawn; the neighbouring cells supply the others.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // The font is read from the grid on every paint, so SetFixedFont takes effect with a repaint.
    const TFont font = grid.FixedFont();
    painter->setFont(ToQFont(font));
    painter->setPen(ToQColor(font.Color));
    painter->drawText(rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

// A fixed row or column: draws the grid's texts of its cells.
class FixedCells : public QHeaderView {
public:
    FixedCells(Qt::Orientation orientation, TAdvStringGrid& grid)
        : QHeaderView(orientation), grid_(grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        // A minimum of 1 lets the section sizes from ApplySizes be as small as 1 pixel.
        setMinimumSectionSize(1);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        // Horizontal-header sections are table columns, so section s of the fixed row is grid cell
        // (s + FixedCols, 0), and section s of the fixed column is (0, s + FixedRows).
        const bool row = orientation() == Qt::Horizontal;
        PaintFixedCell(painter, rect, grid_,
                       row ? grid_.Cell(section + grid_.FixedCols(), 0)
                           : grid_.Cell(0, section + grid_.FixedRows()));
    }

private:
    TAdvStringGrid& grid_;
};

// Paints the corner cell over the table's corner button.
class CornerPainter : public QObject {
public:
    CornerPainter(QWidget* corner, TAdvStringGrid& grid) : QObject(corner), grid_(grid)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events are replaced; returning true skips the button's own painting, and all
        // other events pass through.
        if (event->type() != QEvent::Paint)
            return false;
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        PaintFixedCell(&painter, corner->rect(), grid_, grid_.Cell(0, 0));
        return true;
    }

private:
    TAdvStringGrid& grid_;
};

} // namespace

// The table: reports key releases and opens editors only when editing is on.
class CellTable : public QTableWidget {
public:
    explicit CellTable(TAdvStringGrid& grid) : grid_(grid)
    {
        setHorizontalHeader(new FixedCells(Qt::Horizontal, grid));
        setVerticalHeader(new FixedCells(Qt::Vertical, grid));
        // With the corner button disabled, a click on it does not select the whole table; its
        // painting is taken over by CornerPainter.
        setCornerButtonEnabled(false);
        if (auto* corner = findChild<QAbstractButton*>())
            new CornerPainter(corner, grid);
    }

    bool Editing() const { return state() == EditingState; }

    void ReleaseKey(QKeyEvent* event)
    {
        if (!grid_.OnKeyUp)
            return;
        // Key and shift are captured when the event arrives. The handler gets a local copy of the
        // key, so any change it makes to Key goes nowhere.
        RunEventHandler([this, key = VirtualKey(event), shift = ShiftOf(event)] {
            WORD Key = key;
            grid_.OnKeyUp(&grid_, Key, shift);
        });
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // Without goEditing every edit trigger is refused, including double-click and typing.
        if (!(grid_.Options() & goEditing))
            return false;
        return QTableWidget::edit(index, trigger, event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        ReleaseKey(event);
        QTableWidget::keyReleaseEvent(event);
    }

    // Editing ends once per editor, however many closing requests come.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The delegate's open pointer marks the live editor; clearing it on the first close makes
        // any later close for the same editor skip the revert and the event. The base close still
        // runs every time.
        auto* delegate = static_cast<CellDelegate*>(itemDelegate());
        const bool open = editor && editor == delegate->open;
        if (open)
            delegate->open = nullptr;
        QTableWidget::closeEditor(editor, hint);
        if (!open)
            return;
        // The cell text follows the editor while typing, so a revert (such as Escape) writes back
        // the text saved when the editor opened, into the current cell.
        if (hint == QAbstractItemDelegate::RevertModelCache)
            grid_.SetCell(grid_.Col(), grid_.Row(), delegate->original);
        if (grid_.OnEditingDone)
            RunEventHandler([this] { grid_.OnEditingDone(&grid_); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key releases in the cell editor count as the grid's; they stop here
        // so that they do not reach the table a second time.
        if (event->type() == QEvent::KeyRelease && watched != this) {
            ReleaseKey(static_cast<QKeyEvent*>(event));
            return true;
        }
        return QTableWidget::eventFilter(watched, event);
    }

private:
    TAdvStringGrid& grid_;
};

// table_ is taken from Widget(), the CellTable passed to the base class just before.
TAdvStringGrid::TAdvStringGrid(TComponent* AOwner)
    : TWinControl(AOwner, new CellTable(*this)), table_(static_cast<CellTable*>(Widget()))
{
    table_->setItemDelegate(new CellDelegate(*this, table_));
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    // By pixels, a column wider than the view still gets its scroll bar.
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setTabKeyNavigation(false); // Tab leaves the grid; arrows and Return move inside
    // These counts include the fixed row and column, so the table starts with 4 by 4 cells.
    SetColCount(5);
    SetRowCount(5);
    // This pushes the default options' grid lines and selection mode to the table.
    SetOptions(options_);
}

// An editor open while the table goes would report to a grid that is gone.
TAdvStringGrid::~TAdvStringGrid()
{
    table_->itemDelegate()->blockSignals(true);
}

QTableWidget* TAdvStringGrid::Table() const
{
    return table_;
}

QLineEdit* TAdvStringGrid::InplaceEditor() const
{
    // An index widget only counts as the editor while the table is in its editing state.
    if (!table_->Editing())
        return nullptr;
    return qobject_cast<QLineEdit*>(table_->indexWidget(table_->currentIndex()));
}

void TAdvStringGrid::HideInplaceEdit()
{
    // Emitting the delegate's closeEditor with NoHint goes through CellTable::closeEditor, so the
    // typed text is kept and OnEditingDone fires.
    if (QLineEdit* editor = InplaceEditor())
        emit table_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TAdvStringGrid::Holds(int col, int row) const
{
    return col >= 0 && row >= 0 && col < ColCount() && row < RowCount();
}

QTableWidgetItem* TAdvStringGrid::ItemAt(int col, int row) const
{
    // The corner case is handled by the callers first. With one fixed row and column, (3, 0) is
    // horizontal header item 2, (0, 4) is vertical header item 3 and (2, 2) is table item (1, 1).
    if (row < fixedRows_)
        return table_->horizontalHeaderItem(col - fixedCols_);
    if (col < fixedCols_)
        return table_->verticalHeaderItem(row - fixedRows_);
    return table_->item(row - fixedRows_, col - fixedCols_);
}

UnicodeString TAdvStringGrid::Cell(int col, int row) const
{
    if (!Holds(col, row))
        return UnicodeString();
    // The corner has no item in either header, so its text lives in corner_.
    if (row < fixedRows_ && col < fixedCols_)
        return corner_;
    const QTableWidgetItem* item = ItemAt(col, row);
    return item ? item->text() : UnicodeString();
}

void TAdvStringGrid::SetCell(int col, int row, const UnicodeString& text)
{
    if (!Holds(col, row))
        return;
    if (row < fixedRows_ && col < fixedCols_) {
        corner_ = text;
        // The corner button shows this text only when it repaints.
        if (auto* corner = table_->findChild<QAbstractButton*>())
            corner->update();
        return;
    }
    if (QTableWidgetItem* item = ItemAt(col, row)) {
        item->setText(text);
        return;
    }
    // A cell without an item gets a new one, in the header or in the table depending on where it
    // lies.
    const int r = row - fixedRows_, c = col - fixedCols_;
    auto* item = new QTableWidgetItem(text);
    if (row < fixedRows_)
        table_->setHorizontalHeaderItem(c, item);
    else if (col < fixedCols_)
        table_->setVerticalHeaderItem(r, item);
    else
        table_->setItem(r, c, item);
}

TGridCell::operator UnicodeString() const
{
    return grid_.Cell(col_, row_);
}

TGridCell& TGridCell::operator=(const UnicodeString& text)
{
    grid_.SetCell(col_, row_, text);
    return *this;
}

int TAdvStringGrid::RowCount() const
{
    // The fixed row is not a table row, so it is added back: 4 table rows with 1 fixed row give 5.
    return table_->rowCount() + fixedRows_;
}

int TAdvStringGrid::ColCount() const
{
    return table_->columnCount() + fixedCols_;
}

void TAdvStringGrid::SetRowCount(int count)
{
    // A count at or below the fixed rows leaves no table rows, yet RowCount still reports the
    // fixed rows; SetRowCount(0) with one fixed row reads back as 1.
    table_->setRowCount(std::max(0, count - fixedRows_));
    ApplySizes();
    // Once the table has cells, a current cell is chosen, keeping the current column if there is
    // one.
    if (table_->currentRow() < 0 && table_->rowCount() > 0 && table_->columnCount() > 0)
        table_->setCurrentCell(0, std::max(0, table_->currentColumn()));
}

void TAdvStringGrid::SetColCount(int count)
{
    table_->setColumnCount(std::max(0, count - fixedCols_));
    ApplySizes();
    if (table_->currentColumn() < 0 && table_->rowCount() > 0 && table_->columnCount() > 0)
        table_->setCurrentCell(std::max(0, table_->currentRow()), 0);
}

// The cell texts stay where they are in the grid; the fixed cells are 0 or 1 deep.
void TAdvStringGrid::SetFixed(int rows, int cols)
{
    rows = std::clamp(rows, 0, 1);
    cols = std::clamp(cols, 0, 1);
    if (rows == fixedRows_ && cols == fixedCols_)
        return;
    // Texts are saved by grid position, row-major at r * colCount + c, before clear() drops every
    // item, headers included. The counts are then applied again against the new fixed depths: a 5
    // by 5 grid going from 1/1 to 0/0 fixed goes from a 4 by 4 table to 5 by 5.
    const int rowCount = RowCount(), colCount = ColCount();
    std::vector<UnicodeString> cells;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c)
            cells.push_back(Cell(c, r));
    table_->clear();
    fixedRows_ = rows;
    fixedCols_ = cols;
    table_->horizontalHeader()->setVisible(rows > 0);
    table_->verticalHeader()->setVisible(cols > 0);
    SetRowCount(rowCount);
    SetColCount(colCount);
    // Empty texts are skipped, so no item is created for them.
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c)
            if (!cells[size_t(r * colCount + c)].isEmpty())
                SetCell(c, r, cells[size_t(r * colCount + c)]);
}

void TAdvStringGrid::SetFixedRows(int count)
{
    SetFixed(count, fixedCols_);
}

void TAdvStringGrid::SetFixedCols(int count)
{
    SetFixed(fixedRows_, count);
}

int TAdvStringGrid::Row() const
{
    // With no current row the table reports -1, so Row() returns FixedRows - 1.
    return table_->currentRow() + fixedRows_;
}

int TAdvStringGrid::Col() const
{
    return table_->currentColumn() + fixedCols_;
}

void TAdvStringGrid::SetRow(int row)
{
    // Fixed rows and rows out of range are ignored, so they can never become current.
    if (row >= fixedRows_ && row < RowCount())
        table_->setCurrentCell(row - fixedRows_, std::max(0, table_->currentColumn()));
}

void TAdvStringGrid::SetCol(int col)
{
    if (col >= fixedCols_ && col < ColCount())
        table_->setCurrentCell(std::max(0, table_->currentRow()), col - fixedCols_);
}

void TAdvStringGrid::SetDefaultColWidth(int width)
{
    SetSize(defaultColWidth_, width);
}

void TAdvStringGrid::SetFixedColWidth(int width)
{
    SetSize(fixedColWidth_, width);
}

void TAdvStringGrid::SetDefaultRowHeight(int height)
{
    SetSize(defaultRowHeight_, height);
}

void TAdvStringGrid::SetFixedRowHeight(int height)
{
    SetSize(fixedRowHeight_, height);
}

void TAdvStringGrid::SetSize(int& size, int pixels)
{
    // The referenced field is set, and all four sizes are applied again.
    size = pixels;
    ApplySizes();
}

void TAdvStringGrid::SetFixedFont(const TFont& font)
{
    fixedFont_ = font;
    table_->update();
}

void TAdvStringGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    // Either line option turns on every cell line; the fixed-line options are not read here.
    table_->setShowGrid(options & (goVertLine | goHorzLine));
    table_->setSelectionMode(options & goRangeSelect ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
}

void TAdvStringGrid::SetScrollBars(TScrollStyle style)
{
    // ssNone turns off both scroll bars; the others show theirs only when needed.
    const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    table_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TAdvStringGrid::FontChanged()
{
    TWinControl::FontChanged();
    table_->viewport()->update();
}

void TAdvStringGrid::ApplySizes()
{
    // The fixed row's height is the horizontal header's height, and the fixed column's width is
    // the vertical header's width.
    table_->horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    table_->verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    table_->horizontalHeader()->setFixedHeight(fixedRowHeight_);
    table_->verticalHeader()->setFixedWidth(fixedColWidth_);
}
