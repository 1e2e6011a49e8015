#pragma once
// Testing for files and copying them.

#include "platform/rtl/UnicodeString.h"

// True when something other than a folder exists at path (a link is followed).
bool FileExists(const UnicodeString& path);

// Copies the file from to a new file to, never replacing a file that exists
// at to, also not one that appears while the copy runs. The target appears
// whole or not at all. False with errno set on failure (EEXIST when the target
// exists).
bool CopyFileNoOverwrite(const UnicodeString& from, const UnicodeString& to);
