#include "platform/ProcessFigures.h"

#include <QElapsedTimer>
#include <QFile>

#include <time.h>
#include <unistd.h>

namespace ProcessFigures {

namespace {
// Seconds since boot at which the kernel started this process, from /proc/self/stat.
std::optional<double> startSinceBoot()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it are numbers, the
    // start time being the 20th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ok || ticksPerSecond <= 0)
        return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}
} // namespace

double millisecondsSinceStart()
{
    static const std::optional<double> start = startSinceBoot();
    timespec now{};
    if (start && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - *start) *
               1000.0;
    static QElapsedTimer sinceFirstCall;
    if (!sinceFirstCall.isValid())
        sinceFirstCall.start();
    return static_cast<double>(sinceFirstCall.nsecsElapsed()) / 1e6;
}

std::optional<long> residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        bool ok = false;
        const long kilobytes = line.mid(6).trimmed().split(' ').first().toLong(&ok);
        return ok ? std::optional(kilobytes) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace ProcessFigures
