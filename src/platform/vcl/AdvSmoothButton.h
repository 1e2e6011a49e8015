#pragma once
// TAdvSmoothButton: a painted push button, a glossy rounded face in its
// Color with the caption in its font.

#include "platform/vcl/PaintedButton.h"

class TAdvSmoothButton : public TPaintedButton {
public:
    explicit TAdvSmoothButton(TComponent* AOwner);

protected:
    void FontChanged() override;
    void ColorChanged() override;
};
