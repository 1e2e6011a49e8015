#pragma once
// The 16 interface languages and the current one.

#include "platform/rtl/UnicodeString.h"

int CurrentLanguage();
void SetCurrentLanguage(int i);
