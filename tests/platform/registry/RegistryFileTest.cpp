// The settings file: its text, unreadable, damaged and read-only files,
// atomic replacement through chains of links and changes from several
// processes at once.

#include "platform/registry/RegistryFile.h"
#include "platform/registry/Registry.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first line every settings file must start with.
const QByteArray Header = "Windows Registry Editor Version 5.00\n";

// Every file and folder below folder with its size, in order; lock files
// aside.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    // Hidden entries are included and subfolders walked; each entry is listed as path and size,
    // and the list is sorted so two listings compare equal whatever order the iteration takes.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileName().endsWith(".lock"))
            files << it.filePath() + " " + QString::number(it.fileInfo().size());
    }
    files.sort();
    return files;
}

} // namespace

TEST(RegistryFile, IsAWindowsRegExport)
{
    const QString settings = testenv::SettingsFile();
    // The file already holds a dword value, which the writes below must keep.
    WriteFile(settings, Header + "[HKEY_CURRENT_USER\\Software\\Zentavo]\n\"n\"=dword:00000005\n");
    TRegIniFile ini("\\Software\\Zentavo");
    ini.WriteString("", "Language", "pt-br");
    ini.WriteString("", "", "row,1");
    ini.WriteString("", "path", "C:\\a \"b\"");
    ini.WriteString("conf", "val", "€");
    ini.WriteString("conf", "lines", "a\nb");
    // In the expected text a blank line precedes each key's section, the default value is written
    // as @ and comes first, names are sorted, backslashes and quotes are escaped, the euro sign is
    // kept as its UTF-8 bytes, and a value with a line break is written as hex(1): UTF-16LE bytes
    // ending in a zero character.
    EXPECT_EQ(ReadFile(settings), Header + "\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zentavo]\n"
                                           "@=\"row,1\"\n"
                                           "\"Language\"=\"pt-br\"\n"
                                           "\"n\"=dword:00000005\n"
                                           "\"path\"=\"C:\\\\a \\\"b\\\"\"\n"
                                           "\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zentavo\\conf]\n"
                                           "\"lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
                                           "\"val\"=\"\xE2\x82\xAC\"\n");
    // The hex(1) form reads back as the original line break, and the escapes are undone on read.
    EXPECT_EQ(ini.ReadString("conf", "lines", ""), "a\nb");
    EXPECT_EQ(ini.ReadString("", "path", ""), "C:\\a \"b\"");
}

TEST(RegistryFile, ReadsAnExportAndKeepsWhatItDoesNotUse)
{
    const QString settings = testenv::SettingsFile();
    // The input carries a UTF-8 byte order mark, CRLF line ends, a comment, blanks around '=', a
    // hex value continued over two lines by a trailing backslash, and a second section naming the
    // same key in lower case.
    WriteFile(settings, "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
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
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", false));
    // Value names match without regard to case, and the hex(2) value reads as its UTF-16 text
    // "%A%" with no expansion.
    EXPECT_EQ(reg.ReadString("language"), "ru");
    EXPECT_EQ(reg.ReadString("expand"), "%A%");
    // Values from both sections are found under one key, since key names also compare without
    // case.
    for (const char* name : {"bin", "expand", "Language", "multi"})
        EXPECT_TRUE(reg.ValueExists(name)) << name;

    // A single write rewrites the whole file in the program's own form: LF ends, no byte order
    // mark or comment, one merged section, names sorted without case, the continued hex joined
    // onto one line, and the unused values kept with their data.
    reg.WriteString("Language", "de");
    EXPECT_EQ(ReadFile(settings), Header + "\n"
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
        {Header + "[HKEY_CURRENT_USER\\\\Software]\n", 2},
        {Header + "[HKEY_CURRENT_USER\\Software\\]\n", 2},
        {Header + "\n" + key + "\"a\"=\"unterminated\n", 4},
        {Header + key + "\"n\"=dword:5\n", 3},
        {Header + key + "\"b\"=hex:0g\n", 3},
        {Header + key + "\"b\"=hex:5\n", 3},
        {Header + key + "\"e\"=hex(2):25,0,41,00\n", 3},
        {Header + key + "\"s\"=\"\xC3\"\n", 3},
        {Header + key + "x=1\n", 3},
    };
    // For each malformed text the message must name the path and the line where reading stopped: 1
    // for a bad header, 4 where a blank line precedes the key.
    for (const auto& c : cases) {
        WriteFile(testenv::SettingsFile(), c.text);
        const QString where = QString("The settings file \"%1\" cannot be read: line %2: ")
                                  .arg(testenv::SettingsFile(), QString::number(c.line));
        TRegistry reg;
        // Opening must fail with that message whether or not the key may be created.
        for (bool canCreate : {false, true}) {
            const std::string error =
                ErrorOf<ERegistryException>([&] { reg.OpenKey("\\Software\\Zentavo", canCreate); });
            EXPECT_TRUE(QString::fromStdString(error).startsWith(where))
                << c.text.constData() << ": " << error;
        }
        // The unreadable file is left byte for byte as written, not replaced by an empty store.
        EXPECT_EQ(ReadFile(testenv::SettingsFile()), c.text);
    }
}

TEST(RegistryFile, ADamagedFileIsKeptAsideWithItsBytesAndTheStoreStartsEmpty)
{
    // Argument markers in the folder's name stay as they are in the message.
    testenv::SetEnv("XDG_CONFIG_HOME", testenv::Root() + "/cfg%2x%1");
    const QString settings = testenv::Root() + "/cfg%2x%1/Zentavo/user.reg";
    // Nothing is set aside while the file is missing, nor after a good write.
    EXPECT_FALSE(registry::SetAsideDamagedFile()) << "missing";
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    reg.WriteString("a", "1");
    EXPECT_FALSE(registry::SetAsideDamagedFile()) << "sound";

    const QByteArray damaged = Header + "[HKEY_CURRENT_USER\\Software]\n\"n\"=dword:5\n\xFF\x00";
    WriteFile(settings, damaged);
    // Copies kept before, in this second or the next, are never replaced.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList before;
    // The names for this second and the next are taken by decoys, so the copy must get a "-2"
    // suffix whichever of the two seconds the call runs in.
    for (int second : {0, 1}) {
        before << settings + ".damaged-" + now.addSecs(second).toString("yyyyMMdd-HHmmss");
        WriteFile(before.back(), "kept before");
    }
    const std::optional<registry::DamagedFile> kept = registry::SetAsideDamagedFile();

    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Error, "The settings file \"" + settings +
                               "\" cannot be read: line 3: the value's data is not valid.");
    EXPECT_TRUE(kept->KeptAs == before[0] + "-2" || kept->KeptAs == before[1] + "-2")
        << kept->KeptAs.toStdString();
    // The copy holds the damaged bytes exactly, including the 0xFF and zero bytes.
    EXPECT_EQ(ReadFile(kept->KeptAs), damaged);
    for (const QString& name : before)
        EXPECT_EQ(ReadFile(name), "kept before");
    // The damaged file is moved away and the store starts empty: the value written before is gone
    // and new writes work.
    EXPECT_FALSE(QFile::exists(settings));
    EXPECT_FALSE(reg.ValueExists("a"));
    reg.WriteString("b", "2");
    EXPECT_EQ(reg.ReadString("b"), "2");
}

TEST(RegistryFile, AFileThatCannotBeReadIsAKeyThatCannotBeOpened)
{
    const QString settings = testenv::SettingsFile();
    const QString folder = QFileInfo(settings).path();
    const struct {
        const char* name;
        std::function<void()> block;
        bool byPermissions; // the superuser reads and writes every file
    } cases[] = {
        {"the folder is a plain file", [&] { WriteFile(folder, "plain"); }, false},
        {"the configuration folder is a plain file",
         [&] { WriteFile(QFileInfo(folder).path(), "plain"); }, false},
        {"a folder stands in the file's place", [&] { QDir().mkpath(settings); }, false},
        {"the folder cannot be read",
         [&] {
             WriteFile(settings, Header);
             QFile::setPermissions(folder, QFileDevice::WriteOwner);
         },
         true},
    };
    // Each case begins by removing Root()/config, whether a folder or a plain file an earlier case
    // left there.
    const QString config = testenv::Root() + "/config";
    for (const auto& c : cases) {
        if (c.byPermissions && ::geteuid() == 0)
            continue;
        QDir(config).removeRecursively();
        QFile::remove(config);
        c.block();
        // Snapshot of every entry and size, compared after the calls to show that nothing was
        // created or changed.
        const QStringList before = FilesBelow(testenv::Root());

        TRegistry reg;
        // Every way in fails quietly: opening returns false, a read returns its default, and only
        // a write throws, with the generic message.
        EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Zentavo")) << c.name;
        EXPECT_FALSE(reg.OpenKey("\\Software\\Zentavo", true)) << c.name;
        EXPECT_FALSE(reg.ValueExists("a")) << c.name;
        EXPECT_EQ(TRegIniFile("").ReadString("\\Software\\Zentavo", "a", "none"), "none") << c.name;
        EXPECT_EQ(ErrorOf<ERegistryException>(
                      [] { TRegIniFile("").WriteString("\\Software\\Zentavo", "a", "1"); }),
                  "Failed to set data for 'a'")
            << c.name;
        EXPECT_EQ(FilesBelow(testenv::Root()), before) << c.name;
        // Owner read, write and execute are given back so the next case can remove the folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
}

TEST(RegistryFile, AReadOnlyFileIsNeverReplaced)
{
    const QString settings = testenv::SettingsFile();
    TRegIniFile ini("\\Software\\Zentavo");
    ini.WriteString("conf", "val", "EUR");
    const QByteArray before = ReadFile(settings);
    // The owner can now only read the file.
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner));

    // A write and a whole-section replace fail alike, and creating another key fails too, since
    // that would need the file rewritten.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { ini.WriteString("conf", "val", "USD"); }),
              "Failed to set data for 'val'");
    EXPECT_EQ(ErrorOf<ERegistryException>([&] {
                  ini.ReplaceSection("conf", {{"val", "USD"}});
              }),
              "Failed to set data for 'val'");
    EXPECT_FALSE(TRegistry().OpenKey("\\Software\\Other", true));
    EXPECT_EQ(ini.ReadString("conf", "val", ""), "EUR");
    EXPECT_EQ(ReadFile(settings), before);
    // The failed writes did not widen the file's permissions to make it writable.
    EXPECT_FALSE(QFile::permissions(settings) &
                 (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

TEST(RegistryFile, IsReplacedWholeByRename)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zentavo", true));
    reg.WriteString("a", "1");
    const QByteArray before = ReadFile(testenv::SettingsFile());
    const QString folder = QFileInfo(testenv::SettingsFile()).path();
    const QString old = folder + "/old.reg";
    // old.reg is a hard link to the same file, so it keeps the old bytes only if the write puts a
    // new file in place by rename instead of writing into the old one.
    ASSERT_EQ(::link(QFile::encodeName(testenv::SettingsFile()).constData(),
                     QFile::encodeName(old).constData()),
              0);

    reg.WriteString("b", "2");
    EXPECT_EQ(ReadFile(old), before);
    EXPECT_TRUE(ReadFile(testenv::SettingsFile()).endsWith("\"a\"=\"1\"\n\"b\"=\"2\"\n"));
    // No temporary file is left behind: only the link, the settings file and its lock.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"old.reg", "user.reg", "user.reg.lock"}));

    // A link to the file stays a link to the file it names.
    const QString target = testenv::Root() + "/dotfiles/zentavo.reg";
    WriteFile(target, ReadFile(testenv::SettingsFile()));
    QFile::remove(testenv::SettingsFile());
    ASSERT_TRUE(QFile::link(target, testenv::SettingsFile()));
    reg.WriteString("c", "3");
    EXPECT_TRUE(QFileInfo(testenv::SettingsFile()).isSymLink());
    EXPECT_TRUE(ReadFile(target).endsWith("\"c\"=\"3\"\n"));

    // A chain of links stays a chain: the file at its end is replaced, and
    // made when it is not there.
    const QString hop = folder + "/l2";
    QFile::remove(testenv::SettingsFile());
    // The chain is user.reg to l2 to ../../dotfiles/zentavo.reg; each relative target is resolved
    // from its own link's folder.
    ASSERT_EQ(::symlink("l2", QFile::encodeName(testenv::SettingsFile()).constData()), 0);
    ASSERT_EQ(::symlink("../../dotfiles/zentavo.reg", QFile::encodeName(hop).constData()), 0);
    reg.WriteString("d", "4");
    EXPECT_TRUE(ReadFile(target).endsWith("\"c\"=\"3\"\n\"d\"=\"4\"\n"));
    // With the file at the chain's end removed, the next write must create it there.
    QFile::remove(target);
    reg.WriteString("e", "5");
    // The new file's section holds only e, so values of the removed file are not carried over.
    EXPECT_TRUE(ReadFile(target).endsWith("]\n\"e\"=\"5\"\n"));
    for (const QString& link : {testenv::SettingsFile(), hop})
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
    // The file made at the chain's end is readable and writable by its owner alone.
    EXPECT_EQ(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(RegistryFile, ProcessesSavingAtOnceLoseNoWrite)
{
    // 4 processes of 25 writes each give 100 values that must all survive.
    constexpr int Processes = 4;
    constexpr int Writes = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // In the child any exception becomes exit status 1, and _exit ends it without running the
        // test framework's exit handlers.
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
        // Each child must have ended normally with status 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zentavo\\conf"));
    // Exactly one "p..." line per write, 100 in all, so no concurrent save overwrote another's
    // value; each then reads back its own number.
    EXPECT_EQ(ReadFile(testenv::SettingsFile()).count("\n\"p"), Processes * Writes);
    for (int p = 0; p < Processes; ++p)
        for (int w = 0; w < Writes; ++w)
            EXPECT_EQ(reg.ReadString(QString("p%1-%2").arg(p).arg(w)), QString::number(w));
}
