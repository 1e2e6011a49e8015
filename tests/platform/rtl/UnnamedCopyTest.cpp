// Copies are written unnamed and named once whole: a copier killed at any
// moment leaves no partial file beside its target. What the copies create
// is the owner's alone; what they replace keeps its permissions.

#include "platform/rtl/Files.h"
#include "platform/rtl/Folders.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets the process's umask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

unsigned ModeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                     : 01000000;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// True once the process pid has an unnamed file of folder open.
bool HasUnnamedFileIn(pid_t pid, const QString& folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds + "/" + fd);
        if (target.startsWith(folder + "/#") && target.endsWith(" (deleted)"))
            return true;
    }
    return false;
}

struct KillOutcome {
    bool caughtMidCopy = false;              // the copy's unnamed file was open at the kill
    QMap<QString, qint64> filesWhileStopped; // name and size
    QStringList filesAfterKill;
};

// Copies source over target in a second process and kills it as soon as
// its unnamed copy is open (or when it has ended), stopping it first to
// look at the target's folder.
KillOutcome KillCopier(const QString& source, const QString& target)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        _exit(CopyFileReplacing(SourceFile(source), target));
    }
    const QString folder = QFileInfo(target).absolutePath();
    KillOutcome outcome;
    int status = 0;
    while (!outcome.caughtMidCopy && ::waitpid(pid, &status, WNOHANG) == 0)
        outcome.caughtMidCopy = HasUnnamedFileIn(pid, folder);
    if (outcome.caughtMidCopy) {
        ::kill(pid, SIGSTOP);
        ::waitpid(pid, &status, WUNTRACED);
        for (const QString& name : FilesIn(folder))
            outcome.filesWhileStopped[name] = QFileInfo(folder + "/" + name).size();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    outcome.filesAfterKill = FilesIn(folder);
    return outcome;
}

TEST(UnnamedCopy, ACopierKilledMidCopyLeavesNoPartialFileBesideItsTarget)
{
    QByteArray content(16 << 20, '\0');
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 / 3);
    const QString source = testenv::Root() + "/source.ste";
    WriteFile(source, content);
    const QString folder = testenv::Root() + "/backups";
    const QString target = folder + "/zentavo-20240131.ste";
    ASSERT_TRUE(QDir().mkpath(folder));

    const QByteArray oldBackup = "old backup";
    int caught = 0;
    for (const bool existing : {false, true})
        for (int run = 0; run < 6; ++run) {
            QFile::remove(target);
            if (existing)
                WriteFile(target, oldBackup);
            const QStringList before = FilesIn(folder);
            const KillOutcome outcome = KillCopier(source, target);
            caught += outcome.caughtMidCopy;
            // Stopped at any moment, the folder holds what it held and at
            // most the whole copy: under the target's name, or for an
            // instant under a temporary one before it replaces the target.
            for (const auto& [name, size] : outcome.filesWhileStopped.asKeyValueRange())
                if (!before.contains(name) || size != oldBackup.size()) {
                    EXPECT_EQ(size, content.size()) << name.toStdString() << existing << run;
                }
            const QByteArray now = ReadFile(target);
            EXPECT_TRUE(now == content || (existing ? now == oldBackup : now == "(missing)"))
                << existing << run << " " << now.size();
            EXPECT_EQ(outcome.filesAfterKill, before.isEmpty() && now == content
                                                  ? QStringList{"zentavo-20240131.ste"}
                                                  : before)
                << existing << run;
        }
    EXPECT_GT(caught, 0);
}

TEST(UnnamedCopy, CopiesAreByteForByteAndTheOwnersAloneUnlessTheyReplaceAFile)
{
    const Umask umask(022);
    const QString source = testenv::Root() + "/source.ste";
    const QByteArray content("SQLite format 3\0\x01\x02\xff tail", 25);
    WriteFile(source, content);

    const QString fresh = testenv::Root() + "/fresh.ste";
    EXPECT_EQ(CopyFileReplacing(SourceFile(source), fresh), 0);
    EXPECT_EQ(ReadFile(fresh), content);
    EXPECT_EQ(ModeOf(fresh), 0600u);

    const QString existing = testenv::Root() + "/existing.ste";
    WriteFile(existing, "older and longer than the new content, by far");
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0640), 0);
    EXPECT_EQ(CopyFileReplacing(SourceFile(source), existing), 0);
    EXPECT_EQ(ReadFile(existing), content);
    EXPECT_EQ(ModeOf(existing), 0640u);

    const QString seeded = testenv::Root() + "/seeded.ste";
    EXPECT_TRUE(CopyFileNoOverwrite(source, seeded));
    EXPECT_EQ(ReadFile(seeded), content);
    EXPECT_EQ(ModeOf(seeded), 0600u);
    EXPECT_FALSE(CopyFileNoOverwrite(existing, seeded));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFile(seeded), content);

    {
        ReplacingCopy checked(source, existing);
        EXPECT_EQ(ModeOf(checked.TemporaryPath()), 0600u);
        EXPECT_TRUE(checked.Replace());
    }
    EXPECT_EQ(ModeOf(existing), 0640u);
    EXPECT_EQ(FilesIn(testenv::Root()).filter(".part-"), QStringList());
}

TEST(UnnamedCopy, CreatedFoldersAreTheOwnersAloneAndExistingOnesKeepTheirModes)
{
    const Umask umask(022);
    const QString existing = testenv::Root() + "/shared";
    ASSERT_TRUE(QDir().mkpath(existing));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);
    ASSERT_TRUE(ForceDirectories(existing + "/a/b/"));
    EXPECT_EQ(ModeOf(existing), 0755u);
    EXPECT_EQ(ModeOf(existing + "/a"), 0700u);
    EXPECT_EQ(ModeOf(existing + "/a/b"), 0700u);
    EXPECT_TRUE(ForceDirectories(existing + "/a"));
    WriteFile(testenv::Root() + "/plain", "x");
    EXPECT_FALSE(ForceDirectories(testenv::Root() + "/plain/sub"));
    EXPECT_EQ(ReadFile(testenv::Root() + "/plain"), "x");
}

} // namespace
