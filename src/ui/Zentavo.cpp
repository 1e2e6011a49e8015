// The main window as designed: its components with their places, fonts,
// colours and designed texts, the data components, the menu bar, the tab
// order and the bindings of every event to its handler.

#include "core/Zentavo.h"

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

#include <QWidget>

#include <iterator>

// The one main window. The splash window's timer tick checks it for null before making it visible.
TForm62* Form62 = nullptr;

namespace {

// Builds the window's Tahoma font. The style defaults to none and the colour to black, so
// Tahoma(-11) is the form's own font.
TFont Tahoma(int height, TFontStyles style = 0, TColor color = clBlack)
{
    return TFont{"Tahoma", height, style, color};
}

// A component of the window under its designed name.
template <class T> T* Component(TForm62* form, const char* name)
{
    // The form is passed as owner. The destructor's DestroyComponents relies on that ownership to
    // free each component created here.
    T* component = new T(form);
    component->Name = name;
    return component;
}

// A control of the window at its designed place.
template <class T>
T* Place(TForm62* form, const char* name, int left, int top, int width, int height,
         TAnchors anchors = akLeft | akTop)
{
    // The bounds are in the client coordinates of the form, which is the parent. With the default
    // anchors akLeft | akTop, the control neither moves nor stretches when the window is resized.
    T* control = Component<T>(form, name);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    control->SetAnchors(anchors);
    return control;
}

TAdvSmoothButton* Button(TForm62* form, const char* name, int left, int top, int width,
                         int height, const UnicodeString& caption)
{
    // A plain button that keeps the form's font. BigButton adds its colour and font on top of it.
    auto* button = Place<TAdvSmoothButton>(form, name, left, top, width, height);
    button->SetCaption(caption);
    return button;
}

// A button with a big white caption on a strong colour.
TAdvSmoothButton* BigButton(TForm62* form, const char* name, int left, int top, int width,
                            int height, const UnicodeString& caption, TColor color)
{
    // The caption is Tahoma -32 bold in white, over the colour given.
    auto* button = Button(form, name, left, top, width, height, caption);
    button->SetColor(color);
    button->SetFont(Tahoma(-32, fsBold, clWhite));
    return button;
}

TMenuItem* MenuItem(TForm62* form, const char* name, TMenuItem* parent,
                    const UnicodeString& caption)
{
    // Each item is appended to its parent's list, so the order of the calls is the menu's order.
    // N1 comes before N2 in the bar, and N4, N5 and N6 follow one another under N1.
    auto* item = Component<TMenuItem>(form, name);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

TSliderFill Fill(TColor from, TColor to, TColor mirror, TColor mirrorTo, TColor border)
{
    // Four gradient colours and a border colour. The last field is 4 for every fill made here.
    return TSliderFill{from, to, mirror, mirrorTo, border, 4};
}

} // namespace

TForm62::TForm62(TComponent* AOwner) : TForm(AOwner)
{
    Name = "Form62";
    SetCaption("Zentavo");
    SetColor(clBtnFace);
    SetFont(Tahoma(-11));
    Position = TPosition::poDefault;

    // The history grid is anchored on all four sides, so it is the one control that stretches both
    // ways with the window. The memo and HTMLabel1 keep to the bottom edge instead.
    DBGridEh1 = Place<TDBGridEh>(this, "DBGridEh1", 264, 165, 534, 130,
                                 akLeft | akTop | akRight | akBottom);
    DBEditEh1 = Place<TDBEditEh>(this, "DBEditEh1", 512, 135, 193, 24);
    DBComboBoxEh1 = Place<TDBComboBoxEh>(this, "DBComboBoxEh1", 8, 8, 250, 24);
    DBEditEh2 = Place<TDBEditEh>(this, "DBEditEh2", 8, 38, 148, 21);
    JvSegmentedLEDDisplay1 = Place<TJvSegmentedLEDDisplay>(this, "JvSegmentedLEDDisplay1", 400,
                                                           8, 400, 90);
    AdvMoneyEdit1 = Place<TAdvMoneyEdit>(this, "AdvMoneyEdit1", 351, 104, 155, 33);
    // The M+ and M- buttons flank the amount field: M+ ends at 264 + 81 = 345 and the field starts
    // at 351. The field ends at 351 + 155 = 506, and M- starts at 711.
    AdvSmoothButton1 = BigButton(this, "AdvSmoothButton1", 264, 104, 81, 55, "M+", clBlue);
    AdvSmoothButton3 = BigButton(this, "AdvSmoothButton3", 711, 104, 81, 55, "M-", clRed);
    AdvSmoothButton2 = Button(this, "AdvSmoothButton2", 8, 96, 74, 25, "Сохранить");
    AdvSmoothButton4 = Button(this, "AdvSmoothButton4", 88, 119, 68, 25, "Удалить");
    AdvSmoothButton5 = BigButton(this, "AdvSmoothButton5", 162, 62, 96, 55, "С", clFuchsia);
    AdvSmoothButton6 = Button(this, "AdvSmoothButton6", 162, 37, 96, 22, "Удалить");
    AdvSmoothSlider1 = Place<TAdvSmoothSlider>(this, "AdvSmoothSlider1", 8, 65, 148, 25);
    // A component without a place: no parent, bounds or anchors, like the data components and the
    // menu.
    Timer1 = Component<TTimer>(this, "Timer1");
    AdvSmoothButton7 = Button(this, "AdvSmoothButton7", 8, 119, 74, 25, "Добавить");
    AdvSmoothButton8 = Button(this, "AdvSmoothButton8", 88, 96, 68, 25, "Убрать");
    DBEditEh3 = Place<TDBEditEh>(this, "DBEditEh3", 162, 123, 96, 21);
    AdvStringGrid1 = Place<TAdvStringGrid>(this, "AdvStringGrid1", 8, 150, 250, 324,
                                           akLeft | akTop | akBottom);
    AdvDateTimePicker1 = Place<TAdvDateTimePicker>(this, "AdvDateTimePicker1", 512, 105, 193, 24);
    HTMLabel1 = Place<THTMLabel>(this, "HTMLabel1", 264, 302, 161, 45, akLeft | akBottom);
    FDConnection1 = Component<TFDConnection>(this, "FDConnection1");
    MyQuery1 = Component<TFDQuery>(this, "MyQuery1");
    MyQuery2 = Component<TFDQuery>(this, "MyQuery2");
    FDPhysSQLiteDriverLink1 = Component<TFDPhysSQLiteDriverLink>(this, "FDPhysSQLiteDriverLink1");
    FDGUIxWaitCursor1 = Component<TFDGUIxWaitCursor>(this, "FDGUIxWaitCursor1");
    DBAdvMemo1 = Place<TDBAdvMemo>(this, "DBAdvMemo1", 431, 304, 367, 170,
                                   akLeft | akRight | akBottom);
    DataSource1 = Component<TDataSource>(this, "DataSource1");
    MainMenu1 = Component<TMainMenu>(this, "MainMenu1");
    // MainMenu1->Items() is the menu bar's root, so N1 and N2 are the top-level entries and N3
    // sits under N2.
    N1 = MenuItem(this, "N1", MainMenu1->Items(), "Файл");
    N2 = MenuItem(this, "N2", MainMenu1->Items(), "?");
    N3 = MenuItem(this, "N3", N2, "О программе");
    N4 = MenuItem(this, "N4", N1, "Резервное копирование");
    N5 = MenuItem(this, "N5", N1, "Восстановление из резервной копии");
    N6 = MenuItem(this, "N6", N1, "Выход");

    // The history and its journal.
    DBGridEh1->DataSource = DataSource1;
    DBGridEh1->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                          dgTabs | dgConfirmDelete | dgCancelOnExit);
    DBGridEh1->SetFont(Tahoma(-13));
    // The array is sized by HistoryFields, so the two lists pair up by index. For example, column
    // 2 shows VC_VALUE with width 96.
    const struct {
        const char* title;
        int width;
    } columns[std::size(HistoryFields)] = {
        {"№", 44}, {"Дата", 84}, {"Сумма", 96}, {"Примечание", 190}, {"Валюта", 84}};
    for (int i = 0; i < int(std::size(HistoryFields)); ++i) {
        // Adding a column with a field name binds that column to the field in DataSource1's data
        // set.
        TColumnEh& column = DBGridEh1->Columns.Add(HistoryFields[i]);
        column.Title.SetCaption(columns[i].title);
        column.SetWidth(columns[i].width);
    }

    // The memo shares the grid's data source, so it shows the VC_REM2 journal of the history row
    // that is current in the grid.
    DBAdvMemo1->DataSource = DataSource1;
    DBAdvMemo1->DataField = "VC_REM2";
    DBAdvMemo1->SetReadOnly(false);
    DBAdvMemo1->SetFont(TFont{"COURIER NEW", -13, 0, clBlack});
    DBAdvMemo1->SetRightMargin(80);
    DBAdvMemo1->SetSelectionColors(clWhite, clNavy);

    // The fields.
    DBComboBoxEh1->SetFont(Tahoma(-13));
    DBComboBoxEh1->EmptyDataInfo.SetText("Выбирите валюту");
    DBEditEh2->EmptyDataInfo.SetText("Валюта");
    // This is the field's only edit button, which makes it EditButtons(0) when its click is bound
    // below.
    DBEditEh2->AddEditButton(TEditButtonStyleEh::ebsPlusEh);
    DBEditEh2->SetEnabled(false);
    DBEditEh3->EmptyDataInfo.SetText("Номинал");
    DBEditEh1->SetFont(Tahoma(-13));
    DBEditEh1->EmptyDataInfo.SetText("Введите текст");
    AdvDateTimePicker1->SetKind(TDateTimeKind::dkDateTime);
    AdvDateTimePicker1->SetFont(Tahoma(-13));

    AdvMoneyEdit1->Precision = 2;
    // With Precision 2, the starting text carries two decimals after a comma.
    AdvMoneyEdit1->SetText("0,00");
    AdvMoneyEdit1->SetFont(Tahoma(-21, fsBold));
    AdvMoneyEdit1->CalculatorLook = TCalculatorLook{48, 48, clPurple, clFuchsia,
                                                    Tahoma(-21, fsBold, clBlack)};
    AdvMoneyEdit1->DisabledColor = clBlue;
    AdvMoneyEdit1->FocusColor = clBtnFace;

    // The display of the total.
    TJvSegmentedLEDDisplay* display = JvSegmentedLEDDisplay1;
    display->SetColor(clBlack);
    display->SetDigitHeight(90);
    display->SetDigitWidth(60);
    display->SetDigitSpacing(8);
    display->SetSegmentLitColor(clYellow);
    display->SetSegmentUnlitColor(clMaroon);
    display->SetSegmentSpacing(6);
    display->SetSegmentThickness(8);
    // Six digits of width 60 with five gaps of 8 take 360 + 40 = 400 pixels, which is exactly the
    // display's designed width.
    for (int i = 0; i < 6; ++i)
        display->Digits.Add();

    // The counting grid.
    TAdvStringGrid* grid = AdvStringGrid1;
    // One fixed row and one fixed column leave a single data cell: row 1, column 1. The end-to-end
    // test clicks that row's middle at 150 + 48 + 24.
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultColWidth(128);
    grid->SetFixedColWidth(128);
    grid->SetDefaultRowHeight(48);
    grid->SetFixedRowHeight(48);
    grid->SetFont(Tahoma(-32));
    grid->SetFixedFont(Tahoma(-21, fsBold | fsItalic));
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                     goRangeSelect | goEditing);
    grid->DefaultEditor = TEditorType::edNumeric;
    grid->SetScrollBars(TScrollStyle::ssBoth);
    // Cells is indexed column first, so these two texts are the headers in row 0 of columns 0 and
    // 1.
    grid->Cells[0][0] = "Номинал";
    grid->Cells[1][0] = "Кол-во";

    // The edit switch and the editing controls, locked.
    TAdvSmoothSlider* slider = AdvSmoothSlider1;
    // The switch starts off. The five buttons below stay disabled, while M+, M- and
    // AdvSmoothButton5 remain usable from the start.
    slider->SetState(ssOff);
    slider->AppearanceOn.SetCaption("Редактировать");
    slider->AppearanceOn.Font = Tahoma(-9);
    slider->AppearanceOn.Fill = Fill(RGBColor(0xFF, 0xD9, 0xAA), RGBColor(0xFF, 0xBB, 0x6E),
                                     RGBColor(0xFE, 0xAE, 0x42), RGBColor(0xFE, 0xE1, 0x7A),
                                     RGBColor(0xFE, 0xAE, 0x42));
    slider->AppearanceOff.SetCaption("Заблокировать");
    slider->AppearanceOff.Font = Tahoma(-9);
    slider->AppearanceOff.Fill = Fill(RGBColor(0xE3, 0xEF, 0xFF), RGBColor(0xC4, 0xDD, 0xFF),
                                      RGBColor(0xAD, 0xD1, 0xFF), RGBColor(0xC0, 0xDB, 0xFF),
                                      RGBColor(0xAF, 0xD2, 0xFF));
    slider->ButtonAppearance = Fill(RGBColor(0xE3, 0xEF, 0xFF), RGBColor(0xAF, 0xD2, 0xFF), clNone,
                                    clNone, RGBColor(0xAF, 0xD2, 0xFF));
    slider->DisabledFill = Fill(RGBColor(0xF2, 0xF2, 0xF2), RGBColor(0xB6, 0xB6, 0xB6), clNone,
                                clNone, RGBColor(0x00, 0x2D, 0x96));
    for (TAdvSmoothButton* button :
         {AdvSmoothButton2, AdvSmoothButton4, AdvSmoothButton6, AdvSmoothButton7, AdvSmoothButton8})
        button->SetEnabled(false);
    // 100000 ms is 100 seconds between ticks. The timer runs from construction, and Timer1Timer is
    // bound below.
    Timer1->SetInterval(100000);
    Timer1->SetEnabled(true);

    HTMLabel1->SetTransparent(true);

    // The data components.
    FDConnection1->Params.Add("DriverID=SQLite");
    FDConnection1->Params.Add("LockingMode=Normal");
    FDConnection1->LoginPrompt = false;
    MyQuery1->SetConnection(FDConnection1);
    // MyQuery1 feeds DataSource1, which the grid and the memo share. MyQuery2 gets the same
    // connection but no SQL here.
    MyQuery1->SetSQL("SELECT * FROM vcount");
    MyQuery2->SetConnection(FDConnection1);
    DataSource1->SetDataSet(MyQuery1);

    SetMenu(MainMenu1);
    // The designed places assume this client size. The history grid and the memo both end at 798
    // (264 + 534, 431 + 367), and the string grid and memo end at 474 (150 + 324, 304 + 170). That
    // leaves 8-pixel margins on the right and bottom, like the 8 on the left.
    SetClientSize(806, 482);

    // The list is both the VCL TabOrder and the Qt focus chain. AdvStringGrid1 precedes
    // AdvDateTimePicker1 here, so Tab from a quantity editor lands in the date-time picker, as the
    // end-to-end test expects.
    TControl* const tabOrder[] = {
        DBGridEh1,        DBEditEh1,        DBComboBoxEh1,    DBEditEh2,          AdvMoneyEdit1,
        AdvSmoothButton1, AdvSmoothButton3, AdvSmoothButton2, AdvSmoothButton4,   AdvSmoothButton5,
        AdvSmoothButton6, AdvSmoothSlider1, AdvSmoothButton7, AdvSmoothButton8,   DBEditEh3,
        AdvStringGrid1,   AdvDateTimePicker1, DBAdvMemo1};
    for (int i = 0; i < int(std::size(tabOrder)); ++i) {
        tabOrder[i]->TabOrder = i;
        // Each control is chained to its predecessor, so 18 controls make 17 links. Starting at 1
        // keeps tabOrder[i - 1] in range.
        if (i > 0)
            QWidget::setTabOrder(tabOrder[i - 1]->Widget(), tabOrder[i]->Widget());
    }

    // The events, bound as the form resource binds them.
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    // The events are bound at the end, once every component a handler touches has been created.
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    DBComboBoxEh1->OnChange = [this](TObject* Sender) { DBComboBoxEh1Change(Sender); };
    // The handler receives Handled by reference, as the button's event passes it.
    DBEditEh2->EditButtons(0).OnClick = [this](TObject* Sender, bool& Handled) {
        DBEditEh2EditButtons0Click(Sender, Handled);
    };
    AdvSmoothButton1->OnClick = [this](TObject* Sender) { AdvSmoothButton1Click(Sender); };
    AdvSmoothButton2->OnClick = [this](TObject* Sender) { AdvSmoothButton2Click(Sender); };
    AdvSmoothButton3->OnClick = [this](TObject* Sender) { AdvSmoothButton3Click(Sender); };
    AdvSmoothButton4->OnClick = [this](TObject* Sender) { AdvSmoothButton4Click(Sender); };
    AdvSmoothButton5->OnClick = [this](TObject* Sender) { AdvSmoothButton5Click(Sender); };
    AdvSmoothButton7->OnClick = [this](TObject* Sender) { AdvSmoothButton7Click(Sender); };
    AdvSmoothButton8->OnClick = [this](TObject* Sender) { AdvSmoothButton8Click(Sender); };
    AdvSmoothSlider1->OnClick = [this](TObject* Sender) { AdvSmoothSlider1Click(Sender); };
    Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
    // Key is passed by reference, so the handler can change the key the grid goes on with.
    AdvStringGrid1->OnKeyUp = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
        AdvStringGrid1KeyUp(Sender, Key, Shift);
    };
    // The editor's column, row and current text are forwarded unchanged to the handler.
    AdvStringGrid1->OnEditChange = [this](TObject* Sender, int ACol, int ARow,
                                          const UnicodeString& Value) {
        AdvStringGrid1EditChange(Sender, ACol, ARow, Value);
    };
    AdvStringGrid1->OnEditingDone = [this](TObject* Sender) { AdvStringGrid1EditingDone(Sender); };
    N3->OnClick = [this](TObject* Sender) { N3Click(Sender); };
    N6->OnClick = [this](TObject* Sender) { N6Click(Sender); };
}

// The components go first, while the handlers they may still call exist;
// the currency names go with the window.
TForm62::~TForm62() { DestroyComponents(); }
