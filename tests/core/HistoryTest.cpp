// The history's statements and its re-read: a count stored in its stored
// forms, a pending edit dropped by a save, the current record deleted (its
// key above 32 bits too), and a re-read beside another process's lock.

#include "core/History.h"
#include "core/OpenedDatabase.h"

#include <chrono>
#include <thread>

namespace {

using History = OpenedDatabase;

// A fixed day at the given time, so that the stored forms can be compared as text.
QDateTime At(int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(2024, 5, 17), QTime(hour, minute, second, ms));
}

} // namespace

TEST_F(History, SaveStoresTheCountInItsStoredForms)
{
    // Currency holds ten-thousandths: 3400000 is stored as 340.0, -15000 as -1.5 and 1 as 0.0001;
    // exactly midnight is stored as the date alone, while one millisecond past it keeps the full
    // time with milliseconds.
    const struct {
        QDateTime date;
        Currency total;
        const char* row; // VC_ID|VC_DATE|VC_VALUE|VC_REM|VC_NOM
    } cases[] = {
        {At(14, 3, 27, 250), Currency{3400000},
         "1|2024-05-17 14:03:27.250|340.0|Kasse 1 – Abend|USD"},
        {At(0, 0, 0, 0), Currency{-15000}, "2|2024-05-17|-1.5|Kasse 1 – Abend|USD"},
        {At(0, 0, 0, 1), Currency{1}, "3|2024-05-17 00:00:00.001|0.0001|Kasse 1 – Abend|USD"},
    };
    QStringList rows;
    for (const auto& c : cases) {
        // The journal goes to VC_REM2 with its CR LF line ends kept as given.
        SaveCount(history, query, {c.date, c.total, "Kasse 1 – Abend", "USD", "a\r\nb\r\n"});
        rows << QString::fromUtf8(c.row);
    }
    EXPECT_EQ(Rows("SELECT VC_ID || '|' || VC_DATE || '|' || VC_VALUE || '|' || VC_REM || '|' || "
                   "VC_NOM FROM vcount"),
              rows);
    EXPECT_EQ(Rows("SELECT DISTINCT VC_REM2 FROM vcount"), QStringList({"a\r\nb\r\n"}));
    // Every value is stored as an SQLite real, 340.0 included, not as text or integer.
    EXPECT_EQ(Rows("SELECT DISTINCT typeof(VC_VALUE) FROM vcount"), QStringList({"real"}));
    EXPECT_FALSE(history.Active()) << "a save does not read the history";
}

// The record that was current keeps its stored journal.
TEST_F(History, ASaveDropsAPendingEditOfTheCurrentRecord)
{
    SaveCount(history, query, {At(9, 0, 0, 0), Currency{10000}, "", "USD", "stored\r\n"});
    ASSERT_TRUE(ReadHistory(history, 0));
    // Leaves the history in edit mode with a value typed but not posted.
    history.Edit();
    history.FieldByName("VC_REM2")->SetAsString("typed");
    SaveCount(history, query, {At(9, 0, 0, 0), Currency{10000}, "", "USD", "second\r\n"});
    // The save took the dataset back to browse, and the check below shows that "typed" never
    // reached the table.
    EXPECT_EQ(history.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Rows("SELECT VC_REM2 FROM vcount"), QStringList({"stored\r\n", "second\r\n"}));
}

TEST_F(History, AReReadMakesTheNewestRecordCurrent)
{
    // Reading an empty table succeeds and leaves the dataset open with no records.
    ASSERT_TRUE(ReadHistory(history, 0));
    EXPECT_TRUE(history.Active());
    EXPECT_TRUE(history.IsEmpty());
    for (const char* journal : {"1", "2", "3"})
        SaveCount(history, query, {At(9, 0, 0, 0), Currency{10000}, "", "USD", journal});
    ASSERT_TRUE(ReadHistory(history, 0));
    EXPECT_EQ(history.RecordCount(), 3);
    // After the re-read the third, newest record is current.
    EXPECT_EQ(history.RecNo(), 3);
    EXPECT_EQ(history.FieldByName("VC_REM2")->AsString(), "3");
}

TEST_F(History, DeleteRemovesExactlyTheCurrentRecord)
{
    for (const char* journal : {"1", "2", "3"})
        SaveCount(history, query, {At(9, 0, 0, 0), Currency{10000}, "", "USD", journal});
    ASSERT_TRUE(ReadHistory(history, 0));
    // The delete takes its key from the current record, here the second one.
    history.SetRecNo(2);
    DeleteCurrentCount(history, query);
    EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), QStringList({"1", "3"}));
    ASSERT_TRUE(ReadHistory(history, 0));
    // The re-read makes the newest remaining record, key 3, current.
    EXPECT_EQ(history.FieldByName("VC_ID")->AsInteger(), 3);
}

TEST_F(History, DeleteRemovesTheCurrentRecordAboveThirtyTwoBits)
{
    {
        // The probe closes at the end of this block, before the history reads; the sequence set to
        // 2^32 gives the second row key 4294967297, which does not fit in 32 bits.
        SqliteProbe probe(testenv::DataFile());
        probe.Exec("INSERT INTO vcount (VC_VALUE, VC_REM2) VALUES (1, 'first');"
                   "UPDATE sqlite_sequence SET seq = 4294967296 WHERE name = 'vcount';"
                   "INSERT INTO vcount (VC_VALUE, VC_REM2) VALUES (2, 'second');");
    }
    ASSERT_TRUE(ReadHistory(history, 0));
    ASSERT_EQ(history.FieldByName("VC_ID")->AsLargeInt(), 4294967297);

    // The delete has to match the full 64-bit key: only the row with key 1 is left.
    DeleteCurrentCount(history, query);
    EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), QStringList({"1"}));
    ASSERT_TRUE(ReadHistory(history, 0));
    EXPECT_EQ(history.FieldByName("VC_ID")->AsLargeInt(), 1);
}

// Another process's lock: a re-read waits for it up to its wait, and one
// that the lock outlasts reports it and leaves the history closed.
TEST_F(History, AReReadWaitsForALockAndLeavesTheHistoryClosedWhenItStays)
{
    using namespace std::chrono_literals;
    SaveCount(history, query, {At(9, 0, 0, 0), Currency{10000}, "", "USD", "1"});
    ASSERT_TRUE(ReadHistory(history, 0));
    SqliteProbe other(testenv::DataFile());
    // Another connection holds an exclusive lock on the file.
    other.Exec("BEGIN EXCLUSIVE");
    // With a wait of 0 the re-read gives up at once, returns false instead of throwing, and leaves
    // the history closed.
    EXPECT_FALSE(ReadHistory(history, 0));
    EXPECT_FALSE(history.Active());

    // Commits after 300 ms, so the re-read below succeeds only if ReReadLockWait outlasts that
    // hold.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        other.Exec("COMMIT");
    });
    EXPECT_TRUE(ReadHistory(history, ReReadLockWait));
    // Joined before the checks, so the other connection is no longer in use when they run.
    release.join();
    EXPECT_TRUE(history.Active());
    EXPECT_EQ(history.RecordCount(), 1);
}

TEST_F(History, AReReadPassesAnErrorOtherThanALock)
{
    // With the table gone the error is no lock, so ReadHistory throws rather than returning false.
    SqliteProbe(testenv::DataFile()).Exec("DROP TABLE vcount");
    EXPECT_EQ(ErrorOf([&] { ReadHistory(history, 0); }),
              "[FireDAC][Phys][SQLite] ERROR: no such table: vcount");
    EXPECT_FALSE(history.Active());
}
