// The focus shows: the focused history grid, from the start on and also
// without records, and the focused counting grid draw a focus mark that
// they do not draw without the focus.

#include "support/MainWindowFixture.h"

#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"

#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>

namespace {

class FocusMark : public StartedMainWindow {
protected:
    void Show()
    {
        form->Show();
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    // Whether the control drawn with the focus stands out from it drawn
    // without it in every other pixel of the ring just inside rect, as far
    // as the view shows it: a dotted line all along, in a contrast that
    // shows (a style's outline in a shade of the cell's colour does not).
    bool Marked(QAbstractItemView* view, const QRect& rect)
    {
        view->setFocus(Qt::OtherFocusReason);
        const QImage focused = view->viewport()->grab().toImage();
        form->DBEditEh1->Widget()->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = view->viewport()->grab().toImage();
        const QRect ring = rect.adjusted(1, 1, -1, -1);
        int pixels = 0, differing = 0;
        for (int x = ring.left(); x <= ring.right(); ++x)
            for (int y = ring.top(); y <= ring.bottom(); ++y) {
                const bool edge =
                    x == ring.left() || x == ring.right() || y == ring.top() || y == ring.bottom();
                if (!edge || !focused.rect().contains(x, y))
                    continue;
                ++pixels;
                differing +=
                    std::abs(qGray(focused.pixel(x, y)) - qGray(unfocused.pixel(x, y))) >= 80;
            }
        EXPECT_GT(pixels, 0);
        return 2 * differing + 4 >= pixels;
    }
};

} // namespace

TEST_F(FocusMark, TheHistoryGridHasTheFocusAtStartAndShowsIt)
{
    Show();
    QTableView* view = form->DBGridEh1->View();
    EXPECT_EQ(QApplication::focusWidget(), view);
    ASSERT_FALSE(view->currentIndex().isValid()); // no records yet
    EXPECT_TRUE(Marked(view, view->viewport()->rect()));
}

TEST_F(FocusMark, TheCurrentCellOfAFocusedGridShowsIt)
{
    {
        SqliteProbe probe(testenv::DataFile());
        probe.Exec("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM, VC_NOM, VC_REM2) "
                   "VALUES ('2024-01-02', 5, 'x', 'USD', '')");
    }
    Restart();
    Show();
    QTableView* history = form->DBGridEh1->View();
    auto* counting = static_cast<QTableView*>(form->AdvStringGrid1->Table());
    for (QAbstractItemView* view : {history, counting}) {
        ASSERT_TRUE(view->currentIndex().isValid());
        EXPECT_TRUE(Marked(view, view->visualRect(view->currentIndex())))
            << view->metaObject()->className();
    }
}
