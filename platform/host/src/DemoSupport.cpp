/*
 * Waits for a flag while keeping the thread's windows responsive, and provides the demo's folder
 * under the temp path.
 */
#include "DemoSupport.h"

#include <windows.h>

namespace host {

void PumpUntilSet(const bool& done, int limitMs) {
    DWORD start = GetTickCount();
    while (!done && static_cast<int>(GetTickCount() - start) < limitMs) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // The 10 ms cap lets the flag and the limit be checked even when no message arrives.
        if (!done) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

std::string TransferFolder() {
    char base[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, base);
    std::string folder = std::string(base) + "zrxhost_transfer";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

}  // namespace host
