// The settings file: reading it, and replacing it atomically under its lock.

#include "platform/registry/RegistryFile.h"

#include "platform/registry/RegistryException.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace registry {
namespace {

QString (*g_fileLocation)() = nullptr;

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
        name = QFile::encodeName(target + QStringLiteral(".XXXXXX"));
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

} // namespace

void SetFileLocation(QString (*location)())
{
    g_fileLocation = location;
}

Tree Load()
{
    const QString path = FilePath();
    if (path.isEmpty())
        return {};
    const auto unreadable = [&](const QString& reason) {
        return ERegistryException(
            QStringLiteral("The settings file \"%1\" cannot be read: %2.").arg(path, reason));
    };
    // Only the failed open itself tells that the file is missing: another
    // process may rename a new file into place right after it.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return {};
        throw unreadable(SysErrorMessage(errno));
    }
    QFile file;
    if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw unreadable(file.errorString());
    fd.Release(); // the file closes it
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw unreadable(file.errorString());
    return ParseRegText(text, path);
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
    Tree tree = Load();
    if (!change(tree))
        return true;
    // A link to the file stays a link: the file it names is replaced.
    return Replace(info.isSymLink() ? info.symLinkTarget() : path, FormatRegText(tree));
}

} // namespace registry
