#pragma once
// The program's place in the current user's registry: its key, and the
// settings file that holds the registry.

#include "platform/rtl/UnicodeString.h"

// The program's key in the current user's registry, taken from the root.
inline constexpr const char* ProgramRegistryKey = "\\Software\\Zentavo";

// "Zentavo/user.reg" in the user's configuration folder; empty when that
// folder's name cannot be used (UseSettingsFile tells why).
UnicodeString SettingsFilePath();

// Gives the registry its settings file; every program entry calls it first.
// Returns the error the user is told when the configuration folder's name
// cannot be used: the registry then holds nothing and takes no change. ""
// otherwise.
UnicodeString UseSettingsFile();

// A settings file that cannot be parsed is kept aside in its folder, and the
// settings start empty; when it cannot be kept aside it stays as it is and
// this run uses no settings file, and so does a settings file that is not a
// regular file or is too large to be one the program wrote. Returns what the user is told: the
// file, the line and where the file is kept; "" when there was nothing to do.
UnicodeString SetAsideDamagedSettings();
