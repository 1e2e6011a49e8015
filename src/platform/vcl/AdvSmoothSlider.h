#pragma once
// TAdvSmoothSlider: a two-state slider switch. Its knob covers one half: in
// state ssOn it rests on the right and the "on" face shows on the left, in
// ssOff it rests on the left and the "off" face shows on the right. A click
// on a face moves the knob over it; a drag of the knob ends on the side its
// centre was released on. Either way the click event follows, when the
// mouse is released over the switch. Space does the same from the keyboard.
// SetState moves the knob at once and raises no event.

#include "platform/vcl/Controls.h"

class QWidget;

enum TSliderState { ssOff, ssOn };

// A fill: a vertical gradient Color to ColorTo over the upper half, its
// mirror ColorMirror to ColorMirrorTo over the lower half (no mirror when
// ColorMirror is clNone), and a border. Read when the switch paints.
struct TSliderFill {
    TColor Color = clWhite;
    TColor ColorTo = clWhite;
    TColor ColorMirror = clNone;
    TColor ColorMirrorTo = clNone;
    TColor BorderColor = clGray;
    int Rounding = 4; // corner radius in pixels, on the outer side of a face
};

// A face of the switch: its caption and font and its fill.
class TSliderAppearance {
public:
    explicit TSliderAppearance(QWidget* view) : view_(view) {}
    UnicodeString Caption() const { return caption_; }
    void SetCaption(const UnicodeString& caption);
    TFont Font;
    TSliderFill Fill;

private:
    QWidget* view_;
    UnicodeString caption_;
};

class TAdvSmoothSlider : public TWinControl {
public:
    explicit TAdvSmoothSlider(TComponent* AOwner);

    TSliderState State() const { return state_; }
    void SetState(TSliderState state);

    TSliderAppearance AppearanceOn;
    TSliderAppearance AppearanceOff;
    TSliderFill ButtonAppearance; // the knob
    TSliderFill DisabledFill;     // the whole switch while disabled

    TNotifyEvent OnClick;

private:
    TSliderState state_ = ssOff;
};
