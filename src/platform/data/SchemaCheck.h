#pragma once
// Comparing a database's schema with the one a list of statements creates,
// through the engine's own pragmas.

#include "platform/rtl/UnicodeString.h"

#include <vector>

class TFDConnection;

// The first way in which the schema of connection's main database differs
// from the one that statements create in an empty database, as a text that
// names it; empty when it is the same. Compared: every row of sqlite_schema
// but the automatic indexes, which have no statement (a trigger or a view
// is never allowed, whatever its name), with its kind, name, table and
// statement; each table's kind (WITHOUT ROWID, STRICT), columns with their
// declared types, NOT NULL, defaults, keys, collations and AUTOINCREMENT,
// its indexes, automatic ones included, and foreign keys, and then its
// whole statement, which holds what no pragma shows (CHECK and ON CONFLICT
// clauses). Statements are compared as the engine reads them: blanks,
// comments, quotes around names and the case of names and keywords make no
// difference. Every column of every table is looked for before anything
// else is compared. A table whose AUTOINCREMENT key has reached the largest
// key differs too: it takes no new row. Raises the engine's error when the
// schema cannot be read.
UnicodeString SchemaDifference(TFDConnection& connection,
                               const std::vector<const char*>& statements);
