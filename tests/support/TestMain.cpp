// Shared main of the test binaries: one Qt application for the whole
// binary (a QApplication under the offscreen platform where the binary's
// layers hold widgets), fresh folders for every test.

#include "support/TestEnvironment.h"

#if __has_include("platform/vcl/Application.h")
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
#if __has_include("platform/vcl/Application.h")
    QApplication::setQuitOnLastWindowClosed(false);
#endif
    testenv::InstallFreshFolders();
    return RUN_ALL_TESTS();
}
