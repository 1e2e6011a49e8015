// The main window's start-up and close handlers.

#include "ui/Zentavo.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Trim.h"
#include "platform/vcl/AdvDateTimePicker.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/ExtCtrls.h"
#include "ui/DisplayLayout.h"
#include "ui/GridLayout.h"
#include "ui/Unit3.h"

// The start-up. The splash window is created here, so it is the first form
// whose creation ends and becomes the application's main form; this window
// stays hidden until the splash window's timer shows it. An exception ends
// the start-up at its step (the application shows it); one of the opening
// leaves the display's layout and the window's texts applied all the same,
// so that data restored afterwards shows as it would after a start.
void TForm62::FormCreate(TObject*)
{
    AdvDateTimePicker1->SetDateTime(Now());
    DBComboBoxEh1->DropDownBox.SetRows(20);
    BuildMenus();
    Application->CreateForm(Form3);
    Form3->ApplyLanguage();
    Form3->Timer1->SetEnabled(true);
    Form3->Show();
    try {
        const TFDLockWait wait(FDConnection1, OpeningLockWait); // the opening and its first reads
        OpenDatabase();
        MyQuery1->SetActive(true);
        ApplyDisplayLayout();
        UnicodeString currency = ReadSetting("val");
        if (currency.isEmpty())
            currency = Trim(UserIntlCurrencySymbol());
        LoadCurrencies(currency);
    } catch (...) {
        LayOutDisplay(*JvSegmentedLEDDisplay1);
        ApplyTexts(); // a window whose data could not be opened still speaks the language
        throw;
    }
    ApplyLanguage();
    RestoreHistoryGridLayout(*this);
}

// Closing the splash window, the main form, ends the message loop; this
// window itself only hides. The history grid's layout is saved after it.
void TForm62::FormClose(TObject*, TCloseAction&)
{
    if (Form3)
        Form3->Close();
    SaveHistoryGridLayout(*this);
}
