// Message boxes where nobody can answer them: on the offscreen platform a
// box writes its title and text to standard error and takes its default
// button, an error only the first time; a responder still answers first.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "support/ScopedDialogResponder.h"

#include <gtest/gtest.h>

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

} // namespace
