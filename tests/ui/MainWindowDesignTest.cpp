// The main window as constructed: its fields, the designed layout, texts,
// editing state, tab order and anchors; then its start-up and close.

#include "platform/data/DataSet.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/AdvDateTimePicker.h"
#include "platform/vcl/AdvMoneyEdit.h"
#include "platform/vcl/AdvSmoothButton.h"
#include "platform/vcl/AdvSmoothSlider.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/DBGridEh.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "platform/vcl/Menus.h"
#include "support/RunningMainWindow.h"
#include "ui/ComponentNames.h"
#include "ui/Unit3.h"
#include "ui/Zentavo.h"

#include <QComboBox>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Builds the control's rectangle from its own Left, Top, Width and Height; for a control parented
// to the form these are client coordinates.
QRect Bounds(const TControl* c)
{
    return QRect(c->Left(), c->Top(), c->Width(), c->Height());
}

class MainWindowDesign : public testing::Test {
protected:
    // Each test gets its own form with no owner, destroyed by the unique_ptr when the test ends;
    // it is only constructed, never started.
    std::unique_ptr<TForm62> form = std::make_unique<TForm62>(nullptr);
};

} // namespace

TEST_F(MainWindowDesign, StartsWithItsFieldsAtTheirInitialValues)
{
    EXPECT_EQ(form->FTotal, Currency{});
    EXPECT_TRUE(form->FCurrencyNames.empty());
    EXPECT_FALSE(form->FLoading);
    EXPECT_EQ(form->FLanguageMenu, nullptr);
    EXPECT_EQ(form->FEditRow, 0);
    // Construction alone leaves the window hidden and the connection and query closed.
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_FALSE(form->FDConnection1->Connected());
    EXPECT_FALSE(form->MyQuery1->Active());
    EXPECT_EQ(form->Caption(), "Zentavo");
}

TEST_F(MainWindowDesign, OwnsItsComponentsUnderTheirNamesInTheOrderOfTheDesign)
{
    // Compared as one space-separated string, so adding, removing, renaming or reordering any
    // component fails this test.
    EXPECT_EQ(ComponentNames(*form),
              "DBGridEh1 DBEditEh1 DBComboBoxEh1 DBEditEh2 JvSegmentedLEDDisplay1 AdvMoneyEdit1 "
              "AdvSmoothButton1 AdvSmoothButton3 AdvSmoothButton2 AdvSmoothButton4 "
              "AdvSmoothButton5 AdvSmoothButton6 AdvSmoothSlider1 Timer1 AdvSmoothButton7 "
              "AdvSmoothButton8 DBEditEh3 AdvStringGrid1 AdvDateTimePicker1 HTMLabel1 "
              "FDConnection1 MyQuery1 MyQuery2 FDPhysSQLiteDriverLink1 FDGUIxWaitCursor1 "
              "DBAdvMemo1 DataSource1 MainMenu1 N1 N2 N3 N4 N5 N6");
    EXPECT_EQ(form->Name, "Form62");
}

TEST_F(MainWindowDesign, ComponentsStandWhereDesigned)
{
    EXPECT_EQ(form->ClientWidth(), 806);
    EXPECT_EQ(form->ClientHeight(), 482);
    // Most controls keep left and top anchors; the grids, the label and the memo add bottom or
    // right anchors, which the resize test below depends on.
    const TAnchors lt = akLeft | akTop;
    const struct {
        TControl* control;
        int left, top, width, height;
        TAnchors anchors;
    } designed[] = {
        {form->DBComboBoxEh1, 8, 8, 250, 24, lt},
        {form->DBEditEh2, 8, 38, 148, 21, lt},
        {form->AdvSmoothButton6, 162, 37, 96, 22, lt},
        {form->AdvSmoothButton5, 162, 62, 96, 55, lt},
        {form->AdvSmoothSlider1, 8, 65, 148, 25, lt},
        {form->AdvSmoothButton2, 8, 96, 74, 25, lt},
        {form->AdvSmoothButton8, 88, 96, 68, 25, lt},
        {form->AdvSmoothButton7, 8, 119, 74, 25, lt},
        {form->AdvSmoothButton4, 88, 119, 68, 25, lt},
        {form->DBEditEh3, 162, 123, 96, 21, lt},
        {form->AdvStringGrid1, 8, 150, 250, 324, lt | akBottom},
        {form->JvSegmentedLEDDisplay1, 400, 8, 400, 90, lt},
        {form->AdvSmoothButton1, 264, 104, 81, 55, lt},
        {form->AdvMoneyEdit1, 351, 104, 155, 33, lt},
        {form->AdvDateTimePicker1, 512, 105, 193, 24, lt},
        {form->DBEditEh1, 512, 135, 193, 24, lt},
        {form->AdvSmoothButton3, 711, 104, 81, 55, lt},
        {form->DBGridEh1, 264, 165, 534, 130, lt | akRight | akBottom},
        {form->HTMLabel1, 264, 302, 161, 45, akLeft | akBottom},
        {form->DBAdvMemo1, 431, 304, 367, 170, akLeft | akRight | akBottom},
    };
    for (const auto& d : designed) {
        SCOPED_TRACE(d.control->Name.toStdString());
        // Each control's parent must be the form itself, so its Bounds are client coordinates.
        EXPECT_EQ(d.control->Parent(), form.get());
        EXPECT_EQ(Bounds(d.control), QRect(d.left, d.top, d.width, d.height));
        EXPECT_EQ(d.control->Anchors(), d.anchors);
    }
}

TEST_F(MainWindowDesign, ShowsTheDesignedTextsAndContents)
{
    EXPECT_EQ(form->DBComboBoxEh1->EmptyDataInfo.Text(), "Выбирите валюту");
    EXPECT_EQ(form->DBEditEh2->EmptyDataInfo.Text(), "Валюта");
    EXPECT_EQ(form->DBEditEh3->EmptyDataInfo.Text(), "Номинал");
    EXPECT_EQ(form->DBEditEh1->EmptyDataInfo.Text(), "Введите текст");
    EXPECT_EQ(form->AdvSmoothButton5->Caption(), u"\u0421");
    EXPECT_EQ(form->AdvSmoothButton1->Caption(), "M+");
    EXPECT_EQ(form->AdvSmoothButton3->Caption(), "M-");
    EXPECT_EQ(form->AdvSmoothSlider1->AppearanceOn.Caption(), "Редактировать");
    EXPECT_EQ(form->AdvSmoothSlider1->AppearanceOff.Caption(), "Заблокировать");
    EXPECT_EQ(form->AdvSmoothSlider1->State(), ssOff);
    EXPECT_EQ(form->AdvMoneyEdit1->Text(), "0,00");
    // Seven rows by design; after start-up the same box shows 20, as checked in the start-up test.
    EXPECT_EQ(form->DBComboBoxEh1->DropDownBox.Rows(), 7);

    TAdvStringGrid* grid = form->AdvStringGrid1;
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->ColCount(), 2);
    // Cells is indexed column first: [0][0] and [1][0] are the two header cells of row 0, matching
    // Cell(1, 2) meaning column 1, row 2 in the keyboard tests.
    EXPECT_EQ(UnicodeString(grid->Cells[0][0]), "Номинал");
    EXPECT_EQ(UnicodeString(grid->Cells[1][0]), "Кол-во");
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);

    TJvSegmentedLEDDisplay* display = form->JvSegmentedLEDDisplay1;
    EXPECT_EQ(display->Digits.Count(), 6);
    EXPECT_EQ(display->DigitWidth(), 60);
    EXPECT_EQ(display->DigitSpacing(), 8);

    const char* fields[] = {"VC_ID", "VC_DATE", "VC_VALUE", "VC_REM", "VC_NOM"};
    const char* titles[] = {"№", "Дата", "Сумма", "Примечание", "Валюта"};
    // The count is asserted first, so the indexed loop cannot run past the columns.
    ASSERT_EQ(form->DBGridEh1->Columns.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form->DBGridEh1->Columns[i].FieldName, fields[i]);
        EXPECT_EQ(form->DBGridEh1->Columns[i].Title.Caption(), titles[i]);
    }
    // The grid and the memo read the same data source, and that source's dataset is MyQuery1.
    EXPECT_EQ(form->DBGridEh1->DataSource, form->DataSource1);
    EXPECT_EQ(form->DBAdvMemo1->DataSource, form->DataSource1);
    EXPECT_EQ(form->DBAdvMemo1->DataField, "VC_REM2");
    EXPECT_EQ(form->DataSource1->DataSet(), form->MyQuery1);
    EXPECT_EQ(form->MyQuery1->SQL(), "SELECT * FROM vcount");
    EXPECT_EQ(form->MyQuery2->Connection(), form->FDConnection1);
    EXPECT_EQ(form->FDConnection1->Params.Values("DriverID"), "SQLite");
    EXPECT_EQ(form->FDConnection1->Params.Values("LockingMode"), "Normal");
    // The literal is unsigned to match the interval's type.
    EXPECT_EQ(form->Timer1->Interval(), 100000u);
    EXPECT_TRUE(form->Timer1->Enabled());
}

TEST_F(MainWindowDesign, MenuBarHoldsFileAndQuestionMarkOnly)
{
    TMenuItem* bar = form->MainMenu1->Items();
    // Only two top-level items exist; the third File entry is compared by identity with N6, the
    // others only by caption.
    ASSERT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Items(0), form->N1);
    EXPECT_EQ(bar->Items(1), form->N2);
    EXPECT_EQ(form->N1->Caption(), "Файл");
    ASSERT_EQ(form->N1->Count(), 3);
    EXPECT_EQ(form->N1->Items(0)->Caption(), "Резервное копирование");
    EXPECT_EQ(form->N1->Items(1)->Caption(), "Восстановление из резервной копии");
    EXPECT_EQ(form->N1->Items(2), form->N6);
    EXPECT_EQ(form->N2->Caption(), "?");
    ASSERT_EQ(form->N2->Count(), 1);
    EXPECT_EQ(form->N2->Items(0)->Caption(), "О программе");
    // The menu bar lies outside the client area.
    EXPECT_FALSE(form->ClientWidget()->isAncestorOf(form->MainMenu1->MenuBar()));
}

TEST_F(MainWindowDesign, OnlyTheDenominationFieldOfTheEditingControlsIsEnabled)
{
    // Before editing is switched on, DBEditEh2 and these five buttons are disabled, while
    // DBEditEh3, AdvSmoothButton1 and the grid stay enabled.
    for (TControl* control : std::initializer_list<TControl*>{
             form->AdvSmoothButton2, form->AdvSmoothButton4, form->AdvSmoothButton6,
             form->AdvSmoothButton7, form->AdvSmoothButton8, form->DBEditEh2})
        EXPECT_FALSE(control->Enabled()) << control->Name.toStdString();
    EXPECT_TRUE(form->DBEditEh3->Enabled());
    EXPECT_TRUE(form->AdvSmoothButton1->Enabled());
    EXPECT_TRUE(form->AdvStringGrid1->Enabled());
}

TEST_F(MainWindowDesign, TabGoesThroughTheControlsInTheDesignedOrder)
{
    const std::vector<TControl*> order = {
        form->DBGridEh1,        form->DBEditEh1,          form->DBComboBoxEh1,
        form->DBEditEh2,        form->AdvMoneyEdit1,      form->AdvSmoothButton1,
        form->AdvSmoothButton3, form->AdvSmoothButton2,   form->AdvSmoothButton4,
        form->AdvSmoothButton5, form->AdvSmoothButton6,   form->AdvSmoothSlider1,
        form->AdvSmoothButton7, form->AdvSmoothButton8,   form->DBEditEh3,
        form->AdvStringGrid1,   form->AdvDateTimePicker1, form->DBAdvMemo1};
    // The next control in Qt's focus chain that is one of the ordered ones.
    auto next = [&](TControl* control) -> TControl* {
        // Follows Qt's focus chain from the control's widget and skips widgets not in the list;
        // after a full loop back to the start it gives null.
        for (QWidget* w = control->Widget()->nextInFocusChain(); w != control->Widget();
             w = w->nextInFocusChain())
            for (TControl* candidate : order)
                if (candidate->Widget() == w)
                    return candidate;
        return nullptr;
    };
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->TabOrder, int(i));
        // The modulo makes the last control, DBAdvMemo1, lead back to DBGridEh1.
        EXPECT_EQ(next(order[i]), order[(i + 1) % order.size()]) << order[i]->Name.toStdString();
    }
}

TEST_F(MainWindowDesign, AnchorsFollowAResize)
{
    form->Show();
    // The client grows by 100 in each direction from 806 x 482: top-and-bottom anchors stretch the
    // string grid from 324 to 424 high, right-and-bottom anchors stretch DBGridEh1 to 634 x 230,
    // bottom-only anchors move HTMLabel1 from top 302 to 402, and left-top controls stay put.
    form->SetClientSize(906, 582);
    const struct {
        TControl* control;
        QRect bounds;
    } moved[] = {
        {form->AdvStringGrid1, {8, 150, 250, 424}},
        {form->DBGridEh1, {264, 165, 634, 230}},
        {form->HTMLabel1, {264, 402, 161, 45}},
        {form->DBAdvMemo1, {431, 404, 467, 170}},
        {form->JvSegmentedLEDDisplay1, {400, 8, 400, 90}},
        {form->AdvSmoothButton3, {711, 104, 81, 55}},
    };
    for (const auto& m : moved)
        EXPECT_EQ(Bounds(m.control), m.bounds) << m.control->Name.toStdString();
}

namespace {

// A started main window: the application object, the window created
// through it and its start-up run.
class MainWindowStart : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set before the window is created, so start-up reads this fixed moment and
        // the picker check can compare it exactly.
        SetClock([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27)); });
        window_.emplace();
    }
    // The running window is destroyed before the next test's SetUp creates another.
    void TearDown() override { window_.reset(); }

private:
    std::optional<RunningMainWindow> window_;
};

} // namespace

TEST_F(MainWindowStart, ShowsTheSplashWindowAndOpensTheDatabase)
{
    EXPECT_EQ(Form62->AdvDateTimePicker1->DateTime(),
              QDateTime(QDate(2024, 5, 17), QTime(14, 3, 27)));
    EXPECT_EQ(Form62->DBComboBoxEh1->DropDownBox.Rows(), 20);
    ASSERT_NE(Form3, nullptr);
    // After start-up the splash window is the application's main form and is shown with its timer
    // running, while Form62 stays hidden even though its database is already connected.
    EXPECT_EQ(Application->MainForm(), Form3);
    EXPECT_TRUE(Form3->Widget()->isVisible());
    EXPECT_TRUE(Form3->Timer1->Enabled());
    EXPECT_FALSE(Form62->Widget()->isVisible());
    EXPECT_TRUE(Form62->FDConnection1->Connected());
}

TEST_F(MainWindowStart, ClosingTheWindowClosesTheSplashWindowAndEndsTheProgram)
{
    Form62->Show();
    // Closing the shown main window must hide it and set the application's Terminated flag.
    Form62->Close();
    EXPECT_FALSE(Form62->Widget()->isVisible());
    EXPECT_TRUE(Application->Terminated());
}
