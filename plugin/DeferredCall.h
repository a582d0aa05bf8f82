// Work that must not run inside the export that asked for it: it runs once,
// from the thread's message loop, after the export has returned.
#pragma once

#include <functional>

// Starts a one-shot thread timer for the work. Without a timer the work runs
// at once rather than being lost.
void CallFromMessageLoop(std::function<void()> work);

// Drops the work still to come (at unload: no timer may outlive the module).
void DropDeferredCalls();
