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
    // Any lock file is removed first, so that mkpath can create a folder at the same path.
    QFile::remove(testenv::SettingsFile() + ".lock");
    ASSERT_TRUE(QDir().mkpath(testenv::SettingsFile() + ".lock"));
}

} // namespace

TEST(Registry, OpensKeysAndReadsAndWritesValues)
{
    TRegistry reg;
    // Without create, opening a missing key fails, and the failure writes no settings file.
    EXPECT_FALSE(reg.OpenKey("\\Software\\Zentavo", false));
    EXPECT_FALSE(QFile::exists(testenv::SettingsFile()));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    EXPECT_FALSE(reg.ValueExists("Language"));
    // A missing value reads as an empty string; it does not throw.
    EXPECT_EQ(reg.ReadString("Language"), "");

    reg.WriteString("Language", "de");
    // The empty name is the key's default value, written as "@=" in the file.
    reg.WriteString("", "default");
    // Value names match without regard to case, so "LANGUAGE" and "language" both find "Language".
    EXPECT_TRUE(reg.ValueExists("LANGUAGE"));
    EXPECT_EQ(reg.ReadString("language"), "de");
    // The file is a header line, a blank line, then each key in brackets under HKEY_CURRENT_USER,
    // with its default value before its named values.
    EXPECT_EQ(ReadFile(testenv::SettingsFile()), "Windows Registry Editor Version 5.00\n"
                                                 "\n"
                                                 "[HKEY_CURRENT_USER\\Software\\Zentavo]\n"
                                                 "@=\"default\"\n"
                                                 "\"Language\"=\"de\"\n");

    // A second accessor sees the values at once; keys ignore case too.
    TRegistry reader(KEY_READ);
    // The key path matches without regard to case as well.
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\software\\ZENTAVO"));
    EXPECT_EQ(reader.ReadString(""), "default");
    EXPECT_EQ(reader.ReadString("Language"), "de");
}

TEST(Registry, ValuesKeepTheirTypes)
{
    // The file is written by hand, without the blank line after the header, and is still read.
    WriteFile(testenv::SettingsFile(), "Windows Registry Editor Version 5.00\n"
                                       "[HKEY_CURRENT_USER\\Software\\Zentavo]\n"
                                       "\"n\"=dword:00000005\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    // "n" is stored as a dword, so reading it as a string throws instead of converting it.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.ReadString("n"); }),
              "Invalid data type for 'n'");
    TRegIniFile ini("");
    // TRegIniFile's ReadString throws the same type error; it does not fall back to its default
    // "x".
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { ini.ReadString("\\Software\\Zentavo", "n", "x"); }),
              "Invalid data type for 'n'");
    // Writing replaces the type with the new one.
    reg.WriteString("n", "5");
    EXPECT_EQ(reg.ReadString("n"), "5");
}

TEST(Registry, WritesThatCannotBeStoredFail)
{
    TRegistry reg;
    // With no key open, any write fails.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.WriteString("v", "x"); }),
              "Failed to set data for 'v'");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    // "kept" is read back at the end, to show that the open key survives when changes are blocked.
    reg.WriteString("kept", "1");
    // A newline in a value name cannot be stored, and the error quotes that name.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.WriteString("a\nb", "x"); }),
              "Failed to set data for 'a\nb'");
    // A key name with a newline makes OpenKey return false rather than throw.
    EXPECT_FALSE(reg.OpenKey("bad\nname", true));

    TRegistry reader(KEY_READ);
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\Software\\Zentavo"));
    // An accessor made with KEY_READ cannot write through a key it opened read-only.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reader.WriteString("v", "x"); }),
              "Failed to set data for 'v'");
    ASSERT_TRUE(reader.OpenKey("\\Software\\Zentavo", false));
    // Even after a plain OpenKey, the KEY_READ given at construction still refuses writes.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reader.WriteString("v", "x"); }),
              "Failed to set data for 'v'");

    // A lock that cannot be taken: nothing can change, and the open key stays.
    BlockChanges();
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reg.WriteString("v", "x"); }),
              "Failed to set data for 'v'");
    // Creating a new key also needs the lock, so it fails and returns false.
    EXPECT_FALSE(reg.OpenKey("\\Software\\Other", true));
    // The failed calls leave reg on its open key, where reads still work.
    EXPECT_EQ(reg.ReadString("kept"), "1");
    // The refused write left no value behind.
    EXPECT_FALSE(reg.ValueExists("v"));
}

TEST(Registry, KeysNestBelowTheOpenKey)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    // A path with no leading backslash is taken relative to the open key, giving
    // "\\Software\\Zentavo\\GData\\TForm62DBGridEh1".
    ASSERT_TRUE(reg.OpenKey("GData\\TForm62DBGridEh1", true));
    reg.WriteString("DBGridEh1.VC_ID", "0,64,0,1,0,7,0,0,0");
    TRegistry reader(KEY_READ);
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\Software\\Zentavo\\GData\\TForm62DBGridEh1"));
    EXPECT_EQ(reader.ReadString("DBGridEh1.VC_ID"), "0,64,0,1,0,7,0,0,0");
    // The keys above a key exist with it; opening one to read creates nothing.
    EXPECT_TRUE(TRegistry().OpenKeyReadOnly("\\Software"));
    // "conf" was never written, so a read-only open of it fails.
    EXPECT_FALSE(TRegistry().OpenKeyReadOnly("\\Software\\Zentavo\\conf"));
}

TEST(Registry, EmptyPartsOfAKeyNameAreLeftOut)
{
    TRegistry reg;
    // Leading, doubled and trailing backslashes drop out, leaving "\\Software\\Zentavo\\conf".
    ASSERT_TRUE(reg.OpenKey("\\\\Software\\Zentavo\\\\conf\\", true));
    reg.WriteString("a", "1");
    TRegIniFile ini("\\Software\\\\Zentavo\\");
    // A relative section is taken below the ini's key, and its empty parts drop out as well.
    ini.WriteString("conf\\\\", "b", "2");
    // A section that starts with a backslash names the whole path from the root, so this lands in
    // the same "conf" key, not below the ini's key.
    ini.WriteString("\\Software\\Zentavo\\conf\\", "c", "3");
    // All three writes end up in one key, so the file has a single key header.
    EXPECT_EQ(ReadFile(testenv::SettingsFile()), "Windows Registry Editor Version 5.00\n"
                                                 "\n"
                                                 "[HKEY_CURRENT_USER\\Software\\Zentavo\\conf]\n"
                                                 "\"a\"=\"1\"\n"
                                                 "\"b\"=\"2\"\n"
                                                 "\"c\"=\"3\"\n");
    TRegistry reader(KEY_READ);
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\Software\\"));
    // A relative path after a read-only open continues from the key just opened; its doubled
    // backslashes are ignored too.
    ASSERT_TRUE(reader.OpenKeyReadOnly("Zentavo\\\\conf\\\\"));
    EXPECT_EQ(reader.ReadString("b"), "2");
}

TEST(RegIniFile, SectionsAreSubkeysOfTheOpenKey)
{
    TRegIniFile ini("");
    // The root is set before the key is opened; the files show HKEY_CURRENT_USER as the root.
    ini.RootKey = HKEY_CURRENT_USER;
    ASSERT_TRUE(ini.OpenKey("\\Software\\Zentavo", true));
    EXPECT_EQ(ini.ReadString("conf", "val", "none"), "none");
    // Reading a missing section returns the default without creating its key.
    EXPECT_FALSE(TRegistry().OpenKeyReadOnly("\\Software\\Zentavo\\conf"));

    ini.WriteString("conf", "val", "EUR");
    ini.WriteString("conf", "empty", "");
    EXPECT_EQ(ini.ReadString("conf", "val", ""), "EUR");
    // An empty string is a stored value and reads back as "", not as the default.
    EXPECT_EQ(ini.ReadString("conf", "empty", "none"), "");
    EXPECT_EQ(ini.ReadString("conf", "other", "none"), "none");

    TRegIniFile named("\\Software\\Zentavo\\conf");
    // The one-argument ReadString reads a value of the key the ini was opened on.
    EXPECT_EQ(named.ReadString("val"), "EUR");

    // The open key stays: the section is still below it.
    ASSERT_TRUE(ini.OpenKey("conf", false));
    EXPECT_EQ(ini.ReadString("val"), "EUR");
}
