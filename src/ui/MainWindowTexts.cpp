// The main window's texts in the current interface language: caption,
// menus, grid headers, history titles, placeholders, buttons, the edit
// switch's faces and the footer; then the currency list again, so that the
// display names follow the language.

#include "ui/Zentavo.h"

#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/AdvSmoothSlider.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/Menus.h"
#include "ui/WebAddress.h"

#include <iterator>

namespace {

// The footer: the software line, the maker's address as a link in
// capitals, the development line, centred.
UnicodeString FooterHtml()
{
    return "<P align=\"center\">" + LangText(25) + "<BR>" + WebAddressLinkHtml(true) + "<BR>" +
           LangText(26) + "</P>";
}

} // namespace

// Writes every text again from the current language. The Language menu's
// check mark follows the saved choice, not the language in effect. The
// history titles go to the columns by field, so a column the user moved
// keeps its own title. An error reading the saved choice stops the texts
// there; one of the currency rebuild leaves the texts applied.
void TForm62::ApplyLanguage()
{
    ApplyTexts();
    if (FDConnection1->Connected())
        LoadCurrencies(CurrentCurrency());
}

// Every text of the window, without the currency list.
void TForm62::ApplyTexts()
{
    SetCaption("Zentavo — " + LangText(0));
    Application->Title = "Zentavo";
    N1->SetCaption(LangText(1));
    N4->SetCaption(LangText(2));
    N5->SetCaption(LangText(3));
    N6->SetCaption(LangText(4));
    N3->SetCaption(LangText(7));
    if (FLanguageMenu) {
        FLanguageMenu->SetCaption(LangText(5));
        const int saved = SavedLanguage();
        for (int i = 0; i < FLanguageMenu->Count(); ++i) {
            TMenuItem* item = FLanguageMenu->Items(i);
            if (item->Tag < 0)
                item->SetCaption(LangText(6));
            item->SetChecked(item->Tag == saved);
        }
    }
    AdvStringGrid1->SetCell(0, 0, LangText(8));
    AdvStringGrid1->SetCell(1, 0, LangText(9));
    for (int i = 0; i < int(std::size(HistoryFields)); ++i)
        if (TColumnEh* column = DBGridEh1->Columns.FindByField(HistoryFields[i]))
            column->Title.SetCaption(LangText(10 + i));
    DBComboBoxEh1->EmptyDataInfo.SetText(LangText(15));
    DBEditEh2->EmptyDataInfo.SetText(LangText(16));
    DBEditEh3->EmptyDataInfo.SetText(LangText(17));
    DBEditEh1->EmptyDataInfo.SetText(LangText(18));
    AdvSmoothButton2->SetCaption(LangText(19));
    AdvSmoothButton4->SetCaption(LangText(20));
    AdvSmoothButton6->SetCaption(LangText(20));
    AdvSmoothButton7->SetCaption(LangText(21));
    AdvSmoothButton8->SetCaption(LangText(22));
    AdvSmoothSlider1->AppearanceOn.SetCaption(LangText(23));
    AdvSmoothSlider1->AppearanceOff.SetCaption(LangText(24));
    HTMLabel1->SetHTMLText(FooterHtml());
}
