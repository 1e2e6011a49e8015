// The counting grid: its cells, its numeric editor, and the end of an
// edit by Return or Escape.

#include "platform/vcl/AdvStringGrid.h"
#include "support/GridKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A shown 2-column grid with a fixed header row and denomination column,
// recording its events.
struct Grid {
    // The grid has no parent. events records each key-up, edit change and editing-done, in order,
    // as text.
    TAdvStringGrid grid{nullptr};
    std::vector<QString> events;

    Grid()
    {
        // Two columns and three rows: column 0 and row 0 are fixed, which leaves data cells in
        // column 1, rows 1 and 2.
        grid.SetColCount(2);
        grid.SetRowCount(3);
        grid.SetOptions(grid.Options() | goEditing);
        grid.DefaultEditor = TEditorType::edNumeric;
        // Cells is indexed column first, so these fill the fixed column of the two data rows.
        grid.Cells[0][1] = "500";
        grid.Cells[0][2] = "100";
        grid.OnKeyUp = [this](TObject* sender, WORD& key, TShiftState) {
            EXPECT_EQ(sender, &grid);
            // Records the key code and the current row's cell text at each key-up, which shows the
            // text after every key.
            events.push_back(QString("up %1 %2").arg(key).arg(grid.Cells[1][grid.Row()]));
        };
        grid.OnEditChange = [this](TObject*, int col, int row, const UnicodeString& value) {
            events.push_back(QString("change %1 %2 %3").arg(col).arg(row).arg(value));
        };
        grid.OnEditingDone = [this](TObject*) { events.push_back("done"); };
        QWidget* widget = grid.Widget();
        widget->resize(300, 200);
        widget->show();
        widget->activateWindow();
        widget->setFocus();
        QApplication::processEvents();
    }

    // text is the character the key types; it is empty for keys that type nothing.
    void Key(int key, const QString& text = {}) { SendGridKey(grid, key, text); }
    void Type(const QString& text)
    {
        for (QChar c : text)
            Key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Minus, QString(c));
    }
};

} // namespace

TEST(CountingGrid, CellsAddressColumnThenRow)
{
    Grid g;
    EXPECT_EQ(UnicodeString(g.grid.Cells[0][1]), "500");
    g.grid.Cells[1][2] = "7";
    // Table() counts rows and columns after the fixed ones. So grid cell column 1, row 2 is table
    // item (1, 0), and the fixed cell of row 1 is vertical header 0.
    EXPECT_EQ(g.grid.Table()->item(1, 0)->text(), "7");
    EXPECT_EQ(g.grid.Table()->verticalHeaderItem(0)->text(), "500");
    // Outside the grid: empty, and writing does nothing.
    EXPECT_EQ(UnicodeString(g.grid.Cells[5][9]), "");
    // Writing outside the grid must leave the column count at 2.
    g.grid.Cells[2][0] = "x";
    EXPECT_EQ(g.grid.ColCount(), 2);
}

TEST(CountingGrid, TypedTextFollowsIntoTheCellAtEveryKey)
{
    Grid g;
    ASSERT_EQ(g.grid.Row(), 1);
    ASSERT_EQ(g.grid.Col(), 1);
    // Typing starts an edit in the current cell. Each key gives a change with the whole text so
    // far, then a key-up with its code: 49 for '1' and 50 for '2'.
    g.Type("12");
    EXPECT_EQ(g.events,
              (std::vector<QString>{"change 1 1 1", "up 49 1", "change 1 1 12", "up 50 12"}));
    g.events.clear();
    // Return closes the editor and reports done before its own key-up, which has code 13.
    g.Key(Qt::Key_Return, "\r");
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);
    EXPECT_EQ(UnicodeString(g.grid.Cells[1][1]), "12");
    EXPECT_EQ(g.events, (std::vector<QString>{"done", "up 13 12"}));
}

TEST(CountingGrid, ReturnEndsTheEditingAtOnceAndOnlyOnce)
{
    Grid g;
    g.Type("7");
    g.events.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // The event is sent straight to the editor, so no event loop runs before the checks.
    QApplication::sendEvent(g.grid.InplaceEditor(), &press);
    // Done before any queued event runs, such as a click behind the key.
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);
    EXPECT_EQ(g.events, std::vector<QString>{"done"});
    // Later events and the table losing focus must not report the end of the edit again.
    QApplication::processEvents();
    g.grid.Table()->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(g.events, std::vector<QString>{"done"});
    EXPECT_EQ(UnicodeString(g.grid.Cells[1][1]), "7");
}

TEST(CountingGrid, NumericEditorTakesASignAndDigitsOnly)
{
    Grid g;
    // The sign and the digit are taken. The letter and the period typed after them reach neither
    // the cell nor the editor.
    g.Type("-2");
    g.Key(Qt::Key_A, "a");
    g.Key(Qt::Key_Period, ".");
    EXPECT_EQ(UnicodeString(g.grid.Cells[1][1]), "-2");
    EXPECT_EQ(g.grid.InplaceEditor()->text(), "-2");
}

TEST(CountingGrid, EscapeGivesTheCellItsTextBack)
{
    Grid g;
    g.grid.Cells[1][1] = "3";
    // F2 opens the editor on the cell's current text.
    g.Key(Qt::Key_F2);
    ASSERT_NE(g.grid.InplaceEditor(), nullptr);
    g.Type("4"); // the editor opens with its text selected
    EXPECT_EQ(UnicodeString(g.grid.Cells[1][1]), "4");
    // Escape closes the editor and restores the text from before the edit, although the cell
    // already showed "4".
    g.Key(Qt::Key_Escape);
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);
    EXPECT_EQ(UnicodeString(g.grid.Cells[1][1]), "3");
}

TEST(CountingGrid, FixedCellsAreNeitherCurrentNorEditable)
{
    Grid g;
    // From the top-left data cell, up and left would reach fixed cells, so the current cell stays
    // at column 1, row 1.
    g.Key(Qt::Key_Up);
    g.Key(Qt::Key_Left);
    EXPECT_EQ(g.grid.Row(), 1);
    EXPECT_EQ(g.grid.Col(), 1);
    // Choosing the fixed column directly is ignored in the same way.
    g.grid.SetCol(0);
    EXPECT_EQ(g.grid.Col(), 1);
    // With goEditing removed, typing opens no editor.
    g.grid.SetOptions(g.grid.Options() & ~goEditing);
    g.Type("5");
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);

    // Dropping rows keeps the current cell inside the data rows.
    g.grid.SetRow(2);
    // Row 2 is gone with only two rows, so the current row moves to 1, the one data row left.
    g.grid.SetRowCount(2);
    EXPECT_EQ(g.grid.Row(), 1);
    g.grid.SetRowCount(4);
    // Growing the grid gives empty cells in the new rows, the fixed column included.
    EXPECT_EQ(UnicodeString(g.grid.Cells[0][3]), "");
}
