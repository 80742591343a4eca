#pragma once

#include <functional>

// Deferred work on the main thread's event loop. Tasks run in the order of their due times, and
// tasks due at the same time in the order they were posted. Due times follow the installed
// clock's uptime, so a test that moves its clock forward makes delayed work due at once.
namespace MainQueue {

// Runs `task` in a later turn of the event loop, never inside the caller.
void async(std::function<void()> task);

// Runs `task` on the event loop once `seconds` have passed.
void asyncAfter(double seconds, std::function<void()> task);

// Runs `task` once the clock's uptime has reached `uptime`.
void asyncAt(double uptime, std::function<void()> task);

// Runs every task that is due now, including those that running them makes due, and returns
// how many ran. Tests call it where the event loop would otherwise have to be waited for.
int drain();

} // namespace MainQueue
