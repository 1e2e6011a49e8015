// The grids' focus mark.

#include "platform/vcl/FocusMark.h"

#include <QPainter>
#include <QPen>

void DrawFocusMark(QPainter& painter, const QRect& rect, const QColor& color)
{
    // A cosmetic pen stays one pixel wide under any transform. With the {1, 1} dashes and
    // antialiasing off, the pen lights every other whole pixel.
    QPen pen(color);
    pen.setCosmetic(true);
    pen.setDashPattern({1, 1});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroked rectangle covers its size plus the pen. A 20 by 10 cell adjusted to (1, 1, 17, 7)
    // is outlined on x 1 to 18, one pixel inside each edge.
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}

// The mark in the colour of the cell's text.
void FocusMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // The style paints the cell first, and the mark goes on top of it.
    QStyledItemDelegate::paint(painter, option, index);
    if (option.state & QStyle::State_HasFocus)
        DrawFocusMark(*painter, option.rect,
                      option.palette.color(option.state & QStyle::State_Selected
                                               ? QPalette::HighlightedText
                                               : QPalette::Text));
}
