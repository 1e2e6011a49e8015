// The window's side of the journal: the edit line at the end of a quantity
// edit and the clearing of the quantities. Lines go to the journal memo
// only; "M+" stores the memo's whole text with a new history record.

#include "ui/Zentavo.h"

#include "core/JournalLines.h"
#include "i18n/UiStrings.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

void TForm62::AdvStringGrid1EditChange(TObject*, int, int ARow, const UnicodeString&)
{
    FEditRow = ARow;
}

// The row is the one of the latest change in a cell editor, the header row
// before the first.
void TForm62::AdvStringGrid1EditingDone(TObject*)
{
    DBAdvMemo1->Lines.Add(
        EditLine(AdvStringGrid1->Cell(1, FEditRow), AdvStringGrid1->Cell(0, FEditRow)));
}

// Empties every quantity after a confirmation; the denominations stay and
// nothing is written to the database.
void TForm62::AdvSmoothButton5Click(TObject*)
{
    if (Application->MessageBox(LangText(29), LangText(27), MB_YESNO) != IDYES)
        return;
    for (int r = 1; r < AdvStringGrid1->RowCount(); ++r)
        AdvStringGrid1->SetCell(1, r, UnicodeString());
    SetTotal(Currency{});
    DBAdvMemo1->Lines.Add(ClearLine());
}
