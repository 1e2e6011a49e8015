#pragma once
// Environment variables and the POSIX locale settings behind the user's
// formats and languages.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QList>

// The variable's value; empty when it is unset.
UnicodeString GetEnvironmentVariable(const UnicodeString& name);
// The variable's value as the process holds it, undecoded; empty when unset.
QByteArray GetEnvironmentBytes(const char* name);
// The process's arguments as the system handed them over, undecoded, the
// program's path first (from /proc/self/cmdline); none when it cannot be read.
QList<QByteArray> ProcessArgumentBytes();

// The POSIX locale name in force for a category ("LC_NUMERIC", "LC_TIME",
// "LC_MONETARY", "LC_MESSAGES"): LC_ALL, else the category's own variable,
// else LANG; the first one set and non-empty wins. Codeset and modifier are
// cut off ("pt_BR.UTF-8@x" gives "pt_BR"); "C", "POSIX" and nothing give "".
UnicodeString PosixLocaleName(const char* category);

// A POSIX locale name without its codeset and modifier ("sr_RS.UTF-8@latin"
// gives "sr_RS"); "C" and "POSIX" give "".
UnicodeString BareLocaleName(const UnicodeString& name);

// A POSIX locale name in the Windows form: "pt_BR" gives "pt-BR".
UnicodeString WindowsLocaleName(const UnicodeString& posixName);
