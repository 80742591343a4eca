#pragma once

#include "Date.h"

// The source of "now" for the whole application. Tests install a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date currentDate() const = 0;

    // One reading of the installed clock (the system clock unless a test replaced it).
    static Date now();
    // Installs `clock` (not owned); nullptr restores the system clock.
    static void install(const Clock* clock);
};

class SystemClock final : public Clock {
public:
    Date currentDate() const override;
};
