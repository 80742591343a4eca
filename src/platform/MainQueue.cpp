#include "platform/MainQueue.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <map>

namespace {

// The pending tasks of the application object, woken by one timer set to the earliest due time.
class Scheduler : public QObject {
public:
    explicit Scheduler(QObject* parent)
        : QObject(parent)
    {
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
        connect(&wake_, &QTimer::timeout, this, [this] { runDue(nextSequence_); });
    }

    void post(double uptime, std::function<void()> task)
    {
        tasks_.emplace(Key{uptime, nextSequence_++}, std::move(task));
        scheduleWake();
    }

    // Runs the tasks due now that were posted before sequence number `before`; tasks posted
    // while they run wait for a later turn of the event loop.
    int runDue(quint64 before)
    {
        int ran = 0;
        const double now = Clock::currentUptime();
        for (auto it = tasks_.begin(); it != tasks_.end();) {
            if (it->first.uptime > now)
                break;
            if (it->first.sequence >= before) {
                ++it;
                continue;
            }
            std::function<void()> task = std::move(it->second);
            tasks_.erase(it);
            task();
            ++ran;
            it = tasks_.begin();
        }
        scheduleWake();
        return ran;
    }

    quint64 nextSequence() const { return nextSequence_; }

private:
    struct Key {
        double uptime;
        quint64 sequence;
        bool operator<(const Key& other) const
        {
            return uptime != other.uptime ? uptime < other.uptime : sequence < other.sequence;
        }
    };

    void scheduleWake()
    {
        if (tasks_.empty()) {
            wake_.stop();
            return;
        }
        const double wait = tasks_.begin()->first.uptime - Clock::currentUptime();
        wake_.start(static_cast<int>(std::ceil(std::clamp(wait, 0.0, 86400.0) * 1000.0)));
    }

    std::map<Key, std::function<void()>> tasks_;
    quint64 nextSequence_ = 0;
    QTimer wake_;
};

Scheduler& scheduler()
{
    // Dies with its application object; a later application object (as in tests) gets a new one.
    static QPointer<Scheduler> shared;
    if (!shared)
        shared = new Scheduler(QCoreApplication::instance());
    return *shared;
}

} // namespace

namespace MainQueue {

void async(std::function<void()> task)
{
    scheduler().post(Clock::currentUptime(), std::move(task));
}

void asyncAfter(double seconds, std::function<void()> task)
{
    // NaN counts as no delay at all.
    const double delay = seconds > 0 ? seconds : 0.0;
    scheduler().post(Clock::currentUptime() + delay, std::move(task));
}

void asyncAt(double uptime, std::function<void()> task)
{
    scheduler().post(uptime, std::move(task));
}

int drain()
{
    int total = 0;
    while (const int ran = scheduler().runDue(scheduler().nextSequence()))
        total += ran;
    return total;
}

} // namespace MainQueue
