// The currency box: filled from the core's list (core/CurrenciesTest), the
// selection at start-up and after a rebuild, a choice or a typed text in the
// box, and currencies added by name, selected and remembered.

#include "support/MainWindowFixture.h"

#include "catalogue/CurrencyCatalogue.h"
#include "core/Settings.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "support/CatalogueCodes.h"

#include <QAction>
#include <QComboBox>

namespace {

class Currencies : public StartedMainWindow {
protected:
    QStringList Names() const
    {
        return QStringList(form->FCurrencyNames.begin(), form->FCurrencyNames.end());
    }

    // Types name into the new-currency field and presses its plus button.
    void Add(const QString& name)
    {
        form->DBEditEh2->SetText(name);
        form->DBEditEh2->EditButtons(0).Action()->trigger();
    }

    int StoredCount()
    {
        return SqliteProbe(testenv::DataFile()).Text("SELECT COUNT(*) FROM vname").toInt();
    }
};

} // namespace

// The box shows the core's list with its entry selected, and the grid the
// selected currency's denominations.
TEST_F(Currencies, LoadCurrenciesFillsTheBoxSelectsAndLoadsTheDenominations)
{
    form->LoadCurrencies("EUR");
    EXPECT_EQ(Names(), CatalogueCodes());
    ASSERT_EQ(CurrencyItems().size(), Names().size());
    EXPECT_EQ(CurrencyItems()[1], CurrencyDisplayName("EUR", "en"));
    EXPECT_EQ(form->DBComboBoxEh1->ItemIndex(), 1);
    EXPECT_EQ(form->CurrentCurrency(), "EUR");
    EXPECT_EQ(GridColumn(0), QStringList({"500", "200", "100", "50", "20", "10", "5"}));
    EXPECT_FALSE(form->FLoading);
}

TEST_F(Currencies, StartSelectsTheRememberedElseTheLocalesElseTheFirstCurrency)
{
    const struct {
        const char* remembered;
        const char* locale;
        const char* selected;
    } cases[] = {
        {"CHF", "de_DE.UTF-8", "CHF"},     {"", "de_DE.UTF-8", "EUR"},
        {"", "ja_JP.UTF-8", "JPY"},        {"", "C", "USD"},
        {"eur", "ja_JP.UTF-8", "USD"}, // the match is exact
        {"Nowhere", "de_DE.UTF-8", "USD"},
    };
    for (const auto& c : cases) {
        WriteSetting("val", c.remembered);
        testenv::UseLocale({{"LANG", c.locale}});
        Restart();
        EXPECT_TRUE(asked.empty()) << c.remembered;
        EXPECT_EQ(form->CurrentCurrency(), c.selected) << c.remembered << " " << c.locale;
        EXPECT_EQ(ReadSetting("val"), c.remembered) << "the start-up writes nothing";
    }
}

TEST_F(Currencies, RebuildKeepsTheSelectionAndMatchesNamesExactly)
{
    form->LoadCurrencies("JPY");
    form->LoadCurrencies(form->CurrentCurrency());
    EXPECT_EQ(form->CurrentCurrency(), "JPY");
    WriteSetting("val", "JPY");
    form->LoadCurrencies("jpy");
    EXPECT_EQ(form->DBComboBoxEh1->ItemIndex(), 0);
    EXPECT_EQ(ReadSetting("val"), "JPY");
}

// The plus button adds the trimmed name, selects it and remembers it, also
// when it was stored already; an empty name does nothing. The field keeps
// what was typed.
TEST_F(Currencies, AddingACurrencySelectsAndRemembersIt)
{
    Add("  usd \t");
    EXPECT_EQ(Names().last(), "usd");
    EXPECT_EQ(CurrencyItems().last(), "usd");
    EXPECT_EQ(form->CurrentCurrency(), "usd");
    EXPECT_EQ(ReadSetting("val"), "usd");
    EXPECT_EQ(GridColumn(0), QStringList({""}));
    EXPECT_EQ(form->DBEditEh2->Text(), "  usd \t");

    const int stored = StoredCount();
    Add("USD");
    EXPECT_EQ(StoredCount(), stored);
    EXPECT_EQ(form->DBComboBoxEh1->ItemIndex(), 0);
    EXPECT_EQ(ReadSetting("val"), "USD");

    WriteSetting("val", "before");
    const QStringList names = Names();
    for (const char* typed : {"   ", ""}) {
        Add(typed);
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(ReadSetting("val"), "before");
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(Currencies, ADatabaseWithoutCurrenciesGivesAnEmptyBox)
{
    SqliteProbe(testenv::DataFile()).Exec("DELETE FROM valut; DELETE FROM vname");
    form->LoadCurrencies("USD");
    EXPECT_TRUE(CurrencyItems().isEmpty());
    EXPECT_EQ(form->DBComboBoxEh1->ItemIndex(), -1);
    EXPECT_EQ(form->CurrentCurrency(), form->DBComboBoxEh1->Text());
    EXPECT_EQ(GridColumn(0), QStringList({""}));
}

TEST_F(Currencies, AChoiceInTheBoxLoadsItsDenominationsAndIsRemembered)
{
    form->DBComboBoxEh1->SetItemIndex(4); // JPY
    EXPECT_EQ(GridColumn(0), QStringList({"10000", "5000", "2000", "1000"}));
    EXPECT_EQ(ReadSetting("val"), "JPY");
}

TEST_F(Currencies, TypedTextMatchingNoEntryIsTheCurrentCurrencyAtEveryKey)
{
    form->Show();
    QLineEdit* line = form->DBComboBoxEh1->ComboBox()->lineEdit();
    line->setFocus();
    line->selectAll();
    QString typed;
    for (const QChar c : QString("#1z")) {
        typed += c;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line, &press);
        EXPECT_EQ(form->DBComboBoxEh1->ItemIndex(), -1);
        EXPECT_EQ(form->CurrentCurrency(), typed);
        EXPECT_EQ(ReadSetting("val"), typed);
        EXPECT_EQ(GridColumn(0), QStringList({""}));
    }
}

TEST_F(Currencies, AFailedRebuildEndsTheLoadingAndReportsTheError)
{
    SqliteProbe(testenv::DataFile()).Exec("DROP TABLE vname");
    EXPECT_EQ(ErrorOf([&] { form->LoadCurrencies("USD"); }),
              "[FireDAC][Phys][SQLite] ERROR: no such table: vname");
    EXPECT_FALSE(form->FLoading);
    EXPECT_TRUE(Names().isEmpty());
}
