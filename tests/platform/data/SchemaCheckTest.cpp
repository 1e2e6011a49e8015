// The schema check: a file made with the engine's own statements, changed
// one way at a time, against the statements of a schema like the
// program's, given here as text.

#include "platform/data/SchemaCheck.h"
#include "platform/data/FDConnection.h"
#include "support/DataTestSupport.h"

#include <QString>

#include <string>
#include <vector>

namespace {

const char* const CurrencyStatement =
    "CREATE TABLE IF NOT EXISTS vname (\"VN_ID\" integer NOT NULL PRIMARY KEY AUTOINCREMENT,"
    "\"VN_NAME\" text UNIQUE)";
const char* const DenominationStatement =
    "CREATE TABLE IF NOT EXISTS valut (\"VA_ID\" integer NOT NULL PRIMARY KEY AUTOINCREMENT "
    "UNIQUE,\"VA_NID\" integer NOT NULL,\"VA_VALUE\" text)";
const std::vector<const char*> Statements = {CurrencyStatement, DenominationStatement,
                                             HistoryTableStatement};

// The history table's columns, its key declared by key.
std::string HistoryColumns(const char* key, const char* rest = "")
{
    return std::string("(\"VC_ID\" ") + key +
           ",\"VC_DATE\" date,\"VC_VALUE\" double,\"VC_REM\" text,\"VC_NOM\" text,\"VC_REM2\" "
           "text" +
           rest + ")";
}

// Statements that rebuild the history table with other columns.
std::string RebuiltHistory(const std::string& columns)
{
    return "ALTER TABLE vcount RENAME TO old; CREATE TABLE vcount " + columns +
           "; INSERT INTO vcount SELECT * FROM old; DROP TABLE old";
}

// A row written straight into sqlite_schema, as only a crafted file holds it.
std::string SchemaRow(const char* type, const char* name, const char* table, const char* sql)
{
    return std::string("PRAGMA writable_schema=ON; INSERT INTO sqlite_schema VALUES ('") + type +
           "','" + name + "','" + table + "',0,'" + sql + "'); PRAGMA writable_schema=OFF";
}

// The difference SchemaDifference finds in a file made by the statements,
// then changed by change.
std::string DifferenceAfter(const std::string& change,
                            const std::vector<const char*>& statements = Statements,
                            const std::vector<const char*>& reference = Statements)
{
    const QString path = TestDatabase();
    WriteFile(path, ""); // an empty file is an empty database
    {
        SqliteProbe file(path);
        for (const char* statement : statements)
            file.Exec(statement);
        file.Exec("INSERT INTO vname (VN_NAME) VALUES ('EUR');"
                  "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'EUR')");
        if (!change.empty())
            file.Exec(change.c_str());
    }
    TFDConnection connection(nullptr);
    SetUpConnection(connection, path);
    connection.SetConnected(true);
    return SchemaDifference(connection, reference).toStdString();
}

} // namespace

TEST(SchemaCheck, TheSchemasOwnFileHasNoDifference)
{
    EXPECT_EQ(DifferenceAfter(""), "");
}

// Blanks, comments, quotes around names and the case of names and keywords
// change nothing the engine reads: a file whose statements differ in these
// alone is the same schema.
TEST(SchemaCheck, StatementsThatDifferOnlyInQuotesBlanksAndCaseAreTheSame)
{
    const std::vector<const char*> unquoted = {
        "create table vname (VN_ID integer not null primary key autoincrement, vn_name TEXT "
        "unique)",
        "CREATE TABLE [valut] ( `VA_ID` INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE ,\n"
        "  VA_NID integer NOT NULL, -- the currency\n  \"VA_VALUE\" text )",
        "CREATE TABLE \"vcount\" (VC_ID integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE, "
        "/* when */ VC_DATE date, VC_VALUE double, VC_REM text, VC_NOM text, VC_REM2 text)"};
    EXPECT_EQ(DifferenceAfter("", unquoted), "");
}

TEST(SchemaCheck, EachDifferenceIsNamed)
{
    const struct {
        const char* name;
        std::string change;
        const char* difference;
    } cases[] = {
        {"check",
         RebuiltHistory(
             "(\"VC_ID\" integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\"VC_DATE\" date,"
             "\"VC_VALUE\" double CHECK (VC_VALUE < 1e12),\"VC_REM\" text,\"VC_NOM\" "
             "text,\"VC_REM2\" text)"),
         "table vcount has \"VC_VALUE\" double CHECK (VC_VALUE < 1e12) in place of \"VC_VALUE\" "
         "double"},
        {"table constraint",
         RebuiltHistory(HistoryColumns("integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE",
                                       ", CHECK (VC_VALUE > 0)")),
         "table vcount has CHECK (VC_VALUE > 0) of its own"},
        {"on conflict",
         "ALTER TABLE vname RENAME TO old; CREATE TABLE vname (\"VN_ID\" integer NOT NULL PRIMARY "
         "KEY AUTOINCREMENT,\"VN_NAME\" text UNIQUE ON CONFLICT REPLACE); DROP TABLE old",
         "table vname has \"VN_NAME\" text UNIQUE ON CONFLICT REPLACE in place of \"VN_NAME\" "
         "text UNIQUE"},
        {"unique index", "CREATE UNIQUE INDEX one ON vcount (VC_NOM)", "index one is not allowed"},
        {"unique in table",
         RebuiltHistory(
             "(\"VC_ID\" integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\"VC_DATE\" date,"
             "\"VC_VALUE\" double,\"VC_REM\" text,\"VC_NOM\" text UNIQUE,\"VC_REM2\" text)"),
         "table vcount has an index of its own on VC_NOM"},
        {"without rowid",
         RebuiltHistory("(\"VC_ID\" integer NOT NULL PRIMARY KEY,\"VC_DATE\" date,\"VC_VALUE\" "
                        "double,\"VC_REM\" text,\"VC_NOM\" text,\"VC_REM2\" text) WITHOUT ROWID"),
         "table vcount differs in WITHOUT ROWID"},
        {"sequence at its end",
         "UPDATE sqlite_sequence SET seq=9223372036854775807 WHERE "
         "name='vname'",
         "table vname has used its last key"},
        {"cascade",
         RebuiltHistory("(\"VC_ID\" integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\"VC_DATE\" "
                        "date,\"VC_VALUE\" double,\"VC_REM\" text,\"VC_NOM\" text REFERENCES "
                        "vname(VN_NAME) ON DELETE CASCADE,\"VC_REM2\" text)"),
         "table vcount has a foreign key of its own on VC_NOM"},
        {"plain key", RebuiltHistory(HistoryColumns("integer PRIMARY KEY")),
         "table vcount: column VC_ID differs in NOT NULL"},
        {"key without AUTOINCREMENT",
         RebuiltHistory(HistoryColumns("integer NOT NULL PRIMARY KEY UNIQUE")),
         "table vcount: column VC_ID differs in AUTOINCREMENT"},
        {"view", "CREATE VIEW v AS SELECT 1", "view v is not allowed"},
        {"trigger", "CREATE TRIGGER wipe AFTER INSERT ON vcount BEGIN DELETE FROM vcount; END",
         "trigger wipe is not allowed"},
        {"extra table", "CREATE TABLE notes (t text)", "table notes is not allowed"},
        {"extra column", "ALTER TABLE vname ADD COLUMN extra text",
         "table vname has a column extra of its own or in another place"},
        {"other type",
         "ALTER TABLE valut RENAME COLUMN VA_VALUE TO x; ALTER TABLE valut ADD "
         "COLUMN VA_VALUE integer",
         "table valut has a column x of its own or in another place"},
        {"missing column", RebuiltHistory("(\"VC_ID\" integer, x, y, z, w, v)"),
         "table vcount has no column named VC_DATE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DifferenceAfter(c.change), c.difference) << c.name;
}

// The reference's key has no AUTOINCREMENT where the file's has: the file's
// key gained it, and the files differ in it, not in their statements alone.
TEST(SchemaCheck, AKeyThatGainsAutoincrementDiffers)
{
    const std::string plain =
        std::string("CREATE TABLE vcount ") + HistoryColumns("integer NOT NULL PRIMARY KEY UNIQUE");
    const std::vector<const char*> reference = {CurrencyStatement, DenominationStatement,
                                                plain.c_str()};
    EXPECT_EQ(DifferenceAfter("", Statements, reference),
              "table vcount: column VC_ID differs in AUTOINCREMENT");
    EXPECT_EQ(DifferenceAfter("", reference, reference), "");
}

// Rows written into sqlite_schema under names the engine keeps for itself
// are compared all the same: only an automatic index, which has no
// statement, is left to the tables' comparison.
TEST(SchemaCheck, EveryRowOfTheSchemaIsComparedWhateverItsName)
{
    const char* const wipe = "CREATE TRIGGER sqlite_autoindex_vcount_9 AFTER INSERT ON vcount "
                             "BEGIN DELETE FROM vcount; DELETE FROM valut; END";
    const struct {
        const char* name;
        std::string change;
        const char* difference;
    } cases[] = {
        {"trigger named as an automatic index",
         SchemaRow("trigger", "sqlite_autoindex_vcount_9", "vcount", wipe),
         "trigger sqlite_autoindex_vcount_9 is not allowed"},
        {"view named as an automatic index",
         SchemaRow("view", "sqlite_autoindex_vname_9", "sqlite_autoindex_vname_9",
                   "CREATE VIEW sqlite_autoindex_vname_9 AS SELECT 1"),
         "view sqlite_autoindex_vname_9 is not allowed"},
        {"sequence table of its own",
         "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql='CREATE TABLE "
         "sqlite_sequence(name,seq,extra)' WHERE name='sqlite_sequence'",
         "table sqlite_sequence has extra of its own"},
        {"no sequence table",
         "PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE name='sqlite_sequence'",
         "no such table: sqlite_sequence"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DifferenceAfter(c.change), c.difference) << c.name;
}
