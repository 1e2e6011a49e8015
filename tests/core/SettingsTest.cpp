// Settings in the registry section "conf".

#include "core/Settings.h"
#include "platform/registry/Registry.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

TEST(Settings, AReadCreatesTheProgramsKeyButNoSection)
{
    EXPECT_EQ(ReadSetting("val"), "");
    TRegistry registry;
    EXPECT_TRUE(registry.KeyExists("\\Software\\Zentavo"));
    EXPECT_FALSE(registry.KeyExists("\\Software\\Zentavo\\conf"));
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zentavo", false));
    EXPECT_TRUE(registry.GetValueNames().isEmpty());
}

TEST(Settings, AWrittenValueReadsBack)
{
    WriteSetting("val", "EUR");
    EXPECT_EQ(ReadSetting("val"), "EUR");
    WriteSetting("val", QString::fromUtf8("Гривны "));
    EXPECT_EQ(ReadSetting("val"), QString::fromUtf8("Гривны "));
    WriteSetting("val", "");
    EXPECT_EQ(ReadSetting("val"), "");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zentavo\\conf", false));
    EXPECT_TRUE(registry.ValueExists("val"));
}

TEST(Settings, AValueOfAnotherTypeFailsTheRead)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zentavo\\conf", true));
    registry.WriteInteger("val", 5);
    EXPECT_EQ(ErrorOf<ERegistryException>([] { ReadSetting("val"); }),
              "Invalid data type for 'val'");
}
