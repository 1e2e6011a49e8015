#pragma once
// Path joining and the folder of the running executable.

#include "platform/rtl/UnicodeString.h"

// Joins a folder and a name with one "/" between them, none added when the
// folder already ends with one; an empty part gives the other part. A part
// holding a character below 32, '"', '<', '>' or '|' raises Exception
// "Invalid characters in path".
UnicodeString PathCombine(const UnicodeString& folder, const UnicodeString& name);

// The folder of the running executable with its trailing "/"; empty when it
// cannot be found.
UnicodeString ExecutableFolder();

// Makes ExecutableFolder give folder instead (tests use it to place files
// beside "the executable"); an empty folder restores the real one.
void OverrideExecutableFolder(const UnicodeString& folder);
