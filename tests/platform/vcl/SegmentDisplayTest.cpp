// The seven-segment display: the segments each character lights, the
// digits its text fills, its size and its painting.

#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A display laid out as the main window designs it.
struct Display {
    TJvSegmentedLEDDisplay led{nullptr};
    explicit Display(int digits = 6)
    {
        led.SetDigitHeight(90);
        led.SetDigitWidth(60);
        led.SetDigitSpacing(8);
        led.SetSegmentThickness(8);
        led.SetSegmentSpacing(6);
        led.SetSegmentLitColor(clYellow);
        led.SetSegmentUnlitColor(clMaroon);
        for (int i = 0; i < digits; ++i)
            led.Digits.Add();
    }
    QImage Picture()
    {
        QImage image(led.Width(), led.Height(), QImage::Format_RGB32);
        led.Widget()->render(&image);
        return image;
    }
};

} // namespace

TEST(SegmentDisplay, CharactersLightTheirSegments)
{
    const struct {
        char16_t c;
        TLEDSegments segments;
    } cases[] = {
        {u'0', segA | segB | segC | segD | segE | segF},
        {u'1', segB | segC},
        {u'2', segA | segB | segD | segE | segG},
        {u'4', segB | segC | segF | segG},
        {u'7', segA | segB | segC},
        {u'8', segA | segB | segC | segD | segE | segF | segG},
        {u'9', segA | segB | segC | segD | segF | segG},
        {u'-', segG},
        {u'.', segPoint},
        {u',', segPoint},
        {u' ', 0},
        {u'x', 0},
        {u'\u00A0', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentsOfChar(QChar(c.c)), c.segments) << char(c.c);
}

TEST(SegmentDisplay, TextFillsTheDigitsFromTheFirst)
{
    Display d;
    d.led.SetText("-3.5");
    EXPECT_EQ(d.led.DigitSegments(0), segG);
    EXPECT_EQ(d.led.DigitSegments(1), SegmentsOfChar('3'));
    EXPECT_EQ(d.led.DigitSegments(2), segPoint);
    EXPECT_EQ(d.led.DigitSegments(3), SegmentsOfChar('5'));
    EXPECT_EQ(d.led.DigitSegments(4), 0);
    EXPECT_EQ(d.led.DigitSegments(5), 0);

    // Characters past the last digit are not shown.
    d.led.SetText("12345678");
    EXPECT_EQ(d.led.DigitSegments(5), SegmentsOfChar('6'));
    EXPECT_EQ(d.led.DigitSegments(6), 0);
}

TEST(SegmentDisplay, SizesItselfToItsDigits)
{
    Display d;
    EXPECT_EQ(d.led.Width(), 400);
    EXPECT_EQ(d.led.Height(), 90);

    d.led.SetDigitWidth(46);
    d.led.SetDigitSpacing(6);
    while (d.led.Digits.Count() < 10)
        d.led.Digits.Add();
    EXPECT_EQ(d.led.Width(), 514);

    d.led.Digits.Delete(d.led.Digits.Count() - 1);
    EXPECT_EQ(d.led.Digits.Count(), 9);
    EXPECT_EQ(d.led.Width(), 9 * 46 + 8 * 6);
    d.led.Digits.Delete(99); // out of range: nothing
    EXPECT_EQ(d.led.Digits.Count(), 9);
}

TEST(SegmentDisplay, PaintsLitAndUnlitSegments)
{
    Display d;
    d.led.SetText("1-");
    const QImage image = d.Picture();
    const QRgb yellow = qRgb(255, 255, 0), maroon = qRgb(128, 0, 0), black = qRgb(0, 0, 0);
    // Digit 0 ("1"): the right bars lit, the top and the middle bar unlit.
    EXPECT_EQ(image.pixel(56, 25), yellow); // b
    EXPECT_EQ(image.pixel(56, 65), yellow); // c
    EXPECT_EQ(image.pixel(30, 4), maroon);  // a
    EXPECT_EQ(image.pixel(30, 45), maroon); // g
    // Digit 1 ("-") begins at x = 68: only the middle bar lit.
    EXPECT_EQ(image.pixel(68 + 30, 45), yellow);
    EXPECT_EQ(image.pixel(68 + 4, 25), maroon);
    // Digit 2 is blank; between the digits lies the background.
    EXPECT_EQ(image.pixel(136 + 30, 45), maroon);
    EXPECT_EQ(image.pixel(64, 45), black);
}

TEST(SegmentDisplay, TheDecimalSeparatorOfEveryLocaleLightsThePoint)
{
    const struct {
        const char* lcNumeric;
        const char16_t* text; // 2.5 as the locale writes it
    } cases[] = {
        {"en_US", u"2.5"},      {"de_DE", u"2,5"}, {"ar_EG", u"2\u066B5"},
        {"fa_IR", u"2\u066B5"}, {"fa_IR", u"2/5"}, // an older Persian separator
        {"ps_AF", u"2\u066B5"},
    };
    for (const auto& c : cases) {
        testenv::UseLocale({{"LC_NUMERIC", c.lcNumeric}});
        Display d;
        d.led.SetText(QString::fromUtf16(c.text));
        SCOPED_TRACE(c.lcNumeric);
        EXPECT_EQ(d.led.DigitSegments(0), SegmentsOfChar('2'));
        EXPECT_EQ(d.led.DigitSegments(1), segPoint) << d.led.Text().toStdString();
        EXPECT_EQ(d.led.DigitSegments(2), SegmentsOfChar('5'));
    }
}
