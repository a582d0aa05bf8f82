// A trace viewer window in a process of its own, for a test that the module
// traces only to windows of its own process. It ends on WM_CLOSE; the exit
// code is the number of WM_COPYDATA messages it received.
#include <windows.h>

namespace {

int g_received = 0;

LRESULT CALLBACK TraceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        ++g_received;
        return TRUE;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TraceProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TraceWin TRACE Window";
    RegisterClassA(&wc);
    CreateWindowA(wc.lpszClassName, "trace", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return g_received;
}
