// The database file's location and the copy of the seed.

#include "core/DataFile.h"
#include "platform/rtl/Paths.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// One test changes the current folder. TearDown sets it back so later tests resolve relative paths
// as before.
class DataFile : public testing::Test {
protected:
    void TearDown() override { QDir::setCurrent(workingFolder_); }

    const QString root = testenv::Root();

private:
    // Captured when the fixture is built, before any test body runs.
    QString workingFolder_ = QDir::currentPath();
};

} // namespace

TEST_F(DataFile, WithoutTheVariableTheFileIsInZentavoOfTheRoamingDataFolder)
{
    for (const bool set : {false, true}) {
        // An empty variable counts as unset, so both runs expect the same default path.
        if (set)
            testenv::SetEnv("ZENTAVO_DATA_DIR", "");
        else
            testenv::UnsetEnv("ZENTAVO_DATA_DIR");
        EXPECT_EQ(DataFilePath(), root + "/data/Zentavo/zentavo.ste");
        EXPECT_TRUE(QFileInfo(root + "/data/Zentavo").isDir());
        // The folder is made, but no file is created while no seed exists.
        EXPECT_FALSE(QFile::exists(root + "/data/Zentavo/zentavo.ste"));
    }
}

TEST_F(DataFile, TheVariableNamesTheFolderWithItsMissingParents)
{
    // A trailing slash gives no doubled separator.
    for (const char* suffix : {"", "/"}) {
        testenv::SetEnv("ZENTAVO_DATA_DIR", root + "/a/b" + suffix);
        EXPECT_EQ(DataFilePath(), root + "/a/b/zentavo.ste") << suffix;
        EXPECT_TRUE(QFileInfo(root + "/a/b").isDir());
    }
}

TEST_F(DataFile, ARelativeFolderStaysRelativeToTheCurrentFolder)
{
    QDir::setCurrent(root);
    // A leading space is kept, and the path stays relative. The folder is created under the
    // current folder, root.
    testenv::SetEnv("ZENTAVO_DATA_DIR", " rel/dir");
    EXPECT_EQ(DataFilePath(), " rel/dir/zentavo.ste");
    EXPECT_TRUE(QFileInfo(root + "/ rel/dir").isDir());
}

TEST_F(DataFile, AFolderWithCharactersNotAllowedInAPathFails)
{
    testenv::SetEnv("ZENTAVO_DATA_DIR", root + "/bad|name");
    EXPECT_EQ(ErrorOf([] { DataFilePath(); }), "Invalid characters in path");
}

TEST_F(DataFile, TheSeedIsCopiedOnlyWhileNoFileExists)
{
    const QString data = testenv::DataFile();
    QDir(root).mkpath("exe");
    OverrideExecutableFolder(root + "/exe");

    // No zvo.ste seed exists yet in the executable folder, so no data file appears.
    EXPECT_EQ(DataFilePath(), data);
    EXPECT_FALSE(QFile::exists(data));

    WriteFile(root + "/exe/zvo.ste", "first seed");
    EXPECT_EQ(DataFilePath(), data);
    EXPECT_EQ(ReadFile(data), "first seed");
    // The data file now exists, so the second seed is not copied over it.
    WriteFile(root + "/exe/zvo.ste", "second seed");
    EXPECT_EQ(DataFilePath(), data);
    EXPECT_EQ(ReadFile(data), "first seed");
}
