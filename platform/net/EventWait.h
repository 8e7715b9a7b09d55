#pragma once

#include <QDeadlineTimer>

#include <functional>

// Waits that keep the event loop running, so socket events, timers and user input are handled
// while a network dialogue waits for its peer. Nothing here sleeps the thread.

// Runs the event loop for about `milliseconds` (at least one pass over the pending events).
void PumpEvents(int milliseconds = 0);

// Runs the event loop until `done` returns true or `deadline` passes, checking `done` at least
// every `pollMilliseconds`. Returns whether `done` became true.
bool WaitUntil(const std::function<bool()> &done, QDeadlineTimer deadline, int pollMilliseconds = 10);
