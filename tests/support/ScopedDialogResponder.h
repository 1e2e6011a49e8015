#pragma once
// While it lives, every message box and file dialog is answered through
// answer and kept in asked; the responder before it comes back when it ends.

#include "platform/vcl/Dialogs.h"

#include <utility>
#include <vector>

class ScopedDialogResponder {
public:
    // Answers OK to everything.
    ScopedDialogResponder()
        : ScopedDialogResponder([](const TDialogRequest&) { return TDialogAnswer{}; })
    {
    }
    explicit ScopedDialogResponder(TDialogResponder answerWith) : answer(std::move(answerWith))
    {
        previous_ = SetDialogResponder([this](const TDialogRequest& request) {
            asked.push_back(request);
            return answer(request);
        });
    }
    ~ScopedDialogResponder() { SetDialogResponder(std::move(previous_)); }
    ScopedDialogResponder(const ScopedDialogResponder&) = delete;
    ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

    std::vector<TDialogRequest> asked; // every request, oldest first
    TDialogResponder answer;           // may be replaced at any time

private:
    TDialogResponder previous_;
};
