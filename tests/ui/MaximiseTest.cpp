// Maximise, language changes and restore in any order: the maximised window
// stays within the screen's work area, and the restored one is 806 x 482 in
// client below its menu bar, as the shown window is after any number of
// language changes.

#include "support/MainWindowFixture.h"

#include "i18n/Languages.h"

#include <QMenuBar>
#include <QScreen>
#include <QTest>

namespace {

class Maximise : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        Show();
    }
    void Show()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }

    void Choose(const char* code)
    {
        form->FLanguageMenu->Items(FindLanguage(code) + 1)->Action()->trigger();
        Settle();
    }
    void Maximize()
    {
        form->Widget()->showMaximized();
        Settle();
    }
    void Restore()
    {
        form->Widget()->showNormal();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    void ExpectWithinTheWorkArea() const
    {
        const QWidget* window = form->Widget();
        EXPECT_TRUE(window->isMaximized());
        const QRect work = window->screen()->availableGeometry();
        EXPECT_TRUE(work.contains(window->frameGeometry()))
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " in "
            << work.width() << "x" << work.height();
        EXPECT_EQ(form->ClientWidget()->geometry().bottom(), window->height() - 1);
    }
    void ExpectDesigned() const
    {
        const QWidget* window = form->Widget();
        EXPECT_FALSE(window->isMaximized());
        // The offscreen screen is 800 pixels wide: a restore there gives the
        // width that fits, the frame included.
        const int frames = window->frameGeometry().width() - window->width();
        if (window->screen()->availableGeometry().width() >= 806 + frames) {
            EXPECT_EQ(form->ClientWidth(), 806);
        }
        EXPECT_EQ(form->ClientHeight(), 482);
        EXPECT_EQ(window->height(), 482 + form->MainMenu1->MenuBar()->height());
    }
};

} // namespace

TEST_F(Maximise, LanguageChangesWhileMaximisedLeaveTheDesignedSizeForTheRestore)
{
    const std::vector<std::vector<const char*>> sequences = {
        {"max", "zh", "restore"},
        {"max", "zh", "en", "restore"},
        {"max", "ar", "restore", "max", "ja", "restore"},
        {"zh", "max", "ko", "restore", "es", "max", "restore"},
        {"max", "vi", "restore", "zh", "max", "de", "ru", "restore"},
    };
    for (const auto& steps : sequences) {
        std::string trace;
        for (const char* step : steps) {
            trace += std::string(step) + " ";
            SCOPED_TRACE(trace);
            if (std::string(step) == "max") {
                Maximize();
                ExpectWithinTheWorkArea();
            } else if (std::string(step) == "restore") {
                Restore();
                ExpectDesigned();
            } else {
                Choose(step);
                if (form->Widget()->isMaximized())
                    ExpectWithinTheWorkArea();
                else
                    ExpectDesigned();
            }
        }
        // A new window for the next sequence: a restore on the offscreen
        // screen leaves a window narrowed to that screen.
        Choose("en");
        Restart();
        Show();
    }
}

TEST_F(Maximise, ManyLanguageChangesKeepTheClientOfTheShownWindow)
{
    const char* const round[] = {"vi", "en", "ja", "en", "ar", "ko", "en"};
    for (int i = 0; i < 3; ++i)
        for (const char* code : round) {
            SCOPED_TRACE(std::to_string(i) + " " + code);
            Choose(code);
            ExpectDesigned();
        }
}
