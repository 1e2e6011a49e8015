// File tests, a copy that never replaces its target and one that does, and
// the system's error texts. Both copies are written to a temporary file
// beside the target first. The one that never replaces then hard-links it to
// the target's name, which fails when that name exists (a file system
// without hard links gets a direct exclusive copy instead); the one that
// replaces renames it over the target.

#include "platform/rtl/Files.h"

#include "platform/rtl/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies everything from in (from its start) to out and flushes out.
bool CopyContents(int in, int out)
{
    if (::lseek(in, 0, SEEK_SET) < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return ::fsync(out) == 0;
        if (!WriteAll(out, QByteArrayView(buffer, got)))
            return false;
    }
}

// Creates target exclusively and fills it from in; removes it again when the
// copy fails.
bool CopyToNewFile(int in, const QByteArray& target)
{
    FileDescriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.Get() < 0)
        return false;
    if (CopyContents(in, out.Get()) && out.Close())
        return true;
    const int saved = errno;
    ::unlink(target.constData());
    errno = saved;
    return false;
}

// Opens the source of a copy for reading; a folder is refused with EISDIR.
// A descriptor below 0 with errno set on failure.
int OpenSource(const UnicodeString& from)
{
    FileDescriptor in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return -1;
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0)
        return -1;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    return in.Release();
}

// Copies in to a new temporary file beside target and returns its name;
// empty with errno set on failure.
QByteArray CopyToTemporary(int in, const QByteArray& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            target + ".part-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (CopyToNewFile(in, name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

bool WriteAll(int fd, QByteArrayView data)
{
    while (!data.isEmpty()) {
        const ssize_t written = ::write(fd, data.data(), size_t(data.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data = data.sliced(written);
    }
    return true;
}

bool FileExists(const UnicodeString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

bool CopyFileNoOverwrite(const UnicodeString& from, const UnicodeString& to)
{
    FileDescriptor in(OpenSource(from));
    if (in.Get() < 0)
        return false;
    const QByteArray target = QFile::encodeName(to);
    if (::access(target.constData(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }

    const QByteArray temporary = CopyToTemporary(in.Get(), target);
    if (temporary.isEmpty())
        return false;

    bool copied = ::link(temporary.constData(), target.constData()) == 0;
    int error = errno;
    if (!copied && error != EEXIST) {
        copied = CopyToNewFile(in.Get(), target);
        error = errno;
    }
    ::unlink(temporary.constData());
    errno = copied ? 0 : error;
    return copied;
}

// An existing target is opened for writing, as a copy onto it would be, so
// that a read-only file refuses to be replaced.
ReplacingCopy::ReplacingCopy(const UnicodeString& from, const UnicodeString& to)
{
    const QString resolved = QFileInfo(to).canonicalFilePath();
    target_ = QFile::encodeName(resolved.isEmpty() ? to : resolved);
    FileDescriptor in(OpenSource(from));
    if (in.Get() < 0) {
        error_ = errno;
        return;
    }
    struct stat existing {};
    const bool replacing = ::stat(target_.constData(), &existing) == 0;
    if (replacing) {
        FileDescriptor out(
            ::open(target_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (out.Get() < 0) {
            error_ = errno;
            return;
        }
    }
    temporary_ = CopyToTemporary(in.Get(), target_);
    if (temporary_.isEmpty()) {
        error_ = errno;
        return;
    }
    if (replacing && ::chmod(temporary_.constData(), existing.st_mode & 07777) != 0) {
        error_ = errno;
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
}

ReplacingCopy::~ReplacingCopy()
{
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

UnicodeString ReplacingCopy::TemporaryPath() const
{
    return error_ == 0 ? QFile::decodeName(temporary_) : QString();
}

bool ReplacingCopy::Replace()
{
    if (error_ != 0)
        return false;
    if (::rename(temporary_.constData(), target_.constData()) != 0) {
        error_ = errno;
        return false;
    }
    temporary_.clear();
    return true;
}

int CopyFileReplacing(const UnicodeString& from, const UnicodeString& to)
{
    ReplacingCopy copy(from, to);
    copy.Replace();
    return copy.Error();
}

UnicodeString SysErrorMessage(int error)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 32)
    if (!::strerrordesc_np(error))
        return {};
#endif
    char buffer[256];
    QString text = QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].unicode() <= 32 || text[end - 1] == QLatin1Char('.') ||
                       text[end - 1].category() == QChar::Other_Control))
        --end;
    text.truncate(end);
    return text;
}
