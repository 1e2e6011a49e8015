#pragma once
// The focus mark of a grid: a dotted rectangle just inside the current cell
// while the grid has the focus, however the focus came to it (Qt's styles
// draw theirs only once a key has moved the focus). The cell's look is
// otherwise the style's.

#include <QStyledItemDelegate>

// Draws the mark just inside rect, every other pixel in color.
void DrawFocusMark(QPainter& painter, const QRect& rect, const QColor& color);

class FocusMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
