// The start-up cleaning takes exactly the program's own temporary files,
// byte for byte and case included, and only those no live process holds.

#include "platform/rtl/TemporaryFiles.h"
#include "platform/rtl/Files.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = std::set<QByteArray>;

// The names in folder, as bytes.
Names NamesIn(const QByteArray& folder)
{
    // Entries are read as bytes with readdir, so names that are not UTF-8 are kept as they are. A
    // folder that cannot be opened gives an empty set.
    Names names;
    DIR* dir = ::opendir(folder.constData());
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr)
        if (QByteArray(entry->d_name) != "." && QByteArray(entry->d_name) != "..")
            names.insert(entry->d_name);
    if (dir)
        ::closedir(dir);
    return names;
}

void Create(const QByteArray& path)
{
    // O_EXCL makes Create fail on a name that already exists, so every listed name must be new.
    // Each file holds the four bytes "left".
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // A failed ASSERT in this void helper returns only from the helper, not from the test that
    // called it.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, "left", 4), 4);
    ::close(fd);
}

// A second process that holds an exclusive flock on path until it is killed.
class HoldingProcess {
public:
    explicit HoldingProcess(const QByteArray& path)
    {
        // The pipe lets the constructor wait until the child holds the lock. If pipe fails, no
        // child is made and Held stays false.
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        // In the child, PR_SET_PDEATHSIG kills it if the test process dies. It locks path, reports
        // with one byte, then waits for signals forever.
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int fd = ::open(path.constData(), O_RDONLY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                _exit(1);
            if (::write(ready[1], "h", 1) != 1)
                _exit(1);
            for (;;)
                ::pause();
        }
        char byte = 0;
        ::close(ready[1]);
        // The parent closes its write end first, so a child that exits before writing makes read
        // return 0 and leaves Held false rather than blocking.
        held_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~HoldingProcess()
    {
        // Only a child that was actually forked is killed and reaped, and its death releases the
        // lock.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Copies are deleted so that the child is killed and reaped only once.
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;
    bool Held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(TemporaryFiles, TheCleaningTakesExactlyTheProgramsOwnNamesThatNoProcessHolds)
{
    const QByteArray folder = QFile::encodeName(testenv::Root()) + "/cleaned";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // Each of these is the file's name followed by ".part-" and six letters or digits. Some add a
    // companion suffix, and some are a companion's own temporary name. The cleaning must remove
    // them all.
    const Names removed = {
        "zentavo.ste.part-Ab12Cd",
        "zentavo.ste.part-Ab12Cd-journal",
        "zentavo.ste.part-zzzzzz-wal",
        "zentavo.ste.part-Qq11Rr-wal.part-Ss22Tt",
        "zentavo.ste.part-Qq11Rr-journal.part-000000",
    };
    // Each kept name differs from the removed pattern in one way: case, the length of the
    // six-character part, a character that is not a letter or digit, an unknown suffix, or a
    // different prefix. The "Held01" names belong to a file locked by a live process.
    const Names kept = {
        "zentavo.ste",
        "Zentavo.STE.Part-2024",
        "zentavo.ste.part-notes.txt",
        "zentavo.ste.part-my backup.ste",
        "ZENTAVO.STE.part-Ab12Cd",
        "zentavo.ste.PART-Ab12Cd",
        "zentavo.ste.part-Ab12C",
        "zentavo.ste.part-Ab12Cde",
        "zentavo.ste.part-Ab_2Cd",
        "zentavo.ste.part-Ab\xff"
        "2Cd",
        "zentavo.ste.part-Ab12Cd-other",
        "zentavo.ste.part-Ab12Cd.ste",
        "zentavo.ste.part-Ab12Cd-wal.part-Ab12C",
        "zentavo.ste.part-Ab12Cd-notes.part-Ab12Cd",
        "xzentavo.ste.part-Ab12Cd",
        "other.ste.part-Ab12Cd",
        "zentavo.ste.part-Held01",
        "zentavo.ste.part-Held01-journal",
        "user.reg.part-mine",
    };
    for (const QByteArray& name : removed)
        Create(folder + "/" + name);
    for (const QByteArray& name : kept)
        Create(folder + "/" + name);
    // A folder and a symbolic link with matching names must be kept, so only regular files are
    // taken.
    ASSERT_EQ(::mkdir(folder + "/zentavo.ste.part-Dir001", 0700), 0);
    ASSERT_EQ(::symlink("zentavo.ste", folder + "/zentavo.ste.part-Lnk001"), 0);
    // Hard links to a user's file under temporary names, the companions' too.
    for (const char* name : {"zentavo.ste.part-hard01", "zentavo.ste.part-hard02-journal",
                             "zentavo.ste.part-Qq11Rr-wal.part-hard03"})
        ASSERT_EQ(::link(folder + "/zentavo.ste", folder + "/" + name), 0) << name;

    // The holder keeps an exclusive lock on one temporary name through the whole cleaning. That
    // file and its "-journal" companion must then stay.
    const HoldingProcess holding(folder + "/zentavo.ste.part-Held01");
    ASSERT_TRUE(holding.Held());
    // Companions are given as suffixes. With them, the "-journal" and "-wal" forms above count as
    // the file's own names.
    RemoveStaleTemporaryFiles(QFile::decodeName(folder), "zentavo.ste",
                              {"-journal", "-wal", "-shm"});

    // The expected names are the kept ones plus the folder, the link and the three hard links,
    // whose files have more than one link.
    Names expected = kept;
    expected.insert({"zentavo.ste.part-Dir001", "zentavo.ste.part-Lnk001",
                     "zentavo.ste.part-hard01", "zentavo.ste.part-hard02-journal",
                     "zentavo.ste.part-Qq11Rr-wal.part-hard03"});
    EXPECT_EQ(NamesIn(folder), expected);
    // The user's file, linked under three temporary names, still holds its content.
    EXPECT_EQ(ReadFile(QFile::decodeName(folder) + "/zentavo.ste"), "left");
}

TEST(TemporaryFiles, WithoutCompanionsOnlyTheFilesOwnTemporaryNamesGo)
{
    const QByteArray folder = QFile::encodeName(testenv::Root()) + "/cleaned-settings";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // Only "user.reg.part-Ab12Cd" matches. With no companions, the "-journal" form stays, as do
    // the other suffixes and the name that differs in case.
    for (const char* name : {"user.reg", "user.reg.lock", "user.reg.part-Ab12Cd",
                             "user.reg.part-mine", "user.reg.part-Ab12Cd-journal",
                             "user.reg.damaged-20240101-101010", "User.reg.part-Ab12Cd"})
        Create(folder + "/" + name);
    RemoveStaleTemporaryFiles(QFile::decodeName(folder), "user.reg", {});
    EXPECT_EQ(NamesIn(folder), Names({"user.reg", "user.reg.lock", "user.reg.part-mine",
                                      "user.reg.part-Ab12Cd-journal",
                                      "user.reg.damaged-20240101-101010", "User.reg.part-Ab12Cd"}));
}

// A backup killed while the file system refused unnamed files leaves its
// temporary file beside its target; the next backup to that target removes
// it: its exact names, with one link, that no process holds.
TEST(TemporaryFiles, ABackupRemovesWhatAKilledBackupToItsTargetLeft)
{
    const QByteArray folder = QFile::encodeName(testenv::Root()) + "/backups";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray target = folder + "/zentavo-20240131.ste";
    // Of the names beside the target, only ".part-dead01" has the exact pattern, one link and no
    // holder. The short ".part-x", the held name and "-journal" stay.
    for (const char* suffix : {".part-dead01", ".part-Held01", ".part-x", "-journal"})
        Create(target + suffix);
    Create(folder + "/other.ste.part-dead02");
    Create(folder + "/mine.txt");
    // This temporary name shares its file with mine.txt, so it has two links and must stay.
    ASSERT_EQ(::link(folder + "/mine.txt", target + ".part-hard01"), 0);
    const HoldingProcess holding(target + ".part-Held01");
    ASSERT_TRUE(holding.Held());
    Create(folder + "/source.ste");

    // The copy is expected to return 0. It cleans only the target's own names, so
    // other.ste.part-dead02 stays.
    EXPECT_EQ(CopyFileReplacing(SourceFile(QFile::decodeName(folder + "/source.ste")),
                                QFile::decodeName(target)),
              0);
    EXPECT_EQ(NamesIn(folder), Names({"zentavo-20240131.ste", "zentavo-20240131.ste.part-Held01",
                                      "zentavo-20240131.ste.part-x", "zentavo-20240131.ste-journal",
                                      "zentavo-20240131.ste.part-hard01", "other.ste.part-dead02",
                                      "mine.txt", "source.ste"}));
    EXPECT_EQ(ReadFile(QFile::decodeName(folder) + "/mine.txt"), "left");
}

TEST(TemporaryFiles, NewNamesAreTheExactPatternAndTheirFilesAreTheOwnersAlone)
{
    const QByteArray target = QFile::encodeName(testenv::Root()) + "/file";
    // Fifty fresh names are drawn, and each must match the pattern that IsTemporaryName checks.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(IsTemporaryName(TemporaryName(target), target));
    // With umask 0, the 0600 checked below must come from CreateTemporaryFile itself and not from
    // the mask.
    const mode_t saved = ::umask(0);
    QByteArray name;
    const int fd = CreateTemporaryFile(target, name);
    ::umask(saved);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(IsTemporaryName(name, target));
    struct stat status {};
    ASSERT_EQ(::stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // It is held: a second open file cannot take the lock.
    const int other = ::open(name.constData(), O_RDONLY);
    // LOCK_NB makes the attempt fail at once instead of waiting, because fd already holds the
    // lock.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
    ::close(fd);
}

// The folder of a test goes whole when the test ends, with names that no
// locale decodes, as the cleaning test above leaves, and links that point
// out of it, whose targets stay.
TEST(TemporaryFiles, ATestsFolderGoesWholeWhateverTheBytesOfItsNames)
{
    const QByteArray root = QFile::encodeName(testenv::Root());
    const QByteArray folder = root + "/tree";
    // The folder and the file inside it have names that are not valid UTF-8.
    const QByteArray undecodable = folder + "/Ab\xff-Cd";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(::mkdir(undecodable.constData(), 0700), 0);
    Create(undecodable + "/\xfe\xff");
    Create(folder + "/plain");
    Create(root + "/outside");
    // The link points out of the folder, so removing the tree must delete the link and leave its
    // target.
    ASSERT_EQ(::symlink(root + "/outside", folder + "/link"), 0);

    EXPECT_TRUE(testenv::RemoveTree(QFile::decodeName(folder)));

    // access with F_OK failing shows that the folder is gone.
    EXPECT_NE(::access(folder.constData(), F_OK), 0);
    EXPECT_EQ(ReadFile(QFile::decodeName(root) + "/outside"), "left");
}

} // namespace
