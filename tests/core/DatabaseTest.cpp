// Opening the database file: schema, maintenance and seeding, and the
// temporary files a killed copy left beside it.

#include "core/Database.h"
#include "catalogue/CurrencyCatalogue.h"
#include "i18n/ProgramKey.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Files.h"
#include "support/CatalogueCodes.h"
#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A connection and a statement query set up as the main window's.
struct DataConnection {
    // Sets up the connection with an empty argument and binds the query to it, in that order.
    DataConnection()
    {
        SetUpConnection(connection, QString());
        query.SetConnection(&connection);
    }
    TFDConnection connection{nullptr};
    TFDQuery query{nullptr};
};

class Database : public testing::Test {
protected:
    // Opens the file on a new connection and closes it again.
    static void OpenOnce()
    {
        DataConnection data;
        OpenDatabase(data.connection, data.query);
        EXPECT_TRUE(data.connection.Connected());
        EXPECT_EQ(data.connection.Params.Values("Database"), testenv::DataFile());
    }

    // The error that opening the file raises.
    static std::string OpeningError()
    {
        DataConnection data;
        return ErrorOf([&] { OpenDatabase(data.connection, data.query); });
    }

    // Splits the catalogue row's denominations at spaces. An unknown code gives an empty list.
    static QStringList Denominations(const QString& code)
    {
        const CatalogueRow* row = FindCatalogueEntry(code);
        return row ? QString::fromUtf16(row->Denominations).split(' ') : QStringList();
    }
};

// Both ends are included: Numbers(1, 3) gives "1", "2", "3".
QStringList Numbers(int from, int to)
{
    QStringList numbers;
    for (int i = from; i <= to; ++i)
        numbers << QString::number(i);
    return numbers;
}

} // namespace

TEST_F(Database, ANewFileHoldsTheSchemaAndTheCatalogue)
{
    OpenOnce();
    SqliteProbe probe(testenv::DataFile());
    EXPECT_EQ(probe.Column("SELECT sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%'"),
              QStringList({"CREATE TABLE vname (\"VN_ID\" integer NOT NULL PRIMARY KEY "
                           "AUTOINCREMENT,\"VN_NAME\" text UNIQUE)",
                           "CREATE TABLE valut (\"VA_ID\" integer NOT NULL PRIMARY KEY "
                           "AUTOINCREMENT UNIQUE,\"VA_NID\" integer NOT NULL,\"VA_VALUE\" text)",
                           "CREATE TABLE vcount (\"VC_ID\" integer NOT NULL PRIMARY KEY "
                           "AUTOINCREMENT UNIQUE,\"VC_DATE\" date,\"VC_VALUE\" double,\"VC_REM\" "
                           "text,\"VC_NOM\" text,\"VC_REM2\" text)"}));
    EXPECT_EQ(probe.Column("SELECT VN_NAME FROM vname ORDER BY VN_ID"), CatalogueCodes());
    // Ids 1 to 78 without gaps show that each catalogue code is stored once, in catalogue order.
    EXPECT_EQ(probe.Column("SELECT VN_ID FROM vname ORDER BY VN_ID"), Numbers(1, 78));
    EXPECT_EQ(probe.Column("SELECT VA_ID FROM valut ORDER BY VA_ID"), Numbers(1, 475));
    QStringList expected, stored;
    // The expected denominations follow catalogue order, each paired with its code, to match the
    // rows ordered by VA_ID.
    for (const QString& code : CatalogueCodes())
        for (const QString& value : Denominations(code))
            expected << code + ' ' + value;
    stored = probe.Column("SELECT VN_NAME || ' ' || VA_VALUE FROM valut JOIN vname ON "
                          "VN_ID = VA_NID ORDER BY VA_ID");
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(probe.Text("SELECT count(*) FROM vcount"), "0");
    EXPECT_EQ(probe.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(Database, TheSqliteShellReadsTheFile)
{
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    // Skipped when no sqlite3 shell is installed.
    if (shell.isEmpty())
        GTEST_SKIP() << "no sqlite3 shell";
    OpenOnce();
    QProcess process;
    process.start(shell,
                  {testenv::DataFile(), "PRAGMA integrity_check; SELECT count(*) FROM valut;"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.readAllStandardOutput(), "ok\n475\n");
}

TEST_F(Database, ASecondOpeningChangesNothing)
{
    OpenOnce();
    const QByteArray first = ReadFile(testenv::DataFile());
    OpenOnce();
    // A second opening of a file already seeded leaves it byte for byte the same.
    EXPECT_EQ(ReadFile(testenv::DataFile()), first);
}

TEST_F(Database, OpeningMaintainsAndSeedsTheFile)
{
    OpenOnce();
    {
        SqliteProbe probe(testenv::DataFile());
        // These edits leave EUR and JPY missing, "jpy" in their place, and USD without
        // denominations. They add "Рубли" and "Гривны " (with a trailing space), one denomination
        // each, and counts worth 5, 0, NULL, a small value and a negative one.
        probe.Exec("DELETE FROM valut WHERE VA_NID = (SELECT VN_ID FROM vname WHERE VN_NAME='EUR');"
                   "DELETE FROM vname WHERE VN_NAME IN ('EUR', 'JPY');"
                   "INSERT INTO vname (VN_NAME) VALUES ('jpy');"
                   "DELETE FROM valut WHERE VA_NID = (SELECT VN_ID FROM vname WHERE VN_NAME='USD');"
                   "INSERT INTO vname (VN_NAME) VALUES ('Рубли'), ('Гривны ');"
                   "INSERT INTO valut (VA_NID, VA_VALUE) SELECT VN_ID, '100' FROM vname "
                   "  WHERE VN_NAME IN ('Рубли', 'Гривны ');"
                   "INSERT INTO vcount (VC_VALUE, VC_NOM) VALUES (5, 'Рубли'), (0, 'USD'), "
                   "  (NULL, 'USD'), (0.0001, 'USD'), (-2, 'USD');");
    }
    OpenOnce();
    SqliteProbe probe(testenv::DataFile());
    // Ids 79 to 81 went to jpy, Рубли and Гривны. AUTOINCREMENT never reuses Рубли's freed 80, so
    // the seeded EUR gets 82.
    EXPECT_EQ(probe.Column("SELECT VN_ID FROM vname WHERE VN_NAME='EUR'"), QStringList({"82"}));
    EXPECT_EQ(probe.Column("SELECT VA_VALUE FROM valut WHERE VA_NID=82 ORDER BY VA_ID"),
              Denominations("EUR"));
    // JPY is not seeded again because "jpy" matches it ignoring case. USD keeps no denominations
    // because its name is present.
    EXPECT_EQ(probe.Column("SELECT VN_NAME FROM vname WHERE lower(VN_NAME)='jpy'"),
              QStringList({"jpy"}));
    EXPECT_EQ(probe.Text("SELECT count(*) FROM valut JOIN vname ON VN_ID=VA_NID WHERE "
                         "VN_NAME='USD'"),
              "0");
    // "Рубли" is removed, while "Гривны " differs by its trailing space and stays.
    EXPECT_EQ(probe.Column("SELECT VN_NAME FROM vname WHERE VN_ID > 78"),
              QStringList({"jpy", "Гривны ", "EUR"}));
    // 475 catalogue rows, minus 7 for EUR, minus 7 for USD, plus the 1 row kept for "Гривны ",
    // plus 7 for EUR seeded again. Рубли's row is gone.
    EXPECT_EQ(probe.Text("SELECT count(*) FROM valut"), QString::number(475 - 7 - 7 + 1 + 7));
    // The counts of 0 and NULL are removed. Nonzero ones stay, even one whose currency name was
    // removed.
    EXPECT_EQ(probe.Column("SELECT VC_NOM || ' ' || VC_VALUE FROM vcount"),
              QStringList({QString::fromUtf8("Рубли 5.0"), "USD 0.0001", "USD -2.0"}));
}

TEST_F(Database, LegacyCurrencyNames)
{
    const QStringList names = {QString::fromUtf8("Рубли"), QString::fromUtf8("Доллары"),
                               QString::fromUtf8("Евро"), QString::fromUtf8("Гривны")};
    // The four legacy names in table order.
    for (int i = 0; i < LegacyCurrencyCount; ++i)
        EXPECT_EQ(QString::fromUtf16(LegacyCurrencyNames[i]), names[i]);
}

TEST_F(Database, AFailedSeedingRollsBackWhileTheDeletionsStay)
{
    OpenOnce();
    QStringList currencies, denominations;
    {
        SqliteProbe probe(testenv::DataFile());
        // The trigger aborts only the insert of GBP, so seeding fails partway, after EUR would be
        // restored.
        probe.Exec("DELETE FROM vname WHERE VN_NAME IN ('EUR', 'GBP');"
                   "INSERT INTO vname (VN_NAME) VALUES ('Евро');"
                   "INSERT INTO vcount (VC_VALUE) VALUES (0);"
                   "CREATE TRIGGER stop BEFORE INSERT ON vname WHEN NEW.VN_NAME = 'GBP' "
                   "BEGIN SELECT RAISE(ABORT, 'seeding stopped'); END;");
        // Евро is left out of the snapshot because the opening removes it and that deletion
        // survives the failure.
        currencies = probe.Column("SELECT VN_NAME FROM vname WHERE VN_NAME <> 'Евро'");
        denominations = probe.Column("SELECT VA_ID FROM valut");
    }
    EXPECT_EQ(OpeningError(), "[FireDAC][Phys][SQLite] ERROR: seeding stopped");
    SqliteProbe probe(testenv::DataFile());
    // The seeding rolls back: EUR is not restored and no denomination changes. The removal of Евро
    // and of the zero count still holds.
    EXPECT_EQ(probe.Column("SELECT VN_NAME FROM vname"), currencies);
    EXPECT_EQ(probe.Column("SELECT VA_ID FROM valut"), denominations);
    EXPECT_EQ(probe.Text("SELECT count(*) FROM vcount"), "0");
}

TEST_F(Database, AFileThatIsNoDatabaseFailsAndStaysUnchanged)
{
    const QByteArray content = QByteArray("a restored file of the wrong kind\n").repeated(300);
    WriteFile(testenv::DataFile(), content);
    EXPECT_EQ(OpeningError(), "[FireDAC][Phys][SQLite] ERROR: file is not a database");
    // The failed opening writes nothing into the foreign file.
    EXPECT_EQ(ReadFile(testenv::DataFile()), content);
}

TEST_F(Database, SeedingComparesNamesByTheCaseRulesOfTheUserDefaultLocale)
{
    const struct {
        const char* locale;
        const char* stored; // stored in place of the code
        const char* code;
        bool seeded;
    } cases[] = {
        {"en_US.UTF-8", "inr", "INR", false},
        {"tr_TR.UTF-8", "inr", "INR", true},
        {"tr_TR.UTF-8", "ınr", "INR", false},
        {"tr_TR.UTF-8", "usd", "USD", false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh, fully seeded file.
        QFile::remove(testenv::DataFile());
        OpenOnce();
        SqliteProbe(testenv::DataFile())
            .Exec(QStringLiteral("DELETE FROM vname WHERE VN_NAME='%1';"
                                 "INSERT INTO vname (VN_NAME) VALUES ('%2')")
                      .arg(c.code, QString::fromUtf8(c.stored))
                      .toUtf8()
                      .constData());
        // The locale is active only around the second opening, so the first seeding and the probe
        // run under the default rules.
        testenv::UseLocale({{"LC_ALL", c.locale}});
        OpenOnce();
        testenv::ClearLocale();
        const QByteArray count =
            QStringLiteral("SELECT count(*) FROM vname WHERE VN_NAME='%1'").arg(c.code).toUtf8();
        EXPECT_EQ(SqliteProbe(testenv::DataFile()).Text(count.constData()), c.seeded ? "1" : "0")
            << c.locale << " " << c.stored;
    }
}

// Temporary files that a killed copy left beside the data file and the
// settings file go at the next opening; those a live process holds stay.
TEST_F(Database, TheOpeningRemovesLeftoverTemporaryFilesThatNoProcessHolds)
{
    OpenOnce();
    const auto filesIn = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    };
    const QString settings = QFileInfo(SettingsFilePath()).path();
    QDir().mkpath(settings);
    const QString folder = QFileInfo(testenv::DataFile()).path();
    for (const char* name :
         {"zentavo.ste.part-dead01", "zentavo.ste.part-dead01-journal", "zentavo.ste.part-live01",
          "zentavo.ste.part-live01-journal", "other.ste.part-x"})
        WriteFile(folder + "/" + name, "left");
    for (const char* name :
         {"user.reg.part-Ab12Cd", "user.reg.part-Live01", "user.reg.old", "user.reg.backup"})
        WriteFile(settings + "/" + name, "left");
    // An exclusive flock marks a file as held by a live process, and the opening must leave it in
    // place.
    const int live =
        ::open(QFile::encodeName(folder + "/zentavo.ste.part-live01").constData(), O_RDONLY);
    const int liveSettings =
        ::open(QFile::encodeName(settings + "/user.reg.part-Live01").constData(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_EQ(::flock(liveSettings, LOCK_EX), 0);
    const QStringList settingsBefore = filesIn(settings);
    {
        // A copy running in this process keeps its temporary file through the opening.
        const ReplacingCopy copy(testenv::DataFile(), testenv::DataFile());
        OpenOnce();
        EXPECT_TRUE(QFile::exists(copy.TemporaryPath()));
    }
    ::close(live);
    ::close(liveSettings);
    // Unlocked leftovers of the data file go together with their journals. A locked one keeps its
    // journal too, and another file's leftover is untouched.
    EXPECT_EQ(filesIn(folder),
              QStringList({"other.ste.part-x", "zentavo.ste", "zentavo.ste.part-live01",
                           "zentavo.ste.part-live01-journal"}));
    QStringList settingsAfter = settingsBefore;
    // Only the unlocked user.reg.part- leftover goes. The locked one, .old and .backup stay.
    settingsAfter.removeAll("user.reg.part-Ab12Cd");
    EXPECT_EQ(filesIn(settings), settingsAfter);
}
