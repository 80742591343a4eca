#pragma once

#include "platform/Clock.h"

// A date that stands still where the benchmark puts it, with the system's steady uptime, so that
// deferred work still runs on time. Installed while it lives.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Date date)
        : date_(date)
    {
        Clock::install(this);
    }
    ~FixedClock() override { Clock::install(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void setDate(Date date) { date_ = date; }
    Date currentDate() const override { return date_; }
    double uptime() const override { return system_.uptime(); }

private:
    Date date_;
    SystemClock system_;
};
