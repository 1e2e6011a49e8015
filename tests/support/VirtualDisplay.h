#pragma once
// A virtual X display of the test's own: Xvfb on a free display number,
// ended with the object. Start skips the test when Xvfb is missing.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay()
    {
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.kill();
            xvfb_.waitForFinished(5000);
        }
    }

    // Starts Xvfb; the display's name is then Name(). Call it through
    // ASSERT_NO_FATAL_FAILURE or from SetUp.
    void Start()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        // Xvfb picks a free display itself and writes its number to stdout.
        xvfb_.start("Xvfb",
                    {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb_.waitForStarted());
        QString number;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                xvfb_.waitForReadyRead(100);
                number += QString::fromLatin1(xvfb_.readAllStandardOutput());
                return number.contains('\n');
            },
            30000))
            << "Xvfb gave no display number";
        name_ = ":" + number.trimmed();
    }

    QString Name() const { return name_; }

    // The test's environment with this display and Qt's X11 platform.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("DISPLAY", name_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LANG", "en_US.UTF-8");
        // libxkbcommon-x11 copies length-bounded, unterminated names with
        // strndup, which the strict string checks take for an overflow.
        if (environment.contains("ASAN_OPTIONS"))
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
        return environment;
    }

private:
    QProcess xvfb_;
    QString name_;
};
