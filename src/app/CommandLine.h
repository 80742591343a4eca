#pragma once

#include <optional>

// The command line: --help and --version answer on standard output and end the program with
// status 0; an option the application does not know ends it with a message and status 2; no
// display to show the window on ends it with one line and status 1.
namespace CommandLine {

// Reads the arguments before any window system is needed, so that every answer works in a plain
// terminal. Returns the exit status when the program is to end.
std::optional<int> readBeforeTheWindowSystem(int argc, char* argv[]);

} // namespace CommandLine
