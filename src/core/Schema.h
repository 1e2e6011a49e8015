#pragma once
// The schema of the database file: its tables and the statements that
// create them, each only when the table is missing.

struct SchemaTable {
    const char* Name;
    const char* Statement;
};

inline constexpr SchemaTable CurrencyTable{
    "vname", "CREATE TABLE IF NOT EXISTS vname (\"VN_ID\" integer NOT NULL PRIMARY KEY "
             "AUTOINCREMENT,\"VN_NAME\" text UNIQUE)"};
inline constexpr SchemaTable DenominationTable{
    "valut", "CREATE TABLE IF NOT EXISTS valut (\"VA_ID\" integer NOT NULL PRIMARY KEY "
             "AUTOINCREMENT UNIQUE,\"VA_NID\" integer NOT NULL,\"VA_VALUE\" text)"};
inline constexpr SchemaTable HistoryTable{
    "vcount", "CREATE TABLE IF NOT EXISTS vcount (\"VC_ID\" integer NOT NULL PRIMARY KEY "
              "AUTOINCREMENT UNIQUE,\"VC_DATE\" date,\"VC_VALUE\" double,\"VC_REM\" text,"
              "\"VC_NOM\" text,\"VC_REM2\" text)"};

// Every table, in the order of creation.
inline constexpr SchemaTable SchemaTables[] = {CurrencyTable, DenominationTable, HistoryTable};
