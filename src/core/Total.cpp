// The total of the counting grid and its text on the display.
//
// The total is the sum of quantity times denomination over the data rows,
// in Currency, each product and the sum formed with the Currency operations.
// A count has no total when one of its products lies outside the Currency
// range, or when its sum does. The sum is taken in an order that stays
// within the range whenever the final sum lies within it, so a count of
// in-range products gets its exact total whatever the order of its rows.
// With no total FTotal becomes 0, so "M+" stores nothing, and the display
// shows a dash on every digit, as it does for any total too long for it.

#include "core/Zentavo.h"

#include "platform/rtl/NumberText.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"

#include <optional>
#include <vector>

namespace {

// The sum of products that all lie within the range; nothing when the sum
// does not. While both kinds remain, a negative product follows a sum >= 0
// and a positive one a sum < 0: a sum in [0, Max] plus one in [Min, -1], or
// a sum in [Min, -1] plus one in [0, Max], lies in [Min, Max - 1], so no
// step of that phase leaves the range. The rest are all >= 0 or all < 0, so
// their partial sums run monotonically from a sum in range to the final sum
// and lie between the two: they leave the range only when the final sum does.
std::optional<Currency> SumInRange(const std::vector<Currency>& positives,
                                   const std::vector<Currency>& negatives)
{
    std::optional<Currency> sum = Currency{};
    auto positive = positives.begin();
    auto negative = negatives.begin();
    while (sum && (positive != positives.end() || negative != negatives.end())) {
        const bool takeNegative =
            negative != negatives.end() && (positive == positives.end() || sum->Value >= 0);
        sum = CurrAdd(*sum, takeNegative ? *negative++ : *positive++);
    }
    return sum;
}

// The grid's total; nothing when a product or the sum lies outside the
// Currency range. A denomination reads as Currency and a quantity as a
// 32-bit integer, each 0 when its text does not read. A whole quantity makes
// the product exact: quantity times denomination, with no rounding.
std::optional<Currency> GridTotal(const TAdvStringGrid& grid)
{
    std::vector<Currency> positives, negatives;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const Currency denomination = StrToCurrDef(grid.Cell(0, r), Currency{});
        const int quantity = StrToIntDef(grid.Cell(1, r), 0);
        const std::optional<Currency> product = VarCyMul(Currency::FromInt(quantity), denomination);
        if (!product)
            return std::nullopt;
        (product->Value < 0 ? negatives : positives).push_back(*product);
    }
    return SumInRange(positives, negatives);
}

UnicodeString Dashes(int digits)
{
    return UnicodeString(digits, QLatin1Char('-'));
}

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

void TForm62::AdvStringGrid1KeyUp(TObject*, WORD&, TShiftState)
{
    RecalcTotal();
}
