// The edit switch and the automatic lock: the state table driven by real
// clicks on the switch and by the timer's event, the timer's running
// interval not restarted by an unlock, and what a lock leaves in place.

#include "support/MainWindowFixture.h"

#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/AdvSmoothSlider.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/ExtCtrls.h"

#include <QTest>
#include <QTimer>

#include <ostream>

namespace {

enum class Timer { Stopped, RunningOn, Restarted };
void PrintTo(Timer timer, std::ostream* out)
{
    *out << (timer == Timer::Stopped     ? "stopped"
             : timer == Timer::RunningOn ? "running on"
                                         : "restarted");
}

enum class Event { TurnOn, TurnOff, ClickKnob, TimerFires };

class EditSwitch : public StartedMainWindow {
protected:
    std::vector<TControl*> Editing() const
    {
        return {form->AdvSmoothButton2, form->AdvSmoothButton4, form->AdvSmoothButton6,
                form->AdvSmoothButton7, form->AdvSmoothButton8, form->DBEditEh2,
                form->DBEditEh3};
    }

    // A left click at x on the switch, as the user gives it.
    void ClickSwitchAt(int x)
    {
        QTest::mouseClick(form->AdvSmoothSlider1->Widget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, 12));
    }

    void Do(Event event)
    {
        const bool on = form->AdvSmoothSlider1->State() == ssOn;
        switch (event) {
        case Event::TurnOn:
        case Event::TurnOff:
            ClickSwitchAt(on ? 20 : 128); // the face beside the knob
            break;
        case Event::ClickKnob:
            ClickSwitchAt(on ? 128 : 20);
            break;
        case Event::TimerFires:
            form->Timer1->OnTimer(form->Timer1);
            break;
        }
    }

    // Cuts what is left of the running interval to 1 ms behind the timer's
    // back (no message is handled meanwhile, so it cannot fire): a restart
    // brings back a full 100 s, going on leaves at most 1 ms.
    void MarkRunningInterval() { form->Timer1->Handle()->setInterval(1); }

    Timer TimerState() const
    {
        QTimer* timer = form->Timer1->Handle();
        if (!form->Timer1->Enabled() || !timer->isActive())
            return Timer::Stopped;
        return timer->remainingTime() <= 1 ? Timer::RunningOn : Timer::Restarted;
    }
};

} // namespace

TEST_F(EditSwitch, StartsWithOnlyTheDenominationFieldEnabledAndTheTimerRunning)
{
    EXPECT_EQ(form->AdvSmoothSlider1->State(), ssOff);
    for (TControl* control : Editing())
        EXPECT_EQ(control->Enabled(), control == form->DBEditEh3) << control->Name.toStdString();
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_TRUE(form->Timer1->Handle()->isActive());
    EXPECT_EQ(form->Timer1->Interval(), 100000u);
}

TEST_F(EditSwitch, FollowsTheStateTable)
{
    enum From { Start, Locked, Unlocked };
    const struct {
        From from;
        Event event;
        bool unlocked;
        Timer timer;
    } table[] = {
        {Start, Event::TimerFires, false, Timer::Stopped},
        {Start, Event::TurnOn, true, Timer::RunningOn},
        {Start, Event::ClickKnob, false, Timer::Stopped},
        {Locked, Event::TurnOn, true, Timer::Restarted},
        {Locked, Event::ClickKnob, false, Timer::Stopped},
        {Unlocked, Event::TurnOff, false, Timer::Stopped},
        {Unlocked, Event::ClickKnob, true, Timer::RunningOn},
        {Unlocked, Event::TimerFires, false, Timer::Stopped},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "from " << row.from << ", event " << int(row.event));
        Restart();
        if (row.from != Start)
            Do(Event::TimerFires);
        if (row.from == Unlocked)
            Do(Event::TurnOn);
        MarkRunningInterval();

        Do(row.event);

        EXPECT_EQ(form->AdvSmoothSlider1->State(), row.unlocked ? ssOn : ssOff);
        for (TControl* control : Editing())
            EXPECT_EQ(control->Enabled(), row.unlocked) << control->Name.toStdString();
        EXPECT_EQ(TimerState(), row.timer);
        EXPECT_EQ(form->Timer1->Interval(), 100000u);
        // Counting stays available in every state.
        for (TControl* control : std::initializer_list<TControl*>{
                 form->AdvStringGrid1, form->DBComboBoxEh1, form->AdvSmoothButton1,
                 form->AdvSmoothButton3, form->AdvSmoothButton5, form->DBEditEh1})
            EXPECT_TRUE(control->Enabled()) << control->Name.toStdString();
    }
}

TEST_F(EditSwitch, ALockKeepsTheTypedTextsForTheNextUnlock)
{
    form->DBEditEh3->SetText("500");
    Do(Event::TurnOn);
    form->DBEditEh2->SetText("Gold");
    Do(Event::TimerFires);
    EXPECT_EQ(form->AdvSmoothSlider1->State(), ssOff);
    EXPECT_FALSE(form->DBEditEh3->Enabled());

    Do(Event::TurnOn);
    EXPECT_TRUE(form->DBEditEh2->Enabled());
    EXPECT_EQ(form->DBEditEh2->Text(), "Gold");
    EXPECT_EQ(form->DBEditEh3->Text(), "500");
}
