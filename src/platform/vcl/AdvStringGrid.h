#pragma once
// TAdvStringGrid: a grid of text cells over QTableWidget. Cells[col][row]
// addresses every cell, the fixed ones included: the first FixedRows rows
// and FixedCols columns (0 or 1 each) are drawn as headers that stay in
// place while the other cells scroll, and cannot be edited or made current.
// A cell's text follows its editor while the user types, so a key-up
// handler reads what is being typed. Tab and Shift+Tab move between the
// form's controls, never between cells.

#include "platform/vcl/Controls.h"

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class CellTable;

enum TGridOption : unsigned {
    goFixedVertLine = 1,
    goFixedHorzLine = 2,
    goVertLine = 4,
    goHorzLine = 8,
    goRangeSelect = 16,
    goEditing = 32
};
using TGridOptions = unsigned; // a set of TGridOption bits

// The cell editor: edNormal takes any text, edNumeric an optional sign and digits.
enum class TEditorType { edNormal, edNumeric };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TEditChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const UnicodeString& Value)>;

class TAdvStringGrid;

// Cells[col][row]: reads as the cell's text, takes a text by assignment.
class TGridCell {
public:
    TGridCell(TAdvStringGrid& grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
    operator UnicodeString() const;
    TGridCell& operator=(const UnicodeString& text);

private:
    TAdvStringGrid& grid_;
    int col_, row_;
};

class TGridColumnCells {
public:
    TGridColumnCells(TAdvStringGrid& grid, int col) : grid_(grid), col_(col) {}
    TGridCell operator[](int row) const { return TGridCell(grid_, col_, row); }

private:
    TAdvStringGrid& grid_;
    int col_;
};

class TGridCells {
public:
    explicit TGridCells(TAdvStringGrid& grid) : grid_(grid) {}
    TGridColumnCells operator[](int col) const { return TGridColumnCells(grid_, col); }

private:
    TAdvStringGrid& grid_;
};

class TAdvStringGrid : public TWinControl {
public:
    explicit TAdvStringGrid(TComponent* AOwner);
    ~TAdvStringGrid() override;

    TGridCells Cells{*this};
    // A cell outside the grid reads as empty; writing it does nothing.
    UnicodeString Cell(int col, int row) const;
    void SetCell(int col, int row, const UnicodeString& text);

    int RowCount() const;
    void SetRowCount(int count);
    int ColCount() const;
    void SetColCount(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    // The current cell.
    int Row() const;
    int Col() const;
    void SetRow(int row);
    void SetCol(int col);

    void SetDefaultColWidth(int width);
    void SetFixedColWidth(int width);
    void SetDefaultRowHeight(int height);
    void SetFixedRowHeight(int height);

    TFont FixedFont() const { return fixedFont_; }
    void SetFixedFont(const TFont& font);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    TEditorType DefaultEditor = TEditorType::edNormal;
    void SetScrollBars(TScrollStyle style);

    // The open cell editor, or nullptr.
    QLineEdit* InplaceEditor() const;
    // Closes the open cell editor, if any, as the grid itself would.
    void HideInplaceEdit();
    QTableWidget* Table() const;

    TKeyEvent OnKeyUp;
    TEditChangeEvent OnEditChange;
    TNotifyEvent OnEditingDone;

protected:
    void FontChanged() override;

private:
    bool Holds(int col, int row) const;
    // The table item behind a cell other than the corner; nullptr while the
    // cell has never had a text.
    QTableWidgetItem* ItemAt(int col, int row) const;
    void SetSize(int& size, int pixels);
    void ApplySizes();
    void SetFixed(int rows, int cols);

    CellTable* table_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultColWidth_ = 64;
    int fixedColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int fixedRowHeight_ = 24;
    TFont fixedFont_;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    UnicodeString corner_; // the cell where the fixed row and column meet
};
