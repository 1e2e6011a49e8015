// TRegistry and TRegIniFile: keys, values, types and failed writes.

#include "platform/registry/Registry.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Puts a folder where the lock file goes: the store can no longer change.
void BlockChanges()
{
    // Any existing lock file is removed first, so that mkpath can make a folder under the same
    // name.
    QFile::remove(testenv::SettingsFile() + ".lock");
    ASSERT_TRUE(QDir().mkpath(testenv::SettingsFile() + ".lock"));
}

} // namespace

TEST(Registry, OpensKeysAndReadsAndWritesValues)
{
    TRegistry reg;
    // Opening a missing key without creation returns false and must not create the settings file.
    EXPECT_FALSE(reg.OpenKey("\\Software\\Zentavo", false));
    EXPECT_FALSE(QFile::exists(testenv::SettingsFile()));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    // CurrentPath has no leading backslash, even though the key was opened with one.
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zentavo");
    EXPECT_FALSE(reg.ValueExists("Language"));
    // A missing string value reads as an empty string. ReadInteger on a missing value throws
    // instead (see the next test).
    EXPECT_EQ(reg.ReadString("Language"), "");

    reg.WriteString("Language", "de");
    reg.WriteString("", "default");
    reg.WriteInteger("n", -2);
    EXPECT_TRUE(reg.ValueExists("LANGUAGE"));
    EXPECT_EQ(reg.ReadString("language"), "de");
    EXPECT_EQ(reg.ReadInteger("n"), -2);
    // The default value's empty name sorts first.
    EXPECT_EQ(reg.GetValueNames(), QStringList({"", "Language", "n"}));

    // A second accessor sees the values at once; keys ignore case too.
    TRegistry reader(KEY_READ);
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\software\\ZENTAVO"));
    EXPECT_EQ(reader.ReadString(""), "default");
    EXPECT_EQ(reader.ReadString("Language"), "de");
}

TEST(Registry, ValuesKeepTheirTypes)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    reg.WriteInteger("n", 5);
    reg.WriteString("s", "EUR");
    // Reading with the wrong type throws instead of converting, and the message names the value.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.ReadString("n"); }),
              "Invalid data type for 'n'");
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.ReadInteger("s"); }),
              "Invalid data type for 's'");
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.ReadInteger("none"); }),
              "Failed to get data for 'none'");
    // With an empty root path, the section argument takes a full key path.
    TRegIniFile ini("");
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { ini.ReadString("\\Software\\Zentavo", "n", "x"); }),
              "Invalid data type for 'n'");
    // Writing replaces the type with the new one.
    reg.WriteString("n", "5");
    EXPECT_EQ(reg.ReadString("n"), "5");
}

TEST(Registry, WritesThatCannotBeStoredFail)
{
    TRegistry reg;
    // No key is open yet, so the write fails.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.WriteString("v", "x"); }),
              "Failed to set data for 'v'");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    // A value name holding a line break cannot be stored and is refused with an exception.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.WriteString("a\nb", "x"); }),
              "Failed to set data for 'a\nb'");
    // A key name holding a line break makes OpenKey return false rather than throw.
    EXPECT_FALSE(reg.OpenKey("bad\nname", true));

    // An accessor created with KEY_READ refuses writes, even after an OpenKey without creation.
    TRegistry reader(KEY_READ);
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\Software\\Zentavo"));
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reader.WriteString("v", "x"); }),
              "Failed to set data for 'v'");
    ASSERT_TRUE(reader.OpenKey("\\Software\\Zentavo", false));
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reader.WriteInteger("v", 1); }),
              "Failed to set data for 'v'");

    // A lock that cannot be taken: nothing can change, and the open key stays.
    BlockChanges();
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.WriteString("v", "x"); }),
              "Failed to set data for 'v'");
    // Opening a new key with creation also needs the lock, so it fails.
    EXPECT_FALSE(reg.OpenKey("\\Software\\Other", true));
    // The failed open leaves the earlier key current.
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zentavo");
    // The failed write left no value behind.
    EXPECT_FALSE(reg.ValueExists("v"));
}

TEST(Registry, KeysNestAndAreDeletedWithTheirSubkeys)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    // A path without a leading backslash opens below the current key.
    ASSERT_TRUE(reg.OpenKey("GData\\TForm62DBGridEh1", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zentavo\\GData\\TForm62DBGridEh1");
    reg.WriteString("DBGridEh1.VC_ID", "0,64,0,1,0,7,0,0,0");
    // A path with a leading backslash is taken from the root, whatever key is current.
    EXPECT_TRUE(reg.KeyExists("\\Software"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Zentavo\\conf"));

    reg.CloseKey();
    EXPECT_EQ(reg.CurrentPath(), "");
    // Deleting a key removes its subkeys too. With no key open, this path without a leading
    // backslash still starts at the root.
    EXPECT_TRUE(reg.DeleteKey("Software\\Zentavo\\GData"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Zentavo\\GData\\TForm62DBGridEh1"));
    EXPECT_TRUE(reg.KeyExists("\\Software\\Zentavo"));
    // Deleting a key that is already gone returns false, and so does deleting the root.
    EXPECT_FALSE(reg.DeleteKey("\\Software\\Zentavo\\GData"));
    EXPECT_FALSE(reg.DeleteKey("\\"));
}

TEST(RegIniFile, SectionsAreSubkeysOfTheOpenKey)
{
    TRegIniFile ini("");
    ini.RootKey = HKEY_CURRENT_USER;
    ASSERT_TRUE(ini.OpenKey("\\Software\\Zentavo", true));
    // A missing section or value gives back the default that was passed in.
    EXPECT_EQ(ini.ReadString("conf", "val", "none"), "none");
    EXPECT_FALSE(ini.KeyExists("conf"));

    ini.WriteString("conf", "val", "EUR");
    // An empty string is stored and reads back as empty, not as the default.
    ini.WriteString("conf", "empty", "");
    EXPECT_EQ(ini.ReadString("conf", "val", ""), "EUR");
    EXPECT_EQ(ini.ReadString("conf", "empty", "none"), "");
    EXPECT_EQ(ini.ReadString("conf", "other", "none"), "none");
    // Reading and writing sections does not change the current key.
    EXPECT_EQ(ini.CurrentPath(), "Software\\Zentavo");

    // A path given to the constructor becomes the key that the single-argument ReadString reads
    // from.
    TRegIniFile named("\\Software\\Zentavo\\conf");
    EXPECT_EQ(named.ReadString("val"), "EUR");
}
