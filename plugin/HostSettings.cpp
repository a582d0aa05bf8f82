/*
 * Gives the module its transfer settings and carries folder changes and reports to the host. In
 * multi-plant mode the account, the home folder and the reports go through the host's settings
 * object, with the context value from the host block. Otherwise they use the host's registry key,
 * and window messages to the parent of the host window. The transfer method and the remote address
 * come from the registry in both modes.
 */
#include "HostSettings.h"

#include <windows.h>

#include <cstring>

#include "ZRX4410App.h"

namespace {

// Stays true until LoadFtpMethod reads a usable value.
bool g_bLocalTransfer = true;

const char kHostWindowTitle[] = "Halvard2";
const char kHostKeySuffix[] = "\\AdvanceSystem";
const DWORD kValueBufferSize = 256;

// The caller closes the key; null means that it is missing or cannot be opened with the requested
// access.
HKEY OpenHostKey(REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, HostKeyPath(), 0, access, &key) != ERROR_SUCCESS) return nullptr;
    return key;
}

// A text value read into a 256-byte buffer; empty when missing.
CString ReadTextValue(HKEY key, const char* name) {
    char buffer[kValueBufferSize + 1] = {0};  // one spare byte keeps it terminated
    DWORD size = kValueBufferSize;
    DWORD type = 0;
    // A value longer than 256 bytes makes the query fail, so it gives an empty text and not a
    // shortened one.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return CString();
    return CString(buffer);
}

CString ReadHostTextValue(const char* name) {
    HKEY key = OpenHostKey(KEY_READ);
    if (!key) return CString();
    CString value = ReadTextValue(key, name);
    RegCloseKey(key);
    return value;
}

int32_t HostContext() { return theApp.m_hostBlock.context; }

}  // namespace

CString HostKeyPath() { return theApp.m_strRegistryRoot + kHostKeySuffix; }

// Windows of that title in other processes are not our host.
HWND FindHostParentWindow() {
    // Each search continues behind the last window found, so a second running host does not hide
    // our own. The result is also null when the matching window has no parent.
    for (HWND host = FindWindowExA(nullptr, nullptr, nullptr, kHostWindowTitle); host;
         host = FindWindowExA(nullptr, host, nullptr, kHostWindowTitle)) {
        DWORD process = 0;
        GetWindowThreadProcessId(host, &process);
        if (process == GetCurrentProcessId()) return GetParent(host);
    }
    return nullptr;
}

void LoadFtpMethod() {
    HKEY key = OpenHostKey(KEY_READ);
    if (!key) return;
    DWORD method = 0, size = sizeof method, type = 0;
    // The flag changes only when the value has exactly 4 bytes: 0 means local and any other number
    // remote. A missing or differently sized value leaves the earlier setting.
    if (RegQueryValueExA(key, "FtpMethod", nullptr, &type, reinterpret_cast<BYTE*>(&method), &size) ==
            ERROR_SUCCESS &&
        size == sizeof method)
        g_bLocalTransfer = method == 0;
    RegCloseKey(key);
}

bool IsLocalTransfer() { return g_bLocalTransfer; }

int GetFtpAccount(CString& user, CString& password) {
    if (theApp.IsMultiPlant()) {
        const int32_t kLength = 20;
        // The host is told 20 characters, and the 21st zero byte ends a text that uses them all.
        char userBuffer[kLength + 1] = {0};
        char passwordBuffer[kLength + 1] = {0};
        int32_t userLength = kLength, passwordLength = kLength;
        theApp.m_pHostSettings->GetAccount(userBuffer, &userLength, passwordBuffer, &passwordLength,
                                           HostContext());
        user = userBuffer;
        password = passwordBuffer;
        return 1;
    }
    HKEY key = OpenHostKey(KEY_READ);
    // On 0 both strings keep what the caller had in them. A key that opens but lacks a value gives
    // 1 and an empty text.
    if (!key) return 0;
    user = ReadTextValue(key, "FtpUserName");
    password = ReadTextValue(key, "FtpPasswordTmp");
    RegCloseKey(key);
    return 1;
}

void SetHostHomeDir(const CString& folder) {
    if (theApp.IsMultiPlant()) {
        theApp.m_pHostSettings->SetHomeDir(folder, HostContext());
        return;
    }
    HWND parent = FindHostParentWindow();
    // Without a host window nothing is stored, so the registry changes only when there is someone
    // to notify.
    if (!parent) return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, HostKeyPath(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        // The size of a REG_SZ value includes the terminating null, hence the extra 1.
        RegSetValueExA(key, "homedir", 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(folder)),
                       static_cast<DWORD>(folder.GetLength() + 1));
        RegCloseKey(key);
    }
    // Sent after the key is written and closed, so the host can read the new folder while it
    // handles the message.
    SendMessageA(parent, WM_HOST_HOMEDIR_CHANGED, 0, 0);
}

CString GetHostHomeDir() {
    if (theApp.IsMultiPlant()) {
        int32_t length = 0;
        // The first call has no buffer and only asks for the length; the second fills the text. A
        // length of 11 gives a zeroed 12-byte buffer, whose first null then tells ReleaseBuffer
        // where the text ends. If the length is not positive, the folder kept from an earlier call
        // is returned.
        theApp.m_pHostSettings->GetHomeDir(nullptr, &length, HostContext());
        if (length > 0) {
            CString text;
            char* buffer = text.GetBufferSetLength(length + 1);
            std::memset(buffer, 0, length + 1);
            theApp.m_pHostSettings->GetHomeDir(buffer, &length, HostContext());
            text.ReleaseBuffer();
            theApp.m_strHostHomeDir = text;
        }
        return theApp.m_strHostHomeDir;
    }
    HWND parent = FindHostParentWindow();
    if (!parent) return CString();
    // SendMessage returns only after the host has handled the request, so the read below must stay
    // behind it; a posted message could leave an old folder in the key.
    SendMessageA(parent, WM_HOST_WRITE_HOMEDIR, 0, 0);
    return ReadHostTextValue("homedir");
}

CString GetRemoteFtpAddress() { return ReadHostTextValue("RemoteFtpIpAddress"); }

void ReportToHost(const CString& text) {
    if (theApp.IsMultiPlant()) {
        theApp.m_pHostSettings->ReportMessage(text, HostContext());
        return;
    }
    HWND parent = FindHostParentWindow();
    if (!parent) return;
    COPYDATASTRUCT data;
    data.dwData = HOST_REPORT_COPYDATA;
    data.cbData = static_cast<DWORD>(text.GetLength());
    data.lpData = const_cast<char*>(static_cast<LPCTSTR>(text));
    // WM_COPYDATA has to be sent and not posted, because the data points into the caller's string,
    // which must stay valid until the host has taken it.
    SendMessageA(parent, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}
