/*
 * Installs itself as the Clock and removes itself on destruction; currentDate() moves the mutable
 * date by the step, and uptime() adds the advanced seconds to real uptime.
 */
#include "support/MockClock.h"

#include "platform/MainQueue.h"

MockClock::MockClock(Date start)
    : now_(start)
{
    Clock::install(this);
}

MockClock::~MockClock()
{
    Clock::install(nullptr);
}

Date MockClock::currentDate() const
{
    now_ = now_.addingTimeInterval(step_);
    return now_;
}

double MockClock::uptime() const
{
    return SystemClock().uptime() + uptimeOffset_;
}

void MockClock::advance(double seconds)
{
    now_ = now_.addingTimeInterval(seconds);
    uptimeOffset_ += seconds;
    MainQueue::drain();
}
