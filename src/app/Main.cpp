// The process entry: WinMain inside the Qt application. The windows are
// destroyed with the application object before Qt goes. Without a display
// the program says so and ends with 1: it could not start.

#include "app/WinMain.h"
#include "platform/vcl/Application.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fputs("Zentavo: no display is available: neither DISPLAY nor WAYLAND_DISPLAY nor "
                   "QT_QPA_PLATFORM is set.\n"
                   "To run without a display, set QT_QPA_PLATFORM=offscreen (for example "
                   "QT_QPA_PLATFORM=offscreen zentavo --shot <folder>), or start it on a "
                   "virtual display with scripts/run --xvfb.\n",
                   stderr);
        return 1;
    }
    return RunInQtApplication(argc, argv, "Zentavo", WinMain);
}
