// Currency arithmetic: exact products of whole quantities, rounding half to
// even, and products and sums outside the range.

#include "platform/rtl/Currency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
} // namespace

TEST(Currency, QuantityTimesDenominationIsExactWithinTheRange)
{
    // The quantity is in whole units; FromInt scales it by 10000, as the last check of the sum
    // test shows.
    struct Case {
        std::int32_t quantity;
        std::int64_t denomination; // ten-thousandths
        // nullopt means the product falls outside the int64 range.
        std::optional<std::int64_t> product;
    } cases[] = {
        {2, 50000000, 100000000},
        {3, 10000000, 30000000},
        {-2, 1000000, -2000000},
        {1, 5000, 5000},
        {0, Max, 0},
        {7, 0, 0},
        {1, Max, Max},
        {-1, Max, -Max},
        {1, Min, Min},
        {-1, Min, std::nullopt},
        {2, Max, std::nullopt},
        {2147483647, 4294967296, 9223372032559808512},
        {2147483647, 4294967298, 9223372036854775806},
        {2147483647, 4294967299, std::nullopt},
        {-2147483648, 4294967296, Min},
        {-2147483648, 4294967297, std::nullopt},
        {-2147483648, -4294967296, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Currency> product =
            VarCyMul(Currency::FromInt(c.quantity), Currency{c.denomination});
        // An ASSERT, because a missing product must not be dereferenced below.
        ASSERT_EQ(product.has_value(), c.product.has_value())
            << c.quantity << " x " << c.denomination;
        if (product) {
            EXPECT_EQ(product->Value, *c.product) << c.quantity << " x " << c.denomination;
        }
    }
}

TEST(Currency, FractionalProductsRoundHalfToEven)
{
    struct Case {
        std::int64_t left, right, product;
    } cases[] = {
        {1, 5000, 0},   // 0.0001 x 0.5 = 0.00005
        {3, 5000, 2},   // 0.00015
        {5, 5000, 2},   // 0.00025
        {-3, 5000, -2}, // -0.00015
        {1, 5001, 1},   // just above one half
        {15000, 15000, 22500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VarCyMul(Currency{c.left}, Currency{c.right})->Value, c.product)
            << c.left << " x " << c.right;
}

TEST(Currency, SumsOutsideTheRangeAreReported)
{
    // CurrAdd returns an optional: a sum that stays in range has a value, one outside it has none.
    EXPECT_EQ(CurrAdd(Currency{Max - 1}, Currency{1}), Currency{Max});
    EXPECT_EQ(CurrAdd(Currency{Max}, Currency{Min}), Currency{-1});
    EXPECT_EQ(CurrAdd(Currency{Max}, Currency{1}), std::nullopt);
    EXPECT_EQ(CurrAdd(Currency{Min}, Currency{-1}), std::nullopt);
    // -2147483648 x 10000 fits easily in int64, so FromInt never overflows.
    EXPECT_EQ(Currency::FromInt(-2147483648).Value, -21474836480000);
}
