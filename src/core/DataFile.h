#pragma once
// The location of the database file.

#include "platform/rtl/UnicodeString.h"

// The path of "zentavo.ste" in the data folder: $ZENTAVO_DATA_DIR when set
// and not empty, used verbatim, else "Zentavo" in the roaming data folder.
// Creates the folder (silently) and, while no file is there, copies the seed
// "zvo.ste" from beside the executable, never over a file (to the end of the
// chain when the path is a link that names nothing). A folder with a
// character not allowed in a path raises "Invalid characters in path"; one
// whose bytes are not valid UTF-8 is refused with an Exception naming it,
// before any folder is made.
UnicodeString DataFilePath();
