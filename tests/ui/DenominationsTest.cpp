// The denominations of the current currency: the grid filled in the
// statement's order, Save with its transaction, Add, Remove and Delete.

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
        SqliteProbe probe(testenv::DataFile());
        probe.Exec("INSERT INTO vname (VN_NAME) VALUES ('Test')");
        probe.Exec(QString("INSERT INTO valut (VA_NID, VA_VALUE) SELECT VN_ID, v.value FROM "
                           "vname, json_each('%1') AS v WHERE VN_NAME='Test' ORDER BY v.key")
                       .arg(values)
                       .toUtf8()
                       .constData());
        form->LoadCurrencies("Test");
    }

    QStringList Stored()
    {
        return SqliteProbe(testenv::DataFile())
            .Column("SELECT VA_VALUE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE "
                    "VN_NAME='Test') ORDER BY VA_ID");
    }

    void Add(const QString& text)
    {
        form->DBEditEh3->SetText(text);
        form->AdvSmoothButton7Click(form->AdvSmoothButton7);
    }
};

} // namespace

TEST_F(Denominations, LoadShowsTheLargestNumberFirstAndEqualOnesAsStored)
{
    SelectStored(R"(["20", "100", "50", "abc", "1e2", "0.5", "7,5"])");
    EXPECT_EQ(GridColumn(0), QStringList({"100", "1e2", "50", "20", "7,5", "0.5", "abc"}));
    EXPECT_EQ(GridColumn(1), QStringList({"", "", "", "", "", "", ""}));
    EXPECT_EQ(form->FTotal, Currency{});
}

TEST_F(Denominations, ACurrencyWithoutDenominationsHasOneEmptyRow)
{
    SelectStored("[]");
    EXPECT_EQ(GridColumn(0), QStringList({""}));
    EXPECT_EQ(GridColumn(1), QStringList({""}));
}

TEST_F(Denominations, SaveStoresTheTrimmedNonBlankValuesAndReloads)
{
    SelectStored(R"(["5"])");
    SetGrid({{" 20 ", "3"}, {"   ", "1"}, {"100", ""}, {"20", "2"}, {"x", ""}});
    form->RecalcTotal();
    form->AdvSmoothButton2Click(form->AdvSmoothButton2);
    EXPECT_EQ(Stored(), QStringList({"20", "100", "20", "x"}));
    EXPECT_EQ(GridColumn(0), QStringList({"100", "20", "20", "x"}));
    EXPECT_EQ(GridColumn(1), QStringList({"", "", "", ""}));
    EXPECT_EQ(form->FTotal, Currency{});

    SetGrid({{"", "4"}, {" ", ""}});
    form->AdvSmoothButton2Click(form->AdvSmoothButton2);
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(GridColumn(0), QStringList({""}));
}

TEST_F(Denominations, AFailedSaveLeavesTheStoredListAndTheGridAsTheyWere)
{
    SelectStored(R"(["50", "10"])");
    SqliteProbe(testenv::DataFile())
        .Exec("CREATE TRIGGER refuse BEFORE INSERT ON valut WHEN "
              "NEW.VA_VALUE='bad' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SetGrid({{"100", "1"}, {"bad", "2"}});
    EXPECT_EQ(ErrorOf([&] { form->AdvSmoothButton2Click(form->AdvSmoothButton2); }),
              "[FireDAC][Phys][SQLite] ERROR: refused");
    EXPECT_EQ(Stored(), QStringList({"50", "10"}));
    EXPECT_EQ(GridColumn(0), QStringList({"100", "bad"}));
    EXPECT_EQ(GridColumn(1), QStringList({"1", "2"}));
    EXPECT_FALSE(form->FDConnection1->InTransaction());
}

TEST_F(Denominations, SaveForACurrencyNotStoredIsRejected)
{
    form->DBComboBoxEh1->SetText("Nowhere");
    SetGrid({{"10", ""}});
    EXPECT_EQ(ErrorOf([&] { form->AdvSmoothButton2Click(form->AdvSmoothButton2); }),
              "[FireDAC][Phys][SQLite] ERROR: NOT NULL constraint failed: valut.VA_NID");
    SetGrid({{" ", ""}});
    EXPECT_EQ(ErrorOf([&] { form->AdvSmoothButton2Click(form->AdvSmoothButton2); }), "no error");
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
    EXPECT_TRUE(Stored().isEmpty());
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
