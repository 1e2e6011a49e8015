// The keys that press a focused painted button: space, Enter and the
// keypad's Enter each click it once; other keys do not.

#include "platform/vcl/AdvGlassButton.h"
#include "platform/vcl/AdvSmoothButton.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class Button> void ExpectKeysClick()
{
    Button button(nullptr);
    int clicks = 0;
    button.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };
    QWidget* widget = button.Widget();
    widget->show();
    widget->activateWindow();
    widget->setFocus();
    QApplication::processEvents();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    } keys[] = {
        {Qt::Key_Space, Qt::NoModifier, 1},     {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 1}, {Qt::Key_A, Qt::NoModifier, 0},
        {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto& k : keys) {
        clicks = 0;
        QTest::keyClick(widget, k.key, k.modifiers);
        EXPECT_EQ(clicks, k.clicks) << QKeySequence(k.key).toString().toStdString();
    }
    // As with space, the click comes with the key's release.
    clicks = 0;
    QTest::keyPress(widget, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    QTest::keyRelease(widget, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

} // namespace

TEST(ButtonKeys, EnterAndKeypadEnterPressAFocusedButtonAsSpaceDoes)
{
    ExpectKeysClick<TAdvSmoothButton>();
    ExpectKeysClick<TAdvGlassButton>();
}
