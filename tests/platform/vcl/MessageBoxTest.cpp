// Message boxes where nobody can answer them: on the offscreen platform a
// box writes its title and text to standard error and takes its default
// button, an error only the first time; a responder still answers first.
// Every box and file dialog opens over the window that asked for it.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "support/ScopedApplication.h"
#include "support/ScopedDialogResponder.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MessageBox, WithoutAUserGoesToStandardErrorAndTakesTheDefaultButton)
{
    const TDialogResponder tests = SetDialogResponder({});
    const struct {
        int flags;
        int answer;
    } cases[] = {{MB_OK, IDOK}, {MB_YESNO, IDYES}, {MB_OK | MB_ICONSTOP, IDOK}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const int answer = Application->MessageBox("Delete %1 and %2?", "Attention %2", c.flags);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Attention %2: Delete %1 and %2?\n");
        EXPECT_EQ(answer, c.answer) << c.flags;
    }
    testing::internal::CaptureStderr();
    Application->ShowException(Exception("Not a directory"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              (Application->Title + ": Not a directory.\n").toStdString());
    // The same error again is counted, not written again.
    const int shown = Application->ExceptionsShown();
    testing::internal::CaptureStderr();
    Application->ShowException(Exception("Not a directory"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Application->ExceptionsShown(), shown + 1);
    SetDialogResponder(tests);

    ScopedDialogResponder dialogs([](const TDialogRequest&) { return TDialogAnswer{IDNO, {}}; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->MessageBox("Delete?", "Attention", MB_YESNO), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

// Right after a file dialog closes no window is active: the window manager
// makes the one below it active again only later.
TEST(MessageBox, ABoxAfterAFileDialogOpensOverTheWindowThatAskedForTheDialog)
{
    const ScopedApplication app;
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    form.Show();
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));

    ScopedDialogResponder dialogs([](const TDialogRequest& request) {
        if (request.Kind == TDialogKind::Message)
            return TDialogAnswer{};
        auto dialog = std::make_unique<QWidget>();
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog.reset();
        EXPECT_EQ(QApplication::activeWindow(), nullptr);
        return TDialogAnswer{IDOK, "/tmp/copy.ste"};
    });
    TSaveDialog save(&form);
    ASSERT_TRUE(save.Execute());
    ShowMessage("Backup saved.");
    EXPECT_EQ(Application->MessageBox("Restore?", "Attention", MB_YESNO), IDOK);

    ASSERT_EQ(dialogs.asked.size(), 3u);
    for (const TDialogRequest& request : dialogs.asked)
        EXPECT_EQ(request.Window, form.Widget()) << request.Text.toStdString();
}

// A file dialog opens over its owner's form, also while another window is
// active.
TEST(MessageBox, AFileDialogOpensOverItsOwnersForm)
{
    const ScopedApplication app;
    TForm owner(nullptr), other(nullptr);
    owner.Show();
    other.Show();
    other.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.Widget()));
    ScopedDialogResponder dialogs;
    TOpenDialog open(&owner);
    open.Execute();
    ShowMessage("Data restored.");
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].Window, owner.Widget());
    EXPECT_EQ(dialogs.asked[1].Window, other.Widget());
}

} // namespace
