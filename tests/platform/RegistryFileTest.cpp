// The settings file: its text, unreadable files, atomic replacement and
// changes from several processes at once.

#include "platform/registry/Registry.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every written file starts with this line. The tests compare whole files against it followed by
// the expected keys.
const QByteArray Header = "Windows Registry Editor Version 5.00\n";

// The path where the tests expect the settings file, below the test root.
QString RegFile()
{
    return testenv::Root() + "/config/Zentavo/user.reg";
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// expected text instead of stopping the test.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, because the settings folder may not exist yet when a test
    // seeds the file.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(RegistryFile, IsAWindowsRegExport)
{
    // The ini object is rooted at the application key. An empty section writes to that key itself,
    // and "conf" writes to its subkey.
    TRegIniFile ini("\\Software\\Zentavo");
    ini.WriteString("", "Language", "pt-br");
    // An empty value name is the default value. It is written as @ and comes before the named
    // values.
    ini.WriteString("", "", "row,1");
    ini.WriteInteger("n", 5);
    ini.WriteString("", "path", "C:\\a \"b\"");
    ini.WriteString("conf", "val", "€");
    ini.WriteString("conf", "lines", "a\nb");
    // The expected layout is the header, a blank line, and then each key in brackets under
    // HKEY_CURRENT_USER with its values sorted by name. Backslashes and quotes are escaped, and
    // the dword takes eight hex digits. Non-ASCII text stays as UTF-8 bytes inside quotes, while a
    // string holding a line break is written as hex(1) bytes instead.
    EXPECT_EQ(ReadAll(RegFile()), Header + "\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zentavo]\n"
                                           "@=\"row,1\"\n"
                                           "\"Language\"=\"pt-br\"\n"
                                           "\"n\"=dword:00000005\n"
                                           "\"path\"=\"C:\\\\a \\\"b\\\"\"\n"
                                           "\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zentavo\\conf]\n"
                                           "\"lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
                                           "\"val\"=\"\xE2\x82\xAC\"\n");
    // Both escaped forms must read back as exactly the strings that were written.
    EXPECT_EQ(ini.ReadString("conf", "lines", ""), "a\nb");
    EXPECT_EQ(ini.ReadString("", "path", ""), "C:\\a \"b\"");
}

TEST(RegistryFile, ReadsAnExportAndKeepsWhatItDoesNotUse)
{
    // The seeded file has a byte order mark, CRLF line ends, spaces around =, a comment, and a
    // hex(7) value continued over two lines by a backslash. It also repeats the key in other
    // letter case, holding an empty hex value.
    WriteAll(RegFile(), "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                        "\r\n"
                        "; a comment\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Zentavo]\r\n"
                        "\"Language\" = \"ru\"\r\n"
                        "\"expand\"=hex(2):25,00,41,00,25,00,00,00\r\n"
                        "\"multi\"=hex(7):61,00,00,00,\\\r\n"
                        "  00,00\r\n"
                        "[hkey_current_user\\software\\zentavo]\r\n"
                        "\"bin\"=hex:\r\n");
    TRegistry reg;
    // Passing false means the key must be found in the seeded file, not created.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", false));
    // Value names match without regard to case.
    EXPECT_EQ(reg.ReadString("language"), "ru");
    EXPECT_EQ(reg.ReadString("expand"), "%A%");
    // Names come back sorted without regard to case: "bin" sorts before "Language". The value
    // under the repeated key joins the same key.
    EXPECT_EQ(reg.GetValueNames(), QStringList({"bin", "expand", "Language", "multi"}));

    // A single write rewrites the whole file in the form shown by the first test. The comment, the
    // byte order mark and CRLF are dropped, the continued value is joined onto one line, and the
    // hex values keep their bytes.
    reg.WriteString("Language", "de");
    EXPECT_EQ(ReadAll(RegFile()), Header + "\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zentavo]\n"
                                           "\"bin\"=hex:\n"
                                           "\"expand\"=hex(2):25,00,41,00,25,00,00,00\n"
                                           "\"Language\"=\"de\"\n"
                                           "\"multi\"=hex(7):61,00,00,00,00,00\n");
}

TEST(RegistryFile, AnUnreadableFileIsReportedAndKept)
{
    const QByteArray key = "[HKEY_CURRENT_USER\\Software]\n";
    const struct {
        QByteArray text;
        int line;
    } cases[] = {
        {"garbage\n", 1},
        {Header + "\"a\"=\"b\"\n", 2},
        {Header + "[HKEY_CURRENT_USER\\Software\n", 2},
        {Header + "[Software]\n", 2},
        {Header + "\n" + key + "\"a\"=\"unterminated\n", 4},
        {Header + key + "\"n\"=dword:5\n", 3},
        {Header + key + "\"b\"=hex:0g\n", 3},
        {Header + key + "\"s\"=\"\xC3\"\n", 3},
        {Header + key + "x=1\n", 3},
    };
    for (const auto& c : cases) {
        WriteAll(RegFile(), c.text);
        // The message must begin with the file path and the line number. The detail that follows
        // is not checked.
        const QString where = QString("The settings file \"%1\" cannot be read: line %2: ")
                                  .arg(RegFile())
                                  .arg(c.line);
        TRegistry reg;
        // Opening must fail both with and without creation, so a broken file is never overwritten
        // by creating the key.
        for (bool canCreate : {false, true}) {
            try {
                reg.OpenKey("\\Software\\Zentavo", canCreate);
                ADD_FAILURE() << c.text.constData();
            } catch (const ERegistryException& e) {
                EXPECT_TRUE(e.Message.startsWith(where)) << e.Message.toStdString();
            }
        }
        // After both attempts the file must still hold its original bytes.
        EXPECT_EQ(ReadAll(RegFile()), c.text);
    }
}

TEST(RegistryFile, IsReplacedWholeByRename)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    reg.WriteString("a", "1");
    const QByteArray before = ReadAll(RegFile());
    const QString old = testenv::Root() + "/config/Zentavo/old.reg";
    // A hard link keeps the current file reachable as old.reg. If the next write changed the file
    // in place, old.reg would change with it.
    ASSERT_EQ(::link(QFile::encodeName(RegFile()).constData(), QFile::encodeName(old).constData()),
              0);

    reg.WriteString("b", "2");
    // old.reg still holds the earlier content, so the write made a new file and renamed it over
    // user.reg.
    EXPECT_EQ(ReadAll(old), before);
    EXPECT_TRUE(ReadAll(RegFile()).endsWith("\"a\"=\"1\"\n\"b\"=\"2\"\n"));
    // Only the lock file remains beside the settings file, so no temporary file is left after the
    // rename.
    EXPECT_EQ(QDir(testenv::Root() + "/config/Zentavo").entryList(QDir::Files),
              QStringList({"old.reg", "user.reg", "user.reg.lock"}));

    // A link to the file stays a link to the file it names.
    const QString target = testenv::Root() + "/dotfiles/zentavo.reg";
    WriteAll(target, ReadAll(RegFile()));
    QFile::remove(RegFile());
    // user.reg becomes a symbolic link to a file in another folder.
    ASSERT_TRUE(QFile::link(target, RegFile()));
    reg.WriteString("c", "3");
    // The save replaces the file the link names and leaves the link itself in place.
    EXPECT_TRUE(QFileInfo(RegFile()).isSymLink());
    EXPECT_TRUE(ReadAll(target).endsWith("\"c\"=\"3\"\n"));
}

TEST(RegistryFile, ProcessesSavingAtOnceLoseNoWrite)
{
    // Four processes each write 25 distinct values to the same subkey at the same time.
    constexpr int Processes = 4;
    constexpr int Writes = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // In the child, each process opens its own accessor, so the processes share only the file
        // and its lock. An exception becomes exit status 1, and _exit leaves without running the
        // rest of the test.
        if (pid == 0) {
            int status = 0;
            try {
                TRegIniFile ini("\\Software\\Zentavo");
                for (int w = 0; w < Writes; ++w)
                    ini.WriteString("conf", QString("p%1-%2").arg(p).arg(w), QString::number(w));
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Each child must exit normally with status 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zentavo\\conf"));
    // 4 × 25 gives 100 names. A save that overwrote another process's changes would leave fewer.
    EXPECT_EQ(reg.GetValueNames().size(), Processes * Writes);
    for (int p = 0; p < Processes; ++p)
        for (int w = 0; w < Writes; ++w)
            EXPECT_EQ(reg.ReadString(QString("p%1-%2").arg(p).arg(w)), QString::number(w));
}
