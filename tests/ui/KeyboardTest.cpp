// The keyboard on the main window: Tab and Shift+Tab go from control to
// control in the designed order, one stop each, the counting grid and the
// date-time picker included; Tab in an open quantity editor ends its editing
// once and moves on; a lock leaves no control that takes the keys.

#include "support/MainWindowFixture.h"

#include "platform/vcl/AdvDateTimePicker.h"
#include "platform/vcl/AdvMoneyEdit.h"
#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/AdvSmoothSlider.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture for the keyboard tests: the started main window is shown and activated before each test,
// so the key clicks below have a focus widget or an active window to go to.
class Keyboard : public StartedMainWindow {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it provides `form`, which the next lines show and
        // activate.
        StartedMainWindow::SetUp();
        form->Show();
        form->Widget()->activateWindow();
        // If the window never becomes active, the test stops here rather than sending keys to no
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    // The control whose widget, or a widget inside it, has the focus.
    TControl* Focused() const
    {
        // Scans the form's components in their order and returns the first TControl whose widget
        // is the focus widget or an ancestor of it, so a focus on an inner editor still counts as
        // its control; components that are not TControl are skipped by the cast.
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* control = dynamic_cast<TControl*>(form->Components(i)))
                if (focus && (focus == control->Widget() || control->Widget()->isAncestorOf(focus)))
                    return control;
        // Nothing focused, or the focus lies in a widget that no component's widget contains.
        return nullptr;
    }

    // A key pressed and released where the keyboard is.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // With no focus widget the key goes to the active window, so key presses after a lock
        // still reach the form.
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    static void Type(const QString& text)
    {
        // The target is looked up again for each character, since the first key can move the
        // focus, for example into an in-place editor; toLatin1 turns any character outside Latin-1
        // into zero.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : QApplication::activeWindow(),
                            c.toLatin1());
    }

    int ChangedLines() const
    {
        // Counts each "Changed to" in the memo's text, so a second commit of one edit shows as 2.
        const QString changed = form->DBAdvMemo1->Lines.Text();
        return int(changed.count("Changed to"));
    }
};

} // namespace

TEST_F(Keyboard, TabAndShiftTabStopOnceAtEveryControlInTheDesignedOrder)
{
    // Editing is switched on, so the controls that start disabled are enabled and take a Tab stop.
    form->SetEditing(true);
    const std::vector<TControl*> order = {
        form->DBEditEh1,          form->DBComboBoxEh1,    form->DBEditEh2,
        form->AdvMoneyEdit1,      form->AdvSmoothButton1, form->AdvSmoothButton3,
        form->AdvSmoothButton2,   form->AdvSmoothButton4, form->AdvSmoothButton5,
        form->AdvSmoothButton6,   form->AdvSmoothSlider1, form->AdvSmoothButton7,
        form->AdvSmoothButton8,   form->DBEditEh3,        form->AdvStringGrid1,
        form->AdvDateTimePicker1, form->DBAdvMemo1};
    // The walk starts at DBEditEh1 and ends at DBAdvMemo1; wrapping past the last control is not
    // checked here.
    form->DBEditEh1->Widget()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), order.front());
    for (size_t i = 1; i < order.size(); ++i) {
        // Each Tab must land exactly on the next control, so a control that takes two stops fails
        // the step after it.
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), order[i]) << "Tab after " << order[i - 1]->Name.toStdString();
    }
    // Walks back from the last index to 1, and each Shift+Tab must land on the control before it;
    // Qt reports Shift+Tab as Key_Backtab.
    for (size_t i = order.size() - 1; i > 0; --i) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(Focused(), order[i - 1]) << "Shift+Tab after " << order[i]->Name.toStdString();
    }
}

TEST_F(Keyboard, ArrowsAndReturnMoveInsideTheGridAndTheFieldsOfThePicker)
{
    TAdvStringGrid* grid = form->AdvStringGrid1;
    // Rows 1 to 3 are used below, so at least four rows are needed.
    ASSERT_GE(grid->RowCount(), 4);
    grid->Widget()->setFocus(Qt::TabFocusReason);
    grid->SetRow(1);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    Type("4");
    // Return commits the "4" into column 1 of row 2 and leaves the focus in the grid; the later
    // Down, reaching row 3, shows that no editor kept the arrow.
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 2), "4");
    EXPECT_EQ(Focused(), grid);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);

    QDateTimeEdit* picker = form->AdvDateTimePicker1->Editor();
    picker->setFocus(Qt::TabFocusReason);
    picker->setCurrentSectionIndex(0);
    Key(Qt::Key_Right);
    // Right can move within a section first, so up to ten more presses are sent until the section
    // changes; the limit ends the loop if it never does, and index 1 shows that no section was
    // skipped.
    for (int i = 0; i < 10 && picker->currentSectionIndex() == 0; ++i)
        Key(Qt::Key_Right);
    EXPECT_EQ(picker->currentSectionIndex(), 1);
    EXPECT_EQ(Focused(), form->AdvDateTimePicker1);
}

TEST_F(Keyboard, TabInAnOpenQuantityEditorEndsItsEditingOnceAndMovesOn)
{
    TAdvStringGrid* grid = form->AdvStringGrid1;
    grid->Widget()->setFocus(Qt::TabFocusReason);
    grid->SetRow(1);
    // Typing into row 1 opens the in-place editor that the ASSERT requires.
    Type("73");
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cell(1, 1), "73");
    EXPECT_EQ(Focused(), form->AdvDateTimePicker1);
    // The single Tab committed the edit once, so the memo shows exactly one change line.
    EXPECT_EQ(ChangedLines(), 1);
    // Back into the grid and away again, with nothing typed.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), grid);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), form->AdvDateTimePicker1);
    // Leaving the grid again with nothing typed must not add a second change line.
    EXPECT_EQ(ChangedLines(), 1);
}

namespace {

enum class Lock { ByTheTimer, BySwitchingOff };
// Wraps the control name compared against each candidate's Name below.
struct FocusStart {
    const char* name; // the control that has the focus when the lock comes
};

class KeysAfterALock : public Keyboard,
                       public testing::WithParamInterface<std::tuple<FocusStart, Lock>> {};

} // namespace

TEST_P(KeysAfterALock, ChangeNothing)
{
    const auto [start, lock] = GetParam();
    form->SetEditing(true);
    TControl* control = nullptr;
    // Picks the candidate whose Name matches the parameter; a name outside these four leaves
    // control null and fails the ASSERT.
    for (TControl* candidate :
         {static_cast<TControl*>(form->DBEditEh3), static_cast<TControl*>(form->DBEditEh2),
          static_cast<TControl*>(form->AdvSmoothButton7),
          static_cast<TControl*>(form->AdvSmoothButton2)})
        if (candidate->Name == start.name)
            control = candidate;
    ASSERT_NE(control, nullptr);
    control->Widget()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), control);
    // Snapshots of the quantity column, the display and both field texts, compared after the lock
    // to show the keys changed nothing.
    const QStringList quantities = GridColumn(1);
    const QString display = form->JvSegmentedLEDDisplay1->Text();
    const QString denomination = form->DBEditEh3->Text(), currency = form->DBEditEh2->Text();

    if (lock == Lock::ByTheTimer)
        form->Timer1Timer(form->Timer1);
    else
        form->SetEditing(false); // what a click that turns the switch off does
    // These keys go to the focus widget or, with none, to the active window.
    Type("73");
    Key(Qt::Key_Return);
    Type("5");

    EXPECT_EQ(Focused(), nullptr) << "the keyboard went to a control";
    EXPECT_EQ(GridColumn(1), quantities);
    EXPECT_EQ(form->FTotal, Currency{});
    EXPECT_EQ(form->JvSegmentedLEDDisplay1->Text(), display);
    EXPECT_EQ(form->DBEditEh3->Text(), denomination);
    EXPECT_EQ(form->DBEditEh2->Text(), currency);
    EXPECT_TRUE(form->DBEditEh1->Text().isEmpty());
    EXPECT_EQ(form->AdvStringGrid1->InplaceEditor(), nullptr);

    // The next click chooses the focus.
    QTest::mouseClick(form->DBEditEh1->Widget(), Qt::LeftButton);
    EXPECT_EQ(Focused(), form->DBEditEh1);
}

// 4 focus starts times 2 locks make 8 cases; the name generator joins both parts, for example
// "DBEditEh3ByTheTimer", which uses only characters that test names allow.
INSTANTIATE_TEST_SUITE_P(
    FourFocusStarts, KeysAfterALock,
    testing::Combine(testing::Values(FocusStart{"DBEditEh3"}, FocusStart{"DBEditEh2"},
                                     FocusStart{"AdvSmoothButton7"},
                                     FocusStart{"AdvSmoothButton2"}),
                     testing::Values(Lock::ByTheTimer, Lock::BySwitchingOff)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Lock::ByTheTimer ? "ByTheTimer" : "BySwitchingOff");
    });
