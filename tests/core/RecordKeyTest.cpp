// Record keys above 32 bits in the started main window, and statements read
// whole in one run.

#include "support/MainWindowFixture.h"

#include "core/Statements.h"
#include "platform/data/FDQuery.h"

#include <algorithm>

namespace {

// Adds a reader over a separate connection to the started main window's fixture.
class RecordKeys : public StartedMainWindow {
protected:
    QStringList Rows(const char* sql) { return SqliteProbe(testenv::DataFile()).Column(sql); }
};

} // namespace

TEST_F(RecordKeys, DeleteRemovesTheCurrentRecordAboveThirtyTwoBits)
{
    // Answers every message box with IDYES, so a confirmation lets the delete go ahead.
    dialogs.answer = [](const TDialogRequest&) { return TDialogAnswer{IDYES, {}}; };
    {
        SqliteProbe probe(testenv::DataFile());
        probe.Exec("INSERT INTO vcount (VC_VALUE, VC_REM2) VALUES (1, 'first');"
                   "UPDATE sqlite_sequence SET seq = 4294967296 WHERE name = 'vcount';"
                   "INSERT INTO vcount (VC_VALUE, VC_REM2) VALUES (2, 'second');");
    }
    // The re-read makes the newest record, key 4294967297, current.
    form->RefreshHistory();
    ASSERT_EQ(form->MyQuery1->FieldByName("VC_ID")->AsLargeInt(), 4294967297);

    // The delete button removes that record by its full key; the history then shows key 1.
    form->AdvSmoothButton3Click(nullptr);
    EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), QStringList({"1"}));
    EXPECT_EQ(form->MyQuery1->FieldByName("VC_ID")->AsLargeInt(), 1);
}

TEST_F(RecordKeys, AStatementReadWholeRunsOnce)
{
    {
        SqliteProbe probe(testenv::DataFile());
        probe.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                   "INSERT INTO vcount (VC_VALUE, VC_REM) SELECT 1, i FROM n");
    }
    // A second run would give another order: rows would repeat or be missed.
    form->MyQuery2->SetSQL("SELECT VC_REM FROM vcount ORDER BY random()");
    // Reads every row of the random order in a single run; the numeric sort then makes the result
    // comparable.
    QStringList texts = FirstColumnTexts(*form->MyQuery2);
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QStringList expected;
    for (int i = 1; i <= 300; ++i)
        expected << QString::number(i);
    EXPECT_EQ(texts, expected);
    // Reading whole leaves the query closed.
    EXPECT_FALSE(form->MyQuery2->Active());
}
