// The display's working layout, set once at start-up; then the grid is
// loaded again.

#include "ui/DisplayLayout.h"

#include "platform/data/FDConnection.h"
#include "platform/vcl/JvSegmentedLEDDisplay.h"
#include "ui/Zentavo.h"

void LayOutDisplay(TJvSegmentedLEDDisplay& display)
{
    display.SetDigitWidth(46);
    display.SetDigitSpacing(6);
    while (display.Digits.Count() < 10)
        display.Digits.Add();
    while (display.Digits.Count() > 10)
        display.Digits.Delete(display.Digits.Count() - 1);
    display.SetLeft(264);
}

void TForm62::ApplyDisplayLayout()
{
    LayOutDisplay(*JvSegmentedLEDDisplay1);
    if (FDConnection1->Connected())
        LoadDenominations();
}
