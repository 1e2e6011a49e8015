// Temporary file names, their creation under a hold, and the start-up
// cleaning. The cleaning reads the folder's names as bytes and removes
// through the folder's descriptor, so a name that does not decode is never
// mistaken for another.

#include "platform/rtl/TemporaryFiles.h"

#include "platform/rtl/FileDescriptor.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

constexpr QByteArrayView Marker = ".part-";
constexpr qsizetype RandomLength = 6;
constexpr qsizetype SuffixLength = Marker.size() + RandomLength;

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The names in the folder open at fd, as bytes; "." and ".." left out.
std::vector<QByteArray> NamesIn(int fd)
{
    std::vector<QByteArray> names;
    DIR* dir = ::fdopendir(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// The file whose hold keeps candidate when candidate is a temporary file of
// name or of one of its companions: candidate itself, or for a companion the
// file it belongs to. Empty for any other name.
QByteArray HolderOf(const QByteArray& candidate, const QByteArray& name,
                    const QList<QByteArray>& companions)
{
    if (IsTemporaryName(candidate, name))
        return candidate;
    for (const QByteArray& companion : companions) {
        const QByteArrayView owner = QByteArrayView(candidate).chopped(
            std::min(candidate.size(), qsizetype(companion.size())));
        if (candidate.endsWith(companion) && IsTemporaryName(owner, name))
            return owner.toByteArray();
        if (candidate.size() <= SuffixLength)
            continue;
        const QByteArrayView copied = QByteArrayView(candidate).chopped(SuffixLength);
        if (IsTemporaryName(candidate, copied) && copied.endsWith(companion) &&
            IsTemporaryName(copied.chopped(companion.size()), name))
            return candidate;
    }
    return QByteArray();
}

// Opens name in the folder open at dir for a lock; a link is not followed.
int OpenToLock(int dir, const QByteArray& name)
{
    return ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

bool IsTemporaryName(QByteArrayView candidate, QByteArrayView stem)
{
    if (candidate.size() != stem.size() + SuffixLength || !candidate.startsWith(stem) ||
        candidate.sliced(stem.size(), Marker.size()) != Marker)
        return false;
    const QByteArrayView random = candidate.last(RandomLength);
    return std::all_of(random.begin(), random.end(), IsLetterOrDigit);
}

QByteArray TemporaryName(const QByteArray& target)
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + Marker.toByteArray();
    for (qsizetype i = 0; i < RandomLength; ++i)
        name += Alphabet[QRandomGenerator::global()->bounded(int(sizeof Alphabet - 1))];
    return name;
}

int CreateTemporaryFile(const QByteArray& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(target);
        FileDescriptor file(
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (file.Get() < 0 && errno == EEXIST)
            continue;
        if (file.Get() < 0)
            return -1;
        if (HoldWhileWriting(file.Get(), name))
            return file.Release();
    }
    errno = EEXIST;
    return -1;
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

// The lock on the holder is kept while the file is removed, so a writer that
// opened it meanwhile finds its file gone and makes another.
void RemoveStaleTemporaryFiles(const UnicodeString& folder, const UnicodeString& name,
                               const QStringList& companions)
{
    const FileDescriptor dir(::open(QFile::encodeName(folder.isEmpty() ? "." : folder).constData(),
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        return;
    QList<QByteArray> suffixes;
    for (const QString& companion : companions)
        suffixes << QFile::encodeName(companion);
    const QByteArray stem = QFile::encodeName(name);
    const std::vector<QByteArray> names = NamesIn(dir.Get());
    for (const QByteArray& candidate : names) {
        const QByteArray holder = HolderOf(candidate, stem, suffixes);
        struct stat status {};
        if (holder.isEmpty() ||
            ::fstatat(dir.Get(), candidate.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_nlink != 1)
            continue;
        int held = OpenToLock(dir.Get(), holder);
        if (held < 0 && errno == ENOENT)
            held = OpenToLock(dir.Get(), candidate); // a companion without its file
        const FileDescriptor lock(held);
        if (lock.Get() < 0 || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dir.Get(), candidate.constData(), 0);
    }
}
