// The counting grid's horizontal scroll bar: shown whenever its columns are
// wider than its view, also when a single column is, and reaching the last
// pixel of the last column; hidden when they fit.

#include "platform/vcl/AdvStringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(GridScrollBar, ShowsWheneverTheColumnsAreWiderThanTheView)
{
    struct Case {
        int width, rows;
        bool shown;
    } cases[] = {
        {250, 2, true}, {250, 12, true}, {200, 12, true}, {400, 2, false}, {400, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.rows << " rows");
        TAdvStringGrid grid(nullptr);
        grid.SetColCount(2);
        grid.SetRowCount(c.rows);
        grid.SetDefaultColWidth(128);
        grid.SetFixedColWidth(128);
        grid.SetDefaultRowHeight(48);
        grid.SetFixedRowHeight(48);
        grid.SetScrollBars(TScrollStyle::ssBoth);
        QTableWidget* table = grid.Table();
        table->resize(c.width, 324);
        table->show();
        QApplication::processEvents();

        QScrollBar* bar = table->horizontalScrollBar();
        EXPECT_EQ(bar->isVisible(), c.shown);
        const int columns = table->horizontalHeader()->length();
        const int view = table->viewport()->width();
        EXPECT_EQ(columns > view, c.shown) << columns << " in " << view;
        if (c.shown) {
            EXPECT_EQ(bar->maximum(), columns - view);
            bar->setValue(bar->maximum());
            EXPECT_EQ(table->columnViewportPosition(0) + table->columnWidth(0), view);
        }
    }
}
