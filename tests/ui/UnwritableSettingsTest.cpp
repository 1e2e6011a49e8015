// A settings file or folder that cannot be written takes no setting and
// reports nothing, and the file keeps what it holds.

#include "core/Settings.h"
#include "support/MainWindowFixture.h"
#include "support/ObeyingFilePermissions.h"
#include "support/TestHelpers.h"

#include <QDir>

#include <sys/stat.h>

namespace {

class UnwritableSettings : public StartedMainWindow {};

TEST_F(UnwritableSettings, AReadOnlyFileKeepsItsValueAndAChoiceShowsNoMessage)
{
    WriteSetting("val", "EUR");
    const QString settings = testenv::SettingsFile();
    const QByteArray before = ReadFile(settings);
    ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0400), 0);

    EXPECT_NO_THROW(WriteSetting("val", "USD"));
    asked.clear();
    form->DBComboBoxEh1->SetItemIndex(4); // JPY
    EXPECT_EQ(GridColumn(0), QStringList({"10000", "5000", "2000", "1000"}));
    EXPECT_TRUE(asked.empty()) << asked.front().Text.toStdString();
    EXPECT_EQ(ReadFile(settings), before);
    EXPECT_EQ(ReadSetting("val"), "EUR");
    Restart();
    EXPECT_EQ(form->CurrentCurrency(), "EUR");
}

TEST_F(UnwritableSettings, AFolderThatCannotBeWrittenTakesNothingAndLosesNothing)
{
    WriteSetting("val", "EUR");
    const QString settings = testenv::SettingsFile();
    const QString folder = QFileInfo(settings).path();
    const QByteArray before = ReadFile(settings);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    {
        const ObeyingFilePermissions obeying;
        EXPECT_NO_THROW(WriteSetting("val", "USD"));
        EXPECT_EQ(ReadSetting("val"), "EUR");
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(ReadFile(settings), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
}

} // namespace
