#include "EnginePlatformAdapter.h"

#include <cstring>
#include <string>

#include "HostSettings.h"
#include "ZRX4410App.h"

namespace {

const char* const kTraceWindowClasses[] = {"TraceWin TRACE Window", "MfxTraceWindow"};
const UINT kTraceSendTimeoutMs = 1000;

struct WindowSearch {
    const char* className;
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    WindowSearch* search = reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process) return TRUE;
    char name[64] = {0};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, search->className) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindOwnWindowOfClass(const char* className) {
    WindowSearch search = {className, GetCurrentProcessId(), nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

CEnginePlatformAdapter& ModuleEnginePlatform() {
    static CEnginePlatformAdapter adapter;
    return adapter;
}

HWND FindTraceWindow() {
    for (const char* className : kTraceWindowClasses)
        if (HWND window = FindOwnWindowOfClass(className)) return window;
    return nullptr;
}

bool CEnginePlatformAdapter::IsMultiPlantMode() { return theApp.IsMultiPlant(); }

void CEnginePlatformAdapter::ReportToHost(const CString& text) { ::ReportToHost(text); }

void CEnginePlatformAdapter::SendTrace(const CString& text) {
    HWND window = FindTraceWindow();
    if (!window) return;
    COPYDATASTRUCT data;
    data.dwData = TRACE_COPYDATA;
    data.cbData = static_cast<DWORD>(text.GetLength() + 1);
    data.lpData = const_cast<char*>(static_cast<LPCTSTR>(text));
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                        kTraceSendTimeoutMs, &answer);
}

CString CEnginePlatformAdapter::AnsiToUtf8(const CString& text) {
    if (text.IsEmpty()) return text;
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    if (wide <= 0) return text;
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), &buffer[0], wide);
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return text;
    std::string utf8(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, &utf8[0], bytes, nullptr, nullptr);
    return CString(utf8.data(), bytes);
}
