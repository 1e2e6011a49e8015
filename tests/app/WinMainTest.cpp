// WinMain in this process: the language of "--lang" for this run only, the
// splash window as the application's main form, and 0 after the loop.

#include "app/WinMain.h"
#include "i18n/Languages.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "support/ScopedDialogResponder.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Zentavo.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WinMain, RunsTheLoopInTheLanguageOfTheCommandLineAndReturnsZero)
{
    SaveLanguage(FindLanguage("ru"));
    SetParamList({"zentavo", "--lang", "DE", "--lang", "ru"});
    ScopedDialogResponder dialogs;
    bool splashShown = false, mainShown = true;
    QTimer::singleShot(0, [&] {
        splashShown = Form3 && Form3->Visible();
        mainShown = Form62 && Form62->Visible();
        Application->Terminate();
    });

    EXPECT_EQ(WinMain(), 0);

    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked.front().Text.toStdString();
    EXPECT_EQ(CurrentLanguage(), FindLanguage("de"));
    EXPECT_EQ(SavedLanguage(), FindLanguage("ru"));
    ASSERT_NE(Form2, nullptr);
    EXPECT_EQ(Application->MainForm(), Form3);
    EXPECT_TRUE(splashShown);
    EXPECT_FALSE(mainShown);
}

} // namespace
