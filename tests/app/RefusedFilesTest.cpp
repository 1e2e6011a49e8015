// The built program refuses, with a message naming it, a settings file that
// is no regular file, a folder name that does not decode and an output name
// that is no regular file; it then goes on or stops as it would without that
// file, and makes no other folder. A refused name is an error of the batch
// run, which then ends with 1, and each is told once.

#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ShellRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// Runs script with /bin/sh under the offscreen platform, the program as $0
// and the test's folder as $1, so that the script can hand the program
// bytes that are not UTF-8. A run that has not ended after a minute is
// killed with the shell.
ShellRun RunScript(const char* script)
{
    QProcess shell;
    shell.start("/bin/sh", {"-c",
                            QStringLiteral("unset DISPLAY WAYLAND_DISPLAY; export "
                                           "QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8; ") +
                                script,
                            ZENTAVO_BINARY, testenv::Root()});
    const bool finished = shell.waitForFinished(60000);
    return {finished, shell.exitCode(), QString::fromUtf8(shell.readAllStandardError())};
}

// The entries of the test's folder whose names begin with prefix.
QStringList EntriesStartingWith(const char* prefix)
{
    return QDir(testenv::Root())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^") + prefix));
}

TEST(RefusedFiles, ASettingsFileThatIsNoRegularFileIsNamedAndTheRunGoesOnWithoutSettings)
{
    const QString settings = testenv::SettingsFile();
    const QByteArray name = QFile::encodeName(settings);
    const struct {
        const char* kind;
        std::function<bool()> make;
    } cases[] = {
        {"a FIFO", [&] { return ::mkfifo(name.constData(), 0600) == 0; }},
        {"a link to /dev/zero", [&] { return ::symlink("/dev/zero", name.constData()) == 0; }},
    };
    for (const auto& c : cases) {
        QDir().mkpath(QFileInfo(settings).path());
        QFile::remove(settings);
        ASSERT_TRUE(c.make()) << c.kind;
        QDir(testenv::Root() + "/shots").removeRecursively();

        const ShellRun run = RunScript("exec \"$0\" --shot \"$1/shots\" --currency USD");

        EXPECT_TRUE(run.finished) << c.kind;
        EXPECT_EQ(run.exitCode, 0) << c.kind;
        EXPECT_TRUE(run.errors.contains("Zentavo: The settings file \"" + settings +
                                        "\" is not a regular file. It stays as it is, and the "
                                        "program goes on without settings.\n"))
            << run.errors.toStdString();
        EXPECT_TRUE(ReadFile(testenv::Root() + "/shots/shot-en.txt").contains("selected=USD"))
            << c.kind;
        struct stat status {};
        ASSERT_EQ(::lstat(name.constData(), &status), 0) << c.kind;
        EXPECT_FALSE(S_ISREG(status.st_mode)) << c.kind;
    }
}

TEST(RefusedFiles, AShotFolderNameThatIsNotUtf8IsRefusedAndNoFolderIsMade)
{
    const ShellRun run = RunScript("exec \"$0\" --shot \"$(printf '%s/bad\\377byte' \"$1\")\"");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1); // a batch run that showed an error
    EXPECT_TRUE(run.errors.contains("Zentavo: The folder \"" + testenv::Root() +
                                    "/bad\\xFFbyte\" given with --shot cannot be used: its name "
                                    "is not valid UTF-8.\n"))
        << run.errors.toStdString();
    EXPECT_EQ(EntriesStartingWith("bad"), QStringList());
}

TEST(RefusedFiles, ADataFolderNameThatIsNotUtf8IsRefusedAndNoFolderIsMade)
{
    const ShellRun run = RunScript("ZENTAVO_DATA_DIR=\"$(printf '%s/dbad\\377\\303\\251' \"$1\")\" "
                                   "exec \"$0\" --shot \"$1/shots\"");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1); // a batch run that showed an error
    // Once, though the opening and the dump both meet it.
    EXPECT_EQ(run.errors.count("Zentavo: The data folder \"" + testenv::Root() +
                               QString::fromUtf8("/dbad\\xFF\u00e9\" that ZENTAVO_DATA_DIR "
                                                 "names cannot be used: its name is not "
                                                 "valid UTF-8.\n")),
              1)
        << run.errors.toStdString();
    EXPECT_EQ(EntriesStartingWith("dbad"), QStringList());
}

TEST(RefusedFiles, DataAndConfigurationFoldersThatAreNotUtf8AreRefusedAndNoFolderIsMade)
{
    const QString invalid = " cannot be used: its name is not valid UTF-8.";
    const QString bad = "\"" + testenv::Root() + "/xbad\\xFF";
    const QString data = "Zentavo: The application-data folder " + bad;
    const QString config = "Zentavo: The configuration folder " + bad;
    const QString withoutSettings = " The program goes on without settings.\n";
    const struct {
        const char* script;
        QStringList messages;
        bool dumped; // the run goes on to its dump without settings
    } cases[] = {
        {"unset ZENTAVO_DATA_DIR; XDG_DATA_HOME=\"$(printf '%s/xbad\\377' \"$1\")\" "
         "exec \"$0\" --shot \"$1/shots\"",
         {data + "\" that XDG_DATA_HOME names" + invalid + "\n"},
         false},
        {"XDG_CONFIG_HOME=\"$(printf '%s/xbad\\377' \"$1\")\" exec \"$0\" --shot \"$1/shots\"",
         {config + "\" that XDG_CONFIG_HOME names" + invalid + withoutSettings},
         true},
        {"unset ZENTAVO_DATA_DIR XDG_DATA_HOME XDG_CONFIG_HOME; "
         "HOME=\"$(printf '%s/xbad\\377' \"$1\")\" exec \"$0\" --shot \"$1/shots\"",
         {config + "/.config\" in the home folder that HOME names" + invalid + withoutSettings,
          data + "/.local/share\" in the home folder that HOME names" + invalid + "\n"},
         false},
    };
    for (const auto& c : cases) {
        QDir(testenv::Root() + "/shots").removeRecursively();
        const ShellRun run = RunScript(c.script);
        EXPECT_TRUE(run.finished) << c.script;
        EXPECT_EQ(run.exitCode, 1) << c.script; // a batch run that showed an error
        for (const QString& message : c.messages)
            EXPECT_EQ(run.errors.count(message), 1) << c.script << "\n" << run.errors.toStdString();
        EXPECT_EQ(QFile::exists(testenv::Root() + "/shots/shot-en.txt"), c.dumped) << c.script;
        EXPECT_EQ(EntriesStartingWith("xbad"), QStringList()) << c.script;
    }
}

TEST(RefusedFiles, AnOutputNameThatIsNoRegularFileIsRefusedWithoutWaitingOrWritingThroughIt)
{
    const QString shots = testenv::Root() + "/shots";
    const QString mine = testenv::Root() + "/mine.png";
    const struct {
        const char* name;
        const char* kind;
        std::function<bool(const QByteArray&)> make;
        bool (*kept)(const struct stat&);
    } cases[] = {
        {"shot-en.txt", "A named pipe",
         [](const QByteArray& name) { return ::mkfifo(name, 0600) == 0; },
         [](const struct stat& s) { return S_ISFIFO(s.st_mode); }},
        {"main-en.png", "A symbolic link",
         [&](const QByteArray& name) { return ::symlink(QFile::encodeName(mine), name) == 0; },
         [](const struct stat& s) { return S_ISLNK(s.st_mode); }},
    };
    for (const auto& c : cases) {
        QDir(shots).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(shots));
        WriteFile(mine, "mine");
        const QByteArray name = QFile::encodeName(shots + "/" + c.name);
        ASSERT_TRUE(c.make(name)) << c.name;

        const ShellRun run = RunScript("exec \"$0\" --shot \"$1/shots\"");

        EXPECT_TRUE(run.finished) << c.name;
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.errors.contains("Zentavo: Cannot create file \"" + shots + "/" + c.name +
                                        "\". " + c.kind +
                                        " has that name, and only a regular file is replaced.\n"))
            << run.errors.toStdString();
        struct stat status {};
        ASSERT_EQ(::lstat(name.constData(), &status), 0) << c.name;
        EXPECT_TRUE(c.kept(status)) << c.name;
        EXPECT_EQ(ReadFile(mine), "mine") << c.name;
    }
}

} // namespace
