// Path joining and the executable's folder (from /proc/self/exe).

#include "platform/rtl/Paths.h"

#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

bool HasInvalidPathCharacters(const UnicodeString& part)
{
    for (const QChar c : part) {
        const char16_t u = c.unicode();
        if (u < 32 || u == u'"' || u == u'<' || u == u'>' || u == u'|')
            return true;
    }
    return false;
}

UnicodeString& ExecutableFolderOverride()
{
    static UnicodeString folder;
    return folder;
}

} // namespace

UnicodeString PathCombine(const UnicodeString& folder, const UnicodeString& name)
{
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

void OverrideExecutableFolder(const UnicodeString& folder)
{
    ExecutableFolderOverride() =
        folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

UnicodeString ExecutableFolder()
{
    if (!ExecutableFolderOverride().isEmpty())
        return ExecutableFolderOverride();
    QString path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (path.isEmpty() && QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QString();
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}
