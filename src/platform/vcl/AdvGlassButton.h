#pragma once
// TAdvGlassButton: a painted push button with a glass look: a rounded face
// in BackColor with a shine on its upper half, an inner and an outer
// border, and a glow in GlowColor while the mouse is over it.

#include "platform/vcl/PaintedButton.h"

class TAdvGlassButton : public TPaintedButton {
public:
    explicit TAdvGlassButton(TComponent* AOwner);

    // Colours are read whenever the button paints.
    TColor BackColor = clBlack;
    TColor ForeColor = clWhite;
    TColor GlowColor = RGBColor(141, 189, 255);
    TColor InnerBorderColor = clBlack;
    TColor OuterBorderColor = clWhite;
    TColor ShineColor = clWhite;
};
