// The main window's menus: the menu bar after start-up, the Language
// menu's items and their choice, About and Exit.

#include "support/MainWindowFixture.h"

#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QTimer>

namespace {

// Fixture for the menu tests: a started main window plus a helper that picks a Language item by
// its tag and one that reads the saved language back from the registry.
class Menus : public StartedMainWindow {
protected:
    // Chooses the Language menu's item with this tag as a click does.
    void Choose(int tag) { form->FLanguageMenu->Items(tag + 1)->Action()->trigger(); }

    // Returns false and leaves value as it was when the key or the Language value is missing, so a
    // caller can tell nothing saved from a saved empty string.
    static bool SavedValue(UnicodeString& value)
    {
        TRegistry registry(KEY_READ);
        if (!registry.OpenKeyReadOnly("\\Software\\Zentavo") || !registry.ValueExists("Language"))
            return false;
        value = registry.ReadString("Language");
        return true;
    }
};

} // namespace

// Started as with "--lang de" and nothing saved: German texts, Automatic checked.
TEST_F(Menus, TheBarReadsFileLanguageQuestionMark)
{
    // German is made current before Restart, so the new window starts in German as with a language
    // option, while the saved choice stays empty; that is why Automatic, tag -1, is the checked
    // item below.
    SetCurrentLanguage(FindLanguage("de"));
    Restart();

    TMenuItem* bar = form->MainMenu1->Items();
    ASSERT_EQ(bar->Count(), 3);
    EXPECT_EQ(bar->Items(0), form->N1);
    EXPECT_EQ(bar->Items(1), form->FLanguageMenu);
    EXPECT_EQ(bar->Items(2), form->N2);
    EXPECT_EQ(form->N1->Caption(), "Datei");
    EXPECT_EQ(form->FLanguageMenu->Owner(), form->MainMenu1);

    // Automatic sits at index 0 with tag -1, then the languages follow with tags 0 to 15 at
    // indices 1 to 16, so an item's index is always its tag plus one, which Choose relies on.
    ASSERT_EQ(form->FLanguageMenu->Count(), 17);
    for (int i = 0; i < 17; ++i) {
        TMenuItem* item = form->FLanguageMenu->Items(i);
        EXPECT_EQ(item->Tag, i - 1);
        EXPECT_TRUE(item->RadioItem());
        EXPECT_EQ(item->Caption(), i == 0 ? LangText(6) : QString::fromUtf16(LanguageName(i - 1)));
    }
    EXPECT_EQ(CheckedTags(), std::vector<long long>{-1});
    EXPECT_TRUE(form->N4->OnClick);
    EXPECT_TRUE(form->N5->OnClick);
}

TEST_F(Menus, ChoosingDeutschSavesItAndSwitchesBothWindows)
{
    // A non-zero total before the switch is what lets the test show that choosing a language
    // empties the count.
    SetGrid({{"100", "4"}});
    form->RecalcTotal();
    ASSERT_NE(form->FTotal, Currency{});

    Choose(FindLanguage("de"));

    UnicodeString saved;
    ASSERT_TRUE(SavedValue(saved));
    EXPECT_EQ(saved, "de");
    EXPECT_EQ(CurrentLanguage(), FindLanguage("de"));
    EXPECT_EQ(form->Caption(), "Zentavo — Banknotenzähler");
    EXPECT_TRUE(Form3->Label1->Caption().endsWith(LangText(35)));
    EXPECT_EQ(CheckedTags(), std::vector<long long>{FindLanguage("de")});
    EXPECT_EQ(form->FTotal, Currency{});
    EXPECT_EQ(GridColumn(1).join(""), "");
    // Although a count was entered, the switch asks the user nothing.
    EXPECT_TRUE(asked.empty());
}

TEST_F(Menus, ChoosingAutomaticSavesEmptyAndFollowsTheSystem)
{
    Choose(FindLanguage("de"));
    // The system language changes only after German is saved, so Automatic must read the
    // environment when it is chosen rather than keep the language in effect.
    testenv::SetEnv("LANG", "ru_RU.UTF-8");
    ASSERT_EQ(SystemLanguage(), FindLanguage("ru"));

    Choose(-1);

    // Seeded with a non-empty word so that reading back an empty string proves a value was
    // actually read.
    UnicodeString saved = "unset";
    ASSERT_TRUE(SavedValue(saved));
    EXPECT_EQ(saved, "");
    EXPECT_EQ(CurrentLanguage(), FindLanguage("ru"));
    EXPECT_EQ(form->N1->Caption(), "Файл");
    EXPECT_EQ(CheckedTags(), std::vector<long long>{-1});
}

TEST_F(Menus, ExitClosesTheProgramAndSavesTheLayout)
{
    form->Show();
    // Exit's action hides the window, ends the application and writes the history grid's layout
    // under the program's registry key.
    form->N6->Action()->trigger();

    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(TRegistry().OpenKeyReadOnly("\\Software\\Zentavo\\GData\\TForm62DBGridEh1"));
}

TEST_F(Menus, AboutOpensTheAboutBoxModally)
{
    Application->CreateForm(Form2);
    SetCurrentLanguage(FindLanguage("de"));
    bool shown = false;
    // The About box runs modally, so trigger below returns only after it closes; this zero-delay
    // timer fires inside that modal loop, records whether the box shows its German caption and
    // then ends it with mrOk.
    QTimer::singleShot(0, [&] {
        shown = Form2->Widget()->isVisible() && Form2->Caption() == LangText(7);
        Form2->SetModalResult(mrOk);
    });
    form->N3->Action()->trigger();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(Form2->Widget()->isVisible());
}
