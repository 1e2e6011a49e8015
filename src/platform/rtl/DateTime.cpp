// The settable clock behind Now.

#include "platform/rtl/DateTime.h"

namespace {
std::function<TDateTime()>& Clock()
{
    static std::function<TDateTime()> clock;
    return clock;
}
} // namespace

TDateTime Now()
{
    // An empty clock, as at start or after SetClock(nullptr), falls back to the system's local
    // time.
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

void SetClock(std::function<TDateTime()> clock)
{
    Clock() = std::move(clock);
}
