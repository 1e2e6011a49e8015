#pragma once
// Test support for files and databases: a second, raw SQLite connection to
// a database file, for looking at what the data layer wrote and for holding
// locks on the file; a fixture with an open connection to a file holding the
// history table; whole files; the message of an action's exception.

#include "platform/data/FDConnection.h"
#include "platform/rtl/Exception.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

inline void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The message of the Exception that action raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message.toStdString();
    }
    return "no error";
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

    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// An open connection to a fresh file that holds the history table.
class HistoryTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        connection.Params.Add("DriverID=SQLite");
        connection.Params.Add("LockingMode=Normal");
        connection.Params.SetValues("Database", Path());
        connection.SetConnected(true);
        connection.ExecSQL("CREATE TABLE vcount (\"VC_ID\" integer NOT NULL PRIMARY KEY "
                           "AUTOINCREMENT UNIQUE,\"VC_DATE\" date,\"VC_VALUE\" double,\"VC_REM\" "
                           "text,\"VC_NOM\" text,\"VC_REM2\" text)");
    }

    static QString Path() { return testenv::Root() + "/test.ste"; }

    TFDConnection connection{nullptr};
};
