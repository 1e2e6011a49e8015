#pragma once
// Copies of a whole database taken and put in place through the engine, so
// that they meet the locks and the journal of every other connection.

#include "platform/rtl/UnicodeString.h"

#include <functional>

class TFDConnection;

// Runs copy while connection holds a read transaction on its database file:
// no other connection can commit until it returns, and a journal left by a
// writer that died has been rolled back before. Beginning the transaction
// waits briefly for another connection's write to end. Raises the engine's
// error when the transaction cannot begin; returns what copy returns.
int WhileReadLocked(TFDConnection& connection, const std::function<int()>& copy);

// Writes the whole database file at source into connection's database with
// the engine's online backup, in one write transaction of connection: a
// journal left beside that database is rolled back first, and other
// connections see the new content at their next statement. Raises the
// engine's error, the database then being as it was.
void InstallDatabase(TFDConnection& connection, const UnicodeString& source);
