#pragma once

#include <optional>

// The command line: --help and --version answer on standard output and end the program with
// status 0; an option the application does not know ends it with a message and status 2.
namespace CommandLine {

// Answers --help and --version before any window system is needed, so they work in a plain
// terminal. Returns the exit status when the program is to end.
std::optional<int> answerInformationRequests(int argc, char* argv[]);

// Refuses options the application does not know, once the window system has taken its own
// (-platform, -style, ...) out of the arguments. Returns the exit status when it refused.
std::optional<int> refuseUnknownOptions();

} // namespace CommandLine
