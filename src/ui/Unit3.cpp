// TForm3, the splash window: its layout, its texts and its one timer tick.

#include "ui/Unit3.h"

#include "i18n/UiStrings.h"
#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/Branding.h"
#include "ui/Placement.h"
#include "ui/WebAddress.h"
#include "ui/Zentavo.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner)
{
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetCaption("logo");
    SetClientSize(453, 315);
    Position = TPosition::poDesktopCenter;
    SetColor(clBtnFace);
    SetFont({"Tahoma", -11});

    const Placement<TForm3> design[] = {
        {Into<&TForm3::Image1>, "Image1", 8, -32, 257, 257},
        {Into<&TForm3::AdvSmoothLabel1>, "AdvSmoothLabel1", 104, 167, 365, 82},
        {Into<&TForm3::Label1>, "Label1", 32, 302, 379, 13, akLeft | akTop, "Copyright"},
        {Into<&TForm3::Timer1>, "Timer1"},
    };
    CreateDesigned(*this, design);
    LoadResourcePicture(*Image1, ":/pictures/splash.png");
    DesignTitle(AdvSmoothLabel1, -53);
    Timer1->SetInterval(5000);
    Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
}

TForm3::~TForm3() = default;

void TForm3::ApplyLanguage()
{
    ShowTitle(AdvSmoothLabel1, -48);
    Label1->SetCaption(UnicodeString("Copyright © ") + WebAddress() + ".  " + LangText(35));
    Label1->SetLeft((ClientWidth() - Label1->Width()) / 2);
    // A line taller than designed (a script drawn by a fallback font) grows
    // upwards: the line's bottom edge stays on the window's.
    Label1->SetBounds(Label1->Left(), ClientHeight() - Label1->Height(), Label1->Width(),
                      Label1->Height());
}

void TForm3::Show()
{
    if (!ticked_)
        TForm::Show();
}

void TForm3::Timer1Timer(TObject*)
{
    ticked_ = true;
    if (Form62)
        Form62->SetVisible(true);
    Timer1->SetEnabled(false);
    if (Form3)
        Form3->SetVisible(false);
}
