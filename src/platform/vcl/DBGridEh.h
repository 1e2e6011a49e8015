#pragma once
// TDBGridEh: a read-only grid over a dataset, on QTableView, with a title
// row, a row indicator at the left and Columns bound to the fields of its
// data source by name. Columns[i] is the column at position i; a column's
// Index is its position, which the user changes by dragging its title. The
// user resizes columns by dragging the titles' edges.
//
// The rows are the records its data source's dataset has fetched; scrolling
// to the last row fetches the next ones. The selected row is the dataset's
// current record: selecting a row moves the dataset there, and a move of
// the dataset selects its row.
//
// With dgTabs, Tab and Shift+Tab move from cell to cell and leave the grid
// past its last and its first cell; Ctrl+Tab and Ctrl+Shift+Tab leave it
// from any cell, to the next and the previous control of the tab order.

#include "platform/data/DataSet.h"
#include "platform/vcl/Controls.h"

#include <memory>
#include <vector>

class QHeaderView;
class QTableView;
class TColumnEh;
class TDBGridEh;
class TRegIniFile;
class GridModel;

class TColumnTitleEh {
public:
    UnicodeString Caption() const { return caption_; }
    void SetCaption(const UnicodeString& caption);

private:
    friend class TColumnEh;
    TColumnEh* column_ = nullptr;
    UnicodeString caption_;
};

class TColumnEh {
public:
    TColumnEh(const TColumnEh&) = delete;
    TColumnEh& operator=(const TColumnEh&) = delete;
    // Set by Add; the grid looks the field up when the dataset changes.
    UnicodeString FieldName;
    TColumnTitleEh Title;
    // The position among the grid's columns.
    int Index() const;
    void SetIndex(int index);
    int Width() const;
    void SetWidth(int width);
    bool Visible() const;
    void SetVisible(bool visible);

private:
    friend class TDBGridColumnsEh;
    friend class TColumnTitleEh;
    TColumnEh(TDBGridEh& grid, int section);
    TDBGridEh& grid_;
    int section_;          // the model column it shows
    int hiddenWidth_ = 64; // the width while hidden
};

class TDBGridColumnsEh {
public:
    explicit TDBGridColumnsEh(TDBGridEh& grid) : grid_(grid) {}
    int Count() const { return int(columns_.size()); }
    // The column at position i.
    TColumnEh& operator[](int i) const;
    TColumnEh& Add(const UnicodeString& fieldName);
    // The column bound to a field, or nullptr.
    TColumnEh* FindByField(const UnicodeString& fieldName) const;

private:
    friend class GridModel;
    TDBGridEh& grid_;
    std::vector<std::unique_ptr<TColumnEh>> columns_; // in model order
};

enum TDBGridEhOption : unsigned {
    dgTitles = 1,
    dgIndicator = 2,
    dgColumnResize = 4,
    dgColLines = 8,
    dgRowLines = 16,
    dgTabs = 32,
    dgConfirmDelete = 64,
    dgCancelOnExit = 128
};
using TDBGridEhOptions = unsigned; // a set of TDBGridEhOption bits

// What RestoreGridLayout applies: the columns' order, widths, visibility.
enum TDBGridEhRestoreParam : unsigned {
    grpColIndexEh = 1,
    grpColWidthsEh = 2,
    grpColVisibleEh = 4
};
using TDBGridEhRestoreParams = unsigned; // a set of TDBGridEhRestoreParam bits

class TDBGridEh : public TWinControl {
public:
    explicit TDBGridEh(TComponent* AOwner);
    ~TDBGridEh() override;

    TDataSourceLink DataSource{[this](TDataEvent event) { DataEvent(event); }};
    TDBGridColumnsEh Columns{*this};

    void SetOptions(TDBGridEhOptions options);

    // The layout in the subkey section of the registry's open key
    // (the format: DBGridEhLayout.cpp).
    void SaveGridLayout(TRegIniFile& ini, const UnicodeString& section);
    void RestoreGridLayout(TRegIniFile& ini, const UnicodeString& section,
                           TDBGridEhRestoreParams params);

    QTableView* View() const;
    QHeaderView* TitleRow() const;

protected:
    void FontChanged() override;

private:
    friend class TColumnTitleEh;
    friend class TDBGridColumnsEh;
    friend class GridModel;
    void DataEvent(TDataEvent event);
    // Selects the row of the dataset's current record.
    void SelectCurrent();
    void RowSelected(int row);
    GridModel* model_;
    bool selecting_ = false;
};
