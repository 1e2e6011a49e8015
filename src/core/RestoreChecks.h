#pragma once
// The checks a file passes before it is restored over the database file,
// numbered as the restore's rules in RestoreChecks.cpp.

#include "platform/rtl/UnicodeString.h"

class SourceFile;
class TFDConnection;
class TFDQuery;

// The database file's path at the end of its chain of links (rule 8):
// where the copy is made and a damaged file is kept. The path itself when
// it is no link, or when the chain cannot be followed.
UnicodeString ResolvedDataFile(const UnicodeString& path);

// Rules 1 to 4, on the file the user chose, at path and opened as chosen,
// before anything is copied: raises an Exception for a file that is no
// regular file (rule 1) and an engine's exception for one that is no
// database (rule 2) or holds text in another encoding (rule 3). Returns the
// errno of a file that could not be opened, ENOSPC when it does not fit in
// the free space beside data (rule 4), else 0.
int CheckBeforeCopy(const UnicodeString& path, const SourceFile& chosen, const UnicodeString& data);

// Rules 5 and 6, on the copy open on connection: raises the engine's
// exception that names what is wrong with it.
void CheckRestorableFile(TFDConnection& connection, TFDQuery& query);
