// A wait that keeps the thread's messages flowing.
#pragma once

#include <windows.h>

#include <functional>

// Until n x 10 ms have passed, runs the message pump, one message a pass,
// idling at most the time left. A WM_QUIT met on the way is kept (see
// RepostKeptQuit) and the wait goes on: re-posted at once, it would end every
// later wait at once while no timer is delivered.
void WaitPumping(int n);

// Posts a WM_QUIT that a wait kept, with its code, once; nothing without one.
void RepostKeptQuit();

// Sleeps n x 10 ms by the wait clock, then dispatches one queued message, if
// any. False for a WM_QUIT (it stays queued for the outer loop).
bool SleepThenPumpOne(int n);

// The millisecond tick count behind WaitPumping and SleepThenPumpOne
// (differences are taken unsigned, so the count may wrap); an empty function
// restores the system's. Returns the previous one.
std::function<DWORD()> SetWaitPumpingClock(std::function<DWORD()> clock);
