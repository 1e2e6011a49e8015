#pragma once
// The database file's opening: connecting, the schema, the maintenance and
// the seeding, on a connection and a statement query (the main window's, or
// another pair); and the currency names that every opening removes with
// their denominations.

#include "platform/rtl/UnicodeString.h"

class TFDConnection;
class TFDQuery;

constexpr int LegacyCurrencyCount = 4;
extern const char16_t* const LegacyCurrencyNames[LegacyCurrencyCount];

// How long the opening's statements, its connect and first reads included,
// wait for another process's lock before they fail, in milliseconds.
constexpr int OpeningLockWait = 2000;

// Opens the database file that DataFilePath names on connection, with
// query for the statements with parameters, as OpenDataFile does, the
// opening's statements waiting up to OpeningLockWait for a lock. Temporary
// files that a writer which died left beside it, and beside the settings
// file, are removed first.
void OpenDatabase(TFDConnection& connection, TFDQuery& query);

// Connects connection to the file at path and brings it up to date: the
// tables created, the maintenance and the seeding run, with query for the
// statements with parameters. check, when given, runs on the open
// connection first. Errors pass; what ran before stays done.
void OpenDataFile(TFDConnection& connection, TFDQuery& query, const UnicodeString& path,
                  void (*check)(TFDConnection&, TFDQuery&) = nullptr);
void CreateTables(TFDConnection& connection);
void CleanupDatabase(TFDConnection& connection, TFDQuery& query);
void SeedCurrencies(TFDConnection& connection, TFDQuery& query);
