// The settings file: reading it, and replacing it atomically under its lock.

#include "platform/registry/RegistryFile.h"

#include "platform/registry/RegistryException.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Folders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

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

// The settings file's path at this use; empty when there is none.
QString FilePath()
{
    return g_fileLocation ? g_fileLocation() : QString();
}

// Holds an exclusive flock on the lock file while it lives.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (fd_.Get() >= 0 && ::flock(fd_.Get(), LOCK_EX) != 0)
            if (errno != EINTR)
                fd_.Close();
    }
    bool Held() const { return fd_.Get() >= 0; }

private:
    FileDescriptor fd_;
};

// Writes bytes to a new file beside target, flushes it and renames it over
// target; on failure target is untouched and the new file is removed. The
// new file is held while it exists (HoldWhileWriting), so that the start-up
// cleaning leaves it alone.
bool Replace(const QString& target, const QByteArray& bytes)
{
    QByteArray name;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        name = QFile::encodeName(target + QStringLiteral(".part-XXXXXX"));
        created = ::mkostemp(name.data(), O_CLOEXEC);
        if (created < 0)
            return false;
        if (!HoldWhileWriting(created, name)) {
            ::close(created);
            created = -1;
        }
    }
    FileDescriptor file(created);
    if (file.Get() < 0)
        return false;
    const FileDescriptor hold(::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));
    bool written = hold.Get() >= 0 && WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    written = file.Close() && written;
    if (!written || ::rename(name.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(name.constData());
        return false;
    }
    const FileDescriptor folder(::open(QFile::encodeName(QFileInfo(target).path()).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    return true;
}

// Reads the file at path into tree; a missing file leaves it empty. False
// when the file is there but cannot be read, also when its folder is
// blocked by a plain file or cannot be read: it then counts as a key that
// cannot be opened. A text that cannot be parsed raises ERegistryException
// naming the file and the line.
bool ReadTree(const QString& path, Tree& tree)
{
    // Only the failed open itself tells that the file is missing: another
    // process may rename a new file into place right after it.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno == ENOENT;
    QFile file;
    if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    fd.Release(); // the file closes it
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    tree = ParseRegText(text, path);
    return true;
}

// True for a file that has no write permission, or that this process may
// not write: the user made it read-only.
bool IsReadOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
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
    // A link to the file stays a link: the file it names is replaced.
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    return !IsReadOnly(target) && Replace(target, FormatRegText(tree));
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
