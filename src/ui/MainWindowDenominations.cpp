// The window's side of the denominations: the counting grid filled with
// the current currency's stored list, Save, and the buttons that add and
// drop rows. Every load empties the quantities and sets the total to 0.

#include "ui/Zentavo.h"

#include "core/Denominations.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/Dialogs.h"
#include "ui/CountingGrid.h"

// An error of the query leaves the grid as it was.
void TForm62::LoadDenominations()
{
    ShowCountingRows(*AdvStringGrid1, StoredDenominationRows(*MyQuery2, CurrentCurrency()));
    SetTotal(Currency{});
}

// Save: stores the grid's denominations as the current currency's list,
// then reloads the grid. A failed save leaves the grid as the user left it.
void TForm62::AdvSmoothButton2Click(TObject*)
{
    SaveDenominations(*FDConnection1, *MyQuery2, CurrentCurrency(), CountingRows(*AdvStringGrid1));
    LoadDenominations();
}

// Add: puts the typed denomination, untrimmed, into a new last row, or into
// the single empty row of a currency without denominations. Nothing is
// stored and the total is not recomputed.
void TForm62::AdvSmoothButton7Click(TObject*)
{
    if (DBEditEh3->Text().isEmpty()) {
        ShowMessage(LangText(30));
        return;
    }
    TAdvStringGrid* grid = AdvStringGrid1;
    if (!AddFillsTheOnlyRow(CountingRows(*grid)))
        grid->SetRowCount(grid->RowCount() + 1);
    grid->SetCell(0, grid->RowCount() - 1, DBEditEh3->Text());
}

// Remove: drops the last row, never the only data row.
void TForm62::AdvSmoothButton8Click(TObject*)
{
    if (RemoveDropsTheLastRow(CountingRows(*AdvStringGrid1)))
        AdvStringGrid1->SetRowCount(AdvStringGrid1->RowCount() - 1);
}

// Delete: the same as Remove.
void TForm62::AdvSmoothButton4Click(TObject* Sender)
{
    AdvSmoothButton8Click(Sender);
}
