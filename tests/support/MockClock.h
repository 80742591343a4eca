#pragma once

#include "Clock.h"

// A clock that stands still until a test moves it; installed for its lifetime.
class MockClock final : public Clock {
public:
    explicit MockClock(Date start = Date(1'800'000'000.25))
        : now_(start)
    {
        Clock::install(this);
    }
    ~MockClock() override { Clock::install(nullptr); }
    MockClock(const MockClock&) = delete;
    MockClock& operator=(const MockClock&) = delete;

    Date currentDate() const override { return now_; }
    void setNow(Date now) { now_ = now; }
    void advance(double seconds) { now_ = now_.addingTimeInterval(seconds); }

private:
    Date now_;
};
