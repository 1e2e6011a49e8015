// A settings file that cannot be written takes no setting from a choice in
// the currency box, which reports nothing, and the file keeps what it
// holds. A folder that cannot be written is the core's (core/SettingsTest).

#include "core/Settings.h"
#include "support/MainWindowFixture.h"
#include "support/TestHelpers.h"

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

} // namespace
