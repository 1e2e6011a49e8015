#pragma once
// TExeInfo: the version data of the running program.

#include "platform/base/Classes.h"

class TExeInfo : public TComponent {
public:
    explicit TExeInfo(TComponent* AOwner);

    // The program's file version ("2.0.0.0"); empty when the build gives none.
    UnicodeString FileVersion() const { return fileVersion_; }

private:
    UnicodeString fileVersion_;
};
