// Opening the database file: the schema, the maintenance and the seeding of
// the catalogue currencies. Every opening may change data; a second opening
// of an unchanged file changes nothing.

#include "core/Database.h"

#include "catalogue/CurrencyCatalogue.h"
#include "catalogue/CurrencyNameCase.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "core/Statements.h"
#include "i18n/ProgramKey.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/TemporaryFiles.h"

#include <QFileInfo>
#include <QStringList>

const char16_t* const LegacyCurrencyNames[LegacyCurrencyCount] = {u"Рубли", u"Доллары", u"Евро",
                                                                  u"Гривны"};

namespace {

// The denominations of a catalogue row, split at every blank, not trimmed.
QStringList SplitAtBlanks(const UnicodeString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(' '));
}

// Temporary files of the program that a writer which died left beside the
// database (with the engine's files of a copy being checked) and the
// settings file; the ones a live process holds stay.
void RemoveLeftoverFiles(const UnicodeString& database)
{
    const QFileInfo data(database);
    RemoveStaleTemporaryFiles(data.path(), data.fileName(), {"-journal", "-wal", "-shm"});
    const QFileInfo settings(SettingsFilePath());
    if (!settings.fileName().isEmpty())
        RemoveStaleTemporaryFiles(settings.path(), settings.fileName(), {});
}

} // namespace

void OpenDatabase(TFDConnection& connection, TFDQuery& query)
{
    const UnicodeString path = DataFilePath();
    RemoveLeftoverFiles(path);
    const TFDLockWait wait(&connection, OpeningLockWait);
    OpenDataFile(connection, query, path);
}

void OpenDataFile(TFDConnection& connection, TFDQuery& query, const UnicodeString& path,
                  void (*check)(TFDConnection&, TFDQuery&))
{
    connection.Params.SetValues("Database", path);
    connection.SetConnected(true);
    if (check)
        check(connection, query);
    CreateTables(connection);
    CleanupDatabase(connection, query);
    SeedCurrencies(connection, query);
}

void CreateTables(TFDConnection& connection)
{
    for (const SchemaTable& table : SchemaTables)
        connection.ExecSQL(table.Statement);
}

// Each statement commits by itself: what ran stays when a later one fails.
void CleanupDatabase(TFDConnection& connection, TFDQuery& query)
{
    for (const char16_t* legacy : LegacyCurrencyNames) {
        const UnicodeString name = QString::fromUtf16(legacy);
        query.Close();
        query.SetSQL("DELETE FROM valut WHERE VA_NID IN (SELECT VN_ID FROM vname WHERE "
                     "VN_NAME=:name)");
        query.ParamByName("name")->SetAsWideString(name);
        query.ExecSQL();
        query.SetSQL("DELETE FROM vname WHERE VN_NAME=:name");
        query.ParamByName("name")->SetAsWideString(name);
        query.ExecSQL();
    }
    connection.ExecSQL("DELETE FROM vcount WHERE VC_VALUE IS NULL OR VC_VALUE = 0");
}

// Inserts every catalogue currency whose code no present name equals
// ignoring case, with its default denominations, in one transaction that a
// failure rolls back whole. The list of present names is read once.
void SeedCurrencies(TFDConnection& connection, TFDQuery& query)
{
    query.Close();
    query.SetSQL("SELECT VN_NAME FROM vname");
    const QStringList present = FirstColumnTexts(query);

    RunInTransaction(connection, [&] {
        for (int i = 0; i < CatalogueCount(); ++i) {
            const CatalogueRow& row = CatalogueEntry(i);
            const UnicodeString code = QString::fromUtf16(row.Code);
            if (ContainsNameIgnoringCase(present, code))
                continue;
            query.SetSQL("INSERT INTO vname (VN_NAME) VALUES (:name)");
            query.ParamByName("name")->SetAsWideString(code);
            query.ExecSQL();
            for (const QString& value : SplitAtBlanks(QString::fromUtf16(row.Denominations))) {
                query.SetSQL("INSERT INTO valut (VA_NID, VA_VALUE) VALUES ((SELECT VN_ID FROM "
                             "vname WHERE VN_NAME=:name),:val)");
                query.ParamByName("name")->SetAsWideString(code);
                query.ParamByName("val")->SetAsWideString(value);
                query.ExecSQL();
            }
        }
    });
}
