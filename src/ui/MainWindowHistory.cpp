// The window's side of the history: "M+" saves the count with the journal
// memo's whole text, "M-" deletes the current record after a confirmation,
// and every change of the table is followed by a re-read. The history
// query feeds the history grid and the journal memo; the core runs the
// statements and the re-read.

#include "ui/Zentavo.h"

#include "core/History.h"
#include "core/JournalLines.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/vcl/AdvDateTimePicker.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "ui/CountingGrid.h"

namespace {

// How often a re-read that a lock kept from running is tried again.
constexpr unsigned ReReadRetryInterval = 1000;

// Re-reads the history as ReadHistory does. While the history is closed the
// memo shows no record, only what was written and typed into it since; once
// the history is read, that text follows the journal of the record that
// became current, as it would have followed it without the delay: lines
// written by code as such lines, text that was typed as typed, so that it
// goes into that record.
bool ReReadHistory(TForm62& form, int lockWait)
{
    TDBAdvMemo& memo = *form.DBAdvMemo1;
    const bool closed = !form.MyQuery1->Active();
    const UnicodeString kept = closed ? memo.Lines.Text() : UnicodeString();
    const bool typed = closed && memo.Modified();
    if (!ReadHistory(*form.MyQuery1, lockWait))
        return false;
    if (typed) {
        memo.Lines.AddTyped(kept);
    } else {
        QStringList lines = kept.split("\r\n");
        lines.removeLast();
        for (const QString& line : lines)
            memo.Lines.Add(line);
    }
    return true;
}

} // namespace

// Saves the count when its total is not 0: the save lines go to the memo,
// then the memo's whole text is stored with the new record. A pending memo
// edit of the current record is cancelled first, which reloads the memo, so
// the text is read before. A history that a lock keeps closed is read
// first, so that the journal continues the current record's; while it
// cannot be, the save fails with the lock's error and the memo keeps its
// lines.
void TForm62::AdvSmoothButton1Click(TObject*)
{
    if (FTotal == Currency{})
        return;
    if (!MyQuery1->Active() && !ReReadHistory(*this, ReReadLockWait))
        throw EFDDBEngineException(fdeBusy);
    for (const QString& line : SaveLines(CountingRows(*AdvStringGrid1)))
        DBAdvMemo1->Lines.Add(line);
    const UnicodeString journal = DBAdvMemo1->Lines.Text();
    SaveCount(
        *MyQuery1, *MyQuery2,
        {AdvDateTimePicker1->DateTime(), FTotal, DBEditEh1->Text(), CurrentCurrency(), journal});
    RefreshHistory();
}

// Deletes the current record after a confirmation; an empty history asks
// nothing.
void TForm62::AdvSmoothButton3Click(TObject*)
{
    if (MyQuery1->IsEmpty())
        return;
    if (Application->MessageBox(LangText(28), LangText(27), MB_YESNO) != IDYES)
        return;
    DeleteCurrentCount(*MyQuery1, *MyQuery2);
    RefreshHistory();
}

// Closing drops a pending memo edit; the last record becomes current and
// the memo shows its journal. The change before it is already committed, so
// a lock of another process fails nothing: the re-read waits a moment for
// it, and when the lock outlasts the wait the history stays closed and is
// read again on a timer, without waiting, until it can be. Lines written
// meanwhile are kept (ReReadHistory).
void TForm62::RefreshHistory()
{
    const bool read = ReReadHistory(*this, ReReadLockWait);
    if (!read && !FHistoryRetry) {
        FHistoryRetry = new TTimer(this);
        FHistoryRetry->SetInterval(ReReadRetryInterval);
        FHistoryRetry->OnTimer = [this](TObject*) {
            FHistoryRetry->SetEnabled(false);
            if (!MyQuery1->Active() && !ReReadHistory(*this, 0))
                FHistoryRetry->SetEnabled(true);
        };
    }
    if (FHistoryRetry)
        FHistoryRetry->SetEnabled(!read);
}
