// The history: saving the count as a new record ("M+"), deleting the
// current record ("M-") and re-reading the history after every change of
// the table. The history query feeds the history grid and the journal memo;
// its last record, the newest, is current after every re-read.

#include "core/JournalLines.h"

#include "core/Zentavo.h"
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

namespace {

// How long a re-read waits for another process's lock, and how often a
// re-read that a lock kept from running is tried again.
constexpr int ReReadLockWait = 2000;
constexpr unsigned ReReadRetryInterval = 1000;

// Closes and re-reads the history, its statements waiting up to lockWait
// for a lock; false when a lock kept it from being read. A failed re-read
// leaves the history closed, never half read.
bool ReadHistory(TFDQuery& history, int lockWait)
{
    history.Close();
    try {
        const TFDLockWait wait(history.Connection(), lockWait);
        history.Open();
        history.Last();
        return true;
    } catch (const EFDDBEngineException& error) {
        history.Close();
        if (!error.IsLockError())
            throw;
    }
    return false;
}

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
    DBAdvMemo1->Lines.Add(SaveLine());
    for (int r = 1; r < AdvStringGrid1->RowCount(); ++r)
        DBAdvMemo1->Lines.Add(SaveRowLine(AdvStringGrid1->Cell(1, r), AdvStringGrid1->Cell(0, r)));
    const UnicodeString journal = DBAdvMemo1->Lines.Text();
    MyQuery1->Cancel();

    MyQuery2->Close();
    MyQuery2->SetSQL("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM,VC_NOM,VC_REM2) VALUES ( "
                     ":vdate,:vvalue,:vrem,:nom,:rem2)");
    MyQuery2->ParamByName("vdate")->SetAsDateTime(AdvDateTimePicker1->DateTime());
    MyQuery2->ParamByName("vvalue")->SetAsFloat(double(FTotal.Value) / Currency::Scale);
    MyQuery2->ParamByName("vrem")->SetAsWideString(DBEditEh1->Text());
    MyQuery2->ParamByName("nom")->SetAsWideString(CurrentCurrency());
    MyQuery2->ParamByName("rem2")->SetAsWideMemo(journal);
    MyQuery2->ExecSQL();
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
    MyQuery2->Close();
    MyQuery2->SetSQL("DELETE FROM vcount WHERE VC_ID=:id");
    MyQuery2->ParamByName("id")->SetAsLargeInt(MyQuery1->FieldByName("VC_ID")->AsLargeInt());
    MyQuery2->ExecSQL();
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
