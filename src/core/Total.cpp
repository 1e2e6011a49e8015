// The total of the counting grid and its text on the display.
//
// The total is the sum of quantity times denomination over the data rows,
// in Currency. Products and sum are formed exactly in 128 bits, so a count
// whose total lies within the Currency range always gets that exact total,
// whatever the order of its rows. A count whose total lies outside the
// range has no total: FTotal becomes 0, so "M+" stores nothing, and the
// display shows a dash on every digit, as it does for any total too long
// for it.

#include "core/Zentavo.h"

#include "platform/rtl/NumberText.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"

#include <limits>
#include <optional>

namespace {

__extension__ typedef __int128 Int128;

// The grid's total; nothing when it lies outside the Currency range. A
// denomination reads as Currency and a quantity as a 32-bit integer, each 0
// when its text does not read. A whole quantity makes the product exact:
// quantity times denomination, with no rounding.
std::optional<Currency> GridTotal(const TAdvStringGrid& grid)
{
    Int128 sum = 0; // at most 2^31 rows of at most 2^94 each
    for (int r = 1; r < grid.RowCount(); ++r) {
        const Currency denomination = StrToCurrDef(grid.Cell(0, r), Currency{});
        const int quantity = StrToIntDef(grid.Cell(1, r), 0);
        sum += Int128{quantity} * denomination.Value;
    }
    if (sum < std::numeric_limits<std::int64_t>::min() ||
        sum > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return Currency{std::int64_t(sum)};
}

UnicodeString Dashes(int digits) { return UnicodeString(digits, QLatin1Char('-')); }

} // namespace

void TForm62::RecalcTotal()
{
    if (const std::optional<Currency> total = GridTotal(*AdvStringGrid1)) {
        SetTotal(*total);
        return;
    }
    SetTotal(Currency{});
    JvSegmentedLEDDisplay1->SetText(Dashes(JvSegmentedLEDDisplay1->Digits.Count()));
}

// Keeps the total, then shows its text, or a dash on every digit when the
// text has more characters than the display has digits now.
void TForm62::SetTotal(Currency total)
{
    FTotal = total;
    const int digits = JvSegmentedLEDDisplay1->Digits.Count();
    const UnicodeString text = CurrToStr(total);
    JvSegmentedLEDDisplay1->SetText(text.size() > digits ? Dashes(digits) : text);
}

void TForm62::AdvStringGrid1KeyUp(TObject*, WORD&, TShiftState) { RecalcTotal(); }
