// The main window as designed: its components with their places, fonts,
// colours and designed texts, the data components, the menu bar, the tab
// order and the bindings of every event to its handler.

#include "ui/Zentavo.h"

#include "platform/data/DataSet.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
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
#include "platform/vcl/FireDACShells.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "platform/vcl/Menus.h"
#include "ui/Placement.h"

#include <QWidget>

#include <iterator>
#include <utility>

// Nothing in this file sets it; the constructor leaves it null.
TForm62* Form62 = nullptr;

namespace {

// Style and colour default to none and black, so Tahoma(-13) is a plain black font of height -13.
TFont Tahoma(int height, TFontStyles style = 0, TColor color = clBlack)
{
    return TFont{"Tahoma", height, style, color};
}

// The components in their designed order of creation: the order of
// ownership and of stacking.
void CreateComponents(TForm62& form)
{
    // Left and top, the anchors of most rows: such a control keeps its place when the window is
    // resized.
    const TAnchors lt = akLeft | akTop;
    // The bold white caption font of AdvSmoothButton1, 3 and 5, each on its own colour.
    const TFont big = Tahoma(-32, fsBold, clWhite);
    // Each row gives the member to fill, the name, left, top, width and height, anchors, caption,
    // font and colour; a row stops where the defaults take over, and the non-visual components
    // give only a name. DBGridEh1, anchored on all four sides, grows with the window; DBAdvMemo1
    // widens and follows the bottom edge; AdvStringGrid1 grows in height only; HTMLabel1 keeps its
    // distance to the bottom edge.
    const Placement<TForm62> design[] = {
        {Into<&TForm62::DBGridEh1>, "DBGridEh1", 264, 165, 534, 130,
         akLeft | akTop | akRight | akBottom, nullptr, Tahoma(-13)},
        {Into<&TForm62::DBEditEh1>, "DBEditEh1", 512, 135, 193, 24, lt, nullptr, Tahoma(-13)},
        {Into<&TForm62::DBComboBoxEh1>, "DBComboBoxEh1", 8, 8, 250, 24, lt, nullptr, Tahoma(-13)},
        {Into<&TForm62::DBEditEh2>, "DBEditEh2", 8, 38, 148, 21},
        {Into<&TForm62::JvSegmentedLEDDisplay1>, "JvSegmentedLEDDisplay1", 400, 8, 400, 90, lt,
         nullptr, std::nullopt, clBlack},
        {Into<&TForm62::AdvMoneyEdit1>, "AdvMoneyEdit1", 351, 104, 155, 33, lt, nullptr,
         Tahoma(-21, fsBold)},
        {Into<&TForm62::AdvSmoothButton1>, "AdvSmoothButton1", 264, 104, 81, 55, lt, "M+", big,
         clBlue},
        {Into<&TForm62::AdvSmoothButton3>, "AdvSmoothButton3", 711, 104, 81, 55, lt, "M-", big,
         clRed},
        {Into<&TForm62::AdvSmoothButton2>, "AdvSmoothButton2", 8, 96, 74, 25, lt, "Сохранить"},
        {Into<&TForm62::AdvSmoothButton4>, "AdvSmoothButton4", 88, 119, 68, 25, lt, "Удалить"},
        {Into<&TForm62::AdvSmoothButton5>, "AdvSmoothButton5", 162, 62, 96, 55, lt, "С", big,
         clFuchsia},
        {Into<&TForm62::AdvSmoothButton6>, "AdvSmoothButton6", 162, 37, 96, 22, lt, "Удалить"},
        {Into<&TForm62::AdvSmoothSlider1>, "AdvSmoothSlider1", 8, 65, 148, 25},
        {Into<&TForm62::Timer1>, "Timer1"},
        {Into<&TForm62::AdvSmoothButton7>, "AdvSmoothButton7", 8, 119, 74, 25, lt, "Добавить"},
        {Into<&TForm62::AdvSmoothButton8>, "AdvSmoothButton8", 88, 96, 68, 25, lt, "Убрать"},
        {Into<&TForm62::DBEditEh3>, "DBEditEh3", 162, 123, 96, 21},
        {Into<&TForm62::AdvStringGrid1>, "AdvStringGrid1", 8, 150, 250, 324, lt | akBottom, nullptr,
         Tahoma(-32)},
        {Into<&TForm62::AdvDateTimePicker1>, "AdvDateTimePicker1", 512, 105, 193, 24, lt, nullptr,
         Tahoma(-13)},
        {Into<&TForm62::HTMLabel1>, "HTMLabel1", 264, 302, 161, 45, akLeft | akBottom},
        {Into<&TForm62::FDConnection1>, "FDConnection1"},
        {Into<&TForm62::MyQuery1>, "MyQuery1"},
        {Into<&TForm62::MyQuery2>, "MyQuery2"},
        {Into<&TForm62::FDPhysSQLiteDriverLink1>, "FDPhysSQLiteDriverLink1"},
        {Into<&TForm62::FDGUIxWaitCursor1>, "FDGUIxWaitCursor1"},
        {Into<&TForm62::DBAdvMemo1>, "DBAdvMemo1", 431, 304, 367, 170, akLeft | akRight | akBottom,
         nullptr, TFont{"COURIER NEW", -13}},
        {Into<&TForm62::DataSource1>, "DataSource1"},
        {Into<&TForm62::MainMenu1>, "MainMenu1"},
    };
    // The menu items below are added to form.MainMenu1, and every later step reads the members, so
    // this comes first.
    CreateDesigned(form, design);

    // The menu items, each under its parent item (none: on the menu bar).
    const struct {
        // Where the created item is stored.
        TMenuItem* TForm62::*member;
        const char* name;
        // The member of the parent item, already set by an earlier row; null puts the item on the
        // menu bar.
        TMenuItem* TForm62::*parent;
        const char* caption;
    } items[] = {
        {&TForm62::N1, "N1", nullptr, "Файл"},
        {&TForm62::N2, "N2", nullptr, "?"},
        {&TForm62::N3, "N3", &TForm62::N2, "О программе"},
        {&TForm62::N4, "N4", &TForm62::N1, "Резервное копирование"},
        {&TForm62::N5, "N5", &TForm62::N1, "Восстановление из резервной копии"},
        {&TForm62::N6, "N6", &TForm62::N1, "Выход"},
    };
    // Rows go in order, so N1 and N2 are stored before N3 to N6 read them as parents.
    for (const auto& row : items) {
        auto* item = Component<TMenuItem>(&form, row.name);
        item->SetCaption(row.caption);
        (row.parent ? form.*row.parent : form.MainMenu1->Items())->Add(item);
        form.*row.member = item;
    }
}

// The history and its journal.
void DesignHistory(TForm62& form)
{
    TDBGridEh* grid = form.DBGridEh1;
    grid->DataSource = form.DataSource1;
    grid->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                     dgConfirmDelete | dgCancelOnExit);
    // Sized by HistoryFields and paired with it by index, so an entry more than the fields would
    // not compile; these titles and widths are the defaults that RestoreHistoryGridLayout may
    // reorder, resize or hide at start-up.
    const struct {
        const char* title;
        int width;
    } columns[std::size(HistoryFields)] = {
        {"№", 44}, {"Дата", 84}, {"Сумма", 96}, {"Примечание", 190}, {"Валюта", 84}};
    for (int i = 0; i < int(std::size(HistoryFields)); ++i) {
        // Bound to the field HistoryFields[i], in the fields' order.
        TColumnEh& column = grid->Columns.Add(HistoryFields[i]);
        column.Title.SetCaption(columns[i].title);
        column.SetWidth(columns[i].width);
    }

    // On the grid's DataSource1, so the memo shows VC_REM2 of the grid's current row.
    TDBAdvMemo* memo = form.DBAdvMemo1;
    memo->DataSource = form.DataSource1;
    memo->DataField = "VC_REM2";
    memo->SetReadOnly(false);
    memo->SetRightMargin(80);
    memo->SetSelectionColors(clWhite, clNavy);
}

// The fields: their placeholders, the currency's add button, the date's
// kind and the amount's calculator.
void DesignFields(TForm62& form)
{
    form.DBComboBoxEh1->EmptyDataInfo.SetText("Выбирите валюту");
    form.DBEditEh2->EmptyDataInfo.SetText("Валюта");
    // The first edit button, EditButtons(0), whose click BindEvents sends to
    // DBEditEh2EditButtons0Click; it must exist before BindEvents runs.
    form.DBEditEh2->AddEditButton(TEditButtonStyleEh::ebsPlusEh);
    // Disabled here, not in LockEditing; with the five buttons there it makes every control
    // SetEditing switches off at start but DBEditEh3, which stays enabled until the first
    // SetEditing.
    form.DBEditEh2->SetEnabled(false);
    form.DBEditEh3->EmptyDataInfo.SetText("Номинал");
    form.DBEditEh1->EmptyDataInfo.SetText("Введите текст");
    form.AdvDateTimePicker1->SetKind(TDateTimeKind::dkDateTime);

    TAdvMoneyEdit* amount = form.AdvMoneyEdit1;
    amount->Precision = 2;
    // Two decimals after a comma, matching Precision.
    amount->SetText("0,00");
    amount->CalculatorLook =
        TCalculatorLook{48, 48, clPurple, clFuchsia, Tahoma(-21, fsBold, clBlack)};
    amount->DisabledColor = clBlue;
    amount->FocusColor = clBtnFace;
}

// The display of the total: six digits of 60 pixels, 8 apart.
void DesignDisplay(TJvSegmentedLEDDisplay& display)
{
    display.SetDigitHeight(90);
    display.SetDigitWidth(60);
    display.SetDigitSpacing(8);
    display.SetSegmentLitColor(clYellow);
    display.SetSegmentUnlitColor(clMaroon);
    display.SetSegmentSpacing(6);
    display.SetSegmentThickness(8);
    // Six digits of 60 and five gaps of 8 add up to 400, the designed width; LayOutDisplay later
    // puts ten digits of 46 in their place.
    for (int i = 0; i < 6; ++i)
        display.Digits.Add();
}

// The counting grid: its headers and one data row.
void DesignCountingGrid(TAdvStringGrid& grid)
{
    grid.SetColCount(2);
    grid.SetRowCount(2);
    // One header row and RowCount 2 leave a single data row, row 1, where CountingRows and
    // ShowCountingRows begin.
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetDefaultColWidth(128);
    grid.SetFixedColWidth(128);
    grid.SetDefaultRowHeight(48);
    grid.SetFixedRowHeight(48);
    grid.SetFixedFont(Tahoma(-21, fsBold | fsItalic));
    grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                    goEditing);
    grid.DefaultEditor = TEditorType::edNumeric;
    grid.SetScrollBars(TScrollStyle::ssBoth);
    // Cells is indexed column first, as Cell(col, row) is: column 0 holds the denominations,
    // column 1 the quantities.
    grid.Cells[0][0] = "Номинал";
    grid.Cells[1][0] = "Кол-во";
}

TSliderFill Fill(TColor from, TColor to, TColor mirror, TColor mirrorTo, TColor border)
{
    // Every fill made here shares the last value, 4.
    return TSliderFill{from, to, mirror, mirrorTo, border, 4};
}

// The edit switch and the editing controls, locked, with the lock's timer
// running.
void LockEditing(TForm62& form)
{
    TAdvSmoothSlider* slider = form.AdvSmoothSlider1;
    // The switch starts off, the same state the buttons below are put in.
    slider->SetState(ssOff);
    slider->AppearanceOn.SetCaption("Редактировать");
    slider->AppearanceOn.Font = Tahoma(-9);
    slider->AppearanceOn.Fill =
        Fill(RGBColor(0xFF, 0xD9, 0xAA), RGBColor(0xFF, 0xBB, 0x6E), RGBColor(0xFE, 0xAE, 0x42),
             RGBColor(0xFE, 0xE1, 0x7A), RGBColor(0xFE, 0xAE, 0x42));
    slider->AppearanceOff.SetCaption("Заблокировать");
    slider->AppearanceOff.Font = Tahoma(-9);
    slider->AppearanceOff.Fill =
        Fill(RGBColor(0xE3, 0xEF, 0xFF), RGBColor(0xC4, 0xDD, 0xFF), RGBColor(0xAD, 0xD1, 0xFF),
             RGBColor(0xC0, 0xDB, 0xFF), RGBColor(0xAF, 0xD2, 0xFF));
    // The knob uses no mirror colours, clNone, unlike the on and off fills.
    slider->ButtonAppearance = Fill(RGBColor(0xE3, 0xEF, 0xFF), RGBColor(0xAF, 0xD2, 0xFF), clNone,
                                    clNone, RGBColor(0xAF, 0xD2, 0xFF));
    slider->DisabledFill = Fill(RGBColor(0xF2, 0xF2, 0xF2), RGBColor(0xB6, 0xB6, 0xB6), clNone,
                                clNone, RGBColor(0x00, 0x2D, 0x96));
    for (TAdvSmoothButton* button :
         {form.AdvSmoothButton2, form.AdvSmoothButton4, form.AdvSmoothButton6,
          form.AdvSmoothButton7, form.AdvSmoothButton8})
        button->SetEnabled(false);
    // 100000 milliseconds, the 100 seconds after which Timer1Timer locks; since enabling a running
    // timer does not restart it, an unlock within that time from creation still locks at the 100th
    // second.
    form.Timer1->SetInterval(100000);
    form.Timer1->SetEnabled(true);
}

// The connection to SQLite, the history's query on it, the spare query
// and the history's data source.
void ConnectData(TForm62& form)
{
    form.FDConnection1->Params.Add("DriverID=SQLite");
    // Normal, not exclusive, SQLite locking, so the file's lock is released when each transaction
    // ends.
    form.FDConnection1->Params.Add("LockingMode=Normal");
    // Connecting shows no login dialog.
    form.FDConnection1->LoginPrompt = false;
    form.MyQuery1->SetConnection(form.FDConnection1);
    // The history; DataSource1 passes it to the grid and the memo.
    form.MyQuery1->SetSQL("SELECT * FROM vcount");
    // MyQuery2 gets no SQL here; it is passed to the core's functions, such as OpenDatabase.
    form.MyQuery2->SetConnection(form.FDConnection1);
    form.DataSource1->SetDataSet(form.MyQuery1);
}

// Tab goes through the controls in their designed order.
void SetTabOrder(TForm62& form)
{
    // The display, HTMLabel1 and the non-visual components are left out.
    TControl* const tabOrder[] = {
        form.DBGridEh1,        form.DBEditEh1,          form.DBComboBoxEh1,
        form.DBEditEh2,        form.AdvMoneyEdit1,      form.AdvSmoothButton1,
        form.AdvSmoothButton3, form.AdvSmoothButton2,   form.AdvSmoothButton4,
        form.AdvSmoothButton5, form.AdvSmoothButton6,   form.AdvSmoothSlider1,
        form.AdvSmoothButton7, form.AdvSmoothButton8,   form.DBEditEh3,
        form.AdvStringGrid1,   form.AdvDateTimePicker1, form.DBAdvMemo1};
    // TabOrder numbers the controls 0 to 17, and each setTabOrder puts a control after the one
    // before it, so the chain of pairs gives Qt the whole order; the first has no predecessor.
    for (int i = 0; i < int(std::size(tabOrder)); ++i) {
        tabOrder[i]->TabOrder = i;
        if (i > 0)
            QWidget::setTabOrder(tabOrder[i - 1]->Widget(), tabOrder[i]->Widget());
    }
}

// A handler that runs method on form with the event's arguments.
template <class... Args> auto Handler(TForm62* form, void (TForm62::*method)(Args...))
{
    // Args is taken from the method, so the lambda has its parameters: one TObject* for clicks,
    // TObject* and bool& for the edit button.
    return [form, method](Args... args) { (form->*method)(std::forward<Args>(args)...); };
}

// The events, bound as the form resource binds them.
void BindEvents(TForm62* form)
{
    form->OnCreate = Handler(form, &TForm62::FormCreate);
    form->OnClose = Handler(form, &TForm62::FormClose);
    form->DBComboBoxEh1->OnChange = Handler(form, &TForm62::DBComboBoxEh1Change);
    form->DBEditEh2->EditButtons(0).OnClick = Handler(form, &TForm62::DBEditEh2EditButtons0Click);
    form->AdvSmoothButton1->OnClick = Handler(form, &TForm62::AdvSmoothButton1Click);
    form->AdvSmoothButton2->OnClick = Handler(form, &TForm62::AdvSmoothButton2Click);
    form->AdvSmoothButton3->OnClick = Handler(form, &TForm62::AdvSmoothButton3Click);
    form->AdvSmoothButton4->OnClick = Handler(form, &TForm62::AdvSmoothButton4Click);
    form->AdvSmoothButton5->OnClick = Handler(form, &TForm62::AdvSmoothButton5Click);
    form->AdvSmoothButton7->OnClick = Handler(form, &TForm62::AdvSmoothButton7Click);
    form->AdvSmoothButton8->OnClick = Handler(form, &TForm62::AdvSmoothButton8Click);
    form->AdvSmoothSlider1->OnClick = Handler(form, &TForm62::AdvSmoothSlider1Click);
    form->Timer1->OnTimer = Handler(form, &TForm62::Timer1Timer);
    // These three grid events are the ones the destructor clears before closing the cell editor.
    form->AdvStringGrid1->OnKeyUp = Handler(form, &TForm62::AdvStringGrid1KeyUp);
    form->AdvStringGrid1->OnEditChange = Handler(form, &TForm62::AdvStringGrid1EditChange);
    form->AdvStringGrid1->OnEditingDone = Handler(form, &TForm62::AdvStringGrid1EditingDone);
    form->N3->OnClick = Handler(form, &TForm62::N3Click);
    form->N6->OnClick = Handler(form, &TForm62::N6Click);
}

} // namespace

TForm62::TForm62(TComponent* AOwner) : TForm(AOwner)
{
    Name = "Form62";
    SetCaption("Zentavo");
    SetColor(clBtnFace);
    SetFont(Tahoma(-11));
    Position = TPosition::poDefault;
    SetClientSize(806, 482); // the anchors keep their distances to this size

    // Every later step uses the members this fills.
    CreateComponents(*this);
    DesignHistory(*this);
    DesignFields(*this);
    DesignDisplay(*JvSegmentedLEDDisplay1);
    DesignCountingGrid(*AdvStringGrid1);
    // Starts the 100-second timer; from the first SetEditing on, the switch, the controls and the
    // timer move together.
    LockEditing(*this);
    HTMLabel1->SetTransparent(true);
    ConnectData(*this);
    SetMenu(MainMenu1);
    // Set again after SetMenu, so the client area is 806 by 482 with the menu bar in place.
    SetClientSize(806, 482);
    SetTabOrder(*this);
    // Last, so no handler runs for the states, texts and items set above.
    BindEvents(this);
}

// The components go first, while the handlers they may still call exist;
// the currency names go with the window. An open cell editor of the counting
// grid is closed before, with the grid's handlers let go: ending it while
// the components are freed would run them on controls that are half gone.
TForm62::~TForm62()
{
    if (AdvStringGrid1) {
        AdvStringGrid1->OnEditingDone = nullptr;
        AdvStringGrid1->OnEditChange = nullptr;
        AdvStringGrid1->OnKeyUp = nullptr;
        AdvStringGrid1->HideInplaceEdit();
    }
    DestroyComponents();
}
