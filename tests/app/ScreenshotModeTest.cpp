// The built program with "--shot" under the offscreen platform: it writes
// the dump and the three pictures into the folder and ends with 0.

#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(ScreenshotMode, TheProgramWritesTheDumpAndThePicturesAndEndsWithZero)
{
    // HOME, the XDG folders and ZENTAVO_DATA_DIR are this test's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LANG", "en_US.UTF-8");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString folder = testenv::Root() + "/shots/new";
    program.start(ZENTAVO_BINARY, {"--shot", folder, "--currency", "USD", "--hold", "0"});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    QFile dump(folder + "/shot-en.txt");
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray data = dump.readAll();
    EXPECT_TRUE(data.startsWith("\xEF\xBB\xBF"
                                "caption=Zentavo \xE2\x80\x94 Banknote counter\r\n"
                                "database=" +
                                qgetenv("ZENTAVO_DATA_DIR") + "/zentavo.ste\r\n"));
    EXPECT_TRUE(data.endsWith("\r\n"
                              "row0=Note | Qty\r\n"
                              "row1=100 | 1\r\nrow2=50 | 2\r\nrow3=20 | 3\r\nrow4=10 | 4\r\n"
                              "row5=5 | 5\r\nrow6=2 | 6\r\nrow7=1 | 7\r\n"
                              "display=344\r\ntotal=344\r\nhistory=2\r\n"))
        << data.toStdString();

    const std::pair<const char*, QSize> pictures[] = {
        {"main", {806, 482}}, {"about", {438, 258}}, {"splash", {453, 315}}};
    for (const auto& [name, size] : pictures)
        EXPECT_EQ(QImage(folder + "/" + name + "-en.png", "PNG").size(), size) << name;
}

} // namespace
