#include "WaitPumping.h"

#include <windows.h>

#include <ctime>

#include "afxwin.h"

namespace {

const long kUnitMs = 10;

std::function<long()>& Clock() {
    static std::function<long()> clock;
    return clock;
}

long NowMs() {
    if (Clock()) return Clock()();
    return static_cast<long>(static_cast<long long>(std::clock()) * 1000 / CLOCKS_PER_SEC);
}

// One queued message through the application's pre-translation and
// dispatch; `idle` tells that none was queued. False for WM_QUIT (put back
// for the outer loop).
bool DispatchOneMessage(bool& idle) {
    MSG msg;
    idle = !PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    if (idle) return true;
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    CWinThread* thread = AfxGetThread();
    if (!thread || !thread->PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

// One message, or a wait of one unit for the next when none is queued.
bool PumpOneMessage() {
    bool idle = false;
    if (!DispatchOneMessage(idle)) return false;
    if (idle) MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(kUnitMs), QS_ALLINPUT);
    return true;
}

}  // namespace

std::function<long()> SetWaitPumpingClock(std::function<long()> clock) {
    std::function<long()> previous = Clock();
    Clock() = std::move(clock);
    return previous;
}

void WaitPumping(int n) {
    const long start = NowMs();
    while (NowMs() - start < n * kUnitMs)
        if (!PumpOneMessage()) return;
}

bool SleepThenPumpOne(int n) {
    const long start = NowMs();
    for (long elapsed = NowMs() - start; elapsed < n * kUnitMs; elapsed = NowMs() - start) {
        const long rest = n * kUnitMs - elapsed;
        Sleep(static_cast<DWORD>(rest < kUnitMs ? rest : kUnitMs));
    }
    bool idle = false;
    return DispatchOneMessage(idle);
}
