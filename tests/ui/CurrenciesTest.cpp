// The currency list: what it holds and in which order, the selection at
// start-up and after a rebuild, a choice or a typed text in the box, and
// currencies added by name.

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

TEST_F(Currencies, ListTheCatalogueCurrenciesInOrderThenTheUsersOldestFirst)
{
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty'), ('Bitcoin');"
              "DELETE FROM vname WHERE VN_NAME='GBP'");
    form->LoadCurrencies("EUR");
    QStringList expected = CatalogueCodes();
    expected.removeOne("GBP");
    expected << "Zloty"
             << "Bitcoin";
    EXPECT_EQ(Names(), expected);
    ASSERT_EQ(CurrencyItems().size(), expected.size());
    EXPECT_EQ(CurrencyItems()[1], CurrencyDisplayName("EUR", "en"));
    EXPECT_EQ(CurrencyItems().last(), "Bitcoin");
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

TEST_F(Currencies, AUserNameDifferingOnlyInCaseIsACurrencyOfItsOwn)
{
    Add("usd");
    EXPECT_EQ(Names().first(), "USD");
    EXPECT_EQ(Names().last(), "usd");
    EXPECT_EQ(CurrencyItems().last(), "usd");
    EXPECT_EQ(form->CurrentCurrency(), "usd");
    EXPECT_EQ(ReadSetting("val"), "usd");
    EXPECT_EQ(GridColumn(0), QStringList({""}));

    const int stored = StoredCount();
    Add("USD");
    EXPECT_EQ(StoredCount(), stored);
    EXPECT_EQ(form->DBComboBoxEh1->ItemIndex(), 0);
    EXPECT_EQ(ReadSetting("val"), "USD");
    EXPECT_TRUE(asked.empty());
}

TEST_F(Currencies, ACatalogueCodeStoredOnlyInOtherCaseIsStillListed)
{
    SqliteProbe(testenv::DataFile())
        .Exec("DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE "
              "VN_NAME='USD'); UPDATE vname SET VN_NAME='usd' WHERE "
              "VN_NAME='USD'");
    form->LoadCurrencies("USD");
    EXPECT_EQ(Names().first(), "USD");
    EXPECT_EQ(Names().last(), "usd");
    EXPECT_EQ(form->CurrentCurrency(), "USD");
    EXPECT_EQ(GridColumn(0), QStringList({""}));
}

TEST_F(Currencies, AnAddedNameIsStoredSelectedAndRememberedTrimmed)
{
    const struct {
        const char* typed;
        const char* stored; // nullptr: nothing happens
    } cases[] = {
        {"  Bitcoin \t", "Bitcoin"},
        {"\x01Gold\r\n", "Gold"},
        {"\xC2\xA0Silver", "\xC2\xA0Silver"}, // a no-break space is no blank
        {"   ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        WriteSetting("val", "before");
        const QStringList names = Names();
        Add(QString::fromUtf8(c.typed));
        if (!c.stored) {
            EXPECT_EQ(Names(), names);
            EXPECT_EQ(ReadSetting("val"), "before");
            continue;
        }
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(Names().last(), stored);
        EXPECT_EQ(form->CurrentCurrency(), stored);
        EXPECT_EQ(ReadSetting("val"), stored);
        EXPECT_EQ(form->DBEditEh2->Text(), QString::fromUtf8(c.typed)) << "the field keeps it";
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(Currencies, ADatabaseWithoutCurrenciesGivesAnEmptyBox)
{
    SqliteProbe(testenv::DataFile()).Exec("DELETE FROM valut; DELETE FROM vname");
    form->LoadCurrencies("USD");
    EXPECT_TRUE(Names().isEmpty());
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
