#pragma once
// A data file opened as the program opens its own: a connection set up as
// the main window's, the history query and the statement query on it, and
// the file brought up to date by the core's opening.

#include "core/Database.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "support/DataTestSupport.h"

class OpenedDatabase : public testing::Test {
protected:
    void SetUp() override
    {
        SetUpConnection(connection, QString());
        history.SetConnection(&connection);
        history.SetSQL("SELECT * FROM vcount");
        query.SetConnection(&connection);
        OpenDatabase(connection, query);
    }

    // Column 0 of every row, read beside the connection.
    static QStringList Rows(const char* sql)
    {
        return SqliteProbe(testenv::DataFile()).Column(sql);
    }

    TFDConnection connection{nullptr};
    TFDQuery history{nullptr}; // "SELECT * FROM vcount", as the window's MyQuery1
    TFDQuery query{nullptr};   // for every other statement, as MyQuery2
};
