// A settings file that is no regular file, or is larger than any the
// program writes, is refused unread with a message naming it; no change
// writes one that large.

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryFile.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Header is the first line every settings file must start with.
const QByteArray Header = "Windows Registry Editor Version 5.00\n";

TEST(RefusedSettingsFile, ASpecialOrHugeFileIsRefusedUnreadNamingIt)
{
    const QString settings = testenv::SettingsFile();
    const QByteArray name = QFile::encodeName(settings);
    // A well-formed file with one value of 5 << 20 = 5,242,880 'x' bytes, so only its size, over
    // the 4 MiB limit, can get it refused.
    const QByteArray huge = Header + "[HKEY_CURRENT_USER\\Software\\Zentavo]\n\"a\"=\"" +
                            QByteArray(5 << 20, 'x') + "\"\n";
    const struct {
        const char* kind;
        std::function<bool()> make;
        const char* why;
    } cases[] = {
        {"a FIFO", [&] { return ::mkfifo(name.constData(), 0600) == 0; }, "is not a regular file"},
        {"a link to /dev/zero", [&] { return ::symlink("/dev/zero", name.constData()) == 0; },
         "is not a regular file"},
        {"a 5 MiB file",
         [&] {
             WriteFile(settings, huge);
             return true;
         },
         "is larger than 4 MiB"},
    };
    // Each case starts from a free name: the folder is made and any earlier file removed, because
    // mkfifo and symlink fail on a name that exists.
    for (const auto& c : cases) {
        QDir().mkpath(QFileInfo(settings).path());
        QFile::remove(settings);
        ASSERT_TRUE(c.make()) << c.kind;
        const std::string message =
            ("The settings file \"" + settings + "\" " + c.why + ".").toStdString();
        // Both a plain load and a write must fail with the same message, naming the path and the
        // reason.
        EXPECT_EQ(ErrorOf<ERegistryException>([] { registry::Load(); }), message) << c.kind;
        EXPECT_EQ(ErrorOf<ERegistryException>(
                      [] { TRegIniFile("\\Software\\Zentavo").WriteString("conf", "val", "EUR"); }),
                  message)
            << c.kind;
        // Setting aside a refused file reports it as refused, with the same error, but keeps no
        // copy: KeptAs is empty and the lock file is the only user.reg.* entry left.
        const std::optional<registry::DamagedFile> refused = registry::SetAsideDamagedFile();
        ASSERT_TRUE(refused) << c.kind;
        EXPECT_TRUE(refused->Refused) << c.kind;
        EXPECT_EQ(refused->Error.toStdString(), message) << c.kind;
        EXPECT_EQ(refused->KeptAs, "") << c.kind;
        EXPECT_EQ(QDir(QFileInfo(settings).path()).entryList({"user.reg.*"}),
                  QStringList{"user.reg.lock"})
            << c.kind;
    }
    // The last case's bytes are unchanged, so neither the refusal nor the writes touched the file.
    EXPECT_EQ(ReadFile(settings), huge);
}

TEST(RefusedSettingsFile, NoChangeWritesAFileTooLargeToBeRead)
{
    TRegIniFile ini("\\Software\\Zentavo");
    ini.WriteString("conf", "val", "EUR");
    const QByteArray before = ReadFile(testenv::SettingsFile());
    // A 5 << 20 character value would push the file past the read limit, so the write fails and
    // both the file's bytes and the stored value stay as they were.
    EXPECT_EQ(ErrorOf<ERegistryException>(
                  [&] { ini.WriteString("conf", "val", QString(5 << 20, QLatin1Char('y'))); }),
              "Failed to set data for 'val'");
    EXPECT_EQ(ReadFile(testenv::SettingsFile()), before);
    EXPECT_EQ(ini.ReadString("conf", "val", ""), "EUR");
}

} // namespace
