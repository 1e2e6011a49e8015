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

// True when the file at path is a sound database: the engine opens it and
// its integrity check finds nothing, or there is no file. False when the
// engine finds it is no database or damaged. Waits briefly for another
// connection's write; raises the engine's error for anything else (a lock
// held longer, a file that cannot be read).
bool IsSoundDatabase(const UnicodeString& path);

// Gives the database file at path a second name beside it, the file's name
// followed by ".damaged-", the date and the time (yyyyMMdd-HHmmss) and, when
// that name is taken, "-" and a number, and moves a rollback journal beside
// it along to that name followed by "-journal", so that no journal of the
// damaged file meets a file put in its place. The file stays under its name
// too until another one replaces it; no file is ever replaced or deleted
// here. Returns the second name; raises an Exception with the system's
// text when it cannot be made.
UnicodeString KeepDamagedDatabase(const UnicodeString& path);
