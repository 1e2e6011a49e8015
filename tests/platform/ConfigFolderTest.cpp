// The configuration folder, and the settings file in it.

#include "platform/registry/Registry.h"
#include "platform/rtl/Folders.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

TEST(ConfigFolder, IsXdgConfigHomeWhenAbsoluteElseBelowTheHomeFolder)
{
    // HOME is fixed first so that the fallback folders expected below are known in advance.
    testenv::SetEnv("HOME", "/home/user");
    // Each pair is an XDG_CONFIG_HOME value and the folder expected for it. An absolute value is
    // used as it stands; an empty or relative one falls back to HOME plus "/.config".
    const std::pair<const char*, const char*> cases[] = {
        {"/xdg/config", "/xdg/config"},
        {"", "/home/user/.config"},
        {"relative/config", "/home/user/.config"},
    };
    for (const auto& [xdg, folder] : cases) {
        testenv::SetEnv("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(ConfigFolder(), folder) << xdg;
    }
    testenv::UnsetEnv("XDG_CONFIG_HOME");
    // A trailing slash on HOME must not double the separator in the result.
    testenv::SetEnv("HOME", "/home/user/");
    EXPECT_EQ(ConfigFolder(), "/home/user/.config");

    // Without HOME, the home folder of the user's account.
    testenv::UnsetEnv("HOME");
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    // cleanPath lets the comparison hold whatever form pw_dir has, such as a trailing slash.
    EXPECT_EQ(ConfigFolder(), QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir) + "/.config"));
}

TEST(ConfigFolder, HoldsTheSettingsFile)
{
    // A relative XDG_CONFIG_HOME is ignored, so the expected file lies under the test root's
    // .config folder.
    testenv::SetEnv("XDG_CONFIG_HOME", "relative");
    TRegIniFile ini("\\Software\\Zentavo");
    ini.WriteString("", "val", "EUR");
    // Writing a single value is enough to create both the folder and user.reg.
    EXPECT_TRUE(QFile::exists(testenv::Root() + "/.config/Zentavo/user.reg"));
}
