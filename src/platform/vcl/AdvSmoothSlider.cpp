// The slider switch, painted and driven by the mouse here.

#include "platform/vcl/AdvSmoothSlider.h"

#include "platform/vcl/Forms.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace {

enum class Side { Left, Right, Both };

// A rectangle rounded on the given side only.
QPainterPath RoundedOn(const QRectF& r, qreal radius, Side side)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // Both sides, or a rect too narrow for two corners, keeps all four corners round. Otherwise a
    // square rect over the opposite half is united in: for Side::Left and a 40-pixel-wide rect it
    // covers x 20..40, squaring off the right corners.
    if (side == Side::Both || r.width() <= 2 * radius)
        return path;
    QPainterPath square;
    square.addRect(side == Side::Left ? r.adjusted(r.width() / 2, 0, 0, 0)
                                      : r.adjusted(0, 0, -r.width() / 2, 0));
    return path.united(square);
}

void PaintFill(QPainter& painter, const QRectF& r, const TSliderFill& fill, Side side)
{
    // An empty face is skipped, so no stray border is stroked.
    if (r.width() <= 0)
        return;
    const QPainterPath shape = RoundedOn(r, fill.Rounding, side);
    painter.save();
    // The clip keeps the gradient rects inside the rounded shape; it is restored before the border
    // so the stroke is not clipped.
    painter.setClipPath(shape);
    const bool mirror = fill.ColorMirror != clNone;
    // With a mirror, the first gradient covers only the upper half and the mirror gradient fills
    // the rest.
    const QRectF upper = mirror ? QRectF(r.left(), r.top(), r.width(), r.height() / 2) : r;
    QLinearGradient top(upper.topLeft(), upper.bottomLeft());
    top.setColorAt(0, ToQColor(fill.Color));
    top.setColorAt(1, ToQColor(fill.ColorTo));
    painter.fillRect(upper, top);
    if (mirror) {
        const QRectF lower(r.left(), upper.bottom(), r.width(), r.height() - upper.height());
        QLinearGradient bottom(lower.topLeft(), lower.bottomLeft());
        bottom.setColorAt(0, ToQColor(fill.ColorMirror));
        bottom.setColorAt(
            1, ToQColor(fill.ColorMirrorTo == clNone ? fill.ColorMirror : fill.ColorMirrorTo));
        painter.fillRect(lower, bottom);
    }
    painter.restore();
    painter.setPen(QPen(ToQColor(fill.BorderColor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

class SliderView : public QWidget {
public:
    explicit SliderView(TAdvSmoothSlider* slider) : slider_(slider)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    int KnobWidth() const { return width() / 2; }
    // The knob's left edge: at rest on its state's side, else where the drag holds it.
    int KnobLeft() const
    {
        if (dragging_)
            return dragLeft_;
        // At rest the knob is flush right for ssOn and flush left for ssOff.
        return slider_->State() == ssOn ? width() - KnobWidth() : 0;
    }

protected:
    void paintEvent(QPaintEvent*) override;

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The knob position is taken before any drag starts, so KnobLeft gives the resting
        // position here.
        const int x = int(event->position().x());
        pressed_ = true;
        onKnob_ = x >= KnobLeft() && x < KnobLeft() + KnobWidth();
        pressX_ = x;
        pressLeft_ = KnobLeft();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!pressed_ || !onKnob_)
            return;
        const int dx = int(event->position().x()) - pressX_;
        // Moves under 3 pixels keep the press a click; once dragging starts it continues even if
        // the pointer comes back within 3 pixels.
        if (!dragging_ && std::abs(dx) < 3)
            return;
        dragging_ = true;
        // For a 100-pixel switch with a 50-pixel knob, dragLeft_ stays within 0..50.
        dragLeft_ = std::clamp(pressLeft_ + dx, 0, width() - KnobWidth());
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!pressed_ || event->button() != Qt::LeftButton)
            return;
        pressed_ = false;
        TSliderState state = slider_->State();
        // A press off the knob toggles the state. A drag decides by the knob centre: 2*left +
        // knobWidth > width means the centre is right of the middle; for width 100, knob 50 and
        // left 26, 102 > 100 gives ssOn. A press on the knob without a drag keeps the state.
        if (!onKnob_)
            state = state == ssOn ? ssOff : ssOn;
        else if (dragging_)
            state = 2 * dragLeft_ + KnobWidth() > width() ? ssOn : ssOff;
        dragging_ = false;
        // SetState repaints only on a change; this update() also brings a dragged knob back to
        // rest when the state stays the same.
        slider_->SetState(state);
        update();
        // The click event fires only when the release is inside the switch, although the state has
        // already changed.
        if (rect().contains(event->position().toPoint()))
            Click();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Other keys and auto-repeats go to the base class, so holding Space toggles only once.
        if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
            QWidget::keyPressEvent(event);
            return;
        }
        slider_->SetState(slider_->State() == ssOn ? ssOff : ssOn);
        Click();
    }

private:
    void Click()
    {
        // The handler runs through RunEventHandler, and only when one is assigned.
        if (slider_->OnClick)
            RunEventHandler([this] { slider_->OnClick(slider_); });
    }

    TAdvSmoothSlider* slider_;
    bool pressed_ = false;
    bool onKnob_ = false;
    bool dragging_ = false;
    int pressX_ = 0;
    int pressLeft_ = 0;
    int dragLeft_ = 0;
};

void SliderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const int knobLeft = KnobLeft(), knobWidth = KnobWidth();
    // The faces meet at the knob centre, so the knob always hides the seam between the on and off
    // fills.
    const qreal split = knobLeft + knobWidth / 2.0;
    const QRectF knob(knobLeft + 0.5, 0.5, knobWidth - 1, height() - 1);

    // While disabled, the track and knob both use DisabledFill, with the knob's gradient reversed;
    // no captions are drawn.
    if (!isEnabled()) {
        PaintFill(painter, all, slider_->DisabledFill, Side::Both);
        TSliderFill knobFill = slider_->DisabledFill;
        std::swap(knobFill.Color, knobFill.ColorTo);
        PaintFill(painter, knob, knobFill, Side::Both);
        return;
    }
    const TSliderAppearance& on = slider_->AppearanceOn;
    const TSliderAppearance& off = slider_->AppearanceOff;
    PaintFill(painter, QRectF(all.left(), all.top(), split - all.left(), all.height()), on.Fill,
              Side::Left);
    PaintFill(painter, QRectF(split, all.top(), all.right() - split, all.height()), off.Fill,
              Side::Right);

    // Each caption fills a face-width box that moves with the knob: for width 100 in ssOn, the
    // knob is at 50, the on caption is centred in 0..50 and the off caption sits at 100..150,
    // outside the widget.
    const int faceWidth = width() - knobWidth;
    painter.setFont(ToQFont(on.Font));
    painter.setPen(ToQColor(on.Font.Color));
    painter.drawText(QRect(knobLeft - faceWidth, 0, faceWidth, height()), Qt::AlignCenter,
                     on.Caption());
    painter.setFont(ToQFont(off.Font));
    painter.setPen(ToQColor(off.Font.Color));
    painter.drawText(QRect(knobLeft + knobWidth, 0, faceWidth, height()), Qt::AlignCenter,
                     off.Caption());

    PaintFill(painter, knob, slider_->ButtonAppearance, Side::Both);
    // Three grip lines in the knob's middle.
    painter.setPen(QPen(ToQColor(slider_->ButtonAppearance.BorderColor).darker(150), 1));
    const qreal cx = knob.center().x();
    for (int i = -1; i <= 1; ++i)
        painter.drawLine(QPointF(cx + 3 * i, knob.top() + 7),
                         QPointF(cx + 3 * i, knob.bottom() - 7));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40, 140), 1, Qt::DotLine));
        painter.drawRoundedRect(knob.adjusted(2, 2, -2, -2), 2, 2);
    }
}

} // namespace

void TSliderAppearance::SetCaption(const UnicodeString& caption)
{
    caption_ = caption;
    // The caption is read only when painting, so a repaint is scheduled here.
    view_->update();
}

// The base class is built first, so Widget() already returns the view when the two appearances are
// constructed.
TAdvSmoothSlider::TAdvSmoothSlider(TComponent* AOwner)
    : TWinControl(AOwner, new SliderView(this)), AppearanceOn(Widget()), AppearanceOff(Widget())
{
}

void TAdvSmoothSlider::SetState(TSliderState state)
{
    // Setting the current state does nothing; no click event is raised either way.
    if (state == state_)
        return;
    state_ = state;
    Widget()->update();
}
