#pragma once
// The names of the components an owner holds, in their order of creation,
// one space apart.

#include "platform/base/Classes.h"

#include <string>

inline std::string ComponentNames(const TComponent& owner)
{
    std::string names;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        names += (i > 0 ? " " : "") + owner.Components(i)->Name.toStdString();
    return names;
}
