// TExeInfo: the version comes from the build (ZENTAVO_VERSION).

#include "platform/vcl/ExeInfo.h"

#ifndef ZENTAVO_VERSION
#define ZENTAVO_VERSION ""
#endif

TExeInfo::TExeInfo(TComponent* AOwner) : TComponent(AOwner), fileVersion_(ZENTAVO_VERSION) {}
