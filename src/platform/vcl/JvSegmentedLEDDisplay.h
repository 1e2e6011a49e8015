#pragma once
// TJvSegmentedLEDDisplay: a row of seven-segment digits that paints its own
// segments. The text is laid onto the digits from the first (leftmost) one,
// one character per digit; digits past the end of the text stay blank and
// characters past the last digit are not shown. The display sizes itself to
// its digits: n digits are n * DigitWidth + (n - 1) * DigitSpacing pixels
// wide and DigitHeight pixels high.

#include "platform/vcl/Controls.h"

#include <cstdint>

class QChar;
class TJvSegmentedLEDDisplay;

// The segments of a digit: a top, b upper right, c lower right, d bottom,
// e lower left, f upper left, g middle. The point is no segment: a digit
// that shows "." or "," (or the user's decimal separator, whatever it is)
// draws a dot at its foot instead.
enum TLEDSegment : std::uint8_t {
    segA = 1,
    segB = 2,
    segC = 4,
    segD = 8,
    segE = 16,
    segF = 32,
    segG = 64,
    segPoint = 128
};
using TLEDSegments = std::uint8_t; // a set of TLEDSegment bits

// The segments a character lights: digits, "-", and the point for ".",
// ",", the Arabic decimal separator U+066B and "/"; anything else lights
// nothing.
TLEDSegments SegmentsOfChar(QChar c);

// The display's digits; each change sizes the display anew.
class TJvLEDDigits {
public:
    explicit TJvLEDDigits(TJvSegmentedLEDDisplay& display) : display_(display) {}
    int Count() const { return count_; }
    // Appends a digit at the end.
    void Add();
    // Deletes digit i; an index out of range deletes nothing.
    void Delete(int i);

private:
    TJvSegmentedLEDDisplay& display_;
    int count_ = 0;
};

class TJvSegmentedLEDDisplay : public TWinControl {
public:
    explicit TJvSegmentedLEDDisplay(TComponent* AOwner);

    TJvLEDDigits Digits{*this};

    UnicodeString Text() const { return text_; }
    void SetText(const UnicodeString& text);

    int DigitWidth() const { return digitWidth_; }
    void SetDigitWidth(int width);
    int DigitHeight() const { return digitHeight_; }
    void SetDigitHeight(int height);
    int DigitSpacing() const { return digitSpacing_; }
    void SetDigitSpacing(int spacing);
    int SegmentThickness() const { return segmentThickness_; }
    void SetSegmentThickness(int thickness);
    int SegmentSpacing() const { return segmentSpacing_; }
    void SetSegmentSpacing(int spacing);
    TColor SegmentLitColor() const { return litColor_; }
    void SetSegmentLitColor(TColor color);
    TColor SegmentUnlitColor() const { return unlitColor_; }
    void SetSegmentUnlitColor(TColor color);

    // The segments digit i lights for the current text.
    TLEDSegments DigitSegments(int i) const;

protected:
    void ColorChanged() override;

private:
    friend class TJvLEDDigits;
    // Sizes the display to its digits and repaints it.
    void Relayout();

    UnicodeString text_;
    UnicodeString decimalSeparator_; // the user's, when the text was set
    int digitWidth_ = 30;
    int digitHeight_ = 40;
    int digitSpacing_ = 2;
    int segmentThickness_ = 4;
    int segmentSpacing_ = 2;
    TColor litColor_ = clRed;
    TColor unlitColor_ = clMaroon;
};
