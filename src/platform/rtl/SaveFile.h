#pragma once
// Whole files written at once: bytes, and lines of text as UTF-8 with a
// byte-order mark and CR LF after every line.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QStringList>

// Writes data as the file at path, a new one or one that replaces a regular
// file of that name whole (WriteFileReplacing in Files.h). Anything else of
// that name (a link, a FIFO, a folder, a device) is refused, left as it is,
// with "Cannot create file \"path\". A symbolic link has that name, and only
// a regular file is replaced." and the like; a failure raises "Cannot create
// file \"path\". " and the system's text.
void SaveBytesToFile(const UnicodeString& path, const QByteArray& data);

// Saves the lines as the file at path: the bytes EF BB BF, then each line
// in UTF-8 followed by CR LF, the last one too. Errors as SaveBytesToFile.
void SaveLinesUtf8Bom(const UnicodeString& path, const QStringList& lines);
