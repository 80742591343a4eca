#pragma once

#include <QString>

// The application's diagnostic lines: one line each on standard output, flushed at once.
namespace Diagnostics {

void printLine(const QString& line);

} // namespace Diagnostics
