#pragma once
// The running process: its Qt application, its argument list and its
// immediate end.

#include "platform/rtl/UnicodeString.h"

#include <QStringList>

// True when Qt has a display to show windows on or is told which platform
// to use: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not empty.
bool DisplayAvailable();

// Why the window system Qt is going to use cannot show windows, in words
// for the user ("no X server can be reached at DISPLAY=:93"); empty when
// it answers. The platforms are those Qt tries (QT_QPA_PLATFORM, else the
// session's, else xcb); the X server of DISPLAY and the Wayland compositor
// of WAYLAND_DISPLAY are each given a few seconds to answer, and any other
// platform (offscreen, minimal) counts as reachable. For use before the Qt
// application exists.
UnicodeString UnreachableDisplay();

// Runs entry inside a Qt application named name, then frees the global
// Application, and with it the forms, before the Qt application goes.
// Returns entry's result. The arguments become the argument list exactly as
// given; Qt sees only the program's path, so none of its own options apply,
// and no window is laid out right to left.
int RunInQtApplication(int argc, char** argv, const char* name, int (*entry)());

// The number of arguments after the program's own path.
int ParamCount();
// Argument i; argument 0 is the program's path. Out of range gives "".
UnicodeString ParamStr(int i);
// Replaces the argument list (argument 0 first); an empty list restores
// the process's own. For tests.
void SetParamList(const QStringList& arguments);

// Ends the process at once with the exit code: no destructors, no windows
// closed; only the standard streams are flushed.
[[noreturn]] void ExitProcess(unsigned exitCode);
