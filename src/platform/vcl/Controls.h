#pragma once
// Controls: a component with a Qt widget. Positions and sizes are client
// pixels at 96 dpi; anchors keep a control's distances to its parent's
// edges when the parent is resized. The distances are those the control
// had when it was last placed, so a resize back to that size gives the
// control its place again, whatever sizes came between.

#include "platform/base/Classes.h"
#include "platform/vcl/Types.h"

#include <QPointer>

class QWidget;
class TWinControl;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
using TFontStyles = unsigned; // a set of TFontStyle bits

// Named colours; the system colours resolve through the widget palette.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBtnFace = -16;
constexpr TColor clWindow = -5;

// 0xBBGGRR from red, green and blue.
constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor(r | (g << 8) | (b << 16));
}

// A font as the forms describe it: a negative height is the character
// height in pixels.
struct TFont {
    UnicodeString Name = "Tahoma";
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clBlack;
};

class TControl : public TComponent {
public:
    // Takes ownership of widget.
    TControl(TComponent* AOwner, QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetWidth(int width);
    void SetBounds(int left, int top, int width, int height);

    bool Enabled() const;
    // Disabling the control that holds the keyboard leaves the keyboard with
    // the window, where keys change nothing until a click chooses a control.
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    int TabOrder = -1;

protected:
    // Applies Font() to the widget; controls that paint themselves override it.
    virtual void FontChanged();
    virtual void ColorChanged();

private:
    friend class TWinControl;
    // Remembers the distances of the current place to the parent's edges.
    void KeepDistances();
    void ParentResized(int newWidth, int newHeight);

    QPointer<QWidget> widget_;
    int rightDistance_ = 0;  // from the right edge to the parent's
    int bottomDistance_ = 0; // from the bottom edge to the parent's
    int anchoredWidth_ = 0;  // the width and height the control was placed with
    int anchoredHeight_ = 0;
    TWinControl* parent_ = nullptr;
    TAnchors anchors_ = akLeft | akTop;
    TFont font_;
    TColor color_ = clBtnFace;
};

// A control that holds other controls in its client widget.
class TWinControl : public TControl {
public:
    TWinControl(TComponent* AOwner, QWidget* widget);
    ~TWinControl() override;

    // The widget the children live in (the widget itself unless a subclass says otherwise).
    virtual QWidget* ClientWidget() const { return Widget(); }

protected:
    // Moves the anchored children; the client widget's resize watcher calls
    // it, and a form as it lays out a hidden window, which gets no resize events.
    void ClientResized(int newWidth, int newHeight);

private:
    friend class TControl;

    std::vector<TControl*> children_;
    bool watchingResizes_ = false; // a resize watcher is on the client widget
};

// Converts a colour to Qt's form; the system colours give the palette's.
class QColor;
QColor ToQColor(TColor color);
// A Qt font for a TFont (pixel size from the negative height).
class QFont;
QFont ToQFont(const TFont& font);

// Keeps a line edit's designed alignment, for its text and its placeholder,
// whatever the direction of the text: no window is laid out right to left.
class QLineEdit;
void KeepDesignedAlignment(QLineEdit& line);
