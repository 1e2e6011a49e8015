// The smooth button over QAbstractButton, painted here: a vertical gradient
// from a light tint of the colour to the colour itself, a gloss over the
// upper half, a darker border, darker still while pressed; grey and flat
// while disabled.

#include "platform/vcl/AdvSmoothButton.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

class SmoothButtonView : public PaintedButtonView {
public:
    explicit SmoothButtonView(TAdvSmoothButton* button) : button_(button) {}

protected:
    void Paint(QPainter& painter) override
    {
        // The half-pixel inset puts the 1-pixel border path on pixel centres, so the stroke covers
        // whole pixels instead of straddling two.
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The corner radius is capped at a third of the face height: a 24-pixel button (face 23)
        // gets 5, a 12-pixel one (face 11) gets about 3.67.
        const qreal radius = std::min<qreal>(5, face.height() / 3);
        QPainterPath shape;
        shape.addRoundedRect(face, radius, radius);

        QColor base = ToQColor(button_->Color());
        // The tests run in this order, so a disabled button stays grey under the mouse and pressed
        // wins over hover.
        if (!isEnabled()) {
            const int grey = qGray(base.rgb());
            base = QColor(grey, grey, grey).lighter(130);
        } else if (isDown()) {
            base = base.darker(120);
        } else if (underMouse()) {
            base = base.lighter(108);
        }
        QLinearGradient fill(face.topLeft(), face.bottomLeft());
        // Disabled buttons get a weaker top tint (115 against 150), which keeps their gradient
        // nearly flat.
        fill.setColorAt(0, base.lighter(isEnabled() ? 150 : 115));
        fill.setColorAt(1, base);
        painter.fillPath(shape, fill);

        if (isEnabled()) {
            QPainterPath gloss;
            // The gloss sits one pixel inside the face and covers its upper half, with a radius
            // one smaller so it follows the rounded outline.
            const QRectF upper(face.left() + 1, face.top() + 1, face.width() - 2,
                               face.height() / 2);
            gloss.addRoundedRect(upper, radius - 1, radius - 1);
            QLinearGradient shine(upper.topLeft(), upper.bottomLeft());
            shine.setColorAt(0, QColor(255, 255, 255, 110));
            shine.setColorAt(1, QColor(255, 255, 255, 25));
            painter.fillPath(gloss, shine);
        }
        painter.setPen(QPen(base.darker(isEnabled() ? 160 : 120), 1));
        painter.drawPath(shape);
        if (hasFocus()) {
            painter.setPen(QPen(QColor(255, 255, 255, 170), 1, Qt::DotLine));
            painter.drawRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2, radius - 2);
        }

        const TFont& font = button_->Font();
        painter.setFont(ToQFont(font));
        painter.setPen(isEnabled() ? ToQColor(font.Color) : QColor(0x8C, 0x8C, 0x8C));
        // The caption drops one pixel while pressed, matching the darker face.
        painter.drawText(rect().translated(0, isDown() ? 1 : 0), Qt::AlignCenter, text());
    }

private:
    TAdvSmoothButton* button_;
};

} // namespace

// The view keeps a pointer back to this button and reads Color and Font from it on every paint.
TAdvSmoothButton::TAdvSmoothButton(TComponent* AOwner)
    : TPaintedButton(AOwner, new SmoothButtonView(this))
{
    SetColor(RGBColor(0xC8, 0xD0, 0xDC));
}

// Paint reads the font each time, so scheduling a repaint is all a change needs.
void TAdvSmoothButton::FontChanged()
{
    Widget()->update();
}

void TAdvSmoothButton::ColorChanged()
{
    Widget()->update();
}
