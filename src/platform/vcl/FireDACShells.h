#pragma once
// Components the forms hold for the data-access layer's sake that have no
// behaviour here: the SQLite driver link (the driver is always linked) and
// the wait cursor shown during long statements.

#include "platform/base/Classes.h"

class TFDPhysSQLiteDriverLink : public TComponent {
public:
    using TComponent::TComponent;
};

class TFDGUIxWaitCursor : public TComponent {
public:
    using TComponent::TComponent;
};
