#pragma once
// The main window created as the program creates it, through a fresh
// application object, with its whole start-up. When it ends, the
// application object and its windows go, the previous application object
// comes back and the window globals are cleared.

#include "support/ScopedApplication.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Zentavo.h"

class RunningMainWindow {
public:
    RunningMainWindow() { Application->CreateForm(Form62); }

private:
    // Declared before the application object, so it runs after that is gone.
    struct ClearedGlobals {
        ~ClearedGlobals()
        {
            Form62 = nullptr;
            Form3 = nullptr;
            Form2 = nullptr;
        }
    } globals_;
    ScopedApplication app_;
};
