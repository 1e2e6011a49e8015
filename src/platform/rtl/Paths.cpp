// Path joining, chains of links and the executable's folder (from
// /proc/self/exe).

#include "platform/rtl/Paths.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FileNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most links followed one after the other, as the kernel's own limit.
constexpr int MaxLinkHops = 40;

// True when part holds a control character (code below 32) or one of '"', '<', '>' and '|'; every
// other character, '/' included, passes.
bool HasInvalidPathCharacters(const UnicodeString& part)
{
    for (const QChar c : part) {
        const char16_t u = c.unicode();
        if (u < 32 || u == u'"' || u == u'<' || u == u'>' || u == u'|')
            return true;
    }
    return false;
}

// The folder set by OverrideExecutableFolder, kept in a function-local static that exists from
// first use; empty means no override is set.
UnicodeString& ExecutableFolderOverride()
{
    static UnicodeString folder;
    return folder;
}

} // namespace

UnicodeString PathCombine(const UnicodeString& folder, const UnicodeString& name)
{
    // An empty part returns the other part as it is, before the character check runs.
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    if (HasInvalidPathCharacters(folder) || HasInvalidPathCharacters(name))
        throw Exception("Invalid characters in path");
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QByteArray LinkChainEnd(const QByteArray& path)
{
    QByteArray current = path;
    // At hop h, h links have been followed, so a chain of 40 links still ends normally and a 41st
    // link leads to ELOOP.
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(current.constData(), target, sizeof target);
        if (size < 0)
            return {};
        // readlink neither terminates nor reports truncation, so a result that fills the buffer
        // cannot be told from a cut one.
        if (size_t(size) == sizeof target) {
            errno = ENAMETOOLONG;
            return {};
        }
        const QByteArray link(target, size);
        const qsizetype slash = current.lastIndexOf('/');
        // A relative target replaces the last component: current "/a/b/link" with target "c" gives
        // "/a/b/c".
        current = link.startsWith('/') || slash < 0 ? link : current.left(slash + 1) + link;
    }
    errno = ELOOP;
    return {};
}

UnicodeString LinkChainEnd(const UnicodeString& path)
{
    const QByteArray end = LinkChainEnd(QFile::encodeName(path));
    return end.isEmpty() || !DecodesExactly(end) ? UnicodeString() : QFile::decodeName(end);
}

void OverrideExecutableFolder(const UnicodeString& folder)
{
    ExecutableFolderOverride() =
        folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

UnicodeString ExecutableFolder()
{
    if (!ExecutableFolderOverride().isEmpty())
        return ExecutableFolderOverride();
    // The link's target is the executable's full path; when that is empty and an application
    // object exists, Qt's applicationFilePath is used instead.
    QString path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (path.isEmpty() && QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QString();
    // Keeps everything up to and including the last '/'; a path without one gives an empty result,
    // since lastIndexOf's -1 plus one is zero.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}
