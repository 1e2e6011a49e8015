#pragma once
// The denominations of a currency: its stored list read as the counting
// grid's rows, the grid's denomination column saved as its list, and the
// rules of the buttons that add and drop rows.
//
// Between two loads the grid's denominations are the user's working copy of
// the list; only a save stores them, and every load empties the quantities.

#include "core/CountRows.h"
#include "platform/rtl/UnicodeString.h"

class TFDConnection;
class TFDQuery;

// The currency's stored values as the grid's rows, with query: largest
// number first (equal numbers in the order stored), every quantity empty;
// one empty row when it has none. Errors pass before anything is returned.
CountRows StoredDenominationRows(TFDQuery& query, const UnicodeString& currency);

// Replaces the currency's stored list with the rows' non-blank
// denominations, trimmed, in row order; quantities are not looked at. The
// delete and the inserts are one transaction of connection, so a failed
// save leaves the stored list as it was.
void SaveDenominations(TFDConnection& connection, TFDQuery& query, const UnicodeString& currency,
                       const CountRows& rows);

// Whether Add puts its denomination into the only data row rather than a
// new last row: the one empty row of a currency without denominations.
bool AddFillsTheOnlyRow(const CountRows& rows);

// Whether Remove and Delete drop the last data row: never the only one.
bool RemoveDropsTheLastRow(const CountRows& rows);
