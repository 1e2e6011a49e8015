#pragma once
// Whole files written at once: bytes, and lines of text as UTF-8 with a
// byte-order mark and CR LF after every line.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QStringList>

// Creates the file at path, or empties one that is there, and writes data
// into it. Raises "Cannot create file \"path\". " and the system's text when
// the file cannot be created, "Cannot write file ..." when writing fails.
void SaveBytesToFile(const UnicodeString& path, const QByteArray& data);

// Saves the lines as the file at path: the bytes EF BB BF, then each line
// in UTF-8 followed by CR LF, the last one too. Errors as SaveBytesToFile.
void SaveLinesUtf8Bom(const UnicodeString& path, const QStringList& lines);
