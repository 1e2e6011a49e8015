// The built program with "--shot", a batch run: it writes the dump and the
// three pictures into the folder and ends with 0, also when the settings
// cannot be used; a run that fails reports on standard error and ends with
// 1 at once, offscreen and on a display alike; it sees its arguments as
// given, and without a display, or on one that cannot be reached, it says
// so and ends with 1.

#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"
#include "support/VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString errors; // standard error
};

// HOME, the XDG folders and ZENTAVO_DATA_DIR are this test's own; no display.
QProcessEnvironment Offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LANG", "en_US.UTF-8");
    return environment;
}

// Runs the program; a run that has not ended after a minute is killed.
ProgramRun RunProgram(const QStringList& arguments,
                      const QProcessEnvironment& environment = Offscreen())
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(ZENTAVO_BINARY, arguments);
    ProgramRun run;
    run.finished = program.waitForFinished(60000);
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
    }
    run.status = program.exitStatus();
    run.exitCode = program.exitCode();
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

void ExpectEndedWithZero(const ProgramRun& run)
{
    EXPECT_TRUE(run.finished) << "still running after a minute";
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// The dump's lines from "row0=" on, with quantities 1 to 7 for USD.
const QByteArray UsdRows = "row0=Note | Qty\r\n"
                           "row1=100 | 1\r\nrow2=50 | 2\r\nrow3=20 | 3\r\nrow4=10 | 4\r\n"
                           "row5=5 | 5\r\nrow6=2 | 6\r\nrow7=1 | 7\r\n";

void ExpectPictures(const QString& folder)
{
    const std::pair<const char*, QSize> pictures[] = {
        {"main", {806, 482}}, {"about", {438, 258}}, {"splash", {453, 315}}};
    for (const auto& [name, size] : pictures)
        EXPECT_EQ(QImage(folder + "/" + name + "-en.png", "PNG").size(), size) << name;
}

TEST(ScreenshotMode, TheProgramWritesTheDumpAndThePicturesAndEndsWithZero)
{
    const QString folder = testenv::Root() + "/shots/new";
    const ProgramRun run = RunProgram({"--shot", folder, "--currency", "USD", "--hold", "0"});
    ExpectEndedWithZero(run);

    const QByteArray data = ReadFile(folder + "/shot-en.txt");
    EXPECT_TRUE(data.startsWith("\xEF\xBB\xBF"
                                "caption=Zentavo \xE2\x80\x94 Banknote counter\r\n"
                                "database=" +
                                qgetenv("ZENTAVO_DATA_DIR") + "/zentavo.ste\r\n"));
    EXPECT_TRUE(data.endsWith("\r\n" + UsdRows + "display=344\r\ntotal=344\r\nhistory=2\r\n"))
        << data.toStdString();
    ExpectPictures(folder);
}

// Runs that meet an error: each ends at once with the box's title and text
// on standard error and 1, on whatever display it runs. A damaged settings
// file is only a notice: that run goes on and ends with 0.
void ExpectFailingRunsEndWithOne(const QProcessEnvironment& environment)
{
    const QString root = testenv::Root();
    const QString settings = testenv::SettingsFile();
    const struct {
        const char* name;
        QString folder;
        QByteArray data;     // the data file's content, none when empty
        QByteArray settings; // the settings file's content, none when empty
        QString error;
        int exitCode;
    } cases[] = {
        {"a folder below a plain file",
         root + "/plain/shots",
         {},
         {},
         "Zentavo: Cannot create file \"" + root + "/plain/shots/shot-en.txt\". Not a directory.\n",
         1},
        {"a data file that is not a database",
         root + "/shots",
         QByteArray(4096, 'x'),
         {},
         "Zentavo: [FireDAC][Phys][SQLite] ERROR: file is not a database.\n",
         1},
        {"a damaged settings file",
         root + "/shots",
         {},
         "damaged\r\n",
         "Zentavo: The settings file \"" + settings + "\" cannot be read",
         0},
    };
    WriteFile(root + "/plain", "plain");
    for (const auto& c : cases) {
        QFile::remove(testenv::DataFile());
        QDir(QFileInfo(settings).path()).removeRecursively();
        if (!c.data.isEmpty())
            WriteFile(testenv::DataFile(), c.data);
        if (!c.settings.isEmpty())
            WriteFile(settings, c.settings);

        const ProgramRun run = RunProgram({"--shot", c.folder}, environment);

        EXPECT_TRUE(run.finished) << c.name << ": still running after a minute";
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.error)) << c.name << ": " << run.errors.toStdString();
    }
}

TEST(ScreenshotMode, AFailingRunEndsAtOnceWithTheErrorOnStandardErrorAndOne)
{
    ExpectFailingRunsEndWithOne(Offscreen());
}

TEST(ScreenshotMode, OnADisplayAFailingRunWaitsForNobody)
{
    VirtualDisplay display;
    ASSERT_NO_FATAL_FAILURE(display.Start());
    if (testing::Test::IsSkipped())
        return;
    ExpectFailingRunsEndWithOne(display.Environment());

    const QString folder = testenv::Root() + "/shots-on-display";
    QFile::remove(testenv::DataFile());
    ExpectEndedWithZero(RunProgram({"--shot", folder, "--currency", "USD"}, display.Environment()));
    ExpectPictures(folder);
}

TEST(ScreenshotMode, SettingsThatCannotBeUsedStillGiveTheDumpAndThePictures)
{
    // Argument markers in the folder's name stay as they are in the message.
    const QString config = testenv::Root() + "/cfg%2x%1";
    const QString settings = config + "/Zentavo/user.reg";
    const QByteArray damaged = "REGEDIT4\r\n\xFF\x00 \"val\"=\"EUR\"\r\n";
    const struct {
        const char* name;
        QByteArray settingsFolder; // written as a plain file when not empty
    } cases[] = {{"a damaged settings file", {}}, {"a settings folder blocked by a file", "plain"}};
    for (const auto& c : cases) {
        QDir(config).removeRecursively();
        QFile::remove(config + "/Zentavo");
        if (c.settingsFolder.isEmpty())
            WriteFile(settings, damaged);
        else
            WriteFile(config + "/Zentavo", c.settingsFolder);
        QProcessEnvironment environment = Offscreen();
        environment.insert("XDG_CONFIG_HOME", config);
        const QString folder = testenv::Root() + "/shots";
        QDir(folder).removeRecursively();

        const ProgramRun run = RunProgram({"--shot", folder, "--currency", "USD"}, environment);

        ExpectEndedWithZero(run);
        EXPECT_TRUE(ReadFile(folder + "/shot-en.txt").contains(UsdRows)) << c.name;
        ExpectPictures(folder);
        if (!c.settingsFolder.isEmpty()) {
            EXPECT_EQ(ReadFile(config + "/Zentavo"), c.settingsFolder);
            EXPECT_FALSE(run.errors.contains("Zentavo:")) << run.errors.toStdString();
            continue;
        }
        const QStringList kept = QDir(config + "/Zentavo").entryList({"user.reg.damaged-*"});
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        const QString copy = config + "/Zentavo/" + kept[0];
        EXPECT_EQ(ReadFile(copy), damaged);
        EXPECT_TRUE(run.errors.contains(
            "Zentavo: The settings file \"" + settings +
            "\" cannot be read: line 1: the file does not begin with \"Windows Registry Editor "
            "Version 5.00\". It is kept as \"" +
            copy + "\", and the program goes on with empty settings.\n"))
            << run.errors.toStdString();
    }
}

TEST(ScreenshotMode, ArgumentsReachTheProgramAsGivenAndQtTakesNone)
{
    const QString plain = testenv::Root() + "/plain", reversed = testenv::Root() + "/reversed";
    ExpectEndedWithZero(RunProgram({"--shot", plain, "--currency", "USD"}));
    SqliteProbe(testenv::DataFile()).Exec("INSERT INTO vname (VN_NAME) VALUES ('-reverse')");

    // Taken by Qt, "-platform xcb" would fail without a display, and
    // "-reverse" would lay the window out right to left.
    const ProgramRun run = RunProgram({"-reverse", "--shot", reversed, "-platform", "xcb", "-style",
                                       "none", "--currency", "-reverse"});

    ExpectEndedWithZero(run);
    EXPECT_TRUE(ReadFile(reversed + "/shot-en.txt").contains("selected=-reverse | -reverse\r\n"));
    // The controls between the currency box and the grid do not depend on
    // the currency: they stand where they stand without "-reverse".
    const QRect controls(0, 34, 262, 112);
    const QImage before = QImage(plain + "/main-en.png").copy(controls);
    EXPECT_FALSE(before.isNull());
    EXPECT_EQ(QImage(reversed + "/main-en.png").copy(controls), before);
}

TEST(ScreenshotMode, WithoutADisplayTheProgramSaysSoAndEndsWithOne)
{
    QProcessEnvironment environment = Offscreen();
    environment.remove("QT_QPA_PLATFORM");
    const QString folder = testenv::Root() + "/shots";

    const ProgramRun run = RunProgram({"--shot", folder}, environment);

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    for (const char* text :
         {"no display is available", "QT_QPA_PLATFORM=offscreen", "scripts/run --xvfb"})
        EXPECT_TRUE(run.errors.contains(text)) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(folder));
}

// A unix socket at path that takes connections and never answers.
class SilentListener {
public:
    explicit SilentListener(const QByteArray& path, bool abstract = false)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.constData(), size_t(path.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const socklen_t length =
            socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + size_t(path.size()));
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                     ::listen(fd_, 8) == 0;
        if (listening_ && !abstract)
            path_ = path;
    }
    ~SilentListener()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    bool Listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
    QByteArray path_;
};

// An X display number of the test's own, taken as an X server takes it:
// with its lock file /tmp/.X<n>-lock holding this process's number, so that
// no server starts on it meanwhile. Where Xlib looks for its server, the
// socket /tmp/.X11-unix/X<n> and its abstract twin, there is nothing, or,
// when silent, a listener that never answers.
class ReservedDisplay {
public:
    explicit ReservedDisplay(bool silent)
    {
        ::mkdir("/tmp/.X11-unix", 01777);
        for (int n = 150; n < 400 && name_.isEmpty(); ++n) {
            const QByteArray lock = "/tmp/.X" + QByteArray::number(n) + "-lock";
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0)
                continue;
            const QByteArray pid = QByteArray::number(qint64(::getpid())).rightJustified(10) + "\n";
            const bool written = ::write(fd, pid.constData(), size_t(pid.size())) == pid.size();
            ::close(fd);
            const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(n);
            // The abstract name is free when it can be taken.
            const bool free = written && !QFileInfo::exists(QString::fromLatin1(socket)) &&
                              SilentListener(socket, true).Listening();
            if (!free) {
                ::unlink(lock.constData());
                continue;
            }
            lock_ = lock;
            if (silent)
                listener_.emplace(socket);
            name_ = ":" + QString::number(n);
        }
    }
    ~ReservedDisplay()
    {
        listener_.reset();
        if (!lock_.isEmpty())
            ::unlink(lock_.constData());
    }
    ReservedDisplay(const ReservedDisplay&) = delete;
    ReservedDisplay& operator=(const ReservedDisplay&) = delete;

    // ":<n>", or empty when no number could be taken.
    QString Name() const { return name_; }
    bool Ready() const { return !name_.isEmpty() && (!listener_ || listener_->Listening()); }

private:
    QByteArray lock_;
    QString name_;
    std::optional<SilentListener> listener_;
};

// Before Qt is started the program asks the window systems Qt is going to
// try: nothing there, or a server that never answers, on which Qt would wait
// for ever, ends the run with the program's own message and 1, a screenshot
// run and an interactive one alike.
TEST(ScreenshotMode, OnADisplayThatCannotBeReachedTheProgramSaysSoAndEndsWithOne)
{
    const ReservedDisplay nothing(false), silent(true);
    ASSERT_TRUE(nothing.Ready());
    ASSERT_TRUE(silent.Ready());
    const QString runtime = testenv::Root() + "/runtime";
    ASSERT_TRUE(QDir().mkpath(runtime));
    const QString silentWayland = runtime + "/wayland-silent";
    const SilentListener compositor(QFile::encodeName(silentWayland));
    ASSERT_TRUE(compositor.Listening());
    const QString folder = testenv::Root() + "/shots";
    const QStringList batch = {"--shot", folder};

    const struct {
        const char* name;
        std::vector<std::pair<const char*, QString>> environment; // a null value unsets
        QStringList arguments;
        QString problem;
    } cases[] = {
        {"no X server",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", nothing.Name()}},
         batch,
         "no X server can be reached at DISPLAY=" + nothing.Name()},
        {"no X server, Qt's default platform",
         {{"QT_QPA_PLATFORM", {}}, {"XDG_SESSION_TYPE", {}}, {"DISPLAY", nothing.Name()}},
         batch,
         "no X server can be reached at DISPLAY=" + nothing.Name()},
        {"no X server, an interactive run",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", nothing.Name()}},
         {},
         "no X server can be reached at DISPLAY=" + nothing.Name()},
        {"an X server that never answers",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", silent.Name()}},
         batch,
         "the X server of DISPLAY=" + silent.Name() + " does not answer"},
        {"an X server that never answers, before a platform that works",
         {{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", silent.Name()}},
         batch,
         "the X server of DISPLAY=" + silent.Name() + " does not answer"},
        {"no Wayland compositor",
         {{"QT_QPA_PLATFORM", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-none"},
          {"XDG_RUNTIME_DIR", runtime}},
         batch,
         "no Wayland compositor can be reached at WAYLAND_DISPLAY=wayland-none (" + runtime +
             "/wayland-none)"},
        {"a Wayland compositor that never answers",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", silentWayland}},
         batch,
         "the Wayland compositor at WAYLAND_DISPLAY=" + silentWayland + " (" + silentWayland +
             ") does not answer"},
        {"neither of Qt's two platforms",
         {{"QT_QPA_PLATFORM", "wayland;xcb"},
          {"WAYLAND_DISPLAY", "wayland-none"},
          {"XDG_RUNTIME_DIR", runtime},
          {"DISPLAY", nothing.Name()}},
         batch,
         "no Wayland compositor can be reached at WAYLAND_DISPLAY=wayland-none (" + runtime +
             "/wayland-none); no X server can be reached at DISPLAY=" + nothing.Name()},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = Offscreen();
        for (const auto& [name, value] : c.environment) {
            if (value.isNull())
                environment.remove(name);
            else
                environment.insert(name, value);
        }

        const ProgramRun run = RunProgram(c.arguments, environment);

        EXPECT_TRUE(run.finished) << c.name << ": still running after a minute";
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.name;
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.startsWith("Zentavo: the display cannot be reached: " + c.problem +
                                          ".\nTo run without a display, set "
                                          "QT_QPA_PLATFORM=offscreen"))
            << c.name << ": " << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(folder)) << c.name;
    }

    // Where Qt goes on to a platform that works, so does the program.
    QProcessEnvironment environment = Offscreen();
    environment.insert("QT_QPA_PLATFORM", "xcb;offscreen");
    environment.insert("DISPLAY", nothing.Name());
    ExpectEndedWithZero(RunProgram({"--shot", folder, "--currency", "USD"}, environment));
    ExpectPictures(folder);
}

} // namespace
