#pragma once
// Currency: a signed 64-bit count of ten-thousandths of a currency unit,
// and the product and the sum of two such values, checked against its range
// of -922,337,203,685,477.5808 to 922,337,203,685,477.5807.

#include <compare>
#include <cstdint>
#include <optional>

struct Currency {
    std::int64_t Value = 0; // ten-thousandths

    static constexpr std::int64_t Scale = 10000; // ten-thousandths per unit

    // A whole number of units; every 32-bit integer fits.
    static constexpr Currency FromInt(std::int32_t units) { return {std::int64_t{units} * Scale}; }

    friend constexpr auto operator<=>(const Currency&, const Currency&) = default;
};

// The product of two Currency values, rounded half to even at the fourth
// decimal. A whole-number operand gives the exact product. Returns nothing
// when the product lies outside the Currency range.
std::optional<Currency> VarCyMul(Currency left, Currency right);

// The sum of two Currency values; nothing when it lies outside the range.
std::optional<Currency> CurrAdd(Currency left, Currency right);
