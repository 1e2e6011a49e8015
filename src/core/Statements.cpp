// Reading a query's rows and running statements as one change.

#include "core/Statements.h"

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"

QStringList FirstColumnTexts(TFDQuery& query)
{
    QStringList texts;
    query.OpenAll();
    texts.reserve(query.RecordCount());
    for (int i = 0; i < query.RecordCount(); ++i)
        texts.append(FieldValueText(query.FieldValue(i, 0)));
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
