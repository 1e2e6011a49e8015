// Record keys above 32 bits in the started main window.

#include "support/MainWindowFixture.h"

#include "platform/data/FDQuery.h"

namespace {

// Reads one column through a fresh connection to the data file, so the result reflects what is on
// disk.
class RecordKeys : public StartedMainWindow {
protected:
    QStringList Rows(const char* sql) { return SqliteProbe(testenv::DataFile()).Column(sql); }
};

} // namespace

TEST_F(RecordKeys, DeleteRemovesTheCurrentRecordAboveThirtyTwoBits)
{
    // Answers yes to the delete confirmation.
    dialogs.answer = [](const TDialogRequest&) { return TDialogAnswer{IDYES, {}}; };
    {
        SqliteProbe probe(testenv::DataFile());
        // Setting the sequence to 4294967296 (2 to the power 32) gives the second row the key
        // 4294967297, one more than 32 bits can hold, so the delete only succeeds if the key is
        // carried as a 64-bit value.
        probe.Exec("INSERT INTO vcount (VC_VALUE, VC_REM2) VALUES (1, 'first');"
                   "UPDATE sqlite_sequence SET seq = 4294967296 WHERE name = 'vcount';"
                   "INSERT INTO vcount (VC_VALUE, VC_REM2) VALUES (2, 'second');");
    }
    form->RefreshHistory();
    ASSERT_EQ(form->MyQuery1->FieldByName("VC_ID")->AsLargeInt(), 4294967297);

    form->AdvSmoothButton3Click(nullptr);
    EXPECT_EQ(Rows("SELECT VC_ID FROM vcount"), QStringList({"1"}));
    EXPECT_EQ(form->MyQuery1->FieldByName("VC_ID")->AsLargeInt(), 1);
}
