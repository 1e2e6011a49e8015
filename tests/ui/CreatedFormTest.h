#pragma once
// A fixture for one window created as the program creates it, through a
// fresh application object; when the test ends the window goes with the
// application object and its global is cleared.

#include "support/ScopedApplication.h"

#include <gtest/gtest.h>

#include <optional>

template <class Form, Form*& Global> class CreatedFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        app_.emplace();
        Application->CreateForm(Global);
    }
    void TearDown() override
    {
        app_.reset();
        Global = nullptr;
    }

private:
    std::optional<ScopedApplication> app_;
};
