#include "WaitPumping.h"

#include "afxwin.h"

namespace {

const DWORD kUnitMs = 10;

std::function<DWORD()>& Clock() {
    static std::function<DWORD()> clock;
    return clock;
}

DWORD NowMs() { return Clock() ? Clock()() : ::GetTickCount(); }

struct KeptQuit {
    bool kept = false;
    int code = 0;
};

KeptQuit& Quit() {
    static KeptQuit quit;
    return quit;
}

// One queued message through the application's pre-translation and
// dispatch; `idle` tells that none was queued. A WM_QUIT is kept for
// RepostKeptQuit, or, with putBack, posted again for the outer loop; the
// result is false for it.
bool DispatchOneMessage(bool& idle, bool putBack) {
    MSG msg;
    idle = !PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    if (idle) return true;
    if (msg.message == WM_QUIT) {
        if (putBack) {
            PostQuitMessage(static_cast<int>(msg.wParam));
        } else {
            Quit().kept = true;
            Quit().code = static_cast<int>(msg.wParam);
        }
        return false;
    }
    CWinThread* thread = AfxGetThread();
    if (!thread || !thread->PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

// One message, or an idle wait of at most waitMs for the next.
void PumpOneMessage(DWORD waitMs) {
    bool idle = false;
    DispatchOneMessage(idle, false);
    if (idle) MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
}

}  // namespace

std::function<DWORD()> SetWaitPumpingClock(std::function<DWORD()> clock) {
    std::function<DWORD()> previous = Clock();
    Clock() = std::move(clock);
    return previous;
}

void WaitPumping(int n) {
    if (n <= 0) return;
    const DWORD total = static_cast<DWORD>(n) * kUnitMs;
    const DWORD start = NowMs();
    for (DWORD elapsed = NowMs() - start; elapsed < total; elapsed = NowMs() - start) PumpOneMessage(total - elapsed);
}

void RepostKeptQuit() {
    if (!Quit().kept) return;
    Quit().kept = false;
    PostQuitMessage(Quit().code);
}

bool SleepThenPumpOne(int n) {
    const DWORD total = n > 0 ? static_cast<DWORD>(n) * kUnitMs : 0;
    const DWORD start = NowMs();
    for (DWORD elapsed = NowMs() - start; elapsed < total; elapsed = NowMs() - start) {
        const DWORD rest = total - elapsed;
        Sleep(rest < kUnitMs ? rest : kUnitMs);
    }
    bool idle = false;
    return DispatchOneMessage(idle, true);
}
