#pragma once

#include "platform/Clock.h"

// A clock whose date stands still until a test moves it; installed for its lifetime.
//
// Its uptime runs with real time, so work a screen defers by a fraction of a second still happens
// while a test waits for it; advance() moves both readings forward at once and runs on the spot
// whatever the main queue has due by then (timers, delayed hides), so a test skips minutes
// without waiting for them. setNow() moves only the date, as a user changing the system time.
class MockClock final : public Clock {
public:
    explicit MockClock(Date start = Date(1'800'000'000.25));
    ~MockClock() override;
    MockClock(const MockClock&) = delete;
    MockClock& operator=(const MockClock&) = delete;

    Date currentDate() const override;
    double uptime() const override;

    void setNow(Date now) { now_ = now; }
    // Moves the date and the uptime forward and runs what the main queue has due.
    void advance(double seconds);
    // Every reading of the date from now on moves the clock on by `step` seconds first, so that
    // two readings in a row differ as they would in real time.
    void setAutoAdvance(double step) { step_ = step; }

private:
    mutable Date now_;
    double step_ = 0;
    double uptimeOffset_ = 0;
};
