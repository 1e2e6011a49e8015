// Controls over Qt widgets: geometry, anchors, fonts, colours, and the
// colour and font conversions.

#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Forwards resizes of a client widget to its TWinControl.
class ResizeWatcher : public QObject {
public:
    // The watcher is a child of the watched widget, so Qt deletes it with that widget.
    ResizeWatcher(QWidget* watched, std::function<void(QSize)> onResize)
        : QObject(watched), onResize_(std::move(onResize))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            onResize_(static_cast<QResizeEvent*>(event)->size());
        // Resize events are only observed, never stopped.
        return false;
    }

private:
    std::function<void(QSize)> onResize_;
};

} // namespace

QColor ToQColor(TColor color)
{
    // The special values are tested first because clBtnFace and clWindow are negative and clNone
    // has bits above the low 24.
    if (color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    if (color == clWindow)
        return QApplication::palette().color(QPalette::Base);
    if (color == clNone)
        return QColor(Qt::transparent);
    // TColor is 0xBBGGRR. For example, clRed 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ToQFont(const TFont& font)
{
    QFont result(font.Name);
    // A negative height is pixels: -11 gives 11 px. A positive one is points at 96 dpi: 12 gives
    // 12 * 96 / 72 = 16 px. A height of 0 gives 1 px.
    result.setPixelSize(std::max(1, font.Height < 0 ? -font.Height : font.Height * 96 / 72));
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    return result;
}

void KeepDesignedAlignment(QLineEdit& line)
{
    line.setLayoutDirection(Qt::LeftToRight);
    line.setAlignment(line.alignment() | Qt::AlignAbsolute);
}

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget) {}

TControl::~TControl()
{
    // The control leaves its parent's child list before the widget is deleted. widget_ becomes
    // null if Qt already deleted the widget, and deleting null does nothing.
    SetParent(nullptr);
    delete widget_.data();
}

void TControl::SetParent(TWinControl* parent)
{
    // Re-setting the same parent changes nothing, so the kept distances are not taken again.
    if (parent == parent_)
        return;
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    // Without a widget the control is not entered in the new parent's children, so resizes never
    // reach it.
    if (!widget_)
        return;
    if (parent_) {
        parent_->children_.push_back(this);
        QWidget* client = parent_->ClientWidget();
        // One watcher per parent, installed when the first child that has a widget joins it.
        if (!parent_->watchingResizes_) {
            parent_->watchingResizes_ = true;
            TWinControl* owner = parent_;
            new ResizeWatcher(
                client, [owner](QSize size) { owner->ClientResized(size.width(), size.height()); });
        }
        // A control is visible unless it was hidden on purpose.
        const bool hidden =
            widget_->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget_->isHidden();
        // setParent hides the widget, so visibility is restored afterwards. A widget never shown
        // or hidden explicitly becomes visible; one hidden through SetVisible(false) stays hidden.
        widget_->setParent(client);
        widget_->setVisible(!hidden);
        // The distances are taken against the new parent's client widget.
        KeepDistances();
    } else {
        widget_->setParent(nullptr);
    }
}

QWidget* TControl::Widget() const
{
    return widget_.data();
}

int TControl::Left() const
{
    return widget_ ? widget_->x() : 0;
}

int TControl::Top() const
{
    return widget_ ? widget_->y() : 0;
}

int TControl::Width() const
{
    return widget_ ? widget_->width() : 0;
}

int TControl::Height() const
{
    return widget_ ? widget_->height() : 0;
}

void TControl::SetLeft(int left)
{
    SetBounds(left, Top(), Width(), Height());
}

void TControl::SetWidth(int width)
{
    SetBounds(Left(), Top(), width, Height());
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (!widget_)
        return;
    // Negative sizes become 0. Taking the distances again makes this new place the one the anchors
    // keep.
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
    KeepDistances();
}

void TControl::KeepDistances()
{
    if (!widget_ || !parent_)
        return;
    const QWidget* client = parent_->ClientWidget();
    anchoredWidth_ = widget_->width();
    anchoredHeight_ = widget_->height();
    // A client 400 wide holding a control at x 300 with width 80 gives a right distance of 20.
    rightDistance_ = client->width() - widget_->x() - anchoredWidth_;
    bottomDistance_ = client->height() - widget_->y() - anchoredHeight_;
}

bool TControl::Enabled() const
{
    return widget_ && widget_->isEnabled();
}

void TControl::SetEnabled(bool enabled)
{
    if (!widget_)
        return;
    // Qt would hand the focus on to the next control of the tab order.
    QWidget* window = widget_->window();
    QWidget* focus = window->focusWidget();
    // The keyboard is moved to the window before the disable, so Qt finds no focused control to
    // pass along the tab order. This is skipped when the control is itself the window.
    if (!enabled && focus && (focus == widget_ || widget_->isAncestorOf(focus)) &&
        window != widget_)
        window->setFocus(Qt::OtherFocusReason);
    widget_->setEnabled(enabled);
}

bool TControl::Visible() const
{
    // isHidden, not isVisible, so a control still counts as visible while its window is hidden.
    return widget_ && !widget_->isHidden();
}

void TControl::SetVisible(bool visible)
{
    if (widget_)
        widget_->setVisible(visible);
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    KeepDistances();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    FontChanged();
}

void TControl::FontChanged()
{
    if (!widget_)
        return;
    widget_->setFont(ToQFont(font_));
    QPalette palette = widget_->palette();
    // The font colour goes to the text roles used by labels, edits and buttons alike.
    palette.setColor(QPalette::WindowText, ToQColor(font_.Color));
    palette.setColor(QPalette::Text, ToQColor(font_.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(font_.Color));
    widget_->setPalette(palette);
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    ColorChanged();
}

void TControl::ColorChanged()
{
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color_));
    widget_->setPalette(palette);
}

// The place follows from the kept distances alone, so nothing adds up.
void TControl::ParentResized(int newWidth, int newHeight)
{
    // Controls anchored only left and top never move on a resize.
    if (!widget_ || (anchors_ & (akRight | akBottom)) == 0)
        return;
    int left = Left(), top = Top(), width = Width(), height = Height();
    // Anchored right only, with distance 20 and anchored width 80, a new width of 500 gives left
    // 400. Anchored left and right, the width becomes 500 - 20 - left.
    if (anchors_ & akRight) {
        if (anchors_ & akLeft)
            width = newWidth - rightDistance_ - left;
        else
            left = newWidth - rightDistance_ - anchoredWidth_;
    }
    if (anchors_ & akBottom) {
        if (anchors_ & akTop)
            height = newHeight - bottomDistance_ - top;
        else
            top = newHeight - bottomDistance_ - anchoredHeight_;
    }
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) {}

TWinControl::~TWinControl()
{
    // Iterates over a copy, because SetParent(nullptr) erases each child from children_.
    for (TControl* child : std::vector<TControl*>(children_))
        child->SetParent(nullptr);
}

void TWinControl::ClientResized(int newWidth, int newHeight)
{
    // ParentResized leaves children_ unchanged, so the list is walked directly.
    for (TControl* child : children_)
        child->ParentResized(newWidth, newHeight);
}
