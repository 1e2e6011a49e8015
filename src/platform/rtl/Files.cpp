// File tests and a copy that never replaces its target. The copy is written
// to a temporary file beside the target and then hard-linked to the target's
// name, which fails when that name exists; a file system without hard links
// gets a direct exclusive copy instead.

#include "platform/rtl/Files.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor on scope exit, keeping errno.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            const int saved = errno;
            ::close(fd_);
            errno = saved;
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, reporting the outcome (a failed close can mean lost data).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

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
        if (!WriteAll(out, buffer, got))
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

} // namespace

bool FileExists(const UnicodeString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

bool CopyFileNoOverwrite(const UnicodeString& from, const UnicodeString& to)
{
    FileDescriptor in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return false;
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    const QByteArray target = QFile::encodeName(to);
    if (::access(target.constData(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }

    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
        const QByteArray name =
            target + ".part-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (CopyToNewFile(in.Get(), name))
            temporary = name;
        else if (errno != EEXIST)
            return false;
    }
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
