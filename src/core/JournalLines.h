#pragma once
// The lines of the journal, as the journal memo gets them. The time stamp
// is the current local date and time in the user's formats.

#include "core/CountRows.h"
#include "platform/rtl/UnicodeString.h"

#include <QStringList>

// "<time stamp>   - Changed to <quantity> x  <denomination>"
UnicodeString EditLine(const UnicodeString& quantity, const UnicodeString& denomination);
// "<time stamp>   - Saved:"
UnicodeString SaveLine();
// "    >  <quantity> x  <denomination>"
UnicodeString SaveRowLine(const UnicodeString& quantity, const UnicodeString& denomination);
// "Cleared", without a time stamp.
UnicodeString ClearLine();

// The lines "M+" writes for a count: the save line, then the save line of
// every data row, an empty quantity included.
QStringList SaveLines(const CountRows& rows);
