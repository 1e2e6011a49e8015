// The process entry: WinMain inside the Qt application. The windows are
// destroyed with the application object before Qt goes.

#include "app/WinMain.h"
#include "platform/vcl/Application.h"

int main(int argc, char** argv)
{
    return RunInQtApplication(argc, argv, "Zentavo", WinMain);
}
