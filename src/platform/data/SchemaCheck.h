#pragma once
// Comparing a database's schema with the one a list of statements creates,
// through the engine's own pragmas.

#include "platform/rtl/UnicodeString.h"

#include <vector>

class TFDConnection;

// The first way in which the schema of connection's main database differs
// from the one that statements create in an empty database, as a text that
// names it; empty when it is the same. Compared: the objects of the schema
// (only the engine's own may be added, sqlite_sequence and the automatic
// indexes), each table's kind (WITHOUT ROWID, STRICT), columns with their
// declared types, NOT NULL, defaults, keys, collations and AUTOINCREMENT,
// its indexes and foreign keys, and then its whole CREATE text, which holds
// what no pragma shows (CHECK and ON CONFLICT clauses). Every column of
// every table is looked for before anything else is compared. A table
// whose AUTOINCREMENT key has reached the largest key differs too: it takes
// no new row. Raises the engine's error when the schema cannot be read.
UnicodeString SchemaDifference(TFDConnection& connection,
                               const std::vector<const char*>& statements);
