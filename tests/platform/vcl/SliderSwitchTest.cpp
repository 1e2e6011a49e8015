// The slider switch: its state set from code, and clicks, drags and the
// space key.

#include "platform/vcl/AdvSmoothSlider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A 148 x 25 switch (knob 74 wide) that counts its clicks.
struct Switch {
    TAdvSmoothSlider slider{nullptr};
    int clicks = 0;
    Switch()
    {
        slider.SetBounds(0, 0, 148, 25);
        slider.OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, &slider);
            ++clicks;
        };
    }
    // Presses the left button at from, moves to each point of path and
    // releases at the last.
    void Drag(int from, std::initializer_list<int> path, int releaseY = 12)
    {
        QWidget* widget = slider.Widget();
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(from, 12));
        int last = from;
        for (int x : path)
            QTest::mouseMove(widget, QPoint(last = x, 12));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(last, releaseY));
    }
};

} // namespace

TEST(SliderSwitch, SettingTheStateRaisesNoEvent)
{
    Switch s;
    EXPECT_EQ(s.slider.State(), ssOff);
    s.slider.SetState(ssOn);
    s.slider.SetState(ssOn);
    EXPECT_EQ(s.slider.State(), ssOn);
    EXPECT_EQ(s.clicks, 0);
}

TEST(SliderSwitch, ClicksAndDragsDecideTheState)
{
    const struct {
        TSliderState start;
        int press;
        std::initializer_list<int> path;
        int releaseY;
        TSliderState end;
        int clicks;
    } cases[] = {
        {ssOff, 110, {}, 12, ssOn, 1},           // click on the off face
        {ssOn, 30, {}, 12, ssOff, 1},            // click on the on face
        {ssOff, 30, {}, 12, ssOff, 1},           // click on the knob: it stays
        {ssOff, 30, {40, 80}, 12, ssOn, 1},      // knob dragged past the middle
        {ssOff, 30, {40, 80, 35}, 12, ssOff, 1}, // and back again
        {ssOn, 110, {60}, 12, ssOff, 1},
        {ssOff, 30, {70}, 60, ssOn, 0}, // released outside: no click
    };
    for (const auto& c : cases) {
        Switch s;
        s.slider.SetState(c.start);
        s.Drag(c.press, c.path, c.releaseY);
        EXPECT_EQ(s.slider.State(), c.end) << c.press << " " << c.path.size();
        EXPECT_EQ(s.clicks, c.clicks) << c.press << " " << c.path.size();
    }
}

TEST(SliderSwitch, SpaceTogglesAndClicks)
{
    Switch s;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(s.slider.Widget(), &space);
    EXPECT_EQ(s.slider.State(), ssOn);
    EXPECT_EQ(s.clicks, 1);
}
