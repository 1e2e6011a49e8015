#pragma once
// Currency: a signed 64-bit count of ten-thousandths of a currency unit, with
// a range of -922,337,203,685,477.5808 to 922,337,203,685,477.5807.

#include <compare>
#include <cstdint>

struct Currency {
    std::int64_t Value = 0; // ten-thousandths

    static constexpr std::int64_t Scale = 10000; // ten-thousandths per unit

    friend constexpr auto operator<=>(const Currency&, const Currency&) = default;
};
