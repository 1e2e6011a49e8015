#pragma once
// TForm3, the splash window: borderless and centred on the desktop, with
// the program's picture, the title and the rights line. Its timer runs from
// its creation; the first tick shows the main window and hides the splash.

#include "platform/vcl/Forms.h"

class TImage;
class TAdvSmoothLabel;
class TLabel;
class TTimer;

class TForm3 : public TForm {
public:
    explicit TForm3(TComponent* AOwner);
    ~TForm3() override;

    TImage* Image1 = nullptr;
    TAdvSmoothLabel* AdvSmoothLabel1 = nullptr;
    TLabel* Label1 = nullptr;
    TTimer* Timer1 = nullptr;

    // Shows the window until its tick; after it the window stays hidden,
    // also when the message loop starts late and shows the main form.
    void Show() override;
    // The title and the centred rights line in the current language.
    void ApplyLanguage();
    void Timer1Timer(TObject* Sender);

private:
    bool ticked_ = false;
};

extern TForm3* Form3;
