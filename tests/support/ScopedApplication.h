#pragma once
// A fresh application object for one test; the previous one comes back
// when the test ends.

#include "platform/vcl/Forms.h"

#include <optional>

class ScopedApplication {
public:
    ScopedApplication() : previous_(Application)
    {
        app_.emplace();
        Application = &*app_;
    }
    ~ScopedApplication()
    {
        app_.reset();
        Application = previous_;
    }
    ScopedApplication(const ScopedApplication&) = delete;
    ScopedApplication& operator=(const ScopedApplication&) = delete;

private:
    TApplication* previous_;
    std::optional<TApplication> app_;
};
