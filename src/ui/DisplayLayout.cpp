// The display's working layout: ten digits of 46 pixels, 6 apart, from
// x = 264, set once at start-up; then the grid is loaded again.

#include "ui/Zentavo.h"

#include "platform/data/FDConnection.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"

void TForm62::ApplyDisplayLayout()
{
    TJvSegmentedLEDDisplay* display = JvSegmentedLEDDisplay1;
    display->SetDigitWidth(46);
    display->SetDigitSpacing(6);
    while (display->Digits.Count() < 10)
        display->Digits.Add();
    while (display->Digits.Count() > 10)
        display->Digits.Delete(display->Digits.Count() - 1);
    display->SetLeft(264);
    if (FDConnection1->Connected())
        LoadDenominations();
}
