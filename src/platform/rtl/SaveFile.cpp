// SaveBytesToFile and SaveLinesUtf8Bom over the POSIX file calls, so that a
// failure is reported with the system's own text for it. A file is written
// beside its name and renamed into place (Files.h): a link of that name is
// never followed, and nothing is opened that could make the write wait.

#include "platform/rtl/SaveFile.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"

#include <QFile>

#include <sys/stat.h>

namespace {

[[noreturn]] void RaiseFileError(const char* what, const UnicodeString& path, int error)
{
    UnicodeString message = UnicodeString(what) + " \"" + path + "\".";
    const UnicodeString reason = SysErrorMessage(error);
    if (!reason.isEmpty())
        message += " " + reason;
    throw Exception(message);
}

} // namespace

void SaveBytesToFile(const UnicodeString& path, const QByteArray& data)
{
    struct stat existing {};
    if (::lstat(QFile::encodeName(path).constData(), &existing) == 0 &&
        !S_ISREG(existing.st_mode)) {
        UnicodeString kind = NonFileKind(existing.st_mode);
        kind[0] = kind[0].toUpper();
        throw Exception("Cannot create file \"" + path + "\". " + kind +
                        " has that name, and only a regular file is replaced.");
    }
    const int error = WriteFileReplacing(path, data);
    if (error != 0)
        RaiseFileError("Cannot create file", path, error);
}

void SaveLinesUtf8Bom(const UnicodeString& path, const QStringList& lines)
{
    QByteArray data("\xEF\xBB\xBF");
    for (const UnicodeString& line : lines)
        data += line.toUtf8() + "\r\n";
    SaveBytesToFile(path, data);
}
