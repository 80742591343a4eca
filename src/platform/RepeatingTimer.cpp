/*
 * Each tick is queued on the main queue at an absolute due time, and it reschedules the next one
 * before emitting fired.
 */
#include "platform/RepeatingTimer.h"

#include "platform/Clock.h"
#include "platform/MainQueue.h"

#include <QPointer>

RepeatingTimer::RepeatingTimer(double interval, QObject* parent)
    : QObject(parent)
    , interval_(interval)
{
}

void RepeatingTimer::start()
{
    // Bumping the generation makes ticks queued by an earlier start return without firing.
    ++generation_;
    active_ = true;
    nextTick_ = Clock::currentUptime() + interval_;
    scheduleNext();
}

void RepeatingTimer::stop()
{
    ++generation_;
    active_ = false;
}

void RepeatingTimer::scheduleNext()
{
    MainQueue::asyncAt(nextTick_,
                       [timer = QPointer<RepeatingTimer>(this), generation = generation_] {
                           if (!timer || !timer->active_ || timer->generation_ != generation)
                               return;
                           // Stepping from the scheduled time keeps late ticks from drifting.
                           timer->nextTick_ += timer->interval_;
                           timer->scheduleNext();
                           emit timer->fired();
                       });
}
