// TAdvGlassButton's face.

#include "platform/vcl/AdvGlassButton.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

class GlassButtonView : public PaintedButtonView {
public:
    explicit GlassButtonView(TAdvGlassButton* button) : button_(button) {}

protected:
    void Paint(QPainter& painter) override
    {
        // Half a pixel in from each edge puts the one-pixel outer border on pixel centres; the
        // inner rectangle sits one pixel further in, for the second border.
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QRectF inner = outer.adjusted(1, 1, -1, -1);
        const qreal radius = 3;
        QColor back = ToQColor(button_->BackColor);
        // A pressed button darkens its face, its brightness divided by 1.3.
        if (isDown())
            back = back.darker(130);
        painter.setPen(ToQColor(button_->OuterBorderColor));
        painter.setBrush(back);
        painter.drawRoundedRect(outer, radius, radius);

        QPainterPath face;
        face.addRoundedRect(inner, radius - 1, radius - 1);
        painter.save();
        // Glow and shine are clipped to the inner rounded face so the corners stay round;
        // restore() lifts the clip before the borders and text are drawn.
        painter.setClipPath(face);
        if (underMouse() && isEnabled()) {
            // The glow spreads from the middle of the bottom edge with a radius of 0.6 times the
            // width, fading from GlowColor to fully transparent.
            QRadialGradient glow(inner.center().x(), inner.bottom(), inner.width() * 0.6);
            QColor glowColor = ToQColor(button_->GlowColor);
            glow.setColorAt(0, glowColor);
            glowColor.setAlpha(0);
            glow.setColorAt(1, glowColor);
            painter.fillRect(inner, glow);
        }
        QColor shine = ToQColor(button_->ShineColor);
        QLinearGradient shineGradient(inner.topLeft(), QPointF(inner.left(), inner.center().y()));
        // The shine covers the upper half, fading from alpha 110 at the top to 40 at the middle,
        // or from 60 to 20 while pressed.
        shine.setAlpha(isDown() ? 60 : 110);
        shineGradient.setColorAt(0, shine);
        shine.setAlpha(isDown() ? 20 : 40);
        shineGradient.setColorAt(1, shine);
        painter.fillRect(QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2),
                         shineGradient);
        painter.restore();

        painter.setBrush(Qt::NoBrush);
        painter.setPen(ToQColor(button_->InnerBorderColor));
        painter.drawRoundedRect(inner, radius - 1, radius - 1);

        painter.setPen(isEnabled() ? ToQColor(button_->ForeColor) : QColor(Qt::lightGray));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
        // The focus mark is a dotted rounded rectangle two pixels inside the inner border.
        if (hasFocus()) {
            painter.setPen(QPen(ToQColor(button_->ForeColor), 1, Qt::DotLine));
            painter.drawRoundedRect(inner.adjusted(2, 2, -2, -2), radius - 1, radius - 1);
        }
    }

private:
    TAdvGlassButton* button_;
};

} // namespace

TAdvGlassButton::TAdvGlassButton(TComponent* AOwner)
    : TPaintedButton(AOwner, new GlassButtonView(this))
{
}
