#pragma once
// The command-line options: "--lang" code, "--shot" folder, and in the
// screenshot mode "--currency" name and "--hold" seconds. An option's value
// is the argument after it.

#include "platform/rtl/UnicodeString.h"

// The value of the first option called name (compared exactly), or "" when
// it is absent or is the last argument.
UnicodeString GetOptionValue(const UnicodeString& name);

// GetOptionValue for an option whose value names a folder or a file. A
// value whose bytes, as the process received them, are not valid UTF-8
// cannot be handed to the system as given: it raises Exception naming it.
UnicodeString GetFolderOptionValue(const UnicodeString& name);
