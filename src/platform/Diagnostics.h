#pragma once

#include <QString>

#include <functional>

// The application's diagnostic lines: one line each on standard output, flushed at once. They
// are fixed texts that users and scripts may read, so they never go through a logging category.
namespace Diagnostics {

using Sink = std::function<void(const QString& line)>;

void printLine(const QString& line);

// Sends every following line to `sink` instead of standard output (an empty sink restores
// standard output) and returns the sink that was in place.
Sink setSink(Sink sink);

} // namespace Diagnostics
