#pragma once
// Currency: a signed 64-bit count of ten-thousandths of a currency unit.

#include <cstdint>

struct Currency {
    std::int64_t Value = 0; // ten-thousandths

    friend bool operator==(Currency a, Currency b) { return a.Value == b.Value; }
};
