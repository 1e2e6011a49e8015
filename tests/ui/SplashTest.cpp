// The splash window: its layout, its texts, and its single timer tick that
// shows the main window and hides the splash.

#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/ComponentNames.h"
#include "ui/CreatedFormTest.h"
#include "ui/Unit3.h"
#include "ui/Zentavo.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture that creates the splash form as Form3 for each test.
class Splash : public CreatedFormTest<TForm3, Form3> {};

TEST_F(Splash, IsABorderlessWindowCentredOnTheDesktopWithItsTimerRunning)
{
    EXPECT_EQ(Form3->Caption(), "logo");
    EXPECT_EQ(Form3->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_EQ(Form3->Position, TPosition::poDesktopCenter);
    EXPECT_EQ(Form3->ClientWidth(), 453);
    EXPECT_EQ(Form3->ClientHeight(), 315);
    EXPECT_EQ(Form3->Image1->PictureWidth(), 256);
    EXPECT_EQ(Form3->Image1->Top(), -32);
    // The splash is the application's main form while it is the only form created.
    EXPECT_EQ(Application->MainForm(), Form3);
    EXPECT_TRUE(Form3->Timer1->Enabled());
    EXPECT_TRUE(Form3->Timer1->Handle()->isActive());
    EXPECT_EQ(Form3->Timer1->Interval(), 5000u);
}

TEST_F(Splash, OwnsItsComponentsUnderTheirNamesInTheOrderOfTheDesign)
{
    // Lists the owned components in creation order, matching the order of the design.
    EXPECT_EQ(ComponentNames(*Form3), "Image1 AdvSmoothLabel1 Label1 Timer1");
    for (TControl* control :
         std::initializer_list<TControl*>{Form3->Image1, Form3->AdvSmoothLabel1, Form3->Label1})
        EXPECT_EQ(control->Parent(), Form3) << control->Name.toStdString();
}

TEST_F(Splash, TheRightsLineStaysCentredInEveryLanguage)
{
    // For every language the rights line must still end with text 35 and stay centred on the
    // bottom edge.
    for (int language = 0; language < LanguageCount(); ++language) {
        SCOPED_TRACE(language);
        SetCurrentLanguage(language);
        Form3->ApplyLanguage();

        EXPECT_EQ(Form3->AdvSmoothLabel1->CaptionText(), "Zentavo");
        EXPECT_EQ(Form3->AdvSmoothLabel1->CaptionShadowText(), "Zentavo");
        EXPECT_EQ(Form3->AdvSmoothLabel1->CaptionFont().Name, "Segoe UI");
        EXPECT_EQ(Form3->AdvSmoothLabel1->CaptionFont().Height, -48);
        const QString rights = Form3->Label1->Caption();
        EXPECT_TRUE(rights.endsWith(".  " + LangText(35))) << rights.toStdString();
        // Centred on the 453-pixel client width with integer division; for example, a width of 201
        // gives Left 126.
        EXPECT_EQ(Form3->Label1->Left(), (453 - Form3->Label1->Width()) / 2);
        // Its bottom edge is the window's: top 302 for a line of the designed height.
        EXPECT_EQ(Form3->Label1->Top() + Form3->Label1->Height(), 315);
        EXPECT_GT(Form3->Label1->Width(), 0);
    }
}

TEST_F(Splash, TheFirstTickShowsTheMainWindowAndNoSecondTickComes)
{
    // Points the global main-window pointer at a local window so the tick has something to show,
    // and resets it before that window is destroyed.
    TForm62 main(nullptr);
    Form62 = &main;
    Form3->Show();
    // A 1 ms interval saves the 5-second wait; qWaitFor allows up to 20 seconds for the splash to
    // hide.
    Form3->Timer1->SetInterval(1);

    EXPECT_TRUE(QTest::qWaitFor([] { return !Form3->Visible(); }, 20000));
    Form62 = nullptr;

    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(Form3->Visible());
    // The timer is both disabled and inactive, so the tick happens only once.
    EXPECT_FALSE(Form3->Timer1->Enabled());
    EXPECT_FALSE(Form3->Timer1->Handle()->isActive());
}

} // namespace

namespace {

TEST_F(Splash, StaysHiddenAfterItsTickWhenTheMessageLoopShowsTheMainFormLate)
{
    TForm62 main(nullptr);
    Form62 = &main;
    Form3->Show();
    // Calls the handler directly, as a tick arriving before the message loop runs would.
    Form3->Timer1Timer(Form3->Timer1); // the tick came inside a start-up error box
    ASSERT_FALSE(Form3->Visible());

    // A zero-delay Terminate lets Run make one pass of the loop, during which it shows the main
    // form, and the splash must not reappear.
    QTimer::singleShot(0, [] { Application->Terminate(); });
    Application->Run(); // shows the main form, the splash
    Form62 = nullptr;

    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(main.Visible());
}

TEST_F(Splash, BothTimersArePrecise)
{
    TForm62 main(nullptr);
    EXPECT_EQ(Form3->Timer1->Handle()->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(main.Timer1->Handle()->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(Form3->Timer1->Interval(), 5000u);
    // The main window's timer runs at 100000 ms, the splash's at 5000 ms.
    EXPECT_EQ(main.Timer1->Interval(), 100000u);
}

} // namespace
