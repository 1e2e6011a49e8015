#pragma once
// TAdvGlassButton: a painted push button with a glass look: a rounded face
// in BackColor with a shine on its upper half, an inner and an outer
// border, and a glow in GlowColor while the mouse is over it.

#include "platform/vcl/Controls.h"

class TAdvGlassButton : public TControl {
public:
    explicit TAdvGlassButton(TComponent* AOwner);

    UnicodeString Caption() const;
    void SetCaption(const UnicodeString& caption);

    // Colours are read whenever the button paints.
    TColor BackColor = clBlack;
    TColor ForeColor = clWhite;
    TColor GlowColor = RGBColor(141, 189, 255);
    TColor InnerBorderColor = clBlack;
    TColor OuterBorderColor = clWhite;
    TColor ShineColor = clWhite;

    // Runs OnClick, as a click with the mouse or the space key does.
    void Click();
    TNotifyEvent OnClick;
};
