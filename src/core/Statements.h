#pragma once
// Reading a query's rows and running statements as one change.

#include <QStringList>

#include <functional>

class TFDConnection;
class TFDQuery;

// Opens query, reads the first column of every row as text, in order, and
// closes it again: the statement runs once and is read in one pass.
QStringList FirstColumnTexts(TFDQuery& query);

// Runs work in a transaction of connection: committed when work returns,
// rolled back when work or the commit raises, and the exception passed on.
void RunInTransaction(TFDConnection& connection, const std::function<void()>& work);
