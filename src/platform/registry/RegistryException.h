#pragma once
// ERegistryException: the error of every registry accessor and of the
// settings file behind them.

#include "platform/rtl/Exception.h"

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};
