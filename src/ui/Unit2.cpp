// TForm2, the about box: its layout, its creation and show handlers, OK.

#include "ui/Unit2.h"

#include "i18n/UiStrings.h"
#include "platform/vcl/AdvGlassButton.h"
#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExeInfo.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/Branding.h"
#include "ui/Placement.h"
#include "ui/WebAddress.h"

TForm2* Form2 = nullptr;

namespace {

// The rights notice with the maker's web address as a link.
UnicodeString RightsNoticeHtml()
{
    return "Copyright © " + WebAddressLinkHtml();
}

} // namespace

// Builds the about box in code: the design table's rows create the components into their members
// in order, then the OK button gets its colours and click handler, and the create handler is wired
// last.
TForm2::TForm2(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("About");
    SetClientSize(438, 258);
    Position = TPosition::poMainFormCenter;
    SetColor(clBtnFace);
    SetFont({"Tahoma", -11});

    const TFont arial{"Arial", -11};
    // Each row's Into sets its member, so Image1, Label1 and the others are null until
    // CreateDesigned has run; the captions "OK" and "Version" are design values that FormShow
    // replaces.
    const Placement<TForm2> design[] = {
        {Into<&TForm2::Image1>, "Image1", 8, 40, 137, 129},
        {Into<&TForm2::ExeInfo1>, "ExeInfo1"},
        {Into<&TForm2::AdvGlassButton1>, "AdvGlassButton1", 192, 218, 65, 32, akLeft | akTop, "OK",
         TFont{"Tahoma", -11}},
        {Into<&TForm2::HTMLabel1>, "HTMLabel1", 8, 175, 422, 30},
        {Into<&TForm2::DBAdvSmoothLabel1>, "DBAdvSmoothLabel1", 151, 40, 279, 73, akLeft | akTop,
         nullptr, arial},
        {Into<&TForm2::Label1>, "Label1", 280, 99, 95, 14, akLeft | akTop, "Version", arial},
    };
    CreateDesigned(*this, design);
    LoadResourcePicture(*Image1, ":/pictures/about.png");

    AdvGlassButton1->BackColor = clGray;
    AdvGlassButton1->ForeColor = clWhite;
    AdvGlassButton1->GlowColor = RGBColor(141, 189, 255);
    AdvGlassButton1->InnerBorderColor = clBlack;
    AdvGlassButton1->OuterBorderColor = clWhite;
    AdvGlassButton1->ShineColor = clWhite;
    AdvGlassButton1->TabOrder = 0;
    AdvGlassButton1->OnClick = [this](TObject* Sender) { AdvGlassButton1Click(Sender); };
    HTMLabel1->SetTransparent(true);
    DesignTitle(DBAdvSmoothLabel1, -43);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

TForm2::~TForm2() = default;

void TForm2::FormCreate(TObject*)
{
    // The show handler is wired only once the create handler has run.
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    ShowTitle(DBAdvSmoothLabel1, -38);
}

void TForm2::FormShow(TObject*)
{
    // The texts are read again at every show, so a language chosen since the last show appears the
    // next time.
    SetCaption(LangText(7));
    Label1->SetCaption(LangText(34) + " " + ExeInfo1->FileVersion());
    // Right-aligns the version line with the title label: left 151 + width 279 gives a right edge
    // of 430, so a label 95 wide starts at 335.
    Label1->SetLeft(DBAdvSmoothLabel1->Left() + DBAdvSmoothLabel1->Width() - Label1->Width());
    HTMLabel1->SetHTMLText("<P align=\"center\">" + RightsNoticeHtml() + "<BR>" + LangText(35) +
                           "</P>");
    AdvGlassButton1->SetCaption(LangText(36));
}

void TForm2::AdvGlassButton1Click(TObject*)
{
    // A non-zero modal result ends ShowModal with mrOk.
    SetModalResult(mrOk);
}
