/*
 * Sends every time reading through one installed Clock pointer, which starts at a file-local
 * SystemClock. install only swaps the pointer, and nullptr puts the system clock back.
 */
#include "platform/Clock.h"

#include <chrono>

namespace {
const SystemClock systemClock;
const Clock* installedClock = &systemClock;
} // namespace

Date Clock::now()
{
    return installedClock->currentDate();
}

double Clock::currentUptime()
{
    return installedClock->uptime();
}

void Clock::install(const Clock* clock)
{
    installedClock = clock ? clock : &systemClock;
}

Date SystemClock::currentDate() const
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return Date(duration_cast<duration<double>>(sinceEpoch).count());
}

double SystemClock::uptime() const
{
    using namespace std::chrono;
    // steady_clock has no fixed epoch, so only the difference between two uptimes means anything.
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}
