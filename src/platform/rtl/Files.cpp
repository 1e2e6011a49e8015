// File tests, a copy that never replaces its target and one that does, and
// the system's error texts. Both copies are written to a temporary file
// beside the target first. The one that never replaces then hard-links it to
// the target's name, which fails when that name exists (a file system
// without hard links gets a direct exclusive copy instead); the one that
// replaces renames it over the target. Every temporary file is held under
// an exclusive flock while it exists, which tells the start-up cleaning that
// it is in use.

#include "platform/rtl/Files.h"

#include "platform/rtl/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

// Creates target exclusively, holds it and fills it from in; returns a
// descriptor of it that keeps the hold, or -1 with errno set when the copy
// fails (the file is removed again). EEXIST also when the start-up cleaning
// removed the new file before it was held.
int CopyToNewFile(int in, const QByteArray& target)
{
    FileDescriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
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

// Copies in to a new temporary file beside target and returns its name,
// with held set to its open descriptor; empty with errno set on failure.
QByteArray CopyToTemporary(int in, const QByteArray& target, int& held)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            target + ".part-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        held = CopyToNewFile(in, name);
        if (held >= 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// True when name ends with the suffix of a file the engine keeps beside a
// database, with stem set to the database's name.
bool IsCompanion(const QString& name, QString& stem)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (name.endsWith(QLatin1String(suffix))) {
            stem = name.chopped(qsizetype(std::strlen(suffix)));
            return true;
        }
    return false;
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

bool HoldWhileWriting(int fd, const QByteArray& name)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::stat(name.constData(), &named) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// A companion file of the engine follows its database file: it stays while
// that file is held. The lock is kept while the file is removed, so a writer
// that opened it meanwhile finds its file gone and makes another.
void RemoveStaleTemporaryFiles(const UnicodeString& folder, const QStringList& patterns)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        QString owner = name;
        QString stem;
        if (IsCompanion(name, stem) && QDir::match(patterns, stem) && dir.exists(stem))
            owner = stem;
        const FileDescriptor lock(::open(QFile::encodeName(dir.filePath(owner)).constData(),
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (lock.Get() < 0 || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlink(QFile::encodeName(dir.filePath(name)).constData());
    }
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

SourceFile::~SourceFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ReplacingCopy::ReplacingCopy(const UnicodeString& from, const UnicodeString& to)
    : ReplacingCopy(SourceFile(from), to)
{
}

// An existing target is opened for writing, as a copy onto it would be, so
// that a read-only file refuses to be replaced.
ReplacingCopy::ReplacingCopy(const SourceFile& from, const UnicodeString& to)
{
    const QString resolved = QFileInfo(to).canonicalFilePath();
    target_ = QFile::encodeName(resolved.isEmpty() ? to : resolved);
    if (from.Error() != 0) {
        error_ = from.Error();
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
    temporary_ = CopyToTemporary(from.Descriptor(), target_, held_);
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
    if (::rename(temporary_.constData(), target_.constData()) != 0) {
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
