// The roaming data folder after the XDG base directory rules, and folder
// creation.

#include "platform/rtl/Folders.h"

#include "platform/rtl/Environment.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// $HOME, else the home folder of the user's account entry.
QString HomeFolder()
{
    const QString home = GetEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return QString::fromLocal8Bit(found->pw_dir);
    return QString();
}

} // namespace

UnicodeString RoamingAppDataFolder()
{
    const QString data = GetEnvironmentVariable("XDG_DATA_HOME");
    if (data.startsWith(QLatin1Char('/')))
        return data;
    const QString home = HomeFolder();
    if (home.isEmpty())
        return QString();
    return home + (home.endsWith(QLatin1Char('/')) ? "" : "/") + ".local/share";
}

bool ForceDirectories(const UnicodeString& folder)
{
    if (folder.isEmpty())
        return false;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}
