#pragma once

#include <optional>

// Figures of this process as the kernel keeps them, for start-up and memory measurements.
namespace ProcessFigures {

// Milliseconds since the kernel started this process (to its clock tick, 10 ms on most
// systems), or since the first call where that cannot be read.
double millisecondsSinceStart();

// The resident size of this process in kilobytes (VmRSS); none where it cannot be read.
std::optional<long> residentKilobytes();

} // namespace ProcessFigures
