#pragma once

#include <chrono>

// How long SQLite spent in `PRAGMA wal_checkpoint` statements, on every connection the process
// opens from now on, the store's own included: SQLite's statement trace, installed on each new
// connection through an automatic extension, tells when each such statement starts and ends.
namespace CheckpointTime {

void watchNewConnections();
// The time spent in checkpoints since the last call.
std::chrono::nanoseconds take();

} // namespace CheckpointTime
