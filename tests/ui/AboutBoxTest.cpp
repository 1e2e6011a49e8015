// The about box: its texts in every language, the version line aligned
// right to the title, the rights line with its link, and OK.

#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/vcl/AdvGlassButton.h"
#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExeInfo.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/ComponentNames.h"
#include "ui/CreatedFormTest.h"
#include "ui/Unit2.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each test reaches the about box through the global Form2 that the CreatedFormTest fixture is
// given with TForm2.
class AboutBox : public CreatedFormTest<TForm2, Form2> {};

TEST_F(AboutBox, OwnsItsComponentsUnderTheirNamesInTheOrderOfTheDesign)
{
    // The expected string is the component names in design order, separated by spaces; ExeInfo1 is
    // named here but left out of the parent loop below.
    EXPECT_EQ(ComponentNames(*Form2),
              "Image1 ExeInfo1 AdvGlassButton1 HTMLabel1 DBAdvSmoothLabel1 Label1");
    // The control's Name goes into the failure message, so a wrong parent says which control it
    // is.
    for (TControl* control :
         std::initializer_list<TControl*>{Form2->Image1, Form2->AdvGlassButton1, Form2->HTMLabel1,
                                          Form2->DBAdvSmoothLabel1, Form2->Label1})
        EXPECT_EQ(control->Parent(), Form2) << control->Name.toStdString();
    EXPECT_EQ(Form2->AdvGlassButton1->Font().Name, "Tahoma");
    EXPECT_EQ(Form2->DBAdvSmoothLabel1->Font().Name, "Arial");
    EXPECT_EQ(Form2->Label1->Font().Name, "Arial");
}

TEST_F(AboutBox, ShowsTheTextsOfTheLanguageInForceAtEachShowing)
{
    EXPECT_EQ(Form2->ClientWidth(), 438);
    EXPECT_EQ(Form2->ClientHeight(), 258);
    EXPECT_EQ(Form2->Image1->PictureWidth(), 128);
    EXPECT_EQ(Form2->ExeInfo1->FileVersion(), "2.0.0.0");
    // The language is set before each showing and the form is hidden again at the end of the pass,
    // so every pass checks the texts taken at its own showing and not those left by the previous
    // language.
    for (int language = 0; language < LanguageCount(); ++language) {
        SCOPED_TRACE(language);
        SetCurrentLanguage(language);
        Form2->SetVisible(true);

        EXPECT_EQ(Form2->Caption(), LangText(7));
        // The version line is LangText(34), a space, then the file version checked above.
        EXPECT_EQ(Form2->Label1->Caption(), LangText(34) + " 2.0.0.0");
        // Only the right edge is fixed: 430 of the 438-pixel client width, leaving 8 pixels, so a
        // longer translation grows to the left.
        EXPECT_EQ(Form2->Label1->Left() + Form2->Label1->Width(), 430);
        EXPECT_EQ(Form2->Label1->Top(), 99);
        EXPECT_EQ(Form2->AdvGlassButton1->Caption(), LangText(36));
        EXPECT_EQ(Form2->DBAdvSmoothLabel1->CaptionText(), "Zentavo");
        EXPECT_EQ(Form2->DBAdvSmoothLabel1->CaptionShadowText(), "Zentavo");
        EXPECT_EQ(Form2->DBAdvSmoothLabel1->CaptionFont().Name, "Segoe UI");
        EXPECT_EQ(Form2->DBAdvSmoothLabel1->CaptionFont().Height, -38);
        EXPECT_TRUE(Form2->HTMLabel1->HTMLText().endsWith("<BR>" + LangText(35) + "</P>"));
        Form2->SetVisible(false);
    }
}

TEST_F(AboutBox, TheRightsLineLinksToTheBareAddressOverTheSecureScheme)
{
    Form2->SetVisible(true);
    const QString html = Form2->HTMLabel1->HTMLText();
    const QRegularExpressionMatch link =
        QRegularExpression(
            R"re(^<P align="center">.*<A href="https://([^"]+)">([^<]+)</A>.*<BR>)re")
            .match(html);
    ASSERT_TRUE(link.hasMatch()) << html.toStdString();
    EXPECT_EQ(link.captured(1), link.captured(2));
    EXPECT_FALSE(link.captured(1).contains('/'));
}

TEST_F(AboutBox, OkEndsTheModalShowing)
{
    // The zero-delay timer queues the click so that it runs inside ShowModal's event loop; a click
    // made before ShowModal would leave the showing with nothing to end it.
    QTimer::singleShot(
        0, [] { static_cast<QAbstractButton*>(Form2->AdvGlassButton1->Widget())->click(); });
    EXPECT_EQ(Form2->ShowModal(), mrOk);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form2->Caption(), LangText(7));
}

} // namespace
