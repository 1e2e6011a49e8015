#pragma once
// Numbers as text in the user's number format: the decimal separator of
// FormatSettings(), ASCII digits, no digit grouping.

#include "platform/rtl/Currency.h"
#include "platform/rtl/UnicodeString.h"

#include <cstdint>

// Text read as a Currency: blanks (U+0020) around it, an optional sign,
// digits with an optional decimal separator and fraction (at least one
// digit in all), an optional exponent (E or e, optional sign, digits).
// The value is taken exactly and rounded half to even at the fourth
// decimal. Anything else, or a value outside the range, gives def.
Currency StrToCurrDef(const UnicodeString& text, Currency def);

// Text read as a 32-bit integer: blanks (U+0020) before it, an optional
// sign, then decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X". Nothing may follow the digits. Anything else, or a value
// outside -2147483648 to 2147483647, gives def.
int StrToIntDef(const UnicodeString& text, int def);

// The shortest text of a Currency: "-" when negative, the whole part, and
// the decimal separator with one to four digits only when there is a
// fraction.
UnicodeString CurrToStr(Currency value);

// The decimal text of an integer.
UnicodeString IntToStr(std::int64_t value);
