// Whole files written from memory: renamed into place over a regular file,
// never through a link and never into a FIFO or a folder.

#include "platform/rtl/SaveFile.h"
#include "support/ObeyingFilePermissions.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the permission bits of the path itself rather than of what a link names. When lstat fails
// it gives 01000000, which lies outside 07777, so a missing file never matches an expected mode.
unsigned ModeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : 01000000;
}

TEST(SaveFile, ReplacesARegularFileWholeAndLeavesItsOtherNamesAsTheyWere)
{
    const QString folder = testenv::Root() + "/shots";
    const QString path = folder + "/shot-en.txt";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A umask of 022 makes the mode of a new file known: 0666 without 022 gives 0644. The saved
    // mask is restored right after.
    const mode_t saved = ::umask(022);
    SaveBytesToFile(path, "new");
    EXPECT_EQ(ModeOf(path), 0644u); // as a plain creation gives it
    ::umask(saved);
    EXPECT_EQ(ReadFile(path), "new");

    // Before the second save, the file gets a mode that no creation under umask 022 gives, and a
    // second hard link.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(folder + "/other-name").constData()),
              0);
    SaveBytesToFile(path, "replaced");
    EXPECT_EQ(ReadFile(path), "replaced");
    // The new file takes 0640 from the file it replaced, not the 0644 a fresh creation would give.
    EXPECT_EQ(ModeOf(path), 0640u);
    // The other name still holds the old content, so the save put a new file in place instead of
    // writing into the shared one.
    EXPECT_EQ(ReadFile(folder + "/other-name"), "new");
    // Hidden is included so that a temporary file whose name starts with a dot would also be seen.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"other-name", "shot-en.txt"})); // no temporary file left
}

TEST(SaveFile, ANameThatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    const QString folder = testenv::Root() + "/shots";
    WriteFile(folder + "/mine.png", "mine");
    const QByteArray name = QFile::encodeName(folder + "/main-en.png");
    // Each case turns the target name into something other than a regular file. kind is also the
    // start of the expected message.
    const struct {
        const char* kind;
        std::function<bool()> make;
    } cases[] = {
        {"A symbolic link", [&] { return ::symlink("mine.png", name.constData()) == 0; }},
        {"A symbolic link", [&] { return ::symlink("missing.png", name.constData()) == 0; }},
        {"A named pipe", [&] { return ::mkfifo(name.constData(), 0600) == 0; }},
        {"A folder", [&] { return ::mkdir(name.constData(), 0700) == 0; }},
    };
    // Both removals run before each case: unlink for the kinds that are files and rmdir for a
    // folder. Whichever does not match fails and is ignored.
    for (const auto& c : cases) {
        ::unlink(name.constData());
        ::rmdir(name.constData());
        ASSERT_TRUE(c.make()) << c.kind;
        // The inode taken before the save is compared afterwards, so a name that was removed and
        // made again would be caught.
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);

        EXPECT_EQ(ErrorOf([&] { SaveBytesToFile(QFile::decodeName(name), "picture"); }),
                  ("Cannot create file \"" + QFile::decodeName(name) + "\". " + c.kind +
                   " has that name, and only a regular file is replaced.")
                      .toStdString())
            << c.kind;
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.kind;
        // The link's target keeps its content, so nothing was written through the link.
        EXPECT_EQ(ReadFile(folder + "/mine.png"), "mine") << c.kind;
        // No ".part-" temporary file is left behind by the refused save.
        EXPECT_EQ(QDir(folder).entryList({"*.part-*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList())
            << c.kind;
    }
}

TEST(SaveFile, AFileTheUserMayNotWriteIsNotReplaced)
{
    const QString path = testenv::Root() + "/shot-en.txt";
    WriteFile(path, "kept");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // The save is made while obeying is alive. It must fail with the system's permission text, and
    // the file must keep its content.
    const ObeyingFilePermissions obeying;
    EXPECT_EQ(ErrorOf([&] { SaveBytesToFile(path, "new"); }),
              ("Cannot create file \"" + path + "\". Permission denied").toStdString());
    EXPECT_EQ(ReadFile(path), "kept");
}

} // namespace
