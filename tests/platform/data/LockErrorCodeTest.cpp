// The engine's exception carries SQLite's result code: a lock of another
// connection is known by its code, every other error is not a lock.

#include "support/DataTestSupport.h"

#include "platform/data/FDQuery.h"

namespace {

TEST_F(HistoryTableTest, ALockIsKnownByTheEnginesCodeNotByItsText)
{
    connection.ExecSQL("INSERT INTO vcount (VC_VALUE) VALUES (1)");
    SqliteProbe other(Path());
    other.Exec("BEGIN EXCLUSIVE");
    try {
        connection.ExecSQL("DELETE FROM vcount");
        ADD_FAILURE() << "no lock met";
    } catch (const EFDDBEngineException& error) {
        EXPECT_TRUE(error.IsLockError());
        EXPECT_EQ(error.ErrorCode() & 0xff, SQLITE_BUSY);
    }
    other.Exec("COMMIT");
    try {
        connection.ExecSQL("SELECT nothing FROM vcount");
        ADD_FAILURE() << "no error";
    } catch (const EFDDBEngineException& error) {
        EXPECT_FALSE(error.IsLockError());
        EXPECT_EQ(error.ErrorCode(), SQLITE_ERROR);
    }
    // A text like a lock's is no lock.
    EXPECT_FALSE(EFDDBEngineException(fdeError, "database is locked").IsLockError());
    EXPECT_EQ(EFDDBEngineException(fdeBusy).Message,
              "[FireDAC][Phys][SQLite] ERROR: database is locked");
}

} // namespace
