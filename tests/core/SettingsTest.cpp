// Settings in the registry section "conf".

#include "core/Settings.h"
#include "platform/registry/Registry.h"
#include "support/ObeyingFilePermissions.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

// Reading a setting that was never written gives an empty string. It creates the program's key but
// not its "conf" subkey, and it leaves the settings file without any name=value line.
TEST(Settings, AReadCreatesTheProgramsKeyButNoSection)
{
    EXPECT_EQ(ReadSetting("val"), "");
    TRegistry registry;
    EXPECT_TRUE(TRegistry().OpenKeyReadOnly("\\Software\\Zentavo"));
    EXPECT_FALSE(TRegistry().OpenKeyReadOnly("\\Software\\Zentavo\\conf"));
    // Opening without the create flag succeeds here because the read above has already made the
    // key.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zentavo", false));
    EXPECT_FALSE(ReadFile(testenv::SettingsFile()).contains('='));
}

// Each write replaces the previous value. The Cyrillic text keeps its trailing space, and writing
// an empty string still leaves a value named "val" in place rather than removing it.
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
    // The key is created, then the file is rewritten by hand so that "val" holds a DWORD. The
    // string read then throws with the type message instead of giving an empty string.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zentavo\\conf", true));
    WriteFile(testenv::SettingsFile(), "Windows Registry Editor Version 5.00\n"
                                       "[HKEY_CURRENT_USER\\Software\\Zentavo\\conf]\n"
                                       "\"val\"=dword:00000005\n");
    EXPECT_EQ(ErrorOf<ERegistryException>([] { ReadSetting("val"); }),
              "Invalid data type for 'val'");
}

TEST(Settings, ASettingsFolderThatCannotBeOpenedHoldsNoSettingAndTakesNone)
{
    const QString folder = QFileInfo(testenv::SettingsFile()).path();
    // First the settings folder, then its parent, is replaced by a plain file. A read gives
    // nothing, a write neither throws nor stores anything, and the plain file keeps its contents.
    for (const QString& plainFile : {folder, QFileInfo(folder).path()}) {
        // Removing the whole config tree lets the plain file take the folder's path, and the file
        // is removed again at the end of each pass.
        QDir(testenv::Root() + "/config").removeRecursively();
        WriteFile(plainFile, "plain");
        EXPECT_EQ(ReadSetting("val"), "") << plainFile.toStdString();
        EXPECT_NO_THROW(WriteSetting("val", "EUR")) << plainFile.toStdString();
        EXPECT_EQ(ReadSetting("val"), "") << plainFile.toStdString();
        EXPECT_EQ(ReadFile(plainFile), "plain");
        QFile::remove(plainFile);
    }
}

TEST(Settings, AFolderThatCannotBeWrittenTakesNothingAndLosesNothing)
{
    WriteSetting("val", "EUR");
    const QString settings = testenv::SettingsFile();
    const QString folder = QFileInfo(settings).path();
    const QByteArray before = ReadFile(settings);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Mode 0500 leaves the folder readable but not writable, so no file can be created in it. The
    // failed write must not throw, and the earlier value must still read back.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    {
        const ObeyingFilePermissions obeying;
        EXPECT_NO_THROW(WriteSetting("val", "USD"));
        EXPECT_EQ(ReadSetting("val"), "EUR");
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(ReadFile(settings), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
}
