// The screenshot mode of the main window: demonstration quantities (and two
// demonstration counts when the history is empty), a text dump of the
// window's state and PNG pictures of the three windows, written into a
// folder. The program entry ends the process when it returns.

#include "ui/Zentavo.h"

#include "core/DataFile.h"
#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Folders.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Sleep.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormCapture.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QStringList>

#include <cstdint>

namespace {

const char* const PictureNames[] = {"main", "about", "splash"};

// The value of the last "--hold" that has one, as whole seconds; a value
// that is not an integer gives 0.
int HoldSeconds()
{
    int seconds = 0;
    for (int i = 1; i < ParamCount(); ++i)
        if (ParamStr(i) == "--hold")
            seconds = StrToIntDef(ParamStr(i + 1), 0);
    return seconds;
}

// Keeps the shown window handling its messages for about seconds.
void Hold(int seconds)
{
    for (std::int64_t tick = 0; tick < std::int64_t(seconds) * 10; ++tick) {
        Application->ProcessMessages();
        Sleep(100);
    }
}

// Shows the form all but invisible at the bottom of the stacking order,
// lets it paint itself, pictures its client area, holds it when asked and
// hides it again. The picture is saved after the form is hidden.
void Capture(TForm& form, const UnicodeString& path, bool hold)
{
    form.Position = TPosition::poDesigned;
    SetAlphaBlendValue(form, 1);
    SetNoActivateTransparent(form);
    MoveToBottom(form, 60, 60);
    form.SetVisible(true);
    LowerToBottom(form);
    UpdateNow(form);
    Application->ProcessMessages();
    const QImage image = GetFormImage(form);
    if (hold)
        Hold(HoldSeconds());
    form.SetVisible(false);
    SavePngToFile(image, path);
}

// Puts quantity × r into every data row r and recomputes the total.
void FillQuantities(TForm62& form, int quantity)
{
    for (int r = 1; r < form.AdvStringGrid1->RowCount(); ++r)
        form.AdvStringGrid1->SetCell(1, r, IntToStr(std::int64_t(quantity) * r));
    form.RecalcTotal();
}

} // namespace

// Runs the mode into folder (used as given, "/" and the file name after
// it). Every exception passes to the caller; files already written stay.
void TForm62::TakeScreenshots(const UnicodeString& folder)
{
    if (Form3) {
        Form3->Timer1->SetEnabled(false);
        Form3->SetVisible(false);
    }
    ForceDirectories(folder);
    const UnicodeString code = QString::fromUtf16(LanguageCode(CurrentLanguage()));

    for (int i = 1; i < ParamCount(); ++i)
        if (ParamStr(i) == "--currency")
            LoadCurrencies(ParamStr(i + 1));

    if (MyQuery1->IsEmpty())
        for (int n = 2; n >= 1; --n) {
            FillQuantities(*this, n);
            DBEditEh1->SetText(LangText(0) + " " + IntToStr(3 - n));
            AdvSmoothButton1Click(this);
        }
    FillQuantities(*this, 1);

    QStringList dump;
    dump << "caption=" + Caption();
    dump << "database=" + DataFilePath();
    dump << "currencies=" + IntToStr(DBComboBoxEh1->Items.Count());
    dump << "selected=" + CurrentCurrency() + " | " + DBComboBoxEh1->Text();
    for (int r = 0; r < AdvStringGrid1->RowCount(); ++r)
        dump << "row" + IntToStr(r) + "=" + AdvStringGrid1->Cell(0, r) + " | " +
                    AdvStringGrid1->Cell(1, r);
    dump << "display=" + JvSegmentedLEDDisplay1->Text();
    dump << "total=" + CurrToStr(FTotal);
    dump << "history=" + IntToStr(MyQuery1->RecordCount());
    SaveLinesUtf8Bom(folder + "/shot-" + code + ".txt", dump);

    TForm* const windows[] = {this, Form2, Form3};
    for (int index = 0; index < 3; ++index)
        if (windows[index])
            Capture(*windows[index], folder + "/" + PictureNames[index] + "-" + code + ".png",
                    index == 0);
}
