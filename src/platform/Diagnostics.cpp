/*
 * Hands each diagnostic line to a replaceable, function-local sink. When that sink is empty, the
 * line goes straight to stdout as UTF-8 with a newline, flushed each time.
 */
#include "platform/Diagnostics.h"

#include <cstdio>

namespace Diagnostics {

namespace {
Sink& currentSink()
{
    static Sink sink;
    return sink;
}

void writeToStandardOutput(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}
} // namespace

void printLine(const QString& line)
{
    if (currentSink())
        currentSink()(line);
    else
        writeToStandardOutput(line);
}

Sink setSink(Sink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace Diagnostics
