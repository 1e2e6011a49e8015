#pragma once
// The counting grid's data rows as values: each row's denomination and
// quantity, as the cells' texts stand.

#include "platform/rtl/UnicodeString.h"

#include <vector>

struct CountRow {
    UnicodeString Denomination; // column 0
    UnicodeString Quantity;     // column 1
};

// The data rows in grid order: grid row r is element r - 1.
using CountRows = std::vector<CountRow>;
