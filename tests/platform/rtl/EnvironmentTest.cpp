// The test environment's own folders, and the POSIX locale name's
// precedence of variables.

#include "platform/rtl/Environment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(Environment, EachTestHasItsOwnFolders)
{
    const QString root = testenv::Root();
    ASSERT_FALSE(root.isEmpty());
    // HOME points at the test's own root folder, and the other folders lie below it.
    EXPECT_EQ(GetEnvironmentVariable("HOME"), root);
    EXPECT_EQ(GetEnvironmentVariable("XDG_CONFIG_HOME"), root + "/config");
    EXPECT_EQ(GetEnvironmentVariable("ZENTAVO_DATA_DIR"), root + "/zentavo-data");
}

TEST(Environment, PosixLocaleNameFollowsThePrecedence)
{
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},
        {nullptr, "de_DE.UTF-8@euro", "pt_BR.UTF-8", "de_DE"},
        {"fr_FR", "de_DE", "pt_BR", "fr_FR"},
        {"", "", "ru_RU.UTF-8", "ru_RU"},
        {nullptr, nullptr, "C", ""},
        {nullptr, "POSIX", "ru_RU", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // PosixLocaleName takes LC_ALL first, then the named category, then LANG. An empty string
        // counts as unset, and ".UTF-8" and "@euro" are cut off.
        testenv::UseLocale({{"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}});
        EXPECT_EQ(PosixLocaleName("LC_NUMERIC"), QString(c.expected))
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    // The Windows form swaps the underscore for a hyphen.
    EXPECT_EQ(WindowsLocaleName("pt_BR"), "pt-BR");
}
