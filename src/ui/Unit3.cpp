// TForm3, the splash window: its layout, its texts and its one timer tick.

#include "ui/Unit3.h"

#include "i18n/UiStrings.h"
#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/WebAddress.h"
#include "ui/Zentavo.h"

#include <QWidget>

TForm3* Form3 = nullptr;

// Outside any namespace, as the resource's symbol is.
void LoadPictureResources()
{
    static bool loaded = false;
    if (!loaded)
        Q_INIT_RESOURCE(resources);
    loaded = true;
}

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner)
{
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetCaption("logo");
    SetClientSize(453, 315);
    Position = TPosition::poDesktopCenter;
    SetColor(clBtnFace);
    SetFont({"Tahoma", -11});

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(8, -32, 257, 257);
    LoadPictureResources();
    Image1->LoadPicture(":/pictures/splash.png");

    AdvSmoothLabel1 = new TAdvSmoothLabel(this);
    AdvSmoothLabel1->SetParent(this);
    AdvSmoothLabel1->SetBounds(104, 167, 365, 82);
    AdvSmoothLabel1->SetCaptionFont({"Mistral", -53});
    AdvSmoothLabel1->SetCaptionShadowFont({"Tahoma", -27});
    AdvSmoothLabel1->SetColorStart(clBlack);
    AdvSmoothLabel1->SetColorEnd(clRed);
    AdvSmoothLabel1->SetShadowOffset(0);

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(32, 302, 379, 13);
    Label1->SetCaption("Copyright");

    Timer1 = new TTimer(this);
    Timer1->SetInterval(5000);
    Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
}

TForm3::~TForm3() = default;

void TForm3::ApplyLanguage()
{
    TFont font = AdvSmoothLabel1->CaptionFont();
    font.Name = "Segoe UI";
    font.Height = -48;
    AdvSmoothLabel1->SetCaptionFont(font);
    AdvSmoothLabel1->SetCaptionText("Zentavo");
    AdvSmoothLabel1->SetCaptionShadowText("Zentavo");
    Label1->SetCaption(UnicodeString("Copyright © ") + WebAddress() + ".  " + LangText(35));
    Label1->SetLeft((ClientWidth() - Label1->Width()) / 2);
}

void TForm3::Timer1Timer(TObject*)
{
    if (Form62)
        Form62->SetVisible(true);
    Timer1->SetEnabled(false);
    if (Form3)
        Form3->SetVisible(false);
}
