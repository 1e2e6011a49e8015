// The denominations of the current currency: the counting grid filled
// from table valut, rows added and dropped by the editing buttons, and the
// grid's denomination column saved as the currency's list.
//
// Between two loads column 0 is the user's working copy of the list; only
// Save stores it, and every load empties the quantities and the total.

#include "core/Zentavo.h"

#include "core/Statements.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Trim.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/Dialogs.h"

// Fills the grid with the current currency's stored values, largest number
// first (equal numbers in the order stored), or one empty row when it has
// none. The whole list is read before any cell changes.
void TForm62::LoadDenominations()
{
    const UnicodeString name = CurrentCurrency();
    MyQuery2->Close();
    MyQuery2->SetSQL("SELECT VA_VALUE FROM valut,vname WHERE valut.VA_NID=vname.VN_ID AND "
                     "vname.VN_NAME=:name ORDER BY CAST(VA_VALUE AS REAL) DESC, VA_ID");
    MyQuery2->ParamByName("name")->SetAsWideString(name);
    const QStringList values = FirstColumnTexts(*MyQuery2);

    TAdvStringGrid* grid = AdvStringGrid1;
    const int rows = values.isEmpty() ? 1 : int(values.size());
    grid->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->SetCell(0, r, values.isEmpty() ? UnicodeString() : values[r - 1]);
        grid->SetCell(1, r, UnicodeString());
    }
    SetTotal(Currency{});
}

// Save: replaces the currency's stored list with the grid's non-blank
// denominations, trimmed, in grid order, then reloads the grid. The delete
// and the inserts are one transaction, so a failed Save leaves the stored
// list as it was and the grid as the user left it.
void TForm62::AdvSmoothButton2Click(TObject*)
{
    const UnicodeString name = CurrentCurrency();
    RunInTransaction(*FDConnection1, [&] {
        MyQuery2->Close();
        MyQuery2->SetSQL(
            "DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE VN_NAME=:vna)");
        MyQuery2->ParamByName("vna")->SetAsWideString(name);
        MyQuery2->ExecSQL();
        for (int r = 1; r < AdvStringGrid1->RowCount(); ++r) {
            const UnicodeString value = Trim(AdvStringGrid1->Cell(0, r));
            if (value.isEmpty())
                continue;
            MyQuery2->SetSQL("INSERT INTO valut ( VA_NID, VA_VALUE) VALUES ((SELECT VN_ID FROM "
                             "vname WHERE VN_NAME=:vna),:val)");
            MyQuery2->ParamByName("vna")->SetAsWideString(name);
            MyQuery2->ParamByName("val")->SetAsWideString(value);
            MyQuery2->ExecSQL();
        }
    });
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
    if (grid->RowCount() != 2 || !grid->Cell(0, 1).isEmpty())
        grid->SetRowCount(grid->RowCount() + 1);
    grid->SetCell(0, grid->RowCount() - 1, DBEditEh3->Text());
}

// Remove: drops the last row, never the only data row.
void TForm62::AdvSmoothButton8Click(TObject*)
{
    if (AdvStringGrid1->RowCount() > 2)
        AdvStringGrid1->SetRowCount(AdvStringGrid1->RowCount() - 1);
}

// Delete: the same as Remove.
void TForm62::AdvSmoothButton4Click(TObject* Sender)
{
    AdvSmoothButton8Click(Sender);
}
