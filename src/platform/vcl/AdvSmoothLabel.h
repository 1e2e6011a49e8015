#pragma once
// TAdvSmoothLabel: a painted title. Its caption is filled with a vertical
// colour gradient from ColorStart (top) to ColorEnd (bottom) and centred in
// the box; a caption shadow, with its own text and font, is drawn behind it
// at ShadowOffset pixels (none at 0). The box itself is transparent.
// TDBAdvSmoothLabel is the same label, bound to no data here.

#include "platform/vcl/Controls.h"

class TAdvSmoothLabel : public TControl {
public:
    explicit TAdvSmoothLabel(TComponent* AOwner);

    UnicodeString CaptionText() const { return captionText_; }
    void SetCaptionText(const UnicodeString& text) { Change(captionText_, text); }
    const TFont& CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const TFont& font) { Change(captionFont_, font); }
    void SetColorStart(TColor color) { Change(colorStart_, color); }
    void SetColorEnd(TColor color) { Change(colorEnd_, color); }

    UnicodeString CaptionShadowText() const { return shadowText_; }
    void SetCaptionShadowText(const UnicodeString& text) { Change(shadowText_, text); }
    void SetCaptionShadowFont(const TFont& font) { Change(shadowFont_, font); }
    void SetShadowOffset(int offset) { Change(shadowOffset_, offset); }

private:
    friend class SmoothLabelWidget;
    // Sets a field and paints the label again.
    template <class T> void Change(T& field, const T& value)
    {
        field = value;
        Repaint();
    }
    void Repaint();

    UnicodeString captionText_;
    TFont captionFont_;
    TColor colorStart_ = clBlack;
    TColor colorEnd_ = clRed;
    UnicodeString shadowText_;
    TFont shadowFont_;
    int shadowOffset_ = 0;
};

class TDBAdvSmoothLabel : public TAdvSmoothLabel {
public:
    using TAdvSmoothLabel::TAdvSmoothLabel;
};
