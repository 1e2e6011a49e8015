// The roaming data and configuration folders after the XDG base directory
// rules, and folder creation.

#include "platform/rtl/Folders.h"

#include "platform/rtl/Environment.h"
#include "platform/rtl/FileNames.h"

#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The home folder of the user's account entry, as bytes; empty when it has
// none.
QByteArray AccountHomeFolder()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return QByteArray(found->pw_dir);
    return QByteArray();
}

// The folder that variable names when it holds an absolute path, else
// belowHome in the home folder ($HOME, else the account's); empty when the
// user has no home folder. what names the folder in the refusal of a name
// that does not decode exactly.
QString XdgFolder(const char* variable, const char* belowHome, const QString& what)
{
    const QByteArray folder = GetEnvironmentBytes(variable);
    if (folder.startsWith('/'))
        return ExactName(folder, "The " + what + " %1 that " + variable + " names");
    QByteArray home = GetEnvironmentBytes("HOME");
    QString source = QStringLiteral("the home folder that HOME names");
    if (home.isEmpty()) {
        home = AccountHomeFolder();
        source = QStringLiteral("the home folder of the user's account");
    }
    if (home.isEmpty())
        return QString();
    return ExactName(home + (home.endsWith('/') ? "" : "/") + belowHome,
                     "The " + what + " %1 in " + source);
}

} // namespace

UnicodeString RoamingAppDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share", QStringLiteral("application-data folder"));
}

UnicodeString ConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config", QStringLiteral("configuration folder"));
}

// Each missing folder of the path is made in turn, from the top, as
// "mkdir -p" does; the path is used as it is, not cleaned.
bool ForceDirectories(const UnicodeString& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat status {};
    for (qsizetype end = path.indexOf('/', 1); end >= 0 && ::stat(path.constData(), &status) != 0;
         end = path.indexOf('/', end + 1))
        ::mkdir(path.left(end).constData(), 0700);
    ::mkdir(path.constData(), 0700);
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}
