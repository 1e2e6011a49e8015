#pragma once
// A data file opened as the program opens its own: a connection set up as
// the main window's, the history query and the statement query on it, and
// the program's tables in the file.

#include "core/Schema.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "support/DataTestSupport.h"

class OpenedDatabase : public testing::Test {
protected:
    void SetUp() override
    {
        SetUpConnection(connection, testenv::DataFile());
        history.SetConnection(&connection);
        history.SetSQL("SELECT * FROM vcount");
        query.SetConnection(&connection);
        connection.SetConnected(true);
        for (const SchemaTable& table : SchemaTables)
            connection.ExecSQL(table.Statement);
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
