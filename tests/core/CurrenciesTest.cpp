// The currency list: what it holds and in which order, its display names,
// the entry it selects, the current currency, and currencies added by name.

#include "core/Currencies.h"
#include "catalogue/CurrencyCatalogue.h"
#include "core/OpenedDatabase.h"
#include "support/CatalogueCodes.h"

namespace {

// Fixture on an opened database. Its helpers turn a list's names into one QStringList, so whole
// lists compare in a single check, and count the rows of vname.
class Currencies : public OpenedDatabase {
protected:
    static QStringList Names(const CurrencyList& list)
    {
        return QStringList(list.Names.begin(), list.Names.end());
    }

    // Counts every stored name, catalogue codes included, so a test can show that an add stored
    // nothing new.
    static int StoredCount() { return Rows("SELECT COUNT(*) FROM vname").value(0).toInt(); }
};

} // namespace

TEST_F(Currencies, ListTheCatalogueCurrenciesInOrderThenTheUsersOldestFirst)
{
    // The probe changes the file under the open connection. Zloty is inserted before Bitcoin, so
    // oldest first is not alphabetical. GBP is gone, so a catalogue code appears only while it is
    // stored.
    SqliteProbe(testenv::DataFile())
        .Exec("INSERT INTO vname (VN_NAME) VALUES ('Zloty'), ('Bitcoin');"
              "DELETE FROM vname WHERE VN_NAME='GBP'");
    const CurrencyList list = ReadCurrencyList(query, "EUR");
    QStringList expected = CatalogueCodes();
    expected.removeOne("GBP");
    expected << "Zloty"
             << "Bitcoin";
    EXPECT_EQ(Names(list), expected);
    ASSERT_EQ(list.DisplayNames.size(), expected.size());
    // Catalogue codes show their English display name, while a user's name shows as stored
    // ("Bitcoin").
    EXPECT_EQ(list.DisplayNames[1], CurrencyDisplayName("EUR", "en"));
    EXPECT_EQ(list.DisplayNames.last(), "Bitcoin");
    // Without GBP, EUR is the second entry. With an entry selected, the typed text plays no part.
    EXPECT_EQ(list.Selected, 1);
    EXPECT_EQ(CurrentCurrencyName(list.Names, list.Selected, "typed"), "EUR");
}

// Only an exact match selects. "jpy", an unknown name and the empty string all fall back to entry
// 0, which is USD.
TEST_F(Currencies, TheEntryStoredExactlyAsAskedIsSelectedElseTheFirst)
{
    const struct {
        const char* selected;
        const char* current;
    } cases[] = {{"JPY", "JPY"}, {"jpy", "USD"}, {"Nowhere", "USD"}, {"", "USD"}};
    for (const auto& c : cases) {
        const CurrencyList list = ReadCurrencyList(query, c.selected);
        EXPECT_EQ(CurrentCurrencyName(list.Names, list.Selected, ""), c.current) << c.selected;
    }
    // A miss selects the first entry (0), not no entry (-1).
    EXPECT_EQ(ReadCurrencyList(query, "jpy").Selected, 0);
}

TEST_F(Currencies, AUserNameDifferingOnlyInCaseIsACurrencyOfItsOwn)
{
    // Adding returns the name as stored. "usd" becomes a row of its own beside the catalogue's
    // USD.
    EXPECT_EQ(AddCurrency(query, "usd"), "usd");
    const CurrencyList list = ReadCurrencyList(query, "usd");
    EXPECT_EQ(Names(list).first(), "USD");
    EXPECT_EQ(Names(list).last(), "usd");
    EXPECT_EQ(list.DisplayNames.last(), "usd");
    EXPECT_EQ(CurrentCurrencyName(list.Names, list.Selected, ""), "usd");

    const int stored = StoredCount();
    // "USD" is already stored, so adding it returns the name and leaves the row count unchanged.
    EXPECT_EQ(AddCurrency(query, "USD"), "USD");
    EXPECT_EQ(StoredCount(), stored);
    EXPECT_EQ(ReadCurrencyList(query, "USD").Selected, 0);
}

TEST_F(Currencies, ACatalogueCodeStoredOnlyInOtherCaseIsStillListed)
{
    // USD's denominations are deleted first, then its row is renamed to "usd". The catalogue code
    // is then held only in other case.
    SqliteProbe(testenv::DataFile())
        .Exec("DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE "
              "VN_NAME='USD'); UPDATE vname SET VN_NAME='usd' WHERE "
              "VN_NAME='USD'");
    const CurrencyList list = ReadCurrencyList(query, "USD");
    // The code is listed from the catalogue even so, and the renamed row is listed again at the
    // end as a user name.
    EXPECT_EQ(Names(list).first(), "USD");
    EXPECT_EQ(Names(list).last(), "usd");
    EXPECT_EQ(CurrentCurrencyName(list.Names, list.Selected, ""), "USD");
}

TEST_F(Currencies, AnAddedNameIsStoredTrimmed)
{
    const struct {
        const char* typed;
        // A control character (\x01) and \r\n trim like blanks. A no-break space is kept.
        const char* stored; // nullptr: nothing happens
    } cases[] = {
        {"  Bitcoin \t", "Bitcoin"},
        {"\x01Gold\r\n", "Gold"},
        {"\xC2\xA0Silver", "\xC2\xA0Silver"}, // a no-break space is no blank
        {"   ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The names before the add, to show that a blank or empty name changes nothing.
        const QStringList names = Names(ReadCurrencyList(query, ""));
        const UnicodeString added = AddCurrency(query, QString::fromUtf8(c.typed));
        // Reading with the returned name selects it. An empty return selects entry 0.
        const CurrencyList list = ReadCurrencyList(query, added);
        if (!c.stored) {
            EXPECT_TRUE(added.isEmpty());
            EXPECT_EQ(Names(list), names);
            continue;
        }
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(added, stored);
        EXPECT_EQ(Names(list).last(), stored);
        EXPECT_EQ(CurrentCurrencyName(list.Names, list.Selected, ""), stored);
    }
}

TEST_F(Currencies, ADatabaseWithoutCurrenciesGivesAnEmptyList)
{
    SqliteProbe(testenv::DataFile()).Exec("DELETE FROM valut; DELETE FROM vname");
    const CurrencyList list = ReadCurrencyList(query, "USD");
    EXPECT_TRUE(list.Names.empty());
    EXPECT_TRUE(list.DisplayNames.isEmpty());
    // With no entries nothing is selected (-1), and the typed text is the current name.
    EXPECT_EQ(list.Selected, -1);
    EXPECT_EQ(CurrentCurrencyName(list.Names, list.Selected, "typed"), "typed");
}

// The entry names the current currency; text typed that selects no entry
// is the current currency as it stands.
TEST_F(Currencies, TheCurrentCurrencyIsTheSelectedEntryElseTheTypedText)
{
    const std::vector<UnicodeString> names = {"USD", "EUR"};
    EXPECT_EQ(CurrentCurrencyName(names, 1, "x"), "EUR");
    // Index -1 returns the typed text as it is, without trimming. Index 2 lies past both names and
    // also gives the typed text.
    EXPECT_EQ(CurrentCurrencyName(names, -1, " #1z "), " #1z ");
    EXPECT_EQ(CurrentCurrencyName(names, 2, "x"), "x");
}

TEST_F(Currencies, AFailedReadPassesTheError)
{
    SqliteProbe(testenv::DataFile()).Exec("DROP TABLE vname");
    // A failed read raises, and ErrorOf yields the driver's message unchanged.
    EXPECT_EQ(ErrorOf([&] { ReadCurrencyList(query, "USD"); }),
              "[FireDAC][Phys][SQLite] ERROR: no such table: vname");
}
