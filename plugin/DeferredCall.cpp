/*
 * Each piece of work is kept under the id of its own thread timer; the timer's first tick takes it
 * out of the map and runs it.
 */
#include "DeferredCall.h"

#include <windows.h>

#include <map>

namespace {

std::map<UINT_PTR, std::function<void()>>& PendingCalls() {
    static std::map<UINT_PTR, std::function<void()>> calls;
    return calls;
}

void CALLBACK DeferredCallProc(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto it = PendingCalls().find(id);
    if (it == PendingCalls().end()) return;
    // The work leaves the map before it runs, so it may itself queue or drop calls.
    std::function<void()> work = std::move(it->second);
    PendingCalls().erase(it);
    work();
}

}  // namespace

void CallFromMessageLoop(std::function<void()> work) {
    const UINT_PTR id = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, DeferredCallProc);
    if (!id) {
        work();
        return;
    }
    PendingCalls()[id] = std::move(work);
}

void DropDeferredCalls() {
    for (auto& call : PendingCalls()) ::KillTimer(nullptr, call.first);
    PendingCalls().clear();
}
