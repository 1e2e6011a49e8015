#pragma once
// Currency names compared ignoring case by the case rules of the user's
// default locale: Turkish and Azerbaijani pair i with İ and ı with I, every
// other language folds case as Unicode does by default. ICU's case folding
// serves when ICU is present; without it Qt folds, with the Turkic pairs
// applied first.

#include "platform/rtl/UnicodeString.h"

#include <QStringList>

// True when a and b have the same length and fold to the same text. Names
// of different lengths never match.
bool SameNameIgnoringCase(const UnicodeString& a, const UnicodeString& b);
// True when one of names matches name in that way.
bool ContainsNameIgnoringCase(const QStringList& names, const UnicodeString& name);

// For tests: whether ICU's folding is used when it is found (it is by
// default).
void UseIcuCaseFolding(bool use);
