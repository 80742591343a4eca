#include "MainQueue.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>

namespace MainQueue {

void async(std::function<void()> task)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void asyncAfter(double seconds, std::function<void()> task)
{
    const auto milliseconds = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0));
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, QCoreApplication::instance(),
                       std::move(task));
}

} // namespace MainQueue
