#pragma once
// TForm62, the main window (unit Zentavo): the counting grid, the display,
// the history and the state of the running program. Its counting and
// storage methods are short adapters: each reads the widgets, calls the
// core's function for its behaviour (core/Database.h, Currencies.h,
// Denominations.h, Total.h, History.h, JournalLines.h, Backup.h) and puts
// the result back. The window asks the questions and shows the notices;
// the core's errors pass through the adapters.

#include "platform/rtl/Currency.h"
#include "platform/rtl/UnicodeString.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Types.h"

#include <vector>

class TDBGridEh;
class TDBEditEh;
class TDBComboBoxEh;
class TJvSegmentedLEDDisplay;
class TAdvMoneyEdit;
class TAdvSmoothButton;
class TAdvSmoothSlider;
class TTimer;
class TAdvStringGrid;
class TAdvDateTimePicker;
class THTMLabel;
class TFDConnection;
class TFDQuery;
class TFDPhysSQLiteDriverLink;
class TFDGUIxWaitCursor;
class TDBAdvMemo;
class TDataSource;
class TMainMenu;
class TMenuItem;

// The fields of the history grid's columns, in their designed order.
inline constexpr const char* HistoryFields[] = {"VC_ID", "VC_DATE", "VC_VALUE", "VC_REM", "VC_NOM"};

class TForm62 : public TForm {
public:
    explicit TForm62(TComponent* AOwner);
    ~TForm62() override;

    TDBGridEh* DBGridEh1 = nullptr;
    TDBEditEh* DBEditEh1 = nullptr;
    TDBComboBoxEh* DBComboBoxEh1 = nullptr;
    TDBEditEh* DBEditEh2 = nullptr;
    TJvSegmentedLEDDisplay* JvSegmentedLEDDisplay1 = nullptr;
    TAdvMoneyEdit* AdvMoneyEdit1 = nullptr;
    TAdvSmoothButton* AdvSmoothButton1 = nullptr;
    TAdvSmoothButton* AdvSmoothButton3 = nullptr;
    TAdvSmoothButton* AdvSmoothButton2 = nullptr;
    TAdvSmoothButton* AdvSmoothButton4 = nullptr;
    TAdvSmoothButton* AdvSmoothButton5 = nullptr;
    TAdvSmoothButton* AdvSmoothButton6 = nullptr;
    TAdvSmoothSlider* AdvSmoothSlider1 = nullptr;
    TTimer* Timer1 = nullptr;
    TAdvSmoothButton* AdvSmoothButton7 = nullptr;
    TAdvSmoothButton* AdvSmoothButton8 = nullptr;
    TDBEditEh* DBEditEh3 = nullptr;
    TAdvStringGrid* AdvStringGrid1 = nullptr;
    TAdvDateTimePicker* AdvDateTimePicker1 = nullptr;
    THTMLabel* HTMLabel1 = nullptr;
    TFDConnection* FDConnection1 = nullptr;
    TFDQuery* MyQuery1 = nullptr;
    TFDQuery* MyQuery2 = nullptr;
    TFDPhysSQLiteDriverLink* FDPhysSQLiteDriverLink1 = nullptr;
    TFDGUIxWaitCursor* FDGUIxWaitCursor1 = nullptr;
    TDBAdvMemo* DBAdvMemo1 = nullptr;
    TDataSource* DataSource1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* N6 = nullptr;

    // Start-up, menus and close (MainWindowStartup.cpp, MainWindowMenus.cpp)
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void BuildMenus();
    void LanguageItemClick(TObject* Sender);
    void N3Click(TObject* Sender);
    void N6Click(TObject* Sender);
    // Texts, edit switch, display layout, screenshots (MainWindowTexts.cpp,
    // EditSwitch.cpp, DisplayLayout.cpp, Screenshots.cpp)
    void ApplyLanguage();
    void ApplyTexts();
    void SetEditing(bool on);
    void AdvSmoothSlider1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void ApplyDisplayLayout();
    void TakeScreenshots(const UnicodeString& folder);

    // Database (MainWindowDatabase.cpp)
    void OpenDatabase();
    void CreateTables();
    void CleanupDatabase();
    void SeedCurrencies();
    // Currencies (MainWindowCurrencies.cpp)
    UnicodeString CurrentCurrency();
    void LoadCurrencies(const UnicodeString& selected);
    void DBComboBoxEh1Change(TObject* Sender);
    void DBEditEh2EditButtons0Click(TObject* Sender, bool& Handled);
    // Denominations (MainWindowDenominations.cpp)
    void LoadDenominations();
    void AdvSmoothButton2Click(TObject* Sender);
    void AdvSmoothButton7Click(TObject* Sender);
    void AdvSmoothButton8Click(TObject* Sender);
    void AdvSmoothButton4Click(TObject* Sender);
    // Total (MainWindowTotal.cpp)
    void RecalcTotal();
    void SetTotal(Currency total);
    void AdvStringGrid1KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
    // Journal and history (MainWindowJournal.cpp, MainWindowHistory.cpp)
    void AdvStringGrid1EditChange(TObject* Sender, int ACol, int ARow, const UnicodeString& Value);
    void AdvStringGrid1EditingDone(TObject* Sender);
    void AdvSmoothButton1Click(TObject* Sender);
    void AdvSmoothButton3Click(TObject* Sender);
    void AdvSmoothButton5Click(TObject* Sender);
    void RefreshHistory();
    // Backup and restore (MainWindowBackup.cpp)
    void BackupItemClick(TObject* Sender);
    void RestoreItemClick(TObject* Sender);

    Currency FTotal;
    std::vector<UnicodeString> FCurrencyNames;
    bool FLoading = false;
    TMenuItem* FLanguageMenu = nullptr;
    int FEditRow = 0;
    // Re-reads the history that another process's lock kept from being
    // read; created at the first such re-read (MainWindowHistory.cpp).
    TTimer* FHistoryRetry = nullptr;
};

extern TForm62* Form62;
