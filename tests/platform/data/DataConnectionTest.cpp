// The connection: its settings, its errors, locks and transactions.

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Holds a connection that SetUpConnection prepares for a file path. Each test connects it itself.
struct Connection {
    explicit Connection(const QString& path, const QString& lockingMode = "Normal")
    {
        SetUpConnection(connection, path, lockingMode);
    }
    TFDConnection connection{nullptr};
};

QString PragmaValue(TFDConnection& connection, const QString& pragma)
{
    TFDQuery query(nullptr);
    query.SetConnection(&connection);
    query.SetSQL("PRAGMA " + pragma);
    query.Open();
    return query.Fields(0)->AsString();
}

} // namespace

TEST(DataConnection, ConnectCreatesTheFileAndAppliesTheSettings)
{
    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    EXPECT_TRUE(c.connection.Connected());
    EXPECT_TRUE(QFile::exists(TestDatabase()));
    const std::pair<const char*, const char*> settings[] = {
        {"cache_size", "10000"},    {"locking_mode", "normal"}, {"synchronous", "0"},
        {"journal_mode", "delete"}, {"foreign_keys", "1"},      {"busy_timeout", "0"},
        {"encoding", "UTF-8"},
    };
    for (const auto& [pragma, value] : settings)
        EXPECT_EQ(PragmaValue(c.connection, pragma), value) << pragma;
}

TEST(DataConnection, LockingModeIsExclusiveUnlessNormalIsAsked)
{
    // An empty locking mode gives exclusive.
    Connection c(TestDatabase(), "");
    c.connection.SetConnected(true);
    EXPECT_EQ(PragmaValue(c.connection, "locking_mode"), "exclusive");
}

TEST(DataConnection, EngineErrorsNameTheLayersAndTheEnginesMessage)
{
    Connection missingFolder(testenv::Root() + "/no/such/folder/test.ste");
    // The folder does not exist, so opening fails. The message puts the layer names before the
    // engine's own text.
    EXPECT_EQ(ErrorOf([&] { missingFolder.connection.SetConnected(true); }),
              "[FireDAC][Phys][SQLite] ERROR: unable to open database file");
    // A failed connect leaves the connection closed.
    EXPECT_FALSE(missingFolder.connection.Connected());

    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    EXPECT_EQ(ErrorOf([&] { c.connection.ExecSQL("SELECT * FROM missing"); }),
              "[FireDAC][Phys][SQLite] ERROR: no such table: missing");
}

TEST(DataConnection, AFileOfAnotherKindFailsAndStaysUnchanged)
{
    // The text is 37 bytes, repeated 200 times for a 7400-byte file that is not a database.
    const QByteArray content = QByteArray("This is a text file, not a database.\n").repeated(200);
    WriteFile(TestDatabase(), content);

    Connection c(TestDatabase());
    EXPECT_EQ(ErrorOf([&] { c.connection.SetConnected(true); }),
              "[FireDAC][Phys][SQLite] ERROR: file is not a database");
    EXPECT_FALSE(c.connection.Connected());
    // The failed open must neither write to the file nor leave a journal beside it.
    EXPECT_EQ(ReadFile(TestDatabase()), content);
    EXPECT_FALSE(QFile::exists(TestDatabase() + "-journal"));
}

TEST(DataConnection, ALockHeldElsewhereFailsAStatementAtOnce)
{
    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    c.connection.ExecSQL("CREATE TABLE t (x integer)");

    SqliteProbe other(TestDatabase());
    // A raw connection takes a write lock with BEGIN IMMEDIATE and keeps its transaction open.
    other.Exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (1);");
    // busy_timeout is 0, so the insert fails at once instead of waiting for the lock.
    EXPECT_EQ(ErrorOf([&] { c.connection.ExecSQL("INSERT INTO t VALUES (2)"); }),
              "[FireDAC][Phys][SQLite] ERROR: database is locked");
    other.Exec("COMMIT");
    c.connection.ExecSQL("INSERT INTO t VALUES (3)");
    // Row 2 was never written. Row 1 is committed by the other connection, and row 3 goes in once
    // the lock is released.
    EXPECT_EQ(other.Column("SELECT x FROM t"), QStringList({"1", "3"}));
}

TEST(DataConnection, TransactionsCommitAndRollBack)
{
    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    c.connection.ExecSQL("CREATE TABLE t (x integer)");

    c.connection.StartTransaction();
    EXPECT_TRUE(c.connection.InTransaction());
    // This row is discarded by the rollback, and only the row inserted in the next transaction is
    // committed.
    c.connection.ExecSQL("INSERT INTO t VALUES (1)");
    c.connection.Rollback();
    c.connection.StartTransaction();
    c.connection.ExecSQL("INSERT INTO t VALUES (2)");
    c.connection.Commit();
    EXPECT_FALSE(c.connection.InTransaction());
    c.connection.Rollback(); // none open: nothing happens

    // A separate connection confirms that only the committed row is in the file.
    SqliteProbe probe(TestDatabase());
    EXPECT_EQ(probe.Column("SELECT x FROM t"), QStringList({"2"}));
}

TEST(DataConnection, DisconnectingClosesTheQueriesAndTheFile)
{
    // The connection is held through unique_ptr so it can be destroyed while the query still
    // exists.
    auto c = std::make_unique<Connection>(TestDatabase());
    c->connection.SetConnected(true);
    c->connection.ExecSQL("CREATE TABLE t (x integer)");
    TFDQuery query(nullptr);
    query.SetConnection(&c->connection);
    query.SetSQL("SELECT * FROM t");
    query.Open();

    // Disconnecting closes the open query, and the query cannot open again until the connection is
    // back.
    c->connection.SetConnected(false);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(ErrorOf([&] { query.Open(); }), "The database connection is closed");
    c->connection.SetConnected(true);
    query.Open();
    EXPECT_TRUE(query.Active());

    c.reset(); // a query may outlive its connection
    // Destroying the connection closes the query and clears its connection pointer.
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.Connection(), nullptr);
}

namespace {

// Puts another database, made by sql, at path by a rename, as a restore
// beside the connection does.
void ReplaceByRename(const QString& path, const char* sql)
{
    // The new database is built in a sibling file and then renamed over path, so the connection's
    // open handle still refers to the old file.
    const QString other = path + ".other";
    WriteFile(other, "");
    SqliteProbe(other).Exec(sql);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
              0);
}

// The message expected whenever the connection finds that its file was replaced or removed.
const char* const Replaced = "[FireDAC][Phys][SQLite] ERROR: the data file was replaced by "
                             "another program while this one had it open; restart the program";

} // namespace

// The next statement goes to the file now at the path, with the
// connection's settings; records read from the file it replaced are
// neither written back nor read further.
TEST_F(HistoryTableTest, AFileReplacedUnderTheConnectionIsOpenedAgainAtItsPath)
{
    // A record is read and edited, but not posted, before the file is replaced.
    connection.ExecSQL("INSERT INTO vcount (VC_NOM) VALUES ('old')");
    TFDQuery before(nullptr);
    before.SetConnection(&connection);
    before.SetSQL("SELECT * FROM vcount");
    before.Open();
    before.Edit();
    before.FieldByName("VC_REM")->SetAsString("edited");

    // The replacement file holds the history table with a single row, 'new'.
    ReplaceByRename(Path(), (std::string(HistoryTableStatement) +
                             "; INSERT INTO vcount (VC_NOM) VALUES ('new')")
                                .c_str());
    // This insert goes to the new file, which therefore holds 'new' then 'written' and nothing of
    // the old file.
    connection.ExecSQL("INSERT INTO vcount (VC_NOM) VALUES ('written')");
    EXPECT_EQ(SqliteProbe(Path()).Column("SELECT VC_NOM FROM vcount ORDER BY VC_ID"),
              QStringList({"new", "written"}));
    EXPECT_EQ(PragmaValue(connection, "cache_size"), "10000");
    EXPECT_EQ(PragmaValue(connection, "journal_mode"), "delete");
    // Posting an edit of a record read from the old file is refused, and the count below shows
    // nothing reached the new file.
    EXPECT_EQ(ErrorOf([&] { before.Post(); }), Replaced);
    EXPECT_EQ(SqliteProbe(Path()).Column("SELECT count(*) FROM vcount WHERE VC_REM='edited'"),
              QStringList{"0"});
    before.Close();
    before.Open();
    // Opened again, the query reads the new file: 'new' and 'written', two rows.
    EXPECT_EQ(before.RecordCount(), 2);
    EXPECT_EQ(before.FieldByName("VC_NOM")->AsString(), "new");
}

// Within a transaction the file open stays, and the commit of what was
// written to it is refused and rolled back; once the transaction is over
// the next statement follows the file. A file removed, not replaced, is
// not made again: the connection says it must be restarted.
TEST_F(HistoryTableTest, AFileReplacedDuringATransactionOrRemovedIsReported)
{
    connection.StartTransaction();
    // 'old' is inserted inside the transaction, into the file as it was before the rename.
    connection.ExecSQL("INSERT INTO vcount (VC_NOM) VALUES ('old')");
    ReplaceByRename(Path(), HistoryTableStatement);
    // Still inside the transaction, this insert also goes to the old file.
    connection.ExecSQL("INSERT INTO vcount (VC_NOM) VALUES ('x')");
    // The commit is refused and the transaction rolled back, so neither 'old' nor 'x' reaches the
    // new file.
    EXPECT_EQ(ErrorOf([&] { connection.Commit(); }), Replaced);
    EXPECT_FALSE(connection.InTransaction());
    // With the transaction over, the next statement follows the new file, which then holds only
    // 'after'.
    connection.ExecSQL("INSERT INTO vcount (VC_NOM) VALUES ('after')");
    EXPECT_EQ(SqliteProbe(Path()).Column("SELECT VC_NOM FROM vcount"), QStringList{"after"});

    ASSERT_TRUE(QFile::remove(Path()));
    EXPECT_EQ(ErrorOf([&] { connection.ExecSQL("INSERT INTO vcount (VC_NOM) VALUES ('y')"); }),
              Replaced);
    EXPECT_FALSE(QFile::exists(Path()));
    EXPECT_TRUE(connection.Connected());
}
