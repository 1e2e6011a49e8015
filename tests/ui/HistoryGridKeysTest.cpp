// The keyboard leaves the history grid, which takes Tab from cell to cell:
// Ctrl+Tab and Ctrl+Shift+Tab always, Tab from the last cell of the last
// record and Shift+Tab from the first cell of the first record, to the next
// and the previous control of the tab order.

#include "support/MainWindowFixture.h"

#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

class HistoryGridKeys : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        {
            SqliteProbe probe(testenv::DataFile());
            for (int i = 0; i < 4; ++i)
                probe.Exec("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM, VC_NOM, VC_REM2) "
                           "VALUES ('2024-01-02', 5, 'x', 'USD', '')");
        }
        Restart();
        form->Show();
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        view = form->DBGridEh1->View();
        ASSERT_EQ(view->model()->rowCount(), 4);
    }

    // Puts the focus into the grid's cell at row and visual column.
    void FocusCell(int row, int visualColumn)
    {
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(
            view->model()->index(row, view->horizontalHeader()->logicalIndex(visualColumn)));
    }

    static bool HasFocus(const TControl* control)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control->Widget() || control->Widget()->isAncestorOf(focus));
    }

    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QTableView* view = nullptr;
};

} // namespace

TEST_F(HistoryGridKeys, TabMovesBetweenCellsAndLeavesAtTheEnds)
{
    const int last = view->model()->columnCount() - 1;
    FocusCell(1, last);
    Key(Qt::Key_Tab); // from the end of a record to the next record
    EXPECT_TRUE(HasFocus(form->DBGridEh1));
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(view->horizontalHeader()->visualIndex(view->currentIndex().column()), 0);

    FocusCell(3, last - 1);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(form->DBGridEh1));
    Key(Qt::Key_Tab); // the last cell of the last record
    EXPECT_TRUE(HasFocus(form->DBEditEh1));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(HasFocus(form->DBGridEh1));

    FocusCell(0, 1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(HasFocus(form->DBGridEh1));
    EXPECT_EQ(view->currentIndex().row(), 0);
    Key(Qt::Key_Backtab, Qt::ShiftModifier); // the first cell of the first record
    EXPECT_TRUE(HasFocus(form->DBAdvMemo1));
}

TEST_F(HistoryGridKeys, HiddenAndMovedColumnsAreLeftOutOfTheEnds)
{
    form->DBGridEh1->Columns[4].SetVisible(false);
    form->DBGridEh1->Columns[0].SetIndex(2);
    FocusCell(3, 3);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(form->DBEditEh1));
    FocusCell(0, 0);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(HasFocus(form->DBAdvMemo1));
}

TEST_F(HistoryGridKeys, CtrlTabAndCtrlShiftTabLeaveFromAnyCell)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } keys[] = {
        {Qt::Key_Tab, Qt::ControlModifier, true},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& k : keys)
        for (const auto& [row, column] : {std::pair{0, 0}, {1, 2}, {3, 4}}) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column
                                            << (k.forward ? " forward" : " back"));
            FocusCell(row, column);
            Key(k.key, k.modifiers);
            EXPECT_TRUE(k.forward ? HasFocus(form->DBEditEh1) : HasFocus(form->DBAdvMemo1));
            EXPECT_EQ(view->currentIndex().row(), row);
        }
}
