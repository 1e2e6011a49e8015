// The settings file: reading it, and replacing it atomically under its lock.

#include "platform/registry/RegistryFile.h"

#include "platform/registry/RegistryException.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Folders.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/TemporaryFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace registry {
namespace {

QString (*g_fileLocation)() = nullptr;

// The most copies kept within one second: the first, then "-2" and on.
constexpr int MaxKeptCopies = 1000;

// The largest settings file read or written: far above what the program
// stores, far below what could exhaust its memory.
constexpr qint64 MaxFileSize = 4 << 20;

// The settings file's path at this use; empty when there is none.
QString FilePath()
{
    return g_fileLocation ? g_fileLocation() : QString();
}

// Holds an exclusive flock on the lock file while it lives.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(),
                     O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600))
    {
        while (fd_.Get() >= 0 && ::flock(fd_.Get(), LOCK_EX) != 0)
            if (errno != EINTR)
                fd_.Close();
    }
    bool Held() const { return fd_.Get() >= 0; }

private:
    FileDescriptor fd_;
};

// Writes bytes to a new temporary file of path (TemporaryFiles.h),
// flushes it and renames it over path, whose permissions it takes; on
// failure path is untouched and the new file is removed. The new file is
// held while it exists, so that the start-up cleaning leaves it alone.
bool Replace(const QByteArray& path, const QByteArray& bytes)
{
    QByteArray name;
    FileDescriptor file(CreateTemporaryFile(path, name));
    if (file.Get() < 0)
        return false;
    struct stat existing {};
    const FileDescriptor hold(::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));
    bool written = hold.Get() >= 0 && WriteAll(file.Get(), bytes) &&
                   (::stat(path.constData(), &existing) != 0 ||
                    ::fchmod(file.Get(), existing.st_mode & 07777) == 0) &&
                   ::fsync(file.Get()) == 0;
    written = file.Close() && written;
    if (!written || ::rename(name.constData(), path.constData()) != 0) {
        ::unlink(name.constData());
        return false;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folderPath =
        slash < 0 ? QByteArray(".") : path.left(std::max<qsizetype>(slash, 1));
    const FileDescriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    return true;
}

// A settings file that is refused unread: not a regular file, or larger
// than MaxFileSize.
struct RefusedFile : ERegistryException {
    using ERegistryException::ERegistryException;
};

[[noreturn]] void Refuse(const char* why, const QString& path)
{
    throw RefusedFile(QStringLiteral("The settings file \"%1\" %2.").arg(path, QLatin1String(why)));
}

// Refuses a file that is not a regular file or is too large, from its
// status; false for a folder, which cannot be read as a file.
bool CheckKind(const struct stat& status, const QString& path)
{
    if (S_ISDIR(status.st_mode))
        return false;
    if (!S_ISREG(status.st_mode))
        Refuse("is not a regular file", path);
    if (status.st_size > MaxFileSize)
        Refuse("is larger than 4 MiB", path);
    return true;
}

// Reads the file at path into tree; a missing file leaves it empty. False
// when the file is there but cannot be read (a folder in its place), also
// when its folder is blocked by a plain file or cannot be read: it then
// counts as a key that cannot be opened. Any other file that is not a
// regular file (a FIFO, a device, a link to one), or one larger than
// MaxFileSize, raises RefusedFile before anything of it is read: the open
// never waits and the read has a bound. A text that cannot be parsed raises
// ERegistryException naming the file and the line.
bool ReadTree(const QString& path, Tree& tree)
{
    // Only the failed open itself tells that the file is missing: another
    // process may rename a new file into place right after it.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && !CheckKind(status, path))
        return false;
    FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno == ENOENT;
    if (::fstat(fd.Get(), &status) != 0 || !CheckKind(status, path))
        return false;
    QByteArray text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        text.append(buffer, got);
        if (text.size() > MaxFileSize)
            Refuse("is larger than 4 MiB", path);
    }
    tree = ParseRegText(text, path);
    return true;
}

// True for a file that has no write permission, or that this process may
// not write: the user made it read-only.
bool IsReadOnly(const QByteArray& name)
{
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(name.constData(), W_OK) != 0;
}

} // namespace

void SetFileLocation(QString (*location)())
{
    g_fileLocation = location;
}

Tree Load()
{
    Tree tree;
    const QString path = FilePath();
    if (!path.isEmpty())
        ReadTree(path, tree);
    return tree;
}

bool Modify(const std::function<bool(Tree&)>& change)
{
    const QString path = FilePath();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!ForceDirectories(info.path()))
        return false;
    const FileLock lock(path + QStringLiteral(".lock"));
    if (!lock.Held())
        return false;
    Tree tree;
    if (!ReadTree(path, tree))
        return false;
    if (!change(tree))
        return true;
    // Links to the file stay links: the file at the end of their chain is
    // replaced, also one that does not exist yet.
    const QByteArray target = LinkChainEnd(QFile::encodeName(path));
    const QByteArray text = FormatRegText(tree);
    return !target.isEmpty() && text.size() <= MaxFileSize && !IsReadOnly(target) &&
           Replace(target, text);
}

std::optional<DamagedFile> SetAsideDamagedFile()
{
    const QString path = FilePath();
    if (path.isEmpty())
        return std::nullopt;
    // The lock keeps other processes' changes out. Where it cannot be
    // made, the folder takes no new name either, and keeping the file fails.
    const FileLock lock(path + QStringLiteral(".lock"));
    DamagedFile damaged;
    try {
        Tree tree;
        ReadTree(path, tree);
        return std::nullopt;
    } catch (const RefusedFile& e) {
        damaged.Error = e.Message;
        damaged.Refused = true;
        return damaged;
    } catch (const ERegistryException& e) {
        damaged.Error = e.Message;
    }
    const QByteArray file = QFile::encodeName(path);
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= MaxKeptCopies; ++n) {
        const QString kept = n == 1 ? stem : QStringLiteral("%1-%2").arg(stem, QString::number(n));
        // A new link never replaces a file; the damaged file's bytes stay
        // as they are under the new name.
        if (::link(file.constData(), QFile::encodeName(kept).constData()) != 0) {
            if (errno == EEXIST)
                continue;
            damaged.Failure = SysErrorMessage(errno);
            return damaged;
        }
        if (::unlink(file.constData()) != 0) {
            damaged.Failure = SysErrorMessage(errno);
            ::unlink(QFile::encodeName(kept).constData());
            return damaged;
        }
        damaged.KeptAs = kept;
        return damaged;
    }
    damaged.Failure = SysErrorMessage(EEXIST);
    return damaged;
}

} // namespace registry
