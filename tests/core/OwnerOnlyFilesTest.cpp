// The folders and files the program creates for the user's records are the
// user's alone, the engine's journal included, also at the end of a link;
// what exists keeps its mode.

#include "core/DataFile.h"
#include "core/Settings.h"
#include "platform/data/FDConnection.h"
#include "platform/rtl/Paths.h"
#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The umask of 022 would make new files 0644 and new folders 0755, so any 0600 or 0700 seen below
// is set by the code under test.
class OwnerOnlyFiles : public testing::Test {
protected:
    void SetUp() override { saved_ = ::umask(022); }
    // Puts the process's umask back for the tests that follow.
    void TearDown() override { ::umask(saved_); }

    static unsigned ModeOf(const QString& path)
    {
        struct stat status {};
        // Keeps the permission bits along with setuid, setgid and sticky; a failed stat gives
        // 01000000, which lies outside that mask and so never equals an expected mode.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                         : 01000000;
    }

private:
    // The starting 022 is what TearDown restores if SetUp never ran.
    mode_t saved_ = 022;
};

TEST_F(OwnerOnlyFiles, TheDataFolderTheDataFileAndItsJournal)
{
    const QString data = testenv::Root() + "/new/data";
    testenv::SetEnv("ZENTAVO_DATA_DIR", data);
    // Finding the path creates both the missing parent folder and the data folder, each 0700.
    const QString path = DataFilePath();
    EXPECT_EQ(ModeOf(testenv::Root() + "/new"), 0700u);
    EXPECT_EQ(ModeOf(data), 0700u);
    TFDConnection connection{nullptr};
    connection.Params.SetValues("Database", path);
    connection.SetConnected(true);
    connection.ExecSQL("CREATE TABLE t (x)");
    // The file that the connection creates is 0600 despite the umask.
    EXPECT_EQ(ModeOf(path), 0600u);

    connection.ExecSQL("BEGIN");
    connection.ExecSQL("INSERT INTO t VALUES (1)");
    // A write inside an open transaction makes SQLite create the rollback journal, and that file
    // is 0600 as well.
    EXPECT_EQ(ModeOf(path + "-journal"), 0600u);
    connection.ExecSQL("ROLLBACK");
}

TEST_F(OwnerOnlyFiles, TheSeedsCopyAndTheSettings)
{
    const QString beside = testenv::Root() + "/program";
    // A seed file beside the program, made readable by all.
    WriteFile(beside + "/zvo.ste", "seed");
    ::chmod(QFile::encodeName(beside + "/zvo.ste").constData(), 0644);
    OverrideExecutableFolder(beside);
    testenv::SetEnv("ZENTAVO_DATA_DIR", testenv::Root() + "/seeded");
    // The copy in the new data folder is 0600 rather than the seed's 0644.
    EXPECT_EQ(ModeOf(DataFilePath()), 0600u);

    testenv::SetEnv("XDG_CONFIG_HOME", testenv::Root() + "/newconfig");
    WriteSetting("val", "EUR");
    // The settings write creates the config folder, its subfolder, the settings file and its lock
    // file, all for the owner alone.
    EXPECT_EQ(ModeOf(testenv::Root() + "/newconfig"), 0700u);
    EXPECT_EQ(ModeOf(testenv::Root() + "/newconfig/Zentavo"), 0700u);
    EXPECT_EQ(ModeOf(testenv::Root() + "/newconfig/Zentavo/user.reg"), 0600u);
    EXPECT_EQ(ModeOf(testenv::Root() + "/newconfig/Zentavo/user.reg.lock"), 0600u);
}

TEST_F(OwnerOnlyFiles, ADanglingLinkAsTheDataFileGetsItsTargetMadeTheUsersAlone)
{
    const QString beside = testenv::Root() + "/program";
    WriteFile(beside + "/zvo.ste", "seed");
    // Without a seed the connection creates the target; with one, finding the path copies the seed
    // into it.
    for (const bool seeded : {false, true}) {
        OverrideExecutableFolder(seeded ? beside : testenv::Root() + "/no-seed");
        const QString data = testenv::Root() + (seeded ? "/seeded" : "/linked");
        ASSERT_TRUE(QDir().mkpath(data + "/real"));
        testenv::SetEnv("ZENTAVO_DATA_DIR", data);
        // A chain of relative links, zentavo.ste to hop to real/mine.ste, whose end does not exist
        // yet.
        ASSERT_EQ(::symlink("hop", QFile::encodeName(data + "/zentavo.ste").constData()), 0);
        ASSERT_EQ(::symlink("real/mine.ste", QFile::encodeName(data + "/hop").constData()), 0);

        const QString path = DataFilePath();
        if (seeded) {
            EXPECT_EQ(ReadFile(data + "/real/mine.ste"), "seed");
        } else {
            TFDConnection connection{nullptr};
            connection.Params.SetValues("Database", path);
            connection.SetConnected(true);
            connection.ExecSQL("CREATE TABLE t (x)");
        }
        // The target at the end of the chain is 0600, and both links are still links, not replaced
        // by files.
        EXPECT_EQ(ModeOf(data + "/real/mine.ste"), 0600u) << seeded;
        EXPECT_TRUE(QFileInfo(data + "/zentavo.ste").isSymLink()) << seeded;
        EXPECT_TRUE(QFileInfo(data + "/hop").isSymLink()) << seeded;
    }
}

TEST_F(OwnerOnlyFiles, FilesAndFoldersThatExistKeepTheirModes)
{
    const QString data = testenv::Root() + "/shared";
    QDir().mkpath(data);
    ::chmod(QFile::encodeName(data).constData(), 0755);
    WriteFile(data + "/zentavo.ste", "");
    ::chmod(QFile::encodeName(data + "/zentavo.ste").constData(), 0644);
    testenv::SetEnv("ZENTAVO_DATA_DIR", data);
    TFDConnection connection{nullptr};
    connection.Params.SetValues("Database", DataFilePath());
    connection.SetConnected(true);
    connection.ExecSQL("CREATE TABLE t (x)");
    // The folder and file that already existed keep 0755 and 0644 after the open and the write.
    EXPECT_EQ(ModeOf(data), 0755u);
    EXPECT_EQ(ModeOf(data + "/zentavo.ste"), 0644u);

    WriteSetting("val", "EUR");
    const QString settings = testenv::SettingsFile();
    ::chmod(QFile::encodeName(settings).constData(), 0644);
    WriteSetting("val", "USD");
    EXPECT_EQ(ReadSetting("val"), "USD");
    // A second write keeps the settings file's 0644 and still stores the new value.
    EXPECT_EQ(ModeOf(settings), 0644u);
}

} // namespace
