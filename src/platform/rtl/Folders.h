#pragma once
// The user's roaming data and configuration folders, and the creation of
// folders.

#include "platform/rtl/UnicodeString.h"

// The user's roaming application-data folder: $XDG_DATA_HOME when it holds an
// absolute path, else the home folder ($HOME, else the account's) followed by
// "/.local/share"; empty when the user has no home folder. A folder whose
// name does not decode exactly raises Exception (ExactName in FileNames.h),
// naming the folder and the variable it comes from.
UnicodeString RoamingAppDataFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when it holds an
// absolute path, else the home folder followed by "/.config"; empty when the
// user has no home folder. Refused as RoamingAppDataFolder is.
UnicodeString ConfigFolder();

// Creates the folder with all its missing parents, each readable by its
// owner alone (0700); folders that exist keep their permissions. True when
// the folder exists afterwards.
bool ForceDirectories(const UnicodeString& folder);
