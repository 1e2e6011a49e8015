#pragma once
// A fixture for one window created as the program creates it, through a
// fresh application object; when the test ends the window goes with the
// application object, its global is cleared and English is the language
// again.

#include "i18n/Languages.h"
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
        SetCurrentLanguage(0);
    }

private:
    std::optional<ScopedApplication> app_;
};
