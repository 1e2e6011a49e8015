#pragma once
// The counting grid's data rows read into values, and values written into
// them, for the core's counting logic.

#include "core/CountRows.h"

class TAdvStringGrid;

// Rows 1 to RowCount - 1: each row's denomination and quantity text.
CountRows CountingRows(const TAdvStringGrid& grid);

// Makes the grid hold exactly these data rows.
void ShowCountingRows(TAdvStringGrid& grid, const CountRows& rows);
