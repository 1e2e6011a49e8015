#pragma once
// The engine's header, the first 100 bytes of a database file, read
// without opening the file as a database.

#include "platform/rtl/UnicodeString.h"

struct DatabaseHeader {
    // The header begins with the engine's magic text and gives a page size
    // the engine takes (a power of two from 512 to 65536).
    bool IsDatabase = false;
    int PageSize = 0;
    // The text encoding the header gives: "UTF-8", "UTF-16le" or
    // "UTF-16be"; UTF-8 also where it gives none, as for the engine.
    UnicodeString Encoding;
};

// The header of the file open for reading at fd, read from its start
// whatever the descriptor's offset; a file shorter than a header is no
// database.
DatabaseHeader ReadDatabaseHeader(int fd);
