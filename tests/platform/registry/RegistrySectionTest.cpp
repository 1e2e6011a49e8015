// TRegIniFile's whole sections: replaced in one write of the settings file,
// read in one read.

#include "platform/registry/Registry.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The section tests below work under this key, and the settings file shows it below
// HKEY_CURRENT_USER; "Grid" and "Other" become its subkeys.
const QString Key = "\\Software\\Zentavo\\GData";

// A section with old values and a subkey, beside one that stays.
void StoreOldSection()
{
    // Each WriteString below is its own write; a section name is a subkey of the key the
    // TRegIniFile was opened on.
    TRegIniFile ini(Key);
    ini.WriteString("Grid", "Grid.OLD", "9,9");
    ini.WriteString("Grid", "grid.a", "old");
    // A key below the section, so the tests can show that replacing "Grid" drops its subkeys too.
    ini.WriteString("Grid\\Sub", "x", "1");
    // "Other" is a sibling section, so the tests can check that a replacement leaves it as it was.
    ini.WriteString("Other", "y", "2");
}

// The empty name stands for the key's default value and is written as "@=". "Grid.A" differs from
// the stored "grid.a" only in case; after the replacement, "grid.a" reads "0,64".
const TRegIniStrings NewValues = {{"Grid.A", "0,64"}, {"Grid.B", "1,80"}, {"", "22,1"}};

// How many new files are written while action runs: each replacement of
// the settings file writes one ("user.reg.part-XXXXXX") and renames it into place.
int ReplacementsDuring(const std::function<void()>& action)
{
    // The watch goes on the folder, not the file, because each replacement creates a new file
    // beside the settings file.
    const QByteArray folder = QFile::encodeName(QFileInfo(testenv::SettingsFile()).path());
    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    // Only creations are watched: the rename into place is not counted, only the new file that
    // each replacement starts with.
    EXPECT_GE(::inotify_add_watch(watch, folder.constData(), IN_CREATE), 0);
    // The action runs to completion here, and its events wait in the queue until they are read.
    action();
    int replacements = 0;
    // The events are read in place through a cast, so the buffer must have inotify_event's
    // alignment.
    alignas(inotify_event) char buffer[4096];
    // A read that returns 0 or less, as a non-blocking read does with nothing queued, ends the
    // count.
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // An event with len 0 carries no name.
            const QByteArray name = event->len > 0 ? event->name : "";
            // Taking the lock creates "user.reg.lock" without replacing anything, so that name is
            // left out of the count.
            if (name.startsWith("user.reg.") && name != "user.reg.lock")
                ++replacements;
            // Each record is the fixed header followed by len bytes of name.
            p += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    return replacements;
}

} // namespace

TEST(RegistrySection, IsReplacedWithItsSubkeysInOneWrite)
{
    StoreOldSection();
    TRegIniFile ini(Key);
    // Exactly one new file: the old values, the "Sub" subkey and the new values are swapped in a
    // single write.
    EXPECT_EQ(ReplacementsDuring([&] { ini.ReplaceSection("Grid", NewValues); }), 1);
    // The new "Grid" holds only the new strings, with the default value first. "Grid\\Sub" is
    // gone, and the parent key keeps its own empty header.
    EXPECT_EQ(ReadFile(testenv::SettingsFile()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Zentavo\\GData]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Zentavo\\GData\\Grid]\n"
              "@=\"22,1\"\n"
              "\"Grid.A\"=\"0,64\"\n"
              "\"Grid.B\"=\"1,80\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Zentavo\\GData\\Other]\n"
              "\"y\"=\"2\"\n");

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key + "\\Grid"));
    // Asking for "grid.a" finds the stored "Grid.A": value names match without regard to case.
    EXPECT_EQ(reg.ReadString("grid.a"), "0,64");
    EXPECT_FALSE(TRegistry().OpenKeyReadOnly(Key + "\\Grid\\Sub"));
    EXPECT_EQ(ini.ReadString("Other", "y", ""), "2");

    // No strings leave no section.
    ini.ReplaceSection("Grid", {});
    // An empty list removes the section's key entirely, rather than leaving it with no values.
    EXPECT_FALSE(TRegistry().OpenKeyReadOnly(Key + "\\Grid"));
}

TEST(RegistrySection, AReplacementThatCannotBeStoredChangesNothing)
{
    StoreOldSection();
    const QByteArray before = ReadFile(testenv::SettingsFile());
    TRegIniFile ini(Key);
    // A newline makes a name unstorable. The error names that value, and the valid "a" before it
    // is not kept either.
    const TRegIniStrings badIdent = {{"a", "1"}, {"b\nc", "2"}};
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { ini.ReplaceSection("Grid", badIdent); }),
              "Failed to set data for 'b\nc'");
    // With a bad section name, the error names the first value, "Grid.A", not the section.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { ini.ReplaceSection("bad\nname", NewValues); }),
              "Failed to set data for 'Grid.A'");
    // Opened with KEY_READ, this accessor's replacement is refused with the same message.
    TRegIniFile reader(Key, KEY_READ);
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { reader.ReplaceSection("Grid", NewValues); }),
              "Failed to set data for 'Grid.A'");
    // The file is byte for byte what it was before any of the three refused replacements.
    EXPECT_EQ(ReadFile(testenv::SettingsFile()), before);

    // A lock that cannot be taken.
    QFile::remove(testenv::SettingsFile() + ".lock");
    // Any lock file is removed first so a folder can stand at the lock's path; the lock then
    // cannot be taken.
    ASSERT_TRUE(QDir().mkpath(testenv::SettingsFile() + ".lock"));
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { ini.ReplaceSection("Grid", NewValues); }),
              "Failed to set data for 'Grid.A'");
    // A lock that cannot be taken also leaves the file untouched.
    EXPECT_EQ(ReadFile(testenv::SettingsFile()), before);
}

TEST(RegistrySection, IsReadOnceAndAnswersAsReadStringWould)
{
    StoreOldSection();
    const QByteArray grid = "[HKEY_CURRENT_USER\\Software\\Zentavo\\GData\\Grid]\n";
    WriteFile(testenv::SettingsFile(),
              ReadFile(testenv::SettingsFile()).replace(grid, grid + "\"n\"=dword:00000005\n"));
    TRegIniFile ini(Key);
    // The section is read once here, into a value that no longer depends on the file.
    const TRegIniSection section = ini.SectionValues("Grid");

    // Later changes of the file are not seen, not even a broken file.
    ini.WriteString("Grid", "Grid.OLD", "new");
    WriteFile(testenv::SettingsFile(), "garbage\n");
    // The lookup ignores case, like ReadString, and returns the value read before the change at
    // 121.
    EXPECT_EQ(section.ReadString("GRID.old", "def"), "9,9");
    EXPECT_EQ(section.ReadString("grid.missing", "def"), "def");
    // A value of the wrong type throws the same error that ReadString gives.
    EXPECT_EQ(ErrorOf<ERegistryException>([&] { section.ReadString("n", "def"); }),
              "Invalid data type for 'n'");

    QFile::remove(testenv::SettingsFile());
    // With no settings file, the section is empty and every read gives the default.
    EXPECT_EQ(ini.SectionValues("Grid").ReadString("Grid.OLD", "def"), "def");
    // A name that cannot be stored gives an empty section, not an error.
    EXPECT_EQ(ini.SectionValues("bad\nname").ReadString("Grid.OLD", "def"), "def");
}
