// Destroying the main window while a cell editor of the counting grid is
// open: the editor ends without running the grid's handlers on controls
// that are already gone (the sanitizers watch the teardown).

#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QLineEdit>

using Teardown = StartedMainWindow;

TEST_F(Teardown, DestroyingTheWindowWithAnOpenCellEditorRunsNoHandler)
{
    form->LoadCurrencies("EUR");
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    form->AdvStringGrid1->SetRow(1);
    form->AdvStringGrid1->SetCol(1);
    GridKey(Qt::Key_F2);
    GridKey(Qt::Key_5, "5");
    ASSERT_NE(form->AdvStringGrid1->InplaceEditor(), nullptr);
    EXPECT_EQ(form->AdvStringGrid1->InplaceEditor()->text(), "5");
    form->AdvStringGrid1->InplaceEditor()->setFocus();
    ASSERT_TRUE(form->AdvStringGrid1->InplaceEditor()->hasFocus());
    Restart(); // destroys the window with its editor open
}
