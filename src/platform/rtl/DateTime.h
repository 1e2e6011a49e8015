#pragma once
// TDateTime: a local date and time to the millisecond. "Now" comes from one
// clock that tests can set.

#include <QDateTime>

#include <functional>

using TDateTime = QDateTime;

// The current local date and time, from the installed clock.
TDateTime Now();
// Installs a clock (nullptr restores the system clock).
void SetClock(std::function<TDateTime()> clock);
