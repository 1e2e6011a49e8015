// The window's side of the database file's opening: the core opens it on
// the window's connection and statement query.

#include "ui/Zentavo.h"

#include "core/Database.h"

void TForm62::OpenDatabase()
{
    ::OpenDatabase(*FDConnection1, *MyQuery2);
}

void TForm62::CreateTables()
{
    ::CreateTables(*FDConnection1);
}

void TForm62::CleanupDatabase()
{
    ::CleanupDatabase(*FDConnection1, *MyQuery2);
}

void TForm62::SeedCurrencies()
{
    ::SeedCurrencies(*FDConnection1, *MyQuery2);
}
