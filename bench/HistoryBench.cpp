// Start-up and "M+" of the main window with a long history, a walk of the
// whole history 50 records at a time, and the loading of as many
// denominations of one currency, each timed against the same statements run
// directly through the SQLite C API in the same run, with the memory the
// process holds after start-up and after "M+", which reads the whole history,
// against the data file's size.
//
// Usage: history_bench [records] (100000 by default; also the number of
// denominations). Everything lives in a temporary folder that stands in for
// the user's home and data folder.

#include "BenchSupport.h"
#include "core/Schema.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/vcl/AdvStringGrid.h"
#include "support/RunningMainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int Rounds = 5;

void Check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The process's resident memory in MiB.
double ResidentMiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The main window started as the program starts it, shown, with its
// events handled.
class StartedWindow : public RunningMainWindow {
public:
    StartedWindow()
    {
        Form62->Show();
        QApplication::processEvents();
    }
};

// About 300 bytes, and every 97th journal a long one.
QString Journal(int i)
{
    QString journal = "17.05.2024 14:03:27   - Saved:\r\n";
    const int rows = i % 97 == 0 ? 200 : 16;
    for (int r = 0; r < rows; ++r)
        journal += QString("    >  %1 x  %2\r\n").arg(r + i % 7).arg(500 >> (r % 8));
    return journal;
}

void Exec(sqlite3* db, const char* sql)
{
    Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// Runs an insertion count times in one transaction, with bind(insert, i)
// binding its parameters for i = 1 to count.
void InsertRows(const QString& path, const char* sql, int count,
                const std::function<void(sqlite3_stmt*, int)>& bind)
{
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(QFile::encodeName(path).constData(), &db));
    Exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql, -1, &insert, nullptr));
    for (int i = 1; i <= count; ++i) {
        bind(insert, i);
        Check(db, sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void BindText(sqlite3_stmt* stmt, int index, const QByteArray& text)
{
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void FillHistory(const QString& path, int records)
{
    InsertRows(path,
               "INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM, VC_NOM, VC_REM2) "
               "VALUES ('2024-05-17 14:03:27.250', ?, ?, 'EUR', ?)",
               records, [](sqlite3_stmt* insert, int i) {
                   sqlite3_bind_double(insert, 1, 10.5 * i);
                   BindText(insert, 2, QString("count %1").arg(i).toUtf8());
                   BindText(insert, 3, Journal(i).toUtf8());
               });
}

// Gives count more denominations to the currency name.
void FillDenominations(const QString& path, const QString& name, int count)
{
    const QByteArray utf8 = name.toUtf8();
    InsertRows(path,
               "INSERT INTO valut (VA_NID, VA_VALUE) VALUES ((SELECT VN_ID FROM vname WHERE "
               "VN_NAME=?), ?)",
               count, [&](sqlite3_stmt* insert, int i) {
                   BindText(insert, 1, utf8);
                   BindText(insert, 2, QByteArray::number((i * 7919) % 100003));
               });
}

// Steps a statement, with its first parameter bound to the text first,
// through at most limit rows, reading every column.
void ReadRows(sqlite3* db, const char* sql, int limit, const QString& first = {})
{
    sqlite3_stmt* stmt = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    if (!first.isNull())
        BindText(stmt, 1, first.toUtf8());
    volatile size_t bytes = 0;
    for (int n = 0; n < limit && sqlite3_step(stmt) == SQLITE_ROW; ++n)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            sqlite3_column_text(stmt, c);
            bytes = bytes + size_t(sqlite3_column_bytes(stmt, c));
        }
    sqlite3_finalize(stmt);
}

// The data statements of the start-up: connection and pragmas, schema,
// maintenance, the seeding's look-up, and the history's first 50 rows.
void DirectStartup(const QString& path)
{
    sqlite3* db = nullptr;
    Check(db, sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    Exec(db, "PRAGMA cache_size = 10000; PRAGMA locking_mode = NORMAL; PRAGMA synchronous = OFF;"
             "PRAGMA journal_mode = DELETE; PRAGMA foreign_keys = ON;");
    for (const SchemaTable& table : SchemaTables)
        Exec(db, table.Statement);
    for (int i = 0; i < 4; ++i)
        Exec(db, "DELETE FROM valut WHERE VA_NID IN (SELECT VN_ID FROM vname WHERE "
                 "VN_NAME='-');DELETE FROM vname WHERE VN_NAME='-';");
    Exec(db, "DELETE FROM vcount WHERE VC_VALUE IS NULL OR VC_VALUE = 0");
    ReadRows(db, "SELECT VN_NAME FROM vname", 1 << 30);
    Exec(db, "BEGIN; COMMIT;");
    ReadRows(db, "SELECT * FROM vcount", 50);
    sqlite3_close(db);
}

// The statements of "M+": the insertion, then the whole history read.
void DirectSave(const QString& path)
{
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(QFile::encodeName(path).constData(), &db));
    Exec(db, "PRAGMA synchronous = OFF");
    Exec(db, "INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM,VC_NOM,VC_REM2) VALUES "
             "('2024-05-17 14:03:27.250', 1.5, '', 'EUR', 'bench')");
    ReadRows(db, "SELECT * FROM vcount", 1 << 30);
    sqlite3_close(db);
}

// One pass of a statement on a connection of its own.
void DirectPass(const QString& path, const char* sql, const QString& first = {})
{
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(QFile::encodeName(path).constData(), &db));
    ReadRows(db, sql, 1 << 30, first);
    sqlite3_close(db);
}

// The history query walked from its first record to its last, 50 records
// at a time, as the history grid's scrolling fetches them; with
// eachCurrent, every record also becomes current in turn, as arrowing down
// the grid makes it, which reads its journal. Returns the records seen.
int WalkHistory(const QString& path, bool eachCurrent)
{
    TFDConnection connection(nullptr);
    connection.Params.Add("DriverID=SQLite");
    connection.Params.Add("LockingMode=Normal");
    connection.Params.SetValues("Database", path);
    connection.SetConnected(true);
    TFDQuery history(nullptr);
    history.SetConnection(&connection);
    history.SetSQL("SELECT * FROM vcount");
    history.Open();
    if (!eachCurrent) {
        while (history.FetchNext() > 0) {
        }
        return history.RecordCount();
    }
    int seen = 0;
    for (; !history.Eof(); history.Next())
        ++seen;
    return seen;
}

// Without mib, no memory is shown.
void Report(const char* what, const std::vector<double>& program, const std::vector<double>& direct,
            std::optional<double> mib = std::nullopt)
{
    const double p = Median(program), d = Median(direct);
    std::printf("%-26s program %9.2f ms   sqlite %9.2f ms   ratio %6.1f", what, p, d,
                d > 0 ? p / d : 0.0);
    if (mib)
        std::printf("   window holds %7.1f MiB", *mib);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const BenchProgram program(argc, argv);
    const QString path = program.DataFile();

    {
        StartedWindow first; // creates and seeds the file
    }
    FillHistory(path, records);
    std::printf("history of %d saved counts, median of %d rounds\n", records, Rounds);

    // Memory: what the first round's window holds beyond the process before.
    std::vector<double> startup, startupDirect, save, saveDirect;
    const double baseMiB = ResidentMiB();
    double startupMiB = 0, saveMiB = 0;
    for (int round = 0; round < Rounds; ++round) {
        std::optional<StartedWindow> window;
        startup.push_back(Milliseconds([&] { window.emplace(); }));
        if (round == 0)
            startupMiB = ResidentMiB() - baseMiB;
        Form62->FTotal = Currency{15000};
        save.push_back(Milliseconds([&] {
            Form62->AdvSmoothButton1Click(nullptr);
            QApplication::processEvents();
        }));
        if (round == 0)
            saveMiB = ResidentMiB() - baseMiB;
        window.reset();
        startupDirect.push_back(Milliseconds([&] { DirectStartup(path); }));
        saveDirect.push_back(Milliseconds([&] { DirectSave(path); }));
    }
    Report("start-up", startup, startupDirect, startupMiB);
    Report("M+", save, saveDirect, saveMiB);
    const double fileMiB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    std::printf("the window holds %d counts in %.1f MiB: %.2f times the data file's %.1f MiB "
                "(at most 2)\n",
                records, saveMiB, saveMiB / fileMiB, fileMiB);

    for (const bool eachCurrent : {false, true}) {
        std::vector<double> walk, walkDirect;
        for (int round = 0; round < Rounds; ++round) {
            int seen = 0;
            walk.push_back(Milliseconds([&] { seen = WalkHistory(path, eachCurrent); }));
            if (seen < records) {
                std::fprintf(stderr, "the walk saw %d of %d records\n", seen, records);
                return 1;
            }
            walkDirect.push_back(Milliseconds([&] { DirectPass(path, "SELECT * FROM vcount"); }));
        }
        Report(eachCurrent ? "walk, each record current" : "walk", walk, walkDirect);
    }

    // The currency selected at start-up gets as many denominations.
    QString currency;
    {
        StartedWindow window;
        currency = Form62->CurrentCurrency();
    }
    FillDenominations(path, currency, records);
    const char* denominationsSql =
        "SELECT VA_VALUE FROM valut,vname WHERE valut.VA_NID=vname.VN_ID AND "
        "vname.VN_NAME=? ORDER BY CAST(VA_VALUE AS REAL) DESC, VA_ID";
    std::vector<double> load, loadDirect, denominationsStartup, denominationsStartupDirect;
    for (int round = 0; round < Rounds; ++round) {
        std::optional<StartedWindow> window;
        denominationsStartup.push_back(Milliseconds([&] { window.emplace(); }));
        if (Form62->AdvStringGrid1->RowCount() <= records) {
            std::fprintf(stderr, "the grid holds %d rows\n", Form62->AdvStringGrid1->RowCount());
            return 1;
        }
        load.push_back(Milliseconds([&] { Form62->LoadDenominations(); }));
        window.reset();
        loadDirect.push_back(Milliseconds([&] { DirectPass(path, denominationsSql, currency); }));
        denominationsStartupDirect.push_back(Milliseconds([&] {
            DirectStartup(path);
            DirectPass(path, denominationsSql, currency);
        }));
    }
    std::printf("%d denominations of %s\n", records, qPrintable(currency));
    Report("load", load, loadDirect);
    Report("start-up", denominationsStartup, denominationsStartupDirect);
    return 0;
}
