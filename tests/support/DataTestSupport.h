#pragma once
// Test support for databases: a connection set up as the program sets its
// own up, a second, raw SQLite connection to a database file, for looking at
// what the data layer wrote and for holding locks on the file, and a fixture
// with an open connection to a file holding the history table. Whole files
// and exception messages come with it (support/TestHelpers.h).

#include "platform/data/FDConnection.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A database file of the test's own, apart from the program's data file.
inline QString TestDatabase()
{
    return testenv::Root() + "/test.ste";
}

// Gives connection the SQLite driver, the locking mode (none when empty)
// and the file path, not yet connected.
inline void SetUpConnection(TFDConnection& connection, const QString& path,
                            const QString& lockingMode = "Normal")
{
    connection.Params.Add("DriverID=SQLite");
    if (!lockingMode.isEmpty())
        connection.Params.Add("LockingMode=" + lockingMode);
    connection.Params.SetValues("Database", path);
}

class SqliteProbe {
public:
    explicit SqliteProbe(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~SqliteProbe() { sqlite3_close(db_); }
    SqliteProbe(const SqliteProbe&) = delete;
    SqliteProbe& operator=(const SqliteProbe&) = delete;

    // Runs statements; fails the test on an error.
    void Exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    // Column 0 of every row, as text ("NULL" for a null), one entry a row.
    QStringList Column(const char* sql)
    {
        QStringList rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    // Column 0 of the first row.
    QString Text(const char* sql)
    {
        const QStringList rows = Column(sql);
        return rows.isEmpty() ? QString() : rows.first();
    }

private:
    sqlite3* db_ = nullptr;
};

// Makes "Test" a stored currency of the data file holding values, a JSON
// array of texts, as its denominations in this order.
inline void StoreTestCurrency(const char* values)
{
    SqliteProbe probe(testenv::DataFile());
    probe.Exec("INSERT INTO vname (VN_NAME) VALUES ('Test')");
    probe.Exec(QString("INSERT INTO valut (VA_NID, VA_VALUE) SELECT VN_ID, v.value FROM "
                       "vname, json_each('%1') AS v WHERE VN_NAME='Test' ORDER BY v.key")
                   .arg(values)
                   .toUtf8()
                   .constData());
}

// The stored denominations of "Test", in the order stored.
inline QStringList StoredTestDenominations()
{
    return SqliteProbe(testenv::DataFile())
        .Column("SELECT VA_VALUE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE "
                "VN_NAME='Test') ORDER BY VA_ID");
}

// A table shaped as the program's history table, for the data layer's own
// tests.
inline constexpr const char* HistoryTableStatement =
    "CREATE TABLE IF NOT EXISTS vcount (\"VC_ID\" integer NOT NULL PRIMARY KEY AUTOINCREMENT "
    "UNIQUE,\"VC_DATE\" date,\"VC_VALUE\" double,\"VC_REM\" text,\"VC_NOM\" text,\"VC_REM2\" "
    "text)";

// An open connection to a fresh file that holds the history table.
class HistoryTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetUpConnection(connection, Path());
        connection.SetConnected(true);
        connection.ExecSQL(HistoryTableStatement);
    }

    static QString Path() { return TestDatabase(); }

    TFDConnection connection{nullptr};
};
