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

// One message through the application's pre-translation and dispatch, or an
// idle wait of at most waitMs for the next.
void PumpOneMessage(DWORD waitMs) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
        return;
    }
    if (msg.message == WM_QUIT) {
        Quit().kept = true;
        Quit().code = static_cast<int>(msg.wParam);
        return;
    }
    CWinThread* thread = AfxGetThread();
    if (!thread || !thread->PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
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
