// A wait that keeps the thread's messages flowing.
#pragma once

#include <functional>

// Until n x 10 ms have passed, runs the message pump, one message a pass.
// A WM_QUIT ends the wait and stays queued for the outer loop.
void WaitPumping(int n);

// Sleeps n x 10 ms by the wait clock, then dispatches one queued message, if
// any. False for a WM_QUIT (it stays queued for the outer loop).
bool SleepThenPumpOne(int n);

// The millisecond clock behind WaitPumping and SleepThenPumpOne; an empty function restores the
// C library's clock. Returns the previous one.
std::function<long()> SetWaitPumpingClock(std::function<long()> clock);
