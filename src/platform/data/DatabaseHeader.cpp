// Reading the fields of the engine's file header that tell whether a file
// is a database and in which text encoding.

#include "platform/data/DatabaseHeader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int HeaderSize = 100;
constexpr char Magic[] = "SQLite format 3"; // with its terminating zero: 16 bytes
constexpr int PageSizeAt = 16;              // two bytes, big-endian; 1 stands for 65536
constexpr int EncodingAt = 56;              // four bytes, big-endian: 1, 2 or 3

} // namespace

DatabaseHeader ReadDatabaseHeader(int fd)
{
    unsigned char bytes[HeaderSize];
    ssize_t got = 0;
    while (got < HeaderSize) {
        const ssize_t n = ::pread(fd, bytes + got, size_t(HeaderSize - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        got += n;
    }
    DatabaseHeader header;
    const int size = bytes[PageSizeAt] << 8 | bytes[PageSizeAt + 1];
    header.PageSize = size == 1 ? 65536 : size;
    header.IsDatabase = std::memcmp(bytes, Magic, sizeof Magic) == 0 && header.PageSize >= 512 &&
                        (header.PageSize & (header.PageSize - 1)) == 0;
    // The engine reads the encoding's two lowest bits; 0 is its default.
    switch (bytes[EncodingAt + 3] & 3) {
    case 2:
        header.Encoding = QStringLiteral("UTF-16le");
        break;
    case 3:
        header.Encoding = QStringLiteral("UTF-16be");
        break;
    default:
        header.Encoding = QStringLiteral("UTF-8");
    }
    return header;
}
