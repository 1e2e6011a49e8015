// The configuration folder, and the settings file in it.

#include "platform/registry/Registry.h"
#include "platform/rtl/Folders.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

TEST(ConfigFolder, WithoutHomeIsBelowTheAccountsHomeFolder)
{
    // With XDG_CONFIG_HOME and HOME both unset, the expected folder is taken from the account's
    // password entry, so only a fallback to that entry can pass.
    testenv::UnsetEnv("XDG_CONFIG_HOME");
    testenv::UnsetEnv("HOME");
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    EXPECT_EQ(ConfigFolder(), QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir) + "/.config"));
}

TEST(ConfigFolder, HoldsTheSettingsFile)
{
    // A relative XDG_CONFIG_HOME is expected to be passed over: the file must appear under
    // Root()/.config instead.
    testenv::SetEnv("XDG_CONFIG_HOME", "relative");
    TRegIniFile ini("\\Software\\Zentavo");
    ini.WriteString("", "val", "EUR");
    EXPECT_TRUE(QFile::exists(testenv::Root() + "/.config/Zentavo/user.reg"));
}
