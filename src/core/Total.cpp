// The total of a count and its text on the display. The sum is taken in an
// order that stays within the range whenever the final sum lies within it,
// so a count of in-range products gets its exact total whatever the order
// of its rows.

#include "core/Total.h"

#include "platform/rtl/NumberText.h"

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

UnicodeString Dashes(int digits)
{
    return UnicodeString(digits, QLatin1Char('-'));
}

} // namespace

// A whole quantity makes the product exact: quantity times denomination,
// with no rounding.
std::optional<Currency> CountTotal(const CountRows& rows)
{
    std::vector<Currency> positives, negatives;
    for (const CountRow& row : rows) {
        const Currency denomination = StrToCurrDef(row.Denomination, Currency{});
        const int quantity = StrToIntDef(row.Quantity, 0);
        const std::optional<Currency> product = VarCyMul(Currency::FromInt(quantity), denomination);
        if (!product)
            return std::nullopt;
        (product->Value < 0 ? negatives : positives).push_back(*product);
    }
    return SumInRange(positives, negatives);
}

UnicodeString TotalText(const std::optional<Currency>& total, int digits)
{
    if (!total)
        return Dashes(digits);
    const UnicodeString text = CurrToStr(*total);
    return text.size() > digits ? Dashes(digits) : text;
}
