// A damaged settings file at start-up that cannot be kept aside, and a
// configuration folder whose name does not decode: the user is told, and
// the run uses no settings. (Kept aside, it is tested with the program in
// tests/app.)

#include "i18n/ProgramKey.h"
#include "i18n/Languages.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

const QByteArray Damaged = "garbage\n";

// Gives the registry its settings file again when the test ends.
struct SettingsFileBack {
    ~SettingsFileBack() { UseSettingsFile(); }
};

TEST(ProgramKey, ADamagedSettingsFileThatCannotBeKeptAsideStaysAndIsNotUsed)
{
    const SettingsFileBack back;
    EXPECT_EQ(SetAsideDamagedSettings(), "") << "no file";
    // A folder path so long that the settings file's path is within the
    // system's limit and the kept file's is not.
    const qsizetype length = PATH_MAX - 40;
    QString config = testenv::Root() + "/config";
    while (config.size() < length)
        config += "/" + QString(std::clamp<qsizetype>(length - config.size() - 1, 1, 200), 'd');
    testenv::SetEnv("XDG_CONFIG_HOME", config);
    const QString settings = config + "/Zentavo/user.reg";
    WriteFile(settings, Damaged);

    EXPECT_EQ(SetAsideDamagedSettings(),
              "The settings file \"" + settings +
                  "\" cannot be read: line 1: the file does not begin with \"Windows Registry "
                  "Editor Version 5.00\". It cannot be kept aside (File name too long), so it "
                  "stays as it is and the program goes on without settings.");
    EXPECT_EQ(SavedLanguage(), -1);
    SaveLanguage(2);
    EXPECT_EQ(ReadFile(settings), Damaged);
    EXPECT_EQ(QDir(QFileInfo(settings).path()).entryList({"user.reg.damaged-*"}), QStringList());
}

TEST(ProgramKey, AConfigurationFolderWhoseNameDoesNotDecodeIsToldAndNoSettingsAreUsed)
{
    const SettingsFileBack back;
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(testenv::Root()) + "/bad\xff", 1);
    EXPECT_EQ(UseSettingsFile(), "The configuration folder \"" + testenv::Root() +
                                     "/bad\\xFF\" that XDG_CONFIG_HOME names cannot be used: its "
                                     "name is not valid UTF-8. The program goes on without "
                                     "settings.");
    EXPECT_EQ(SettingsFilePath(), "");
    SaveLanguage(2);
    EXPECT_EQ(SavedLanguage(), -1);
    EXPECT_EQ(QDir(testenv::Root()).entryList({"bad*"}, QDir::AllEntries), QStringList());
}

} // namespace
