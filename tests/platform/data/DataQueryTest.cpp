// Queries: parameter binding and the stored forms, fetching in rowsets,
// dates, deferred values, moves and data events.

#include "platform/data/FDQuery.h"
#include "support/DataTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Adds a query bound to the fixture's open connection.
class DataQuery : public HistoryTableTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the connection must be open and the table made before
        // the query is bound to it.
        HistoryTableTest::SetUp();
        query.SetConnection(&connection);
    }

    // Inserts count rows whose comment is their number and whose journal is
    // journal(number).
    void InsertRows(int count, const std::function<QString(int)>& journal = nullptr)
    {
        // All rows are inserted inside one transaction and committed together.
        connection.StartTransaction();
        query.SetSQL("INSERT INTO vcount (VC_VALUE, VC_REM, VC_REM2) VALUES (1, :rem, :rem2)");
        for (int i = 1; i <= count; ++i) {
            // The comments are the numbers 1 to count as text. In a fresh table, row i therefore
            // has VC_ID i and VC_REM "i".
            query.ParamByName("rem")->SetAsWideString(QString::number(i));
            // Without a journal function, the memo is an empty string.
            query.ParamByName("rem2")->SetAsWideMemo(journal ? journal(i) : QString());
            query.ExecSQL();
        }
        connection.Commit();
    }

    void OpenHistory(const QString& sql = "SELECT * FROM vcount")
    {
        query.SetSQL(sql);
        query.Open();
    }

    TFDQuery query{nullptr};
};

} // namespace

TEST_F(DataQuery, ParametersAreBoundByTypeInTheirStoredForms)
{
    query.SetSQL("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM, VC_NOM, VC_REM2) "
                 "VALUES (:vdate, :vvalue, :vrem, :nom, :rem2)");
    // The same date is bound with each time, and the text it must be stored as follows it.
    const QDate day(2024, 5, 17);
    // Midnight stores only the date. Any other time, even one millisecond past midnight, stores
    // the date, the time and the milliseconds.
    const std::pair<QTime, const char*> times[] = {
        {QTime(14, 3, 27, 250), "2024-05-17 14:03:27.250"},
        {QTime(0, 0), "2024-05-17"},
        {QTime(0, 0, 0, 1), "2024-05-17 00:00:00.001"}};
    for (const auto& [time, stored] : times) {
        // Parameter names match without regard to case, so "VDATE" binds :vdate.
        query.ParamByName("VDATE")->SetAsDateTime(QDateTime(day, time));
        query.ParamByName("vvalue")->SetAsFloat(1234.5);
        // The text carries quotes and SQL. Bound as a parameter, it is stored as it is and the
        // table survives.
        query.ParamByName("vrem")->SetAsWideString("it's \"quoted\"'); DROP TABLE vcount; --");
        query.ParamByName("nom")->SetAsWideString(QString::fromUtf8("Гривны"));
        query.ParamByName("rem2")->SetAsWideMemo("line 1\r\nline 2\r\n");
        query.ExecSQL();
    }
    SqliteProbe probe(Path());
    EXPECT_EQ(probe.Column("SELECT VC_DATE FROM vcount"),
              QStringList({"2024-05-17 14:03:27.250", "2024-05-17", "2024-05-17 00:00:00.001"}));
    // Each column must hold its SQLite storage type: text for the date, real for the float, text
    // for the strings.
    EXPECT_EQ(probe.Text("SELECT typeof(VC_DATE) || typeof(VC_VALUE) || typeof(VC_REM) || "
                         "typeof(VC_NOM) || typeof(VC_REM2) FROM vcount"),
              "textrealtexttexttext");
    EXPECT_EQ(probe.Text("SELECT VC_VALUE FROM vcount"), "1234.5");
    EXPECT_EQ(probe.Text("SELECT VC_REM FROM vcount"), "it's \"quoted\"'); DROP TABLE vcount; --");
    EXPECT_EQ(probe.Text("SELECT VC_NOM FROM vcount"), QString::fromUtf8("Гривны"));
    EXPECT_EQ(probe.Text("SELECT VC_REM2 FROM vcount"), "line 1\r\nline 2\r\n");

    // Only row 2 is deleted, which leaves rows 1 and 3.
    query.SetSQL("DELETE FROM vcount WHERE VC_ID=:id");
    query.ParamByName("id")->SetAsInteger(2);
    query.ExecSQL();
    EXPECT_EQ(probe.Column("SELECT VC_ID FROM vcount"), QStringList({"1", "3"}));
}

TEST_F(DataQuery, ParameterNamesComeFromTheTextOutsideQuotesAndComments)
{
    // Only :a, :A and :c are parameters. The other names sit in a string, a quoted identifier, a
    // line comment and a block comment.
    query.SetSQL("SELECT ':quoted', \":ident\" -- :comment\n FROM vcount WHERE VC_REM=:a OR "
                 "VC_NOM=:A /* :b */ OR VC_REM2=:c");
    for (const std::string name : {"quoted", "ident", "comment", "b"})
        EXPECT_EQ(ErrorOf([&] { query.ParamByName(QString::fromStdString(name)); }),
                  "Parameter '" + name + "' not found");
    // :a and :A are the same parameter object.
    EXPECT_EQ(query.ParamByName("A"), query.ParamByName("a"));
    query.ParamByName("a")->SetAsWideString("x");
    // Opening with a parameter that has no value fails and leaves the query closed.
    EXPECT_EQ(ErrorOf([&] { query.Open(); }), "Parameter 'c' has no value");
    EXPECT_FALSE(query.Active());
}

TEST_F(DataQuery, RowsAreFetchedFiftyAtATimeOnDemand)
{
    // 120 rows make two full rowsets of 50 and a last one of 20.
    InsertRows(120);
    OpenHistory();
    // Opening fetches only the first 50 rows. SourceEOF being false means more rows remain.
    EXPECT_EQ(query.RecordCount(), 50);
    EXPECT_FALSE(query.SourceEOF());
    int seen = 0;
    // Moving past record 50 fetches more rows. RecNo counts from 1, and VC_REM equals the record
    // number.
    for (; !query.Eof(); query.Next()) {
        ++seen;
        EXPECT_EQ(query.FieldByName("VC_REM")->AsInteger(), seen);
        EXPECT_EQ(query.RecNo(), seen);
    }
    EXPECT_EQ(seen, 120);
    EXPECT_EQ(query.RecordCount(), 120);

    query.Close();
    OpenHistory();
    // Last fetches every remaining row and stops on row 120.
    query.Last();
    EXPECT_EQ(query.RecordCount(), 120);
    EXPECT_EQ(query.FieldByName("VC_ID")->AsInteger(), 120);
    EXPECT_TRUE(query.Eof());
}

TEST_F(DataQuery, AnOpenQueryHoldsNoLockBetweenFetches)
{
    InsertRows(60);
    OpenHistory();
    // Only the first rowset has been fetched.
    ASSERT_EQ(query.RecordCount(), 50);

    SqliteProbe other(Path());
    // The raw connection can take an exclusive lock while the query is open. Its deletion of rows
    // 56 to 60 shows in the next fetch: 50 + 5 = 55.
    other.Exec("BEGIN EXCLUSIVE; DELETE FROM vcount WHERE VC_ID > 55; COMMIT;");
    query.Last();
    EXPECT_EQ(query.RecordCount(), 55);
}

TEST_F(DataQuery, SmallAndEmptyResults)
{
    OpenHistory();
    // An empty result is both empty and at Eof, and its field values are null.
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.FieldByName("VC_REM")->Value().isNull());
    EXPECT_EQ(ErrorOf([&] { query.FieldByName("VC_NONE"); }), "Field 'VC_NONE' not found");
    query.Close();

    InsertRows(50);
    OpenHistory();
    EXPECT_EQ(query.RecordCount(), 50);
    // With exactly 50 rows, the end is known after the first fetch even though the rowset is full.
    EXPECT_TRUE(query.SourceEOF());
}

TEST_F(DataQuery, AColumnDeclaredDateReadsBackAsADate)
{
    SqliteProbe probe(Path());
    // The rows are written directly: a date with a time, text that is not a date, and a null.
    probe.Exec("INSERT INTO vcount (VC_DATE, VC_VALUE) VALUES ('2024-05-17 14:03:27.250', 0.0001),"
               "('no date', 2), (NULL, 3)");
    OpenHistory();
    TField* date = query.FieldByName("VC_DATE");
    // The declared type date makes the field ftDate, and the time part is dropped.
    EXPECT_EQ(date->DataType(), TFieldType::ftDate);
    EXPECT_EQ(date->Value(), QVariant(QDate(2024, 5, 17)));
    EXPECT_EQ(query.FieldByName("VC_VALUE")->Value().toDouble(), 0.0001);
    query.Next();
    // Text that does not read as a date gives null, as the real null does.
    EXPECT_TRUE(date->Value().isNull());
    query.Next();
    EXPECT_TRUE(date->Value().isNull());
    // Reading leaves the stored text unchanged.
    EXPECT_EQ(probe.Text("SELECT VC_DATE FROM vcount"), "2024-05-17 14:03:27.250");
}

TEST_F(DataQuery, LongValuesReadTheRightRow)
{
    // Row i's journal is 500 × i repeats: row 1 has 5500 characters and row 3 has 16500.
    const auto journal = [](int i) { return QString("journal %1\r\n").arg(i).repeated(500 * i); };
    InsertRows(3, journal);
    OpenHistory();
    query.Last();
    // Walking backwards checks that each long value comes from its own record, not from the record
    // read last.
    for (int i = 3; i >= 1; --i, query.MoveBy(-1))
        EXPECT_EQ(query.FieldByName("VC_REM2")->AsString(), journal(i));

    // A long value comes with its rowset: a fetched record keeps it.
    query.Close();
    OpenHistory();
    // The row is changed after its rowset was fetched, and the record still shows the value that
    // was fetched.
    SqliteProbe(Path()).Exec("UPDATE vcount SET VC_REM2 = 'read late' || VC_REM2 WHERE VC_ID = 2");
    query.Next();
    EXPECT_EQ(query.FieldByName("VC_REM2")->AsString(), journal(2));

    // The key of each row comes from the other side of a self-join.
    query.Close();
    // b.VC_ID = 4 - a.VC_ID pairs row 1's journal with key 3.
    OpenHistory("SELECT b.VC_ID, a.VC_REM2 FROM vcount a JOIN vcount b ON b.VC_ID = 4 - a.VC_ID");
    EXPECT_EQ(query.Fields(0)->AsInteger(), 3);
    EXPECT_EQ(query.Fields(1)->AsString(), journal(1));

    // A table joined with itself repeats its keys: each value is its own row's.
    query.Close();
    // A cross join of 3 rows gives 9 rows, and each key appears three times.
    OpenHistory("SELECT a.VC_ID, b.VC_REM2 FROM vcount a, vcount b");
    QStringList pairs;
    for (; !query.Eof(); query.Next())
        pairs << query.Fields(0)->AsString() + " " + query.Fields(1)->AsString().left(10);
    pairs.sort();
    const QStringList journals = SqliteProbe(Path()).Column("SELECT VC_REM2 FROM vcount");
    QStringList expected;
    for (int a = 1; a <= 3; ++a)
        for (const QString& stored : journals)
            expected << QString::number(a) + " " + stored.left(10);
    expected.sort();
    EXPECT_EQ(pairs, expected);
}

TEST_F(DataQuery, MovesAndTheirEvents)
{
    InsertRows(120);
    TDataSource source(nullptr);
    source.SetDataSet(&query);
    std::vector<TDataEvent> events;
    source.Subscribe([&](TDataEvent event) { events.push_back(event); });

    OpenHistory();
    // MoveBy(70) from record 1 reaches record 71 and fetches a second rowset, for 100 records.
    EXPECT_EQ(query.MoveBy(70), 70);
    EXPECT_EQ(query.RecNo(), 71);
    EXPECT_EQ(query.RecordCount(), 100);
    // MoveBy returns the distance actually moved, which is only 70 back to record 1.
    EXPECT_EQ(query.MoveBy(-100), -70);
    EXPECT_EQ(query.RecNo(), 1);
    // A record number past the end stops at the last record, after fetching the rest.
    query.SetRecNo(500);
    EXPECT_EQ(query.RecNo(), 120);
    query.Next();
    EXPECT_TRUE(query.Eof());
    query.SetRecNo(1);
    query.Close();

    using E = TDataEvent;
    // Expected events: a change on open, then a fetch and a scroll for MoveBy(70), a scroll for
    // MoveBy(-100), a fetch and a scroll for SetRecNo(500), a scroll for SetRecNo(1), and a change
    // on close. Next at the end and the fetch made by opening add no event.
    EXPECT_EQ(events, std::vector<E>({E::deDataSetChange, E::deRecordsFetched, E::deDataSetScroll,
                                      E::deDataSetScroll, E::deRecordsFetched, E::deDataSetScroll,
                                      E::deDataSetScroll, E::deDataSetChange}));
}

TEST_F(DataQuery, RowsChangedBetweenRowsetsNeitherDropOutNorRepeat)
{
    InsertRows(120);
    OpenHistory();
    ASSERT_EQ(query.RecordCount(), 50);

    SqliteProbe other(Path());
    // Rows 1 to 5, already fetched, and rows 60 to 62, not yet fetched, are deleted, and rows 121
    // and 122 are added.
    other.Exec("DELETE FROM vcount WHERE VC_ID <= 5 OR VC_ID BETWEEN 60 AND 62;"
               "INSERT INTO vcount (VC_VALUE, VC_REM) VALUES (1, '121'), (1, '122');");
    QStringList seen;
    for (; !query.Eof(); query.Next()) {
        seen << query.FieldByName("VC_REM")->AsString();
        // Record 100 is VC_ID 103, because rows 60 to 62 were skipped. Row 99 is already fetched
        // and stays, while 104 and 106 are not yet fetched and drop out.
        if (query.RecNo() == 100)
            other.Exec("DELETE FROM vcount WHERE VC_ID IN (99, 104, 106);"
                       "INSERT INTO vcount (VC_VALUE, VC_REM) VALUES (1, '123');");
    }
    QStringList expected;
    // The expected list keeps every number from 1 to 123 except 60 to 62, 104 and 106.
    for (int i = 1; i <= 123; ++i)
        if ((i < 60 || i > 62) && i != 104 && i != 106)
            expected << QString::number(i);
    EXPECT_EQ(seen, expected); // what was fetched stays; later rows come once each
}

TEST_F(DataQuery, ALongHistoryWalkedRecordByRecordGivesEveryRecordOnce)
{
    const int records = 2000;
    // 2000 rows take 40 rowsets of 50.
    InsertRows(records);
    OpenHistory();
    std::int64_t expected = 0;
    for (; !query.Eof(); query.Next())
        ASSERT_EQ(query.FieldByName("VC_ID")->AsLargeInt(), ++expected);
    EXPECT_EQ(expected, records);
    EXPECT_EQ(query.RecordCount(), records);
}

TEST_F(DataQuery, KeysAboveThirtyTwoBitsTravelWhole)
{
    const std::int64_t big = 4294967297; // 2^32 + 1
    InsertRows(1);
    SqliteProbe probe(Path());
    // Raising the sequence makes the next two keys 4294967297 and 4294967298.
    probe.Exec("UPDATE sqlite_sequence SET seq = 4294967296 WHERE name = 'vcount'");
    InsertRows(2);
    OpenHistory();
    query.Last();
    EXPECT_EQ(query.FieldByName("VC_ID")->AsLargeInt(), big + 1);
    query.MoveBy(-1);
    EXPECT_EQ(query.FieldByName("VC_ID")->AsLargeInt(), big);
    query.Close();

    query.SetSQL("DELETE FROM vcount WHERE VC_ID=:id");
    query.ParamByName("id")->SetAsLargeInt(big);
    query.ExecSQL();
    // Row 1 and big + 1 remain, so the 64-bit parameter matched only the intended key.
    EXPECT_EQ(probe.Column("SELECT VC_ID FROM vcount"), QStringList({"1", "4294967298"}));
}

TEST_F(DataQuery, AStatementReadWholeRunsOnce)
{
    InsertRows(300);
    // A second run would give another order: rows would repeat or be missed.
    query.SetSQL("SELECT VC_REM FROM vcount ORDER BY random()");
    // OpenAll reads the whole result in one run, and FieldValue reads each row by index.
    query.OpenAll();
    QList<int> numbers;
    for (int i = 0; i < query.RecordCount(); ++i)
        numbers << query.FieldValue(i, 0).toInt();
    std::sort(numbers.begin(), numbers.end());
    QList<int> expected;
    for (int i = 1; i <= 300; ++i)
        expected << i;
    // After sorting, each number from 1 to 300 must appear exactly once.
    EXPECT_EQ(numbers, expected);
}
