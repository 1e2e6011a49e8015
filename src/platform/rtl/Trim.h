#pragma once
// Trimming of texts: characters with codes 0 to 32 (blanks and control
// characters) go at both ends; any other character, a no-break space
// included, stays.

#include "platform/rtl/UnicodeString.h"

inline UnicodeString Trim(const UnicodeString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}
