#pragma once
// THTMLabel: a label that shows a small HTML text (paragraphs, line
// breaks, anchors). A click on an anchor whose target holds a scheme
// ("://") opens the target with the system's default handler.

#include "platform/vcl/Controls.h"

class THTMLabel : public TControl {
public:
    explicit THTMLabel(TComponent* AOwner);

    UnicodeString HTMLText() const;
    void SetHTMLText(const UnicodeString& html);
    // Transparent by default; false fills the box with Color.
    void SetTransparent(bool transparent);

    // What a click on an anchor does.
    void AnchorClick(const UnicodeString& target);
};
