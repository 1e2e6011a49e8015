#pragma once
// The stored form of date-time values: "yyyy-mm-dd hh:nn:ss.zzz", or the
// date alone at exactly midnight.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/UnicodeString.h"

#include <QDate>

// The stored text of a date-time ("2024-05-17 14:03:27.250", "2024-05-17").
UnicodeString DateTimeToStoredText(const TDateTime& value);

// The date at the start of a stored text; an invalid QDate when the text
// does not begin with a date "yyyy-mm-dd".
QDate StoredTextToDate(const UnicodeString& text);
