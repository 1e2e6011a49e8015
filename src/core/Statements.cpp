// Reading a query's rows and running statements as one change.

#include "core/Statements.h"

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"

QStringList FirstColumnTexts(TFDQuery& query)
{
    QStringList texts;
    query.Open();
    while (!query.Eof()) {
        texts.append(query.Fields(0)->AsString());
        query.Next();
    }
    query.Close();
    return texts;
}

void RunInTransaction(TFDConnection& connection, const std::function<void()>& work)
{
    connection.StartTransaction();
    try {
        work();
        connection.Commit();
    } catch (...) {
        try {
            connection.Rollback();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}
