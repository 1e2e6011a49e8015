// The connection: its settings, its errors, locks and transactions.

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <memory>

namespace {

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
    Connection c(TestDatabase(), "");
    c.connection.SetConnected(true);
    EXPECT_EQ(PragmaValue(c.connection, "locking_mode"), "exclusive");
}

TEST(DataConnection, EngineErrorsNameTheLayersAndTheEnginesMessage)
{
    Connection missingFolder(testenv::Root() + "/no/such/folder/test.ste");
    EXPECT_EQ(ErrorOf([&] { missingFolder.connection.SetConnected(true); }),
              "[FireDAC][Phys][SQLite] ERROR: unable to open database file");
    EXPECT_FALSE(missingFolder.connection.Connected());

    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    EXPECT_EQ(ErrorOf([&] { c.connection.ExecSQL("SELECT * FROM missing"); }),
              "[FireDAC][Phys][SQLite] ERROR: no such table: missing");
}

TEST(DataConnection, AFileOfAnotherKindFailsAndStaysUnchanged)
{
    const QByteArray content = QByteArray("This is a text file, not a database.\n").repeated(200);
    WriteFile(TestDatabase(), content);

    Connection c(TestDatabase());
    EXPECT_EQ(ErrorOf([&] { c.connection.SetConnected(true); }),
              "[FireDAC][Phys][SQLite] ERROR: file is not a database");
    EXPECT_FALSE(c.connection.Connected());
    EXPECT_EQ(ReadFile(TestDatabase()), content);
    EXPECT_FALSE(QFile::exists(TestDatabase() + "-journal"));
}

TEST(DataConnection, ALockHeldElsewhereFailsAStatementAtOnce)
{
    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    c.connection.ExecSQL("CREATE TABLE t (x integer)");

    SqliteProbe other(TestDatabase());
    other.Exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (1);");
    EXPECT_EQ(ErrorOf([&] { c.connection.ExecSQL("INSERT INTO t VALUES (2)"); }),
              "[FireDAC][Phys][SQLite] ERROR: database is locked");
    other.Exec("COMMIT");
    c.connection.ExecSQL("INSERT INTO t VALUES (3)");
    EXPECT_EQ(other.Column("SELECT x FROM t"), QStringList({"1", "3"}));
}

TEST(DataConnection, TransactionsCommitAndRollBack)
{
    Connection c(TestDatabase());
    c.connection.SetConnected(true);
    c.connection.ExecSQL("CREATE TABLE t (x integer)");

    c.connection.StartTransaction();
    EXPECT_TRUE(c.connection.InTransaction());
    c.connection.ExecSQL("INSERT INTO t VALUES (1)");
    c.connection.Rollback();
    c.connection.StartTransaction();
    c.connection.ExecSQL("INSERT INTO t VALUES (2)");
    c.connection.Commit();
    EXPECT_FALSE(c.connection.InTransaction());
    c.connection.Rollback(); // none open: nothing happens

    SqliteProbe probe(TestDatabase());
    EXPECT_EQ(probe.Column("SELECT x FROM t"), QStringList({"2"}));
}

TEST(DataConnection, DisconnectingClosesTheQueriesAndTheFile)
{
    auto c = std::make_unique<Connection>(TestDatabase());
    c->connection.SetConnected(true);
    c->connection.ExecSQL("CREATE TABLE t (x integer)");
    TFDQuery query(nullptr);
    query.SetConnection(&c->connection);
    query.SetSQL("SELECT * FROM t");
    query.Open();

    c->connection.SetConnected(false);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(ErrorOf([&] { query.Open(); }), "The database connection is closed");
    c->connection.SetConnected(true);
    query.Open();
    EXPECT_TRUE(query.Active());

    c.reset(); // a query may outlive its connection
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.Connection(), nullptr);
}
