// TAdvSmoothLabel: the caption as a text path filled with a gradient.

#include "platform/vcl/AdvSmoothLabel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

class SmoothLabelWidget : public QWidget {
public:
    explicit SmoothLabelWidget(TAdvSmoothLabel* label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no pen, both paths are only filled, never outlined.
        painter.setPen(Qt::NoPen);
        const int offset = label_->shadowOffset_;
        // The shadow does not depend on the caption: it draws whenever the offset is non-zero and
        // the shadow text is not empty, even with an empty caption.
        if (offset != 0 && !label_->shadowText_.isEmpty()) {
            QPainterPath shadow = CentredText(label_->shadowText_, label_->shadowFont_);
            painter.setBrush(QColor(0, 0, 0, 90));
            painter.drawPath(shadow.translated(offset, offset));
        }
        if (label_->captionText_.isEmpty())
            return;
        const QPainterPath caption = CentredText(label_->captionText_, label_->captionFont_);
        // The gradient spans the caption's own glyph box, so ColorStart lands at the top of the
        // letters rather than the top of the widget.
        const QRectF box = caption.boundingRect();
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, ToQColor(label_->colorStart_));
        gradient.setColorAt(1, ToQColor(label_->colorEnd_));
        painter.setBrush(gradient);
        painter.drawPath(caption);
    }

private:
    // The text as a path, its line box centred in the widget.
    QPainterPath CentredText(const QString& text, const TFont& font) const
    {
        const QFont qfont = ToQFont(font);
        const QFontMetricsF metrics(qfont);
        // For a 200-pixel widget and an 80-pixel advance, x is 60; y is the baseline, found by
        // centring the line height and adding the ascent.
        const qreal x = (width() - metrics.horizontalAdvance(text)) / 2;
        const qreal y = (height() - metrics.height()) / 2 + metrics.ascent();
        QPainterPath path;
        path.addText(x, y, qfont, text);
        return path;
    }

    TAdvSmoothLabel* label_;
};

TAdvSmoothLabel::TAdvSmoothLabel(TComponent* AOwner) : TControl(AOwner, new SmoothLabelWidget(this))
{
}

// Each setter calls this through Change, so every property change schedules one repaint.
void TAdvSmoothLabel::Repaint()
{
    Widget()->update();
}
