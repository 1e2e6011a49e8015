// The screenshot mode of the main window.

#include "ui/Zentavo.h"

#include <QWidget>

void TForm62::TakeScreenshots(const UnicodeString&) {}
