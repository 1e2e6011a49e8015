// Path joining, chains of links, folders and the refusal of their names
// that do not decode, file tests and the copy that never overwrites.

#include "platform/rtl/Paths.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Folders.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

// Each case lists a folder, a name and the path PathCombine must give. They cover a folder with
// and without a trailing slash, an empty folder and an empty name, where the other part comes back
// unchanged.
TEST(Paths, PathCombine)
{
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/data", "zentavo.ste", "/data/zentavo.ste"},
        {"/data/", "zentavo.ste", "/data/zentavo.ste"},
        {"", "Zentavo", "Zentavo"},
        {"/data", "", "/data"},
        {"rel", "Zentavo", "rel/Zentavo"},
    };
    // The streamed parts name the failing case in the test's output.
    for (const auto& c : cases)
        EXPECT_EQ(PathCombine(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(Paths, PathCombineRejectsCharactersNotAllowedInPaths)
{
    // The double quote, the angle brackets, the bar and the control characters 31 and 0 must each
    // be refused. The last two are built with QChar because a plain literal would end at the zero.
    const QString bads[] = {
        "a\"b", "a<b", "a>b", "a|b", QString("a") + QChar(31) + "b", QString("a") + QChar(0) + "b"};
    for (const QString& bad : bads) {
        // Each bad string is tried once as the folder and once as the name, so both parts are
        // checked.
        for (const auto& [folder, name] :
             {std::pair(bad, QString("x")), std::pair(QString("x"), bad)}) {
            // ErrorOf runs the call and gives the text of the error it raised, which is compared
            // here with the exact message.
            EXPECT_EQ(ErrorOf([&] { PathCombine(folder, name); }), "Invalid characters in path");
        }
    }
    EXPECT_EQ(PathCombine("a|b", ""), "a|b"); // an empty part is not checked
}

TEST(Paths, LinkChainEndFollowsEveryLinkToTheLastOneEvenWhenItNamesNothing)
{
    // The links are made through ::symlink with encoded bytes, so root is kept as a QByteArray.
    // testenv::Root() is used only where a decoded path is wanted.
    const QByteArray root = QFile::encodeName(testenv::Root());
    WriteFile(testenv::Root() + "/dot/files/mine.reg", "mine");
    // Each pair is a link's name below root and the text it holds. "ROOT" in a target is replaced
    // by the encoded root below, which gives the one absolute link.
    const std::pair<const char*, const char*> links[] = {
        {"user.reg", "l2"},                      // relative, in the same folder
        {"l2", "dot/l3"},                        // relative, into a folder
        {"dot/l3", "files/mine.reg"},            // relative to the link's folder
        {"absolute", "ROOT/dot/files/mine.reg"}, // absolute
        {"dangling", "dot/l4"},                  // a chain that ends in nothing
        {"dot/l4", "files/new.reg"},
        {"loop1", "loop2"},
        {"loop2", "loop1"},
    };
    // A failed symlink stops the test, since every later expectation needs the whole set of links.
    for (const auto& [name, target] : links)
        ASSERT_EQ(
            ::symlink(QByteArray(target).replace("ROOT", root).constData(), root + "/" + name), 0)
            << name;
    // Each pair is a name below root and the place LinkChainEnd must reach. "user.reg" goes
    // through three links, "dangling" ends at a file that does not exist, and a plain or missing
    // name comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"user.reg", "dot/files/mine.reg"},
        {"absolute", "dot/files/mine.reg"},
        {"dangling", "dot/files/new.reg"},
        {"dot/files/mine.reg", "dot/files/mine.reg"}, // no link
        {"missing", "missing"},
    };
    for (const auto& [name, end] : cases)
        EXPECT_EQ(LinkChainEnd(root + "/" + name), root + "/" + end) << name;
    // The QString overload reaches the same end and gives it as a decoded path.
    EXPECT_EQ(LinkChainEnd(QFile::decodeName(root + "/user.reg")),
              testenv::Root() + "/dot/files/mine.reg");
    // errno is cleared first so that ELOOP can only come from this call.
    errno = 0;
    // Two links that name each other have no end, so the byte overload gives an empty array and
    // leaves errno at ELOOP.
    EXPECT_EQ(LinkChainEnd(root + "/loop1"), QByteArray());
    EXPECT_EQ(errno, ELOOP);

    // The end of a chain whose name does not decode is no decoded path.
    ASSERT_EQ(::symlink("bad\xff", root + "/undecodable"), 0);
    // The byte overload follows the chain into a target whose bytes are not UTF-8 and gives them
    // back as they are.
    EXPECT_EQ(LinkChainEnd(root + "/undecodable"), root + "/bad\xff");
    // Given a QString path, the same chain gives an empty string instead.
    EXPECT_EQ(LinkChainEnd(testenv::Root() + "/undecodable"), QString());
}

TEST(Paths, ExecutableFolderEndsWithASeparatorAndHoldsTheExecutable)
{
    // The folder is kept so the test can check that clearing the override restores it.
    const QString folder = ExecutableFolder();
    ASSERT_TRUE(folder.endsWith('/'));
    // /proc/self/exe links to the running test binary, so its file name joined to the folder must
    // name a regular file.
    EXPECT_TRUE(
        QFileInfo(folder + QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).fileName())
            .isFile());
    // An override given without a trailing slash comes back with one. The empty string then drops
    // the override and the real folder returns.
    OverrideExecutableFolder(testenv::Root());
    EXPECT_EQ(ExecutableFolder(), testenv::Root() + "/");
    OverrideExecutableFolder("");
    EXPECT_EQ(ExecutableFolder(), folder);
}

TEST(Paths, XdgFoldersAreTheVariableWhenAbsoluteElseBelowTheHomeFolder)
{
    // Each entry pairs an environment variable with the function that reads it and the folder
    // expected below HOME when the variable cannot be used.
    const struct {
        const char* variable;
        UnicodeString (*folder)();
        const char* belowHome;
    } folders[] = {
        {"XDG_DATA_HOME", RoamingAppDataFolder, "/home/user/.local/share"},
        {"XDG_CONFIG_HOME", ConfigFolder, "/home/user/.config"},
    };
    for (const auto& f : folders) {
        // HOME is set again on each pass because the end of the previous pass leaves it with a
        // trailing slash.
        testenv::SetEnv("HOME", "/home/user");
        // An absolute value is taken as it is. An empty or relative one is ignored, and the folder
        // below HOME is used.
        const std::pair<const char*, const char*> cases[] = {
            {"/xdg/folder", "/xdg/folder"},
            {"", f.belowHome},
            {"relative/folder", f.belowHome},
        };
        for (const auto& [xdg, folder] : cases) {
            testenv::SetEnv(f.variable, xdg);
            EXPECT_EQ(f.folder(), folder) << f.variable << "=" << xdg;
        }
        // An unset variable falls back in the same way as an empty one.
        testenv::UnsetEnv(f.variable);
        EXPECT_EQ(f.folder(), f.belowHome) << f.variable;
        // A HOME that ends in a slash must not give a doubled separator in the result.
        testenv::SetEnv("HOME", "/home/user/");
        EXPECT_EQ(f.folder(), f.belowHome) << f.variable;
    }
}

TEST(Paths, XdgFoldersWhoseNamesDoNotDecodeAreRefusedWhereTheyAreUsed)
{
    const struct {
        const char* variable;
        UnicodeString (*folder)();
        const char* what;
        const char* belowHome;
    } folders[] = {
        {"XDG_DATA_HOME", RoamingAppDataFolder, "application-data folder", ".local/share"},
        {"XDG_CONFIG_HOME", ConfigFolder, "configuration folder", ".config"},
    };
    // This is the shared end of every expected message below.
    const std::string invalid = " cannot be used: its name is not valid UTF-8.";
    for (const auto& f : folders) {
        ::setenv("HOME", "/home/user\xff", 1);
        ::setenv(f.variable, "/xdg/bad\xfe\xc3\xa9", 1);
        // Both the variable and HOME hold bytes that are not UTF-8. The error names only the
        // variable's folder, because an absolute variable is used without reading HOME.
        EXPECT_EQ(ErrorOf([&] { f.folder(); }), std::string("The ") + f.what +
                                                    " \"/xdg/bad\\xFE\u00e9\" that " + f.variable +
                                                    " names" + invalid);
        // With the variable empty or relative, the fallback below HOME is taken. The error now
        // reports HOME's undecodable name, with the folder's path below it.
        for (const char* unused : {"", "relative\xff"}) {
            ::setenv(f.variable, unused, 1);
            EXPECT_EQ(ErrorOf([&] { f.folder(); }),
                      std::string("The ") + f.what + " \"/home/user\\xFF/" + f.belowHome +
                          "\" in the home folder that HOME names" + invalid)
                << f.variable << "=" << unused;
        }
        // A folder that names it in full leaves the home folder unused.
        ::setenv(f.variable, "/xdg/folder", 1);
        EXPECT_EQ(f.folder(), "/xdg/folder") << f.variable;
        ::unsetenv(f.variable);
    }
}

TEST(Paths, ForceDirectoriesAndFileExists)
{
    const QString root = testenv::Root();
    // ForceDirectories makes every missing level at once. It returns true when the folder exists
    // afterwards, including when it already did.
    EXPECT_TRUE(ForceDirectories(root + "/a/b/c"));
    EXPECT_TRUE(QFileInfo(root + "/a/b/c").isDir());
    EXPECT_TRUE(ForceDirectories(root + "/a/b/c"));
    WriteFile(root + "/a/file", "x");
    // A regular file at the path makes the call fail rather than replace the file.
    EXPECT_FALSE(ForceDirectories(root + "/a/file"));

    EXPECT_TRUE(FileExists(root + "/a/file"));
    // FileExists is true only for a regular file: a folder, a missing name and an empty path all
    // give false.
    EXPECT_FALSE(FileExists(root + "/a/b"));
    EXPECT_FALSE(FileExists(root + "/a/missing"));
    EXPECT_FALSE(FileExists(""));
}

TEST(Paths, CopyFileNoOverwrite)
{
    const QString root = testenv::Root();
    WriteFile(root + "/seed", QByteArray(200000, 's'));
    EXPECT_TRUE(CopyFileNoOverwrite(root + "/seed", root + "/copy"));
    EXPECT_EQ(ReadFile(root + "/copy"), QByteArray(200000, 's'));

    // The seed is changed so that an overwrite would show up as "changed" in the copy.
    WriteFile(root + "/seed", "changed");
    // errno is cleared so that EEXIST must come from the refused copy.
    errno = 0;
    EXPECT_FALSE(CopyFileNoOverwrite(root + "/seed", root + "/copy"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFile(root + "/copy"), QByteArray(200000, 's'));

    // A missing source, a missing destination folder and a source that is a folder each give
    // false.
    EXPECT_FALSE(CopyFileNoOverwrite(root + "/missing", root + "/other"));
    EXPECT_FALSE(CopyFileNoOverwrite(root + "/seed", root + "/no/folder/other"));
    EXPECT_FALSE(CopyFileNoOverwrite(root + "/config", root + "/other")); // a folder
    // Only the seed and the first copy remain, so none of the failed copies left a file under any
    // name.
    EXPECT_EQ(QDir(root).entryList(QDir::Files),
              QStringList({"copy", "seed"})); // no partial files left
}
