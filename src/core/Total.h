#pragma once
// The total of a count and its text on the display.
//
// The total is the sum of quantity times denomination over the data rows,
// in Currency, each product and the sum formed with the Currency operations.
// A count has no total when one of its products lies outside the Currency
// range, or when its sum does.

#include "core/CountRows.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/UnicodeString.h"

#include <optional>

// The rows' total; nothing when a product or the sum lies outside the
// Currency range. A denomination reads as Currency and a quantity as a
// 32-bit integer, in the user's number format, each 0 when its text does
// not read.
std::optional<Currency> CountTotal(const CountRows& rows);

// The text a display of digits digits shows for total: the total in the
// user's number format, or a dash on every digit when that text has more
// characters than digits, or when there is no total.
UnicodeString TotalText(const std::optional<Currency>& total, int digits);
