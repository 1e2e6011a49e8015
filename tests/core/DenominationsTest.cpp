// The denominations of a currency: its stored list read in the statement's
// order, a save with its transaction and its refusals, and the rules of
// Add, Remove and Delete.

#include "core/Denominations.h"
#include "core/OpenedDatabase.h"

namespace {

// Adds row helpers to the opened-database fixture, so each test works on its connection and
// statement query.
class Denominations : public OpenedDatabase {
protected:
    // The rows' denominations, or their quantities.
    static QStringList Column(const CountRows& rows, QString CountRow::*column)
    {
        // The pointer to member picks the field, so this one loop reads either column, in the
        // rows' order; no rows give an empty list.
        QStringList texts;
        for (const CountRow& row : rows)
            texts << row.*column;
        return texts;
    }
    static QStringList Values(const CountRows& rows)
    {
        return Column(rows, &CountRow::Denomination);
    }

    // Rows with these denominations and no quantities.
    static CountRows WithValues(const QStringList& values)
    {
        // Each value becomes a row whose quantity is an empty string.
        CountRows rows;
        for (const QString& value : values)
            rows.push_back({value, ""});
        return rows;
    }
};

} // namespace

TEST_F(Denominations, LoadShowsTheLargestNumberFirstAndEqualOnesAsStored)
{
    // The stored list mixes plain numbers, exponent and comma forms and a text that is no number.
    StoreTestCurrency(R"(["20", "100", "50", "abc", "1e2", "0.5", "7,5"])");
    const CountRows rows = StoredDenominationRows(query, "Test");
    // 1e2 equals 100 and so follows it in stored order, 7,5 falls between 20 and 0.5, and abc
    // comes last.
    EXPECT_EQ(Values(rows), QStringList({"100", "1e2", "50", "20", "7,5", "0.5", "abc"}));
    // Loaded rows never carry a quantity: every one is empty.
    EXPECT_EQ(Column(rows, &CountRow::Quantity), QStringList({"", "", "", "", "", "", ""}));
}

TEST_F(Denominations, ACurrencyWithoutDenominationsHasOneEmptyRow)
{
    StoreTestCurrency("[]");
    // An empty stored list and a currency name that is not stored at all both give the same single
    // blank row.
    for (const char* currency : {"Test", "Nowhere"}) {
        const CountRows rows = StoredDenominationRows(query, currency);
        EXPECT_EQ(Values(rows), QStringList({""})) << currency;
        EXPECT_EQ(Column(rows, &CountRow::Quantity), QStringList({""})) << currency;
    }
}

// Listed through a name in other case only, the catalogue code has no
// denominations, and a save for it is refused.
TEST_F(Denominations, ACatalogueCodeStoredOnlyInOtherCaseHasNone)
{
    // Removes the denominations stored under USD, then renames that name row to lower case, so no
    // name matches 'USD' exactly.
    SqliteProbe(testenv::DataFile())
        .Exec("DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE "
              "VN_NAME='USD'); UPDATE vname SET VN_NAME='usd' WHERE "
              "VN_NAME='USD'");
    EXPECT_EQ(Values(StoredDenominationRows(query, "USD")), QStringList({""}));
    // With no name row found, the insert's VA_NID is null, and the NOT NULL constraint refuses the
    // save.
    EXPECT_EQ(ErrorOf([&] { SaveDenominations(connection, query, "USD", WithValues({"1"})); }),
              "[FireDAC][Phys][SQLite] ERROR: NOT NULL constraint failed: valut.VA_NID");
}

TEST_F(Denominations, SaveStoresTheTrimmedNonBlankValues)
{
    StoreTestCurrency(R"(["5"])");
    // " 20 " is trimmed, the blank row is skipped, the duplicate 20 and the text x are kept, and
    // the quantities are not stored; the stored 5 is replaced.
    SaveDenominations(connection, query, "Test",
                      {{" 20 ", "3"}, {"   ", "1"}, {"100", ""}, {"20", "2"}, {"x", ""}});
    // Stored in the order given; only the load sorts them.
    EXPECT_EQ(StoredTestDenominations(), QStringList({"20", "100", "20", "x"}));
    EXPECT_EQ(Values(StoredDenominationRows(query, "Test")), QStringList({"100", "20", "20", "x"}));

    // A save of only blank values clears the list, and the load then shows the single blank row.
    SaveDenominations(connection, query, "Test", {{"", "4"}, {" ", ""}});
    EXPECT_TRUE(StoredTestDenominations().isEmpty());
    EXPECT_EQ(Values(StoredDenominationRows(query, "Test")), QStringList({""}));
}

TEST_F(Denominations, AFailedSaveLeavesTheStoredListAsItWas)
{
    StoreTestCurrency(R"(["50", "10"])");
    // The trigger aborts only the second insert, after 100 went in; the unchanged list shows that
    // the delete and the first insert were rolled back together.
    SqliteProbe(testenv::DataFile())
        .Exec("CREATE TRIGGER refuse BEFORE INSERT ON valut WHEN "
              "NEW.VA_VALUE='bad' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(ErrorOf([&] {
                  SaveDenominations(connection, query, "Test", {{"100", "1"}, {"bad", "2"}});
              }),
              "[FireDAC][Phys][SQLite] ERROR: refused");
    EXPECT_EQ(StoredTestDenominations(), QStringList({"50", "10"}));
    // No transaction is left open after the refusal.
    EXPECT_FALSE(connection.InTransaction());
}

TEST_F(Denominations, SaveForACurrencyNotStoredIsRejected)
{
    EXPECT_EQ(ErrorOf([&] { SaveDenominations(connection, query, "Nowhere", WithValues({"10"})); }),
              "[FireDAC][Phys][SQLite] ERROR: NOT NULL constraint failed: valut.VA_NID");
    // With only blank values nothing is inserted, so the missing currency raises no error.
    EXPECT_EQ(ErrorOf([&] { SaveDenominations(connection, query, "Nowhere", WithValues({" "})); }),
              "no error");
}

TEST_F(Denominations, AddFillsTheSingleEmptyRowElseAppendsARow)
{
    // Add fills in place only when exactly one row exists and its denomination is empty; its
    // quantity does not matter, and spaces count as a value.
    const struct {
        CountRows rows;
        bool fills;
    } cases[] = {
        {{{"", ""}}, true},    {{{"", "3"}}, true},           {{{"200", ""}}, false},
        {{{"  ", ""}}, false}, {{{"", ""}, {"", ""}}, false}, {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddFillsTheOnlyRow(c.rows), c.fills) << c.rows.size();
}

TEST_F(Denominations, RemoveAndDeleteDropTheLastRowButNeverTheOnlyOne)
{
    // Remove drops the last row only while at least two remain; one row or none stay as they are.
    EXPECT_TRUE(RemoveDropsTheLastRow(WithValues({"100", "50", "20"})));
    EXPECT_TRUE(RemoveDropsTheLastRow(WithValues({"100", "50"})));
    EXPECT_FALSE(RemoveDropsTheLastRow(WithValues({"100"})));
    EXPECT_FALSE(RemoveDropsTheLastRow({}));
}
