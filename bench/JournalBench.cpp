// A restore of a backup whose newest count has a long journal, until the
// window shows that journal in its memo, for a journal of n lines and one
// eight times as long, with the ratio of their times: a restore that takes
// time in proportion to the text gives a ratio near 8.
//
// Usage: journal_bench [lines] (200000 by default for the shorter journal).

#include "BenchSupport.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/Dialogs.h"
#include "support/RunningMainWindow.h"

#include <QApplication>
#include <QFile>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Rounds = 3;

// A journal of n lines as the program writes them, each ended by CR LF.
QByteArray Journal(int n)
{
    QByteArray text;
    text.reserve(qsizetype(n) * 40);
    for (int i = 0; i < n; ++i)
        text += "17.05.2024 14:03:27 Changed to " + QByteArray::number(i % 100) + " x  50\r\n";
    return text;
}

// A copy of the file at data, with one more count of an n-line journal.
QString BackupWithJournal(const QString& data, const QString& backup, int n)
{
    QFile::remove(backup);
    QFile::copy(data, backup);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(backup).constData(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO vcount (VC_DATE, VC_VALUE, VC_NOM, VC_REM2) VALUES "
                       "('2024-05-17', 12.5, 'EUR', ?)",
                       -1, &insert, nullptr);
    const QByteArray journal = Journal(n);
    sqlite3_bind_text(insert, 1, journal.constData(), int(journal.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return backup;
}

// Milliseconds from the restore's click to the window's shown journal.
double RestoreMilliseconds(const QString& backup, int lines)
{
    const TDialogResponder previous = SetDialogResponder([&](const TDialogRequest& request) {
        if (request.Kind != TDialogKind::Message)
            return TDialogAnswer{IDOK, backup};
        return TDialogAnswer{(request.Flags & 0xF) == MB_YESNO ? IDYES : IDOK, {}};
    });
    const double ms = Milliseconds([] {
        Form62->RestoreItemClick(nullptr);
        QApplication::processEvents();
    });
    SetDialogResponder(previous);
    if (Form62->DBAdvMemo1->Lines.Count() != lines) {
        std::fprintf(stderr, "the memo shows %d lines, not %d\n", Form62->DBAdvMemo1->Lines.Count(),
                     lines);
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    const BenchProgram program(argc, argv);
    const QString data = program.DataFile();

    RunningMainWindow window;
    Form62->Show();
    QApplication::processEvents();
    // Every backup is the data file as it was before the first restore.
    const QString pristine = program.Root() + "/pristine.ste";
    QFile::copy(data, pristine);
    std::vector<double> times[2];
    for (int round = 0; round < Rounds; ++round)
        for (int i = 0; i < 2; ++i) {
            const int n = i == 0 ? lines : lines * 8;
            const QString backup = BackupWithJournal(pristine, program.Root() + "/backup.ste", n);
            times[i].push_back(RestoreMilliseconds(backup, n));
        }
    const double shorter = Median(times[0]), longer = Median(times[1]);
    std::printf("restore of a count with a journal of %d and %d lines, median of %d rounds\n",
                lines, lines * 8, Rounds);
    std::printf("shown: %.0f ms and %.0f ms, ratio %.1f (8 in proportion)\n", shorter, longer,
                longer / shorter);
    return 0;
}
