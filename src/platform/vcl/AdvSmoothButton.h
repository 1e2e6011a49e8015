#pragma once
// TAdvSmoothButton: a painted push button, a glossy rounded face in its
// Color with the caption in its font.

#include "platform/vcl/Controls.h"

class TAdvSmoothButton : public TWinControl {
public:
    explicit TAdvSmoothButton(TComponent* AOwner);

    UnicodeString Caption() const;
    void SetCaption(const UnicodeString& caption);

    TNotifyEvent OnClick;

protected:
    void FontChanged() override;
    void ColorChanged() override;
};
