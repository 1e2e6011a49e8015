// The window's side of the total: after every key release in the counting
// grid the core totals the grid's rows, and the display shows the total's
// text. With no total FTotal becomes 0, so "M+" stores nothing, and the
// display shows a dash on every digit, as it does for any total too long
// for it.

#include "ui/Zentavo.h"

#include "core/Total.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "ui/CountingGrid.h"

void TForm62::RecalcTotal()
{
    if (const std::optional<Currency> total = CountTotal(CountingRows(*AdvStringGrid1))) {
        SetTotal(*total);
        return;
    }
    SetTotal(Currency{});
    JvSegmentedLEDDisplay1->SetText(
        TotalText(std::nullopt, JvSegmentedLEDDisplay1->Digits.Count()));
}

// Keeps the total, then shows its text for the digits the display has now.
void TForm62::SetTotal(Currency total)
{
    FTotal = total;
    JvSegmentedLEDDisplay1->SetText(TotalText(total, JvSegmentedLEDDisplay1->Digits.Count()));
}

void TForm62::AdvStringGrid1KeyUp(TObject*, WORD&, TShiftState)
{
    RecalcTotal();
}
