// Opening the database file: the schema, the maintenance and the seeding of
// the catalogue currencies. Every opening may change data; a second opening
// of an unchanged file changes nothing.

#include "core/Database.h"

#include "catalogue/CurrencyCatalogue.h"
#include "catalogue/CurrencyNameCase.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "core/Statements.h"
#include "core/Zentavo.h"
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
    RemoveStaleTemporaryFiles(settings.path(), settings.fileName(), {});
}

} // namespace

void TForm62::OpenDatabase()
{
    const UnicodeString path = DataFilePath();
    RemoveLeftoverFiles(path);
    OpenDatabaseAt(path);
}

void TForm62::OpenDatabaseAt(const UnicodeString& path, void (*check)(TForm62&))
{
    FDConnection1->Params.SetValues("Database", path);
    FDConnection1->SetConnected(true);
    if (check)
        check(*this);
    CreateTables();
    CleanupDatabase();
    SeedCurrencies();
}

void TForm62::CreateTables()
{
    for (const SchemaTable& table : SchemaTables)
        FDConnection1->ExecSQL(table.Statement);
}

// Each statement commits by itself: what ran stays when a later one fails.
void TForm62::CleanupDatabase()
{
    for (const char16_t* legacy : LegacyCurrencyNames) {
        const UnicodeString name = QString::fromUtf16(legacy);
        MyQuery2->Close();
        MyQuery2->SetSQL("DELETE FROM valut WHERE VA_NID IN (SELECT VN_ID FROM vname WHERE "
                         "VN_NAME=:name)");
        MyQuery2->ParamByName("name")->SetAsWideString(name);
        MyQuery2->ExecSQL();
        MyQuery2->SetSQL("DELETE FROM vname WHERE VN_NAME=:name");
        MyQuery2->ParamByName("name")->SetAsWideString(name);
        MyQuery2->ExecSQL();
    }
    FDConnection1->ExecSQL("DELETE FROM vcount WHERE VC_VALUE IS NULL OR VC_VALUE = 0");
}

// Inserts every catalogue currency whose code no present name equals
// ignoring case, with its default denominations, in one transaction that a
// failure rolls back whole. The list of present names is read once.
void TForm62::SeedCurrencies()
{
    MyQuery2->Close();
    MyQuery2->SetSQL("SELECT VN_NAME FROM vname");
    const QStringList present = FirstColumnTexts(*MyQuery2);

    RunInTransaction(*FDConnection1, [&] {
        for (int i = 0; i < CatalogueCount(); ++i) {
            const CatalogueRow& row = CatalogueEntry(i);
            const UnicodeString code = QString::fromUtf16(row.Code);
            if (ContainsNameIgnoringCase(present, code))
                continue;
            MyQuery2->SetSQL("INSERT INTO vname (VN_NAME) VALUES (:name)");
            MyQuery2->ParamByName("name")->SetAsWideString(code);
            MyQuery2->ExecSQL();
            for (const QString& value : SplitAtBlanks(QString::fromUtf16(row.Denominations))) {
                MyQuery2->SetSQL("INSERT INTO valut (VA_NID, VA_VALUE) VALUES ((SELECT VN_ID FROM "
                                 "vname WHERE VN_NAME=:name),:val)");
                MyQuery2->ParamByName("name")->SetAsWideString(code);
                MyQuery2->ParamByName("val")->SetAsWideString(value);
                MyQuery2->ExecSQL();
            }
        }
    });
}
