#pragma once

#include "platform/Date.h"

// The source of time for the whole application. Tests install a clock of their own.
//
// Two readings: the wall-clock date (which the user or the network may move, and which note
// expiry follows) and the uptime, seconds on a steady clock that never jumps, by which deferred
// work on the main queue is scheduled.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date currentDate() const = 0;
    virtual double uptime() const = 0;

    // One reading of the installed clock (the system clock unless a test replaced it).
    static Date now();
    static double currentUptime();
    // Installs `clock` (not owned); nullptr restores the system clock.
    static void install(const Clock* clock);
};

class SystemClock final : public Clock {
public:
    Date currentDate() const override;
    double uptime() const override;
};
