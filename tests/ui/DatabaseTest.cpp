// The window opens the database file at start-up on its own connection;
// the opening itself is the core's (core/DatabaseTest).

#include "support/MainWindowFixture.h"

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"

namespace {

using Database = StartedMainWindow;

} // namespace

TEST_F(Database, TheStartUpOpensTheDataFileOnTheWindowsConnection)
{
    EXPECT_TRUE(form->FDConnection1->Connected());
    EXPECT_EQ(form->FDConnection1->Params.Values("Database"), testenv::DataFile());
    EXPECT_EQ(form->FDConnection1->Params.Values("LockingMode"), "Normal");
    EXPECT_EQ(SqliteProbe(testenv::DataFile()).Text("SELECT count(*) FROM vname"), "78");
    EXPECT_TRUE(form->MyQuery1->Active());
    EXPECT_EQ(form->FCurrencyNames.size(), 78u);
}
