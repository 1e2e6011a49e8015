#pragma once
// What the benchmarks share: the program's application object on the
// offscreen platform, with a temporary folder that stands in for the user's
// home, settings and data folder, and the timing of rounds.

#include "i18n/ProgramKey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

class BenchProgram {
public:
    BenchProgram(int& argc, char** argv) : folders_(SetFolders(root_.path())), qt_(argc, argv)
    {
        QApplication::setQuitOnLastWindowClosed(false); // the forms end the loop
        UseSettingsFile();
    }
    QString Root() const { return root_.path(); }
    // The data file in the temporary folder.
    QString DataFile() const { return root_.path() + "/zentavo.ste"; }

private:
    // Set before the application object exists, which reads them.
    static bool SetFolders(const QString& root)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "ZENTAVO_DATA_DIR"})
            qputenv(name, root.toUtf8());
        for (const char* name :
             {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LC_MONETARY"})
            qunsetenv(name);
        qputenv("LANG", "en_US.UTF-8");
        return true;
    }

    QTemporaryDir root_;
    bool folders_;
    QApplication qt_;
};

inline double Milliseconds(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
