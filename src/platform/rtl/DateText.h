#pragma once
// Dates and times as text in the user's formats (FormatSettings()).

#include "platform/rtl/DateTime.h"
#include "platform/rtl/UnicodeString.h"

// The short date, then a blank and the long time unless the time is exactly
// midnight (00:00:00.000). Digits are ASCII in every locale, and no bidi
// control character stands between the fields; names such as the AM/PM
// texts are the locale's. An invalid value gives "".
UnicodeString DateTimeToStr(const TDateTime& value);

// The text with every decimal digit of any script as its ASCII digit: the
// one set of digits that dates are written in.
UnicodeString WithAsciiDigits(const UnicodeString& text);
