#pragma once

#include <functional>

// Deferred work on the main thread's event loop, in the order it was posted.
namespace MainQueue {

// Runs `task` in a later turn of the event loop, never inside the caller.
void async(std::function<void()> task);

// Runs `task` on the event loop once `seconds` have passed.
void asyncAfter(double seconds, std::function<void()> task);

} // namespace MainQueue
