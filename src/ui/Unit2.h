#pragma once
// TForm2, the about box: the program's picture, the title, the version line
// aligned right to the title, and the rights line with a link to the
// maker's web address. Its texts follow the interface language at every
// showing.

#include "platform/vcl/Forms.h"

class TImage;
class TExeInfo;
class TAdvGlassButton;
class THTMLabel;
class TDBAdvSmoothLabel;
class TLabel;

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* AOwner);
    ~TForm2() override;

    TImage* Image1 = nullptr;
    TExeInfo* ExeInfo1 = nullptr;
    TAdvGlassButton* AdvGlassButton1 = nullptr;
    THTMLabel* HTMLabel1 = nullptr;
    TDBAdvSmoothLabel* DBAdvSmoothLabel1 = nullptr;
    TLabel* Label1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void AdvGlassButton1Click(TObject* Sender);
};

extern TForm2* Form2;
