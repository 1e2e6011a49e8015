// Currency arithmetic: the product through a 128-bit intermediate, the sum
// with an overflow check. Neither ever wraps around.

#include "platform/rtl/Currency.h"

namespace {
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr UInt128 MaxMagnitude(bool negative)
{
    return negative ? UInt128{1} << 63 : (UInt128{1} << 63) - 1;
}
} // namespace

// Both operands count ten-thousandths, so their product counts
// hundred-millionths: divide by the scale and round the remainder half to
// even, on the magnitude so that negative products round alike.
std::optional<Currency> VarCyMul(Currency left, Currency right)
{
    const Int128 product = Int128{left.Value} * Int128{right.Value};
    const bool negative = product < 0;
    const UInt128 magnitude = negative ? UInt128(-product) : UInt128(product);
    UInt128 quotient = magnitude / Currency::Scale;
    const UInt128 remainder = magnitude % Currency::Scale;
    if (remainder > Currency::Scale / 2 || (remainder == Currency::Scale / 2 && (quotient & 1)))
        ++quotient;
    if (quotient > MaxMagnitude(negative))
        return std::nullopt;
    return Currency{negative ? std::int64_t(-Int128(quotient)) : std::int64_t(quotient)};
}

std::optional<Currency> CurrAdd(Currency left, Currency right)
{
    std::int64_t sum;
    if (__builtin_add_overflow(left.Value, right.Value, &sum))
        return std::nullopt;
    return Currency{sum};
}
