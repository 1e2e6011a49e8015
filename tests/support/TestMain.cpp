// Shared main of the test binaries: one QApplication under the offscreen
// platform for the whole binary, fresh folders for every test.

#include "i18n/ProgramKey.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace testenv {
void InstallFreshFolders();
}

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testenv::InstallFreshFolders();
    UseSettingsFile();
    return RUN_ALL_TESTS();
}
