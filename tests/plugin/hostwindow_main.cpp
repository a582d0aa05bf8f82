// A window titled "Halvard2" in a process of its own, for a test that the
// module trusts only its own process's host window. Argument: lifetime in ms.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    int lifetime = argc > 1 ? std::atoi(argv[1]) : 5000;
    HWND parent = CreateWindowA("STATIC", "other host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    CreateWindowA("STATIC", "Halvard2", WS_POPUP, 0, 0, 10, 10, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    DWORD start = GetTickCount();
    while (static_cast<int>(GetTickCount() - start) < lifetime) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    }
    return 0;
}
