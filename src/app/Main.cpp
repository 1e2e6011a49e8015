// The process entry: WinMain inside the Qt application. The windows are
// destroyed with the application object before Qt goes. Without a display,
// or with one that cannot be reached, the program says so and ends with 1:
// it could not start.

#include "app/WinMain.h"
#include "platform/vcl/Application.h"

#include <cstdio>

namespace {

constexpr const char* WithoutADisplay =
    "To run without a display, set QT_QPA_PLATFORM=offscreen (for example "
    "QT_QPA_PLATFORM=offscreen zentavo --shot <folder>), or start it on a virtual display "
    "with scripts/run --xvfb.\n";

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "Zentavo: no display is available: neither DISPLAY nor WAYLAND_DISPLAY nor "
                     "QT_QPA_PLATFORM is set.\n%s",
                     WithoutADisplay);
        return 1;
    }
    const UnicodeString unreachable = UnreachableDisplay();
    if (!unreachable.isEmpty()) {
        std::fprintf(stderr, "Zentavo: the display cannot be reached: %s.\n%s",
                     unreachable.toLocal8Bit().constData(), WithoutADisplay);
        return 1;
    }
    return RunInQtApplication(argc, argv, "Zentavo", WinMain);
}
