// The edit switch and the automatic lock. SetEditing sets the editing
// controls' Enabled, the switch's State and Timer1's Enabled together. The
// window starts otherwise: the switch off and every editing control but
// DBEditEh3 disabled, with the timer running, until the first SetEditing
// brings them in line. Enabling the running timer does not restart it, so an
// unlock while it still runs from start-up locks 100 seconds after the
// window's creation; after a lock every unlock gives a full interval.

#include "ui/Zentavo.h"

#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/AdvSmoothSlider.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/ExtCtrls.h"

void TForm62::SetEditing(bool on)
{
    TControl* const editing[] = {AdvSmoothButton2, AdvSmoothButton4, AdvSmoothButton6,
                                 AdvSmoothButton7, AdvSmoothButton8, DBEditEh2,
                                 DBEditEh3};
    for (TControl* control : editing)
        control->SetEnabled(on);
    AdvSmoothSlider1->SetState(on ? ssOn : ssOff);
    Timer1->SetEnabled(on);
}

// The switch has taken the click's state already.
void TForm62::AdvSmoothSlider1Click(TObject*)
{
    SetEditing(AdvSmoothSlider1->State() == ssOn);
}

void TForm62::Timer1Timer(TObject*)
{
    SetEditing(false);
}
