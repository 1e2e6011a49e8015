// The process entry: the Qt application, then WinMain. The windows are
// destroyed with the application object before Qt goes.

#include "app/WinMain.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setApplicationName("Zentavo");
    const int result = WinMain();
    delete Application;
    return result;
}
