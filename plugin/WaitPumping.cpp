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

// One message through the application's pre-translation and dispatch;
// false for WM_QUIT (put back for the outer loop).
bool PumpOneMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(kUnitMs), QS_ALLINPUT);
        return true;
    }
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
