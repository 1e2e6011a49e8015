// SaveBytesToFile and SaveLinesUtf8Bom over the POSIX file calls, so that a
// failure is reported with the system's own text for it.

#include "platform/rtl/SaveFile.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/Files.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>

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
    FileDescriptor file(::open(QFile::encodeName(path).constData(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        RaiseFileError("Cannot create file", path, errno);
    if (!WriteAll(file.Get(), data) || !file.Close())
        RaiseFileError("Cannot write file", path, errno);
}

void SaveLinesUtf8Bom(const UnicodeString& path, const QStringList& lines)
{
    QByteArray data("\xEF\xBB\xBF");
    for (const UnicodeString& line : lines)
        data += line.toUtf8() + "\r\n";
    SaveBytesToFile(path, data);
}
