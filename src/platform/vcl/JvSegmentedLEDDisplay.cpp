// The seven-segment display: the character table, the collection of digits
// and the painter of the segments.

#include "platform/vcl/JvSegmentedLEDDisplay.h"

#include "platform/rtl/FormatSettings.h"

#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include <algorithm>

// Digits are looked up in the table by u - '0': '7' gives index 7, which lights a, b and c. Any
// character not listed returns 0, and its digit is drawn wholly in the unlit colour.
TLEDSegments SegmentsOfChar(QChar c)
{
    static constexpr TLEDSegments digits[10] = {
        segA | segB | segC | segD | segE | segF,        // 0
        segB | segC,                                    // 1
        segA | segB | segD | segE | segG,               // 2
        segA | segB | segC | segD | segG,               // 3
        segB | segC | segF | segG,                      // 4
        segA | segC | segD | segF | segG,               // 5
        segA | segC | segD | segE | segF | segG,        // 6
        segA | segB | segC,                             // 7
        segA | segB | segC | segD | segE | segF | segG, // 8
        segA | segB | segC | segD | segF | segG,        // 9
    };
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return digits[u - u'0'];
    if (u == u'-')
        return segG;
    // U+066B is the Arabic decimal separator; "/" the Persian one of some systems.
    if (u == u'.' || u == u',' || u == u'\u066B' || u == u'/')
        return segPoint;
    return 0;
}

// Digits keep only a count. Relayout turns the count into a width: with the defaults 30 and 2,
// going from 3 to 4 digits widens the display from 94 to 126 pixels.
void TJvLEDDigits::Add()
{
    ++count_;
    display_.Relayout();
}

// Characters map to digits by position and a digit holds nothing of its own. So any index in range
// has the same effect: the count drops and the rightmost character is no longer shown.
void TJvLEDDigits::Delete(int i)
{
    if (i < 0 || i >= count_)
        return;
    --count_;
    display_.Relayout();
}

namespace {

// The widget that draws the digits of its display.
class DigitsView : public QWidget {
public:
    explicit DigitsView(TJvSegmentedLEDDisplay* display) : display_(display) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void PaintDigit(QPainter& painter, QRectF cell, TLEDSegments lit) const;
    TJvSegmentedLEDDisplay* display_;
};

// The whole widget is first filled with the display's Color. Each digit i is then drawn in a cell
// at x = i * (DigitWidth + DigitSpacing), so with the defaults digit 2 starts at x = 64.
void DigitsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(display_->Color()));
    painter.setRenderHint(QPainter::Antialiasing);
    const int step = display_->DigitWidth() + display_->DigitSpacing();
    for (int i = 0; i < display_->Digits.Count(); ++i)
        PaintDigit(painter, QRectF(i * step, 0, display_->DigitWidth(), display_->DigitHeight()),
                   display_->DigitSegments(i));
}

// Draws one digit into cell: every segment in the unlit colour, the lit
// ones over it. A segment is a bar with pointed ends, kept half the segment
// spacing away from its neighbours at each end.
void DigitsView::PaintDigit(QPainter& painter, QRectF cell, TLEDSegments lit) const
{
    // Edges are inset by half the thickness so the pointed ends stay inside the cell. A 30x40 cell
    // at the origin with t = 4 and spacing 2 gives half 2, gap 1, left 2, right 28, top 2, bottom
    // 38 and middle 20.
    const qreal t = std::max(1, display_->SegmentThickness());
    const qreal half = t / 2;
    const qreal gap = display_->SegmentSpacing() / 2.0;
    const qreal left = cell.left() + half, right = cell.right() - half;
    const qreal top = cell.top() + half, bottom = cell.bottom() - half;
    const qreal middle = cell.center().y();

    // A horizontal bar is a hexagon whose tips lie on y at x0 and x1 and whose long edges lie at y
    // ± half, so it is t thick. In the 30x40 example it runs from x = 3 to 27.
    auto horizontal = [&](qreal y) {
        const qreal x0 = left + gap, x1 = right - gap;
        return QPolygonF({{x0, y},
                          {x0 + half, y - half},
                          {x1 - half, y - half},
                          {x1, y},
                          {x1 - half, y + half},
                          {x0 + half, y + half}});
    };
    auto vertical = [&](qreal x, qreal y0, qreal y1) {
        y0 += gap;
        y1 -= gap;
        return QPolygonF({{x, y0},
                          {x + half, y0 + half},
                          {x + half, y1 - half},
                          {x, y1},
                          {x - half, y1 - half},
                          {x - half, y0 + half}});
    };
    // The bars come in the order a to g, each paired with its bit. Top and bottom bars lie on the
    // inset edges, and the upright ones meet at the middle, less the gap at each end.
    const std::pair<TLEDSegment, QPolygonF> segments[] = {
        {segA, horizontal(top)},
        {segB, vertical(right, top, middle)},
        {segC, vertical(right, middle, bottom)},
        {segD, horizontal(bottom)},
        {segE, vertical(left, middle, bottom)},
        {segF, vertical(left, top, middle)},
        {segG, horizontal(middle)},
    };
    painter.setPen(Qt::NoPen);
    const QColor litColor = ToQColor(display_->SegmentLitColor());
    const QColor unlitColor = ToQColor(display_->SegmentUnlitColor());
    // Every bar is drawn; the lit test only picks its brush, so unlit segments stay visible in the
    // unlit colour.
    for (const auto& [segment, shape] : segments) {
        painter.setBrush(lit & segment ? litColor : unlitColor);
        painter.drawPolygon(shape);
    }
    // The dot is a circle 1.25 t across, centred horizontally and resting on the cell's bottom.
    // With t = 4 it is 5 pixels wide and spans y 35 to 40 of a 40-high cell.
    if (lit & segPoint) {
        painter.setBrush(litColor);
        const qreal size = t * 1.25;
        painter.drawEllipse(QRectF(cell.center().x() - size / 2, cell.bottom() - size, size, size));
    }
}

} // namespace

// The display starts with no digits, so Relayout gives it width 0 and height DigitHeight.
TJvSegmentedLEDDisplay::TJvSegmentedLEDDisplay(TComponent* AOwner)
    : TWinControl(AOwner, new DigitsView(this))
{
    SetColor(clBlack);
    Relayout();
}

void TJvSegmentedLEDDisplay::SetText(const UnicodeString& text)
{
    // An unchanged text returns here. The decimal separator is then not read again, so a change to
    // the user's separator shows only once a different text is set.
    if (text == text_)
        return;
    text_ = text;
    decimalSeparator_ = FormatSettings().DecimalSeparator;
    Widget()->update();
}

TLEDSegments TJvSegmentedLEDDisplay::DigitSegments(int i) const
{
    // Positions past the last digit or past the end of the text light nothing. The user's
    // separator is tested before the table, so it shows as the point even when the table has no
    // entry for it.
    if (i < 0 || i >= Digits.Count() || i >= text_.size())
        return 0;
    if (decimalSeparator_.contains(text_[i]))
        return segPoint;
    return SegmentsOfChar(text_[i]);
}

void TJvSegmentedLEDDisplay::SetDigitWidth(int width)
{
    // A negative width is stored as 0, so the width sum in Relayout can never go negative.
    digitWidth_ = std::max(0, width);
    Relayout();
}

void TJvSegmentedLEDDisplay::SetDigitHeight(int height)
{
    digitHeight_ = std::max(0, height);
    Relayout();
}

void TJvSegmentedLEDDisplay::SetDigitSpacing(int spacing)
{
    digitSpacing_ = std::max(0, spacing);
    Relayout();
}

void TJvSegmentedLEDDisplay::SetSegmentThickness(int thickness)
{
    // Thickness and spacing only change how segments are drawn, not the display's size, so a
    // repaint is enough and no Relayout is needed.
    segmentThickness_ = std::max(1, thickness);
    Widget()->update();
}

void TJvSegmentedLEDDisplay::SetSegmentSpacing(int spacing)
{
    segmentSpacing_ = std::max(0, spacing);
    Widget()->update();
}

void TJvSegmentedLEDDisplay::SetSegmentLitColor(TColor color)
{
    litColor_ = color;
    Widget()->update();
}

void TJvSegmentedLEDDisplay::SetSegmentUnlitColor(TColor color)
{
    unlitColor_ = color;
    Widget()->update();
}

void TJvSegmentedLEDDisplay::ColorChanged()
{
    Widget()->update();
}

void TJvSegmentedLEDDisplay::Relayout()
{
    const int n = Digits.Count();
    // The left and top stay where they are. max(0, n - 1) keeps an empty display at width 0
    // instead of minus one spacing.
    SetBounds(Left(), Top(), n * digitWidth_ + std::max(0, n - 1) * digitSpacing_, digitHeight_);
    Widget()->update();
}
