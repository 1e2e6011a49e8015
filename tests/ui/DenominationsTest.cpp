// The denominations on the window: the grid filled from the stored list,
// Save, Add with its notice, Remove and Delete. The list's order, the save's
// rules and the buttons' rules are the core's (core/DenominationsTest).

#include "support/MainWindowFixture.h"

#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class Denominations : public StartedMainWindow {
protected:
    // Makes "Test" a stored currency holding values in this order, and
    // selects it.
    void SelectStored(const char* values)
    {
        StoreTestCurrency(values);
        form->LoadCurrencies("Test");
    }

    void Add(const QString& text)
    {
        form->DBEditEh3->SetText(text);
        form->AdvSmoothButton7Click(form->AdvSmoothButton7);
    }
};

} // namespace

// A load fills the grid with the stored list, empties the quantities and
// sets the total to 0; the list's order is the core's (core/DenominationsTest).
TEST_F(Denominations, ALoadFillsTheGridAndSetsTheTotalToZero)
{
    SetGrid({{"100", "3"}});
    form->RecalcTotal();
    SelectStored(R"(["20", "100", "50"])");
    EXPECT_EQ(GridColumn(0), QStringList({"100", "50", "20"}));
    EXPECT_EQ(GridColumn(1), QStringList({"", "", ""}));
    EXPECT_EQ(form->FTotal, Currency{});
}

// Save stores the grid's denominations and reloads the grid; a failed save
// leaves the grid as the user left it.
TEST_F(Denominations, SaveStoresTheGridsDenominationsAndReloadsIt)
{
    SelectStored(R"(["5"])");
    SetGrid({{" 20 ", "3"}, {"   ", "1"}, {"100", ""}, {"20", "2"}, {"x", ""}});
    form->RecalcTotal();
    form->AdvSmoothButton2Click(form->AdvSmoothButton2);
    EXPECT_EQ(StoredTestDenominations(), QStringList({"20", "100", "20", "x"}));
    EXPECT_EQ(GridColumn(0), QStringList({"100", "20", "20", "x"}));
    EXPECT_EQ(GridColumn(1), QStringList({"", "", "", ""}));
    EXPECT_EQ(form->FTotal, Currency{});

    SqliteProbe(testenv::DataFile())
        .Exec("CREATE TRIGGER refuse BEFORE INSERT ON valut WHEN "
              "NEW.VA_VALUE='bad' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SetGrid({{"100", "1"}, {"bad", "2"}});
    EXPECT_EQ(ErrorOf([&] { form->AdvSmoothButton2Click(form->AdvSmoothButton2); }),
              "[FireDAC][Phys][SQLite] ERROR: refused");
    EXPECT_EQ(GridColumn(0), QStringList({"100", "bad"}));
    EXPECT_EQ(GridColumn(1), QStringList({"1", "2"}));
    EXPECT_FALSE(form->FDConnection1->InTransaction());
}

TEST_F(Denominations, AddFillsTheSingleEmptyRowElseAppendsARow)
{
    SelectStored("[]");
    Add("");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text, LangText(30));
    EXPECT_EQ(asked[0].Flags, MB_OK);
    EXPECT_EQ(GridColumn(0), QStringList({""}));

    Add("200");
    EXPECT_EQ(GridColumn(0), QStringList({"200"}));
    Add("  ");
    EXPECT_EQ(GridColumn(0), QStringList({"200", "  "}));
    EXPECT_EQ(form->DBEditEh3->Text(), "  ");
    EXPECT_TRUE(StoredTestDenominations().isEmpty());
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(Denominations, RemoveAndDeleteDropTheLastRowButNeverTheOnlyOne)
{
    const std::function<void()> buttons[] = {
        [this] { form->AdvSmoothButton8Click(form->AdvSmoothButton8); },
        [this] { form->AdvSmoothButton4Click(form->AdvSmoothButton4); }};
    for (const auto& press : buttons) {
        SetGrid({{"100", "1"}, {"50", "2"}, {"20", "3"}});
        const QStringList left[] = {QStringList{u"100"_s, u"50"_s}, QStringList{u"100"_s},
                                    QStringList{u"100"_s}};
        for (const QStringList& expected : left) {
            press();
            EXPECT_EQ(GridColumn(0), expected);
        }
    }
}
