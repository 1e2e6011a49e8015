// The main window's texts in the current language: every text at its place
// in every language, the check mark on the saved choice, the footer, and
// the currency list rebuilt in the new language.

#include "support/MainWindowFixture.h"

#include "catalogue/CurrencyCatalogue.h"
#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/AdvSmoothSlider.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "platform/vcl/Menus.h"
#include "ui/WebAddress.h"

namespace {

// Started main window with no further setup; each test reads texts from the form after applying a
// language.
class Texts : public StartedMainWindow {};

} // namespace

TEST_F(Texts, EnglishWithNothingSavedChecksAutomatic)
{
    EXPECT_EQ(form->Caption(), "Zentavo — Banknote counter");
    EXPECT_EQ(Application->Title, "Zentavo");
    EXPECT_EQ(form->FLanguageMenu->Caption(), "Language");
    EXPECT_EQ(form->FLanguageMenu->Items(0)->Caption(), "Automatic");
    // Nothing has been saved, so Automatic, tag -1, is the only checked item.
    EXPECT_EQ(CheckedTags(), std::vector<long long>{-1});
    EXPECT_EQ(form->HTMLabel1->HTMLText(),
              "<P align=\"center\">Accounting software<BR><A href=\"https://" + WebAddress() +
                  "\">" + WebAddress().toUpper() + "</A><BR>Development and deployment.</P>");
    // What the texts leave as designed.
    EXPECT_EQ(form->N2->Caption(), "?");
    EXPECT_EQ(form->AdvSmoothButton1->Caption(), "M+");
    EXPECT_EQ(form->AdvSmoothButton3->Caption(), "M-");
    EXPECT_EQ(form->AdvSmoothButton5->Caption(), "С");
    // Deutsch has tag 2, so it sits at index 3.
    EXPECT_EQ(form->FLanguageMenu->Items(3)->Caption(), "Deutsch");
}

// Equal wordings (Russian texts 8 and 17; texts 14 and 16 everywhere) still
// land in their own places.
TEST_F(Texts, EveryLanguageWritesEachTextInItsPlace)
{
    // Applies every language in turn to the same window, so each pass overwrites the texts of the
    // one before.
    for (int language = 0; language < LanguageCount(); ++language) {
        SCOPED_TRACE(language);
        SetCurrentLanguage(language);
        form->ApplyLanguage();

        EXPECT_EQ(form->Caption(), "Zentavo — " + LangText(0));
        // Each displayed text paired with the number of the text expected there; buttons 4 and 6
        // share text 20, so equal wordings have to be checked place by place.
        const std::pair<UnicodeString, int> placed[] = {
            {form->N1->Caption(), 1},
            {form->N4->Caption(), 2},
            {form->N5->Caption(), 3},
            {form->N6->Caption(), 4},
            {form->FLanguageMenu->Caption(), 5},
            {form->FLanguageMenu->Items(0)->Caption(), 6},
            {form->N3->Caption(), 7},
            {form->AdvStringGrid1->Cell(0, 0), 8},
            {form->AdvStringGrid1->Cell(1, 0), 9},
            {form->DBGridEh1->Columns[0].Title.Caption(), 10},
            {form->DBGridEh1->Columns[1].Title.Caption(), 11},
            {form->DBGridEh1->Columns[2].Title.Caption(), 12},
            {form->DBGridEh1->Columns[3].Title.Caption(), 13},
            {form->DBGridEh1->Columns[4].Title.Caption(), 14},
            {form->DBComboBoxEh1->EmptyDataInfo.Text(), 15},
            {form->DBEditEh2->EmptyDataInfo.Text(), 16},
            {form->DBEditEh3->EmptyDataInfo.Text(), 17},
            {form->DBEditEh1->EmptyDataInfo.Text(), 18},
            {form->AdvSmoothButton2->Caption(), 19},
            {form->AdvSmoothButton4->Caption(), 20},
            {form->AdvSmoothButton6->Caption(), 20},
            {form->AdvSmoothButton7->Caption(), 21},
            {form->AdvSmoothButton8->Caption(), 22},
            {form->AdvSmoothSlider1->AppearanceOn.Caption(), 23},
            {form->AdvSmoothSlider1->AppearanceOff.Caption(), 24},
        };
        for (const auto& [shown, text] : placed)
            EXPECT_EQ(shown, LangText(text)) << "text " << text;
        const QString footer = form->HTMLabel1->HTMLText();
        EXPECT_TRUE(footer.contains(">" + LangText(25) + "<BR>")) << footer.toStdString();
        EXPECT_TRUE(footer.contains("<BR>" + LangText(26) + "</P>")) << footer.toStdString();
        // Each language's own item, at index language plus one, shows that language's name.
        EXPECT_EQ(form->FLanguageMenu->Items(language + 1)->Caption(),
                  QString::fromUtf16(LanguageName(language)));
    }
}

// The check mark follows the saved choice, not the language in effect (as
// with "--lang").
TEST_F(Texts, TheCheckMarkStaysOnTheSavedLanguage)
{
    // French is saved while German is in effect, so the texts follow German and the check mark
    // follows French.
    SaveLanguage(FindLanguage("fr"));
    SetCurrentLanguage(FindLanguage("de"));
    form->ApplyLanguage();

    EXPECT_EQ(form->Caption(), "Zentavo — " + LangText(0));
    EXPECT_EQ(form->N1->Caption(), "Datei");
    EXPECT_EQ(CheckedTags(), std::vector<long long>{FindLanguage("fr")});
}

TEST_F(Texts, ALanguageChangeEmptiesTheCountAndRenamesTheSelectedCurrency)
{
    // Edit mode is turned on so the test can show that a language change keeps it.
    form->SetEditing(true);
    SetGrid({{"100", "3"}, {"50", "2"}});
    form->RecalcTotal();
    ASSERT_NE(form->FTotal, Currency{});
    const UnicodeString currency = form->CurrentCurrency();
    // The entry count is kept to prove the list is rebuilt, not extended.
    const int entries = form->DBComboBoxEh1->Items.Count();

    SetCurrentLanguage(FindLanguage("de"));
    form->ApplyLanguage();

    EXPECT_EQ(form->FTotal, Currency{});
    for (const QString& quantity : GridColumn(1))
        EXPECT_EQ(quantity, "");
    EXPECT_EQ(form->CurrentCurrency(), currency);
    EXPECT_EQ(form->DBComboBoxEh1->Items.Count(), entries);
    // The same currency stays selected, shown under its display name for the new language's
    // locale.
    EXPECT_EQ(form->DBComboBoxEh1->Text(),
              CurrencyDisplayName(currency, LanguageLocale(CurrentLanguage())));
    // The edit state stays; only the switch's words change.
    EXPECT_EQ(form->AdvSmoothSlider1->State(), ssOn);
    EXPECT_TRUE(form->AdvSmoothButton2->Enabled());
    EXPECT_EQ(form->AdvSmoothSlider1->AppearanceOff.Caption(), LangText(24));
}

TEST_F(Texts, WithTheConnectionClosedTheCurrencyBoxKeepsItsEntries)
{
    const QStringList before = CurrencyItems();
    ASSERT_FALSE(before.isEmpty());
    // With the connection closed the list cannot be rebuilt, so the box keeps its earlier entries
    // while the other texts still change.
    form->FDConnection1->SetConnected(false);

    SetCurrentLanguage(FindLanguage("ja"));
    form->ApplyLanguage();

    EXPECT_EQ(form->N1->Caption(), LangText(1));
    EXPECT_EQ(CurrencyItems(), before);
}

// A column the user moved keeps its own title in the next language.
TEST_F(Texts, HistoryTitlesFollowTheirFields)
{
    // Moves the VC_NOM column to the front; its title stays text 14 and the column now second
    // keeps text 10, so titles are chosen by field, not by position.
    form->DBGridEh1->Columns.FindByField("VC_NOM")->SetIndex(0);
    SetCurrentLanguage(FindLanguage("de"));
    form->ApplyLanguage();

    EXPECT_EQ(form->DBGridEh1->Columns[0].FieldName, "VC_NOM");
    EXPECT_EQ(form->DBGridEh1->Columns[0].Title.Caption(), LangText(14));
    EXPECT_EQ(form->DBGridEh1->Columns[1].Title.Caption(), LangText(10));
}

TEST_F(Texts, AWindowWhoseDataCannotBeOpenedStillSpeaksTheLanguageAndShowsItsDisplay)
{
    // A data file that is not a database makes start-up report the SQLite error once through the
    // dialog hook.
    WriteFile(testenv::DataFile(), "this is not a database");
    SetCurrentLanguage(2); // Deutsch
    Restart();

    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().Text, "[FireDAC][Phys][SQLite] ERROR: file is not a database.");
    EXPECT_FALSE(form->FDConnection1->Connected());
    EXPECT_EQ(form->Caption(), "Zentavo — " + LangText(0));
    EXPECT_EQ(form->N1->Caption(), LangText(1));
    EXPECT_EQ(form->AdvStringGrid1->Cell(0, 0), LangText(8));
    EXPECT_EQ(form->JvSegmentedLEDDisplay1->Digits.Count(), 10);
    // Even without data the window shows German texts and the ten-digit display at its designed
    // place.
    EXPECT_EQ(form->JvSegmentedLEDDisplay1->Left(), 264);
}
