// The counting grid's data rows as values.

#include "ui/CountingGrid.h"

#include "platform/vcl/AdvStringGrid.h"

CountRows CountingRows(const TAdvStringGrid& grid)
{
    CountRows rows;
    // Row 0 holds the headers, so reading starts at row 1; a grid of the header row alone gives no
    // rows.
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.push_back({grid.Cell(0, r), grid.Cell(1, r)});
    return rows;
}

void ShowCountingRows(TAdvStringGrid& grid, const CountRows& rows)
{
    // One more for the header row: three data rows make RowCount 4.
    grid.SetRowCount(int(rows.size()) + 1);
    for (int r = 1; r <= int(rows.size()); ++r) {
        grid.SetCell(0, r, rows[size_t(r - 1)].Denomination);
        grid.SetCell(1, r, rows[size_t(r - 1)].Quantity);
    }
}
