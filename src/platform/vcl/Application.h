#pragma once
// The running process: its argument list and its immediate end.

#include "platform/rtl/UnicodeString.h"

#include <QStringList>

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
