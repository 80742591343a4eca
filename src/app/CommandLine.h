#pragma once

#include <optional>

// The command line: --help and --version answer on standard output and end the program with
// status 0; an option the application does not know ends it with a message and status 2; no
// display to show the window on ends it with one line and status 1 (--sweep needs none).
namespace CommandLine {

enum class Mode {
    // The window, as usual.
    Window,
    // --background: running without a window until the application is started again.
    Background,
    // --sweep: the expired notes deleted, and the end.
    Sweep,
};

struct Reading {
    // Set when the program is to end at once, with this status.
    std::optional<int> exitStatus;
    Mode mode = Mode::Window;
};

// Reads the arguments before any window system is needed, so that every answer works in a plain
// terminal.
Reading readBeforeTheWindowSystem(int argc, char* argv[]);

} // namespace CommandLine
