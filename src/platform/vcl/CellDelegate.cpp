// The cell editor of the string grid. Grid cell (col, row) is table cell
// (row - FixedRows, col - FixedCols). Key releases in the editor go to the
// grid's table, which reports them as the grid's.

#include "platform/vcl/CellDelegate.h"

#include "platform/vcl/Forms.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    KeepDesignedAlignment(*editor);
    editor->setFont(ToQFont(grid_.Font()));
    if (grid_.DefaultEditor == TEditorType::edNumeric)
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*"), editor));
    // Model indexes leave out the fixed rows and columns. With one fixed column and one fixed row,
    // model (0, 0) is grid cell (1, 1).
    const int col = index.column() + grid_.FixedCols(), row = index.row() + grid_.FixedRows();
    // Each editor that opens replaces these, so they describe the most recent one.
    open = editor;
    original = grid_.Cell(col, row);
    // The editor is the connection's context, so the connection ends with it. Each edit writes the
    // grid cell at once, before any commit.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [this, col, row](const QString& text) {
        grid_.SetCell(col, row, text);
        if (grid_.OnEditChange)
            RunEventHandler([&] { grid_.OnEditChange(&grid_, col, row, text); });
    });
    // The grid's table filters the editor's events as well as this delegate.
    editor->installEventFilter(grid_.Table());
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Text is set only when it differs, so the cursor is not reset when the model hands back the
    // text the editor already shows.
    if (line->text() != text)
        line->setText(text);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

bool CellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the editor recorded in open are handled here; everything else goes to
    // the base delegate.
    if (event->type() == QEvent::KeyPress && watched == open) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* editor = static_cast<QWidget*>(watched);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
        // Tab commits, closes the editor without opening the next cell's and
        // moves on to the next control, as Tab does on the grid itself.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            auto* editor = static_cast<QWidget*>(watched);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            auto* press = static_cast<QKeyEvent*>(event);
            // A copy is sent because the original press is consumed by returning true. The table
            // gets it only once the editor is closed and the focus is back on the table.
            QKeyEvent tab(QEvent::KeyPress, press->key(), press->modifiers());
            grid_.Table()->setFocus(Qt::OtherFocusReason);
            QCoreApplication::sendEvent(grid_.Table(), &tab);
            return true;
        }
    }
    return FocusMarkDelegate::eventFilter(watched, event);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    FocusMarkDelegate::initStyleOption(option, index);
    option->font = ToQFont(grid_.Font());
    // AlignAbsolute keeps left meaning the left edge in any layout direction.
    option->displayAlignment = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
}
