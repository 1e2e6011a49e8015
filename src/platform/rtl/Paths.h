#pragma once
// Path joining, the end of a chain of links, and the folder of the running
// executable.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>

// Joins a folder and a name with one "/" between them, none added when the
// folder already ends with one; an empty part gives the other part. A part
// holding a character below 32, '"', '<', '>' or '|' raises Exception
// "Invalid characters in path".
UnicodeString PathCombine(const UnicodeString& folder, const UnicodeString& name);

// The path that path names once every symbolic link at its end is followed,
// link after link, the last one also when what it names does not exist; a
// relative link is read from the link's own folder. path itself when it is
// no link or cannot be looked at. Empty with errno set when a link cannot be
// read, or when more than 40 links follow each other (ELOOP).
QByteArray LinkChainEnd(const QByteArray& path);
// The same for a decoded path; also empty when the end's name does not
// decode exactly (FileNames.h).
UnicodeString LinkChainEnd(const UnicodeString& path);

// The folder of the running executable with its trailing "/"; empty when it
// cannot be found.
UnicodeString ExecutableFolder();

// Makes ExecutableFolder give folder instead (tests use it to place files
// beside "the executable"); an empty folder restores the real one.
void OverrideExecutableFolder(const UnicodeString& folder);
