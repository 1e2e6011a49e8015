// File tests, a copy that never replaces its target and one that does, and
// the system's error texts. Both copies are written into an unnamed file
// (O_TMPFILE) in the target's folder and linked to the target's name once
// whole; the kernel drops an unnamed file whose writer dies. Where the file
// system has no unnamed files, the copy is written to a temporary file
// beside the target (TemporaryFiles.h) instead: the one that never replaces
// then hard-links it to the target's name, which fails when that name exists
// (a file system without hard links gets a direct exclusive copy), and the
// one that replaces renames it over the target. A file written from memory
// takes the replacing copy's way.

#include "platform/rtl/Files.h"

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// Creates target exclusively, holds it and fills it from in; returns a
// descriptor of it that keeps the hold, or -1 with errno set when the copy
// fails (the file is removed again). EEXIST also when the start-up cleaning
// removed the new file before it was held.
int CopyToNewFile(int in, const QByteArray& target)
{
    FileDescriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.Get() < 0)
        return -1;
    if (!HoldWhileWriting(out.Get(), target)) {
        errno = EEXIST;
        return -1;
    }
    FileDescriptor hold(::fcntl(out.Get(), F_DUPFD_CLOEXEC, 0));
    if (hold.Get() >= 0 && CopyContents(in, out.Get()) && out.Close())
        return hold.Release();
    const int saved = errno;
    ::unlink(target.constData());
    errno = saved;
    return -1;
}

// Opens the source of a copy for reading, without waiting for the writer
// of a named pipe; a folder is refused with EISDIR, anything else that is no
// regular file with EINVAL. A descriptor below 0 with errno set on failure.
int OpenSource(const UnicodeString& from)
{
    FileDescriptor in(
        ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.Get() < 0)
        return -1;
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return in.Release();
}

// Copies in to a new temporary file of target and returns its name, with
// held set to its open descriptor; empty with errno set on failure.
QByteArray CopyToTemporary(int in, const QByteArray& target, int& held)
{
    QByteArray name;
    FileDescriptor file(CreateTemporaryFile(target, name));
    if (file.Get() < 0)
        return {};
    FileDescriptor hold(::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));
    if (hold.Get() >= 0 && CopyContents(in, file.Get()) && file.Close()) {
        held = hold.Release();
        return name;
    }
    const int saved = errno;
    ::unlink(name.constData());
    errno = saved;
    return {};
}

// The folder part of path; "." for a bare name.
QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// True for the errors of a file system, or a kernel, without unnamed files.
bool HasNoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Copies in into a new unnamed file in folder with the permissions mode;
// its descriptor, or -1 with errno set.
int CopyToUnnamedFile(int in, const QByteArray& folder, mode_t mode)
{
    FileDescriptor out(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (out.Get() < 0 || (mode != 0600 && ::fchmod(out.Get(), mode) != 0) ||
        !CopyContents(in, out.Get()))
        return -1;
    return out.Release();
}

// Gives the unnamed file open at fd the name name; fails with EEXIST when a
// file has that name.
bool LinkUnnamedFile(int fd, const QByteArray& name)
{
    char proc[32];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    return errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0 &&
           ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0;
}

// Replaces target with the whole unnamed file open at fd: it is held,
// linked to a temporary name of target and renamed over it. 0 or the errno
// of the failure, target then being as it was.
int ReplaceByUnnamedFile(int fd, const QByteArray& target)
{
    if (::flock(fd, LOCK_EX) != 0)
        return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = TemporaryName(target);
        if (!LinkUnnamedFile(fd, name)) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (::rename(name.constData(), target.constData()) == 0)
            return 0;
        const int error = errno;
        ::unlink(name.constData());
        return error;
    }
    return EEXIST;
}

// The file that a replacing copy writes, a link at to followed. An existing
// one is opened for writing, as a copy onto it would be, so that a read-only
// file refuses to be replaced (Error).
struct ReplacedTarget {
    explicit ReplacedTarget(const UnicodeString& to)
    {
        const QString resolved = QFileInfo(to).canonicalFilePath();
        Path = QFile::encodeName(resolved.isEmpty() ? to : resolved);
        struct stat existing {};
        Exists = ::stat(Path.constData(), &existing) == 0;
        Mode = existing.st_mode & 07777;
        if (!Exists)
            return;
        const FileDescriptor out(
            ::open(Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        Error = out.Get() < 0 ? errno : 0;
    }
    QByteArray Path;
    bool Exists = false;
    mode_t Mode = 0;
    int Error = 0;
};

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

UnicodeString NonFileKind(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

UnicodeString NonFileKind(const UnicodeString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
        S_ISREG(st.st_mode))
        return {};
    return NonFileKind(st.st_mode);
}

qint64 FreeSpace(const UnicodeString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder.isEmpty() ? "." : folder).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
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
    const FileDescriptor unnamed(CopyToUnnamedFile(in.Get(), FolderOf(target), 0600));
    if (unnamed.Get() >= 0)
        return LinkUnnamedFile(unnamed.Get(), target);
    if (!HasNoUnnamedFiles(errno))
        return false;

    int held = -1;
    const QByteArray temporary = CopyToTemporary(in.Get(), target, held);
    if (temporary.isEmpty())
        return false;
    FileDescriptor hold(held);

    bool copied = ::link(temporary.constData(), target.constData()) == 0;
    int error = errno;
    if (!copied && error != EEXIST) {
        const FileDescriptor direct(CopyToNewFile(in.Get(), target));
        copied = direct.Get() >= 0;
        error = errno;
    }
    ::unlink(temporary.constData());
    errno = copied ? 0 : error;
    return copied;
}

SourceFile::SourceFile(const UnicodeString& path) : fd_(OpenSource(path))
{
    error_ = fd_ < 0 ? errno : 0;
}

qint64 SourceFile::Size() const
{
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : -1;
}

SourceFile::~SourceFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ReplacingCopy::ReplacingCopy(const UnicodeString& from, const UnicodeString& to)
    : ReplacingCopy(SourceFile(from), to)
{
}

ReplacingCopy::ReplacingCopy(const SourceFile& from, const UnicodeString& to)
{
    const ReplacedTarget target(to);
    target_ = target.Path;
    replacing_ = target.Exists;
    mode_ = target.Mode;
    error_ = from.Error() != 0 ? from.Error() : target.Error;
    if (error_ != 0)
        return;
    temporary_ = CopyToTemporary(from.Descriptor(), target_, held_);
    if (temporary_.isEmpty())
        error_ = errno;
}

ReplacingCopy::~ReplacingCopy()
{
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
    if (held_ >= 0)
        ::close(held_);
}

UnicodeString ReplacingCopy::TemporaryPath() const
{
    return error_ == 0 ? QFile::decodeName(temporary_) : QString();
}

bool ReplacingCopy::Replace()
{
    if (error_ != 0)
        return false;
    if ((replacing_ && ::chmod(temporary_.constData(), mode_) != 0) ||
        ::rename(temporary_.constData(), target_.constData()) != 0) {
        error_ = errno;
        return false;
    }
    temporary_.clear();
    return true;
}

int CopyFileReplacing(const SourceFile& from, const UnicodeString& to)
{
    // A copy onto its own source would replace the very file being read.
    struct stat source {
    }, target{};
    if (from.Error() == 0 && ::fstat(from.Descriptor(), &source) == 0 &&
        ::stat(QFile::encodeName(to).constData(), &target) == 0 && source.st_dev == target.st_dev &&
        source.st_ino == target.st_ino)
        return EBUSY;
    if (from.Error() != 0)
        return from.Error();
    const ReplacedTarget replaced(to);
    if (replaced.Error != 0)
        return replaced.Error;
    const QFileInfo named(QFile::decodeName(replaced.Path));
    RemoveStaleTemporaryFiles(named.path(), named.fileName(), {});
    const FileDescriptor copy(CopyToUnnamedFile(from.Descriptor(), FolderOf(replaced.Path),
                                                replaced.Exists ? replaced.Mode : 0600));
    if (copy.Get() < 0) {
        if (!HasNoUnnamedFiles(errno))
            return errno;
        ReplacingCopy named(from, to);
        named.Replace();
        return named.Error();
    }
    if (!replaced.Exists && LinkUnnamedFile(copy.Get(), replaced.Path))
        return 0;
    if (!replaced.Exists && errno != EEXIST)
        return errno;
    return ReplaceByUnnamedFile(copy.Get(), replaced.Path); // the target is there by now
}

int WriteFileReplacing(const UnicodeString& to, QByteArrayView data)
{
    const QByteArray target = QFile::encodeName(to);
    struct stat existing {};
    const bool replacing = ::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (replacing) {
        const FileDescriptor out(
            ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        if (out.Get() < 0)
            return errno;
    }
    // Written whole, with the permissions it keeps, and flushed.
    const auto fill = [&](int fd) {
        return WriteAll(fd, data) && (!replacing || ::fchmod(fd, existing.st_mode & 07777) == 0) &&
               ::fsync(fd) == 0;
    };
    const FileDescriptor unnamed(
        ::open(FolderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.Get() >= 0)
        return fill(unnamed.Get()) ? ReplaceByUnnamedFile(unnamed.Get(), target) : errno;
    if (!HasNoUnnamedFiles(errno))
        return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = TemporaryName(target);
        FileDescriptor file(
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.Get() < 0 && errno == EEXIST)
            continue;
        if (file.Get() < 0)
            return errno;
        bool written = fill(file.Get());
        int error = errno;
        if (!file.Close() && written) {
            written = false;
            error = errno;
        }
        if (written && ::rename(name.constData(), target.constData()) == 0)
            return 0;
        if (written)
            error = errno;
        ::unlink(name.constData());
        return error;
    }
    return EEXIST;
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
