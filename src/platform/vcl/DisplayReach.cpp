// Whether the window system Qt is going to use answers, asked before Qt is:
// Qt ends the process with an abort when it cannot connect, and waits for
// ever on a server that never answers.

#include "platform/vcl/Application.h"

#include "platform/rtl/FileDescriptor.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <xcb/xcb.h>

namespace {

constexpr std::chrono::seconds AnswerTime(3);

// Why a platform cannot be used; silent when its server takes the
// connection and never answers, on which Qt would wait for ever.
struct Problem {
    QString text;
    bool silent = false;
};

// The platforms Qt tries in turn, as it chooses them: QT_QPA_PLATFORM, else
// the session's type, then Qt's default platform here, xcb.
QStringList PlatformCandidates()
{
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen.split(u';', Qt::SkipEmptyParts);
    const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
    const bool gnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().contains("gnome") ||
                       qEnvironmentVariable("XDG_SESSION_DESKTOP").toLower().contains("gnome");
    if (session == QLatin1String("wayland") && !gnome)
        return {"wayland", "xcb"};
    return {"xcb"};
}

// Connects to the X server of DISPLAY as Xlib does, in a thread of its own,
// so that a server that never answers is given up after AnswerTime. Returns
// why it cannot be used, or nothing.
std::optional<Problem> XServerProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return Problem{QStringLiteral("DISPLAY is not set")};
    struct Attempt {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        int error = 0;
    };
    const auto attempt = std::make_shared<Attempt>();
    // A thread that waits on a silent server is left behind: the program
    // ends right after, as it cannot start.
    std::thread([attempt, display] {
        xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
        const int error = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        const std::lock_guard lock(attempt->mutex);
        attempt->finished = true;
        attempt->error = error;
        attempt->done.notify_all();
    }).detach();
    std::unique_lock lock(attempt->mutex);
    const QString name = QString::fromLocal8Bit(display);
    if (!attempt->done.wait_for(lock, AnswerTime, [&] { return attempt->finished; }))
        return Problem{QStringLiteral("the X server of DISPLAY=%1 does not answer").arg(name),
                       true};
    switch (attempt->error) {
    case 0:
        return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
        return Problem{QStringLiteral("DISPLAY=%1 names no X display").arg(name)};
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return Problem{QStringLiteral("the X server of DISPLAY=%1 has no such screen").arg(name)};
    default:
        return Problem{QStringLiteral("no X server can be reached at DISPLAY=%1").arg(name)};
    }
}

// Connects to the Wayland compositor of WAYLAND_DISPLAY as libwayland does
// and asks it for one answer (a wl_display.sync), waiting at most
// AnswerTime. Returns why it cannot be used, or nothing. A socket handed
// over in WAYLAND_SOCKET is taken as it is.
std::optional<Problem> WaylandProblem()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return std::nullopt;
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    QString path = name;
    if (!name.startsWith(u'/')) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return Problem{QStringLiteral("XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY=%1 "
                                          "names no socket")
                               .arg(name)};
        path = runtime + u'/' + name;
    }
    const Problem unreachable{
        QStringLiteral("no Wayland compositor can be reached at WAYLAND_DISPLAY=%1 (%2)")
            .arg(name, path)};
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(bytes.size()) >= sizeof address.sun_path)
        return unreachable;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.Get() < 0 ||
        ::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0)
        return unreachable;
    // wl_display (object 1), request sync (opcode 0), 12 bytes, new callback 2.
    const uint32_t sync[] = {1, 12u << 16, 2};
    if (::send(connection.Get(), sync, sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync))
        return unreachable;
    pollfd answer{connection.Get(), POLLIN, 0};
    const int waited = ::poll(&answer, 1, int(std::chrono::milliseconds(AnswerTime).count()));
    char reply[8];
    if (waited != 1 || ::recv(connection.Get(), reply, sizeof reply, 0) <= 0)
        return Problem{
            QStringLiteral("the Wayland compositor at WAYLAND_DISPLAY=%1 (%2) does not answer")
                .arg(name, path),
            waited != 1};
    return std::nullopt;
}

} // namespace

// Qt goes on to the next platform when one refuses, and waits for ever on
// one that is silent.
UnicodeString UnreachableDisplay()
{
    QStringList problems;
    for (const QString& candidate : PlatformCandidates()) {
        const QString platform = candidate.section(u':', 0, 0);
        std::optional<Problem> problem;
        if (platform == QLatin1String("xcb"))
            problem = XServerProblem();
        else if (platform.startsWith(QLatin1String("wayland")))
            problem = WaylandProblem();
        if (!problem)
            return QString();
        if (!problems.contains(problem->text))
            problems << problem->text;
        if (problem->silent)
            break;
    }
    return problems.join(QStringLiteral("; "));
}
