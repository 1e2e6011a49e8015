#pragma once
// TLabel: one line of plain text that sizes itself to its text (its left
// and top edges stay where they are).

#include "platform/vcl/Controls.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    UnicodeString Caption() const;
    void SetCaption(const UnicodeString& caption);
    bool AutoSize = true;
    // Fits the label to its text in its current font.
    void AdjustSize();

protected:
    void FontChanged() override;
};
