// The main window's menus: the Language menu built at start-up with its
// items' handler, and the About and Exit items.

#include "ui/Zentavo.h"

#include "i18n/Languages.h"
#include "platform/vcl/Menus.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

// Puts the Language menu between File and "?": Automatic (tag -1), then
// every language (tag = its row) under its native name, as one radio group.
// The captions of the menu and of Automatic, and the check mark, come with
// the texts.
void TForm62::BuildMenus()
{
    FLanguageMenu = new TMenuItem(MainMenu1);
    MainMenu1->Items()->Insert(1, FLanguageMenu);
    for (int i = -1; i < LanguageCount(); ++i) {
        auto* item = new TMenuItem(FLanguageMenu);
        item->Tag = i;
        item->SetRadioItem(true);
        if (i >= 0)
            item->SetCaption(QString::fromUtf16(LanguageName(i)));
        item->OnClick = [this](TObject* Sender) { LanguageItemClick(Sender); };
        FLanguageMenu->Add(item);
    }
    N4->OnClick = [this](TObject* Sender) { BackupItemClick(Sender); };
    N5->OnClick = [this](TObject* Sender) { RestoreItemClick(Sender); };
}

// Saves the chosen language (empty for Automatic, which then follows the
// system's language), makes it current and applies the texts of this
// window and of the splash window. A failed save leaves the language as
// it was.
void TForm62::LanguageItemClick(TObject* Sender)
{
    const auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    int tag = int(item->Tag);
    SaveLanguage(tag);
    if (tag < 0)
        tag = SystemLanguage();
    SetCurrentLanguage(tag);
    ApplyLanguage();
    if (Form3)
        Form3->ApplyLanguage();
}

void TForm62::N3Click(TObject*)
{
    if (Form2)
        Form2->ShowModal();
}

// Closing from the menu does what the frame's close button does.
void TForm62::N6Click(TObject*)
{
    (Form62 ? Form62 : this)->Close();
}
