#pragma once
// The program's settings: string values of the section "conf" under the
// key "\Software\Zentavo" of the current user's registry. Nothing is kept
// between calls.

#include "platform/rtl/UnicodeString.h"

// The string value name of "conf"; empty when the section or the value is
// missing. Creates the program's key, never the section. A value of another
// type raises "Invalid data type for 'name'".
UnicodeString ReadSetting(const UnicodeString& name);

// Stores value as the string value name of "conf", creating the section.
// When the settings file or its folder cannot be written, nothing is
// written and nothing is reported.
void WriteSetting(const UnicodeString& name, const UnicodeString& value);
