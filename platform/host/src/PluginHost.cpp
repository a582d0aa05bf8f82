/*
 * Plays the host application for a plug-in module. HostWindows creates a frame and an owned window
 * and answers the messages sent to the frame; PluginHost loads the module and fills the table of
 * its functions; FakeHostSettings serves the module through an interface instead of messages. The
 * home directory links them to the emulator: a change the module makes, by message or by
 * SetHomeDir, is handed on as the new transfer folder. Reports and requests are recorded for the
 * caller to read.
 */
#include "PluginHost.h"

#include "HostSettings.h"
#include "apEmu.h"

#include <cstdio>
#include <cstring>

namespace host {

namespace {

const char kParentClass[] = "ZrxHostParent";
const char kHostClass[] = "ZrxHostWindow";
const char kHostTitle[] = "Halvard2";

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// Window classes are registered once per process, so a second HostWindows reuses them, and the
// procedure given on the first call stays in use. The frame gets parentProc; the owned window gets
// DefWindowProcA, so messages sent to it reach no host code.
void RegisterClasses(WNDPROC parentProc) {
    static bool done = false;
    if (done) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = Instance();
    wc.lpszClassName = kParentClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    done = true;
}

std::string HostKey(const std::string& root) { return root + "\\AdvanceSystem"; }

}  // namespace

HostWindows::HostWindows() {
    RegisterClasses(&HostWindows::ParentProc);
    // The last argument carries this to ParentProc, which receives it in WM_NCCREATE, before the
    // call returns.
    m_parent = CreateWindowA(kParentClass, "Halvard II", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                             480, nullptr, nullptr, Instance(), this);
    // An owned top-level window: FindWindow finds it, GetParent gives the frame.
    m_host = CreateWindowA(kHostClass, kHostTitle, WS_POPUP, 0, 0, 10, 10, m_parent, nullptr, Instance(), nullptr);
}

// The owned window goes first. IsWindow skips a handle whose window has already been destroyed.
// Messages sent during DestroyWindow still reach Handle, which works because the members outlive
// the destructor body.
HostWindows::~HostWindows() {
    if (m_host && IsWindow(m_host)) DestroyWindow(m_host);
    if (m_parent && IsWindow(m_parent)) DestroyWindow(m_parent);
}

void HostWindows::ClearRecords() {
    m_reports.clear();
    m_lengths.clear();
    m_writeRequests = 0;
    m_changedNotices = 0;
}

// Ties the window to its object: the pointer is stored on WM_NCCREATE and read back for later
// messages. Messages that come before it find no pointer and get default handling, as does
// WM_NCCREATE itself, whose default result lets creation go on.
LRESULT CALLBACK HostWindows::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<HostWindows*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg != WM_NCCREATE) return self->Handle(msg, wParam, lParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT HostWindows::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COPYDATA: {
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        if (data && data->dwData == HOST_REPORT_COPYDATA) {
            // The data is valid only while the message is being handled, so it is copied. The
            // length is taken from cbData, so a terminating zero that the sender counted becomes
            // part of the report: "ok" sent with 3 bytes is stored as 3 characters.
            m_reports.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
            m_lengths.push_back(data->cbData);
            if (onReport) onReport(m_reports.back());
            return TRUE;
        }
        return FALSE;
    }
    case WM_HOST_WRITE_HOMEDIR:
        ++m_writeRequests;
        WriteHostText(registryRoot, "homedir", homeDir);
        return 0;
    case WM_HOST_HOMEDIR_CHANGED: {
        ++m_changedNotices;
        // If the value cannot be read, homeDir keeps its old text and that folder is published
        // again.
        ReadHostText(registryRoot, "homedir", homeDir);
        apEmuSetTransferFolder(homeDir.c_str());
        return 0;
    }
    default:
        return DefWindowProcA(m_parent, msg, wParam, lParam);
    }
}

bool WriteHostDword(const std::string& root, const char* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, HostKey(root).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool ok = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
              ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool WriteHostText(const std::string& root, const char* name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, HostKey(root).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // A REG_SZ size counts the terminating zero, hence size + 1: "abc" is stored as 4 bytes.
    bool ok = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool ReadHostText(const std::string& root, const char* name, std::string& value) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, HostKey(root).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    char buffer[1024] = {0};
    // One byte is held back so that the zero-filled buffer stays terminated even if the stored
    // text has no zero. Longer values make the query fail, and value is then left unchanged.
    DWORD size = sizeof buffer - 1;
    bool ok = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) ==
              ERROR_SUCCESS;
    RegCloseKey(key);
    if (ok) value = buffer;
    return ok;
}

void DeleteHostKey(const std::string& root) { RegDeleteKeyA(HKEY_CURRENT_USER, HostKey(root).c_str()); }

// An earlier module is released first, so a failed load leaves nothing loaded. A missing export
// leaves its pointer null and Load still returns true, so test a pointer before calling through
// it. The casts are unchecked: each name must match the declaration its member is typed from.
bool PluginHost::Load(const std::string& path) {
    Unload();
    m_module = LoadLibraryA(path.c_str());
    if (!m_module) return false;
    exports.GetModuleCaps = reinterpret_cast<decltype(exports.GetModuleCaps)>(Find("PlugGetModuleCaps"));
    exports.ReplaceSnmpObject = reinterpret_cast<decltype(exports.ReplaceSnmpObject)>(Find("PlugReplaceSnmpObject"));
    exports.SetSnmpParameter = reinterpret_cast<decltype(exports.SetSnmpParameter)>(Find("PlugSetSnmpParameter"));
    exports.InitForMultiPlants =
        reinterpret_cast<decltype(exports.InitForMultiPlants)>(Find("PlugInitForMultiPlants"));
    exports.Init = reinterpret_cast<decltype(exports.Init)>(Find("PlugInit"));
    exports.Show = reinterpret_cast<decltype(exports.Show)>(Find("PlugShow"));
    exports.Exit = reinterpret_cast<decltype(exports.Exit)>(Find("PlugExit"));
    exports.PreTranslateMsg = reinterpret_cast<decltype(exports.PreTranslateMsg)>(Find("PlugPreTranslateMsg"));
    exports.SetAsIndividual = reinterpret_cast<decltype(exports.SetAsIndividual)>(Find("PlugSetAsIndividual"));
    exports.SetAsMultiple = reinterpret_cast<decltype(exports.SetAsMultiple)>(Find("PlugSetAsMultiple"));
    exports.GetNetInterfaceInfo =
        reinterpret_cast<decltype(exports.GetNetInterfaceInfo)>(Find("KvGetNetInterfaceInfo"));
    exports.ParseFile = reinterpret_cast<decltype(exports.ParseFile)>(Find("PlugParseFile"));
    exports.GetDeviceInfo = reinterpret_cast<decltype(exports.GetDeviceInfo)>(Find("PlugGetDeviceInfo"));
    exports.GetSystemInfoNewAsy = reinterpret_cast<decltype(exports.GetSystemInfoNewAsy)>(Find("PlugGetSystemInfoNewAsy"));
    exports.GetClinetInfor = reinterpret_cast<decltype(exports.GetClinetInfor)>(Find("PlugGetClinetInfor"));
    exports.GetChannelList = reinterpret_cast<decltype(exports.GetChannelList)>(Find("PlugGetChannelList"));
    exports.GetTransPower = reinterpret_cast<decltype(exports.GetTransPower)>(Find("PlugGetTransPower"));
    exports.ChangeChannel = reinterpret_cast<decltype(exports.ChangeChannel)>(Find("PlugChangeChannel"));
    exports.SetTransPower = reinterpret_cast<decltype(exports.SetTransPower)>(Find("PlugSetTransPower"));
    exports.SetRogueAP = reinterpret_cast<decltype(exports.SetRogueAP)>(Find("PlugSetRogueAP"));
    exports.GetTrafficStatsInfo = reinterpret_cast<decltype(exports.GetTrafficStatsInfo)>(Find("PlugGetTrafficStatsInfo"));
    exports.GetTrafficInfor = reinterpret_cast<decltype(exports.GetTrafficInfor)>(Find("PlugGetTrafficInfor"));
    exports.GetBasicConfigInfor = reinterpret_cast<decltype(exports.GetBasicConfigInfor)>(Find("PlugGetBasicConfigInfor"));
    exports.GetTrapLogInfo = reinterpret_cast<decltype(exports.GetTrapLogInfo)>(Find("PlugGetTrapLogInfo"));
    exports.SetTrapLogInfo = reinterpret_cast<decltype(exports.SetTrapLogInfo)>(Find("PlugSetTrapLogInfo"));
    exports.SetIP = reinterpret_cast<decltype(exports.SetIP)>(Find("PlugSetIP"));
    exports.GetMULTISSIDInfor = reinterpret_cast<decltype(exports.GetMULTISSIDInfor)>(Find("PlugGetMULTISSIDInfor"));
    exports.GetBasicConfigInforNew = reinterpret_cast<decltype(exports.GetBasicConfigInforNew)>(Find("PlugGetBasicConfigInforNew"));
    exports.GetSystemInfo = reinterpret_cast<decltype(exports.GetSystemInfo)>(Find("PlugGetSystemInfo"));
    exports.GetSystemInfoNew = reinterpret_cast<decltype(exports.GetSystemInfoNew)>(Find("PlugGetSystemInfoNew"));
    exports.SystemCmd = reinterpret_cast<decltype(exports.SystemCmd)>(Find("PlugSystemCmd"));
    exports.CmdAPI = reinterpret_cast<decltype(exports.CmdAPI)>(Find("PlugCmdAPI"));
    exports.UpgradeFirmware = reinterpret_cast<decltype(exports.UpgradeFirmware)>(Find("PlugUpgradeFirmware"));
    exports.UpFirCallBack = reinterpret_cast<decltype(exports.UpFirCallBack)>(Find("PlugUpFirCallBack"));
    return true;
}

// The table is cleared with the module because its pointers lead into the unloaded code. With
// nothing loaded this only resets the members, so Load and the destructor can call it in either
// state.
void PluginHost::Unload() {
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
    exports = PluginExports();
}

FARPROC PluginHost::Find(const char* name) const {
    return m_module ? GetProcAddress(m_module, name) : nullptr;
}

// Shared by the text getters. A null buffer asks for the length only; otherwise *length is the
// room on entry and the number of characters copied on return. For "admin": no buffer gives 5,
// room 8 copies 5 and adds a zero, room 5 copies 5 with no zero, room 3 gives "adm". The result is
// 1 even when the text was cut.
int FakeHostSettings::Answer(const std::string& value, char* buffer, int32_t* length) {
    if (!buffer) {
        *length = static_cast<int32_t>(value.size());
        return 1;
    }
    // A negative length counts as no room; cast directly, it would become a huge size.
    size_t room = *length > 0 ? static_cast<size_t>(*length) : 0;
    size_t n = value.size() < room ? value.size() : room;
    std::memcpy(buffer, value.data(), n);
    if (n < room) buffer[n] = 0;
    *length = static_cast<int32_t>(n);
    return 1;
}

int FakeHostSettings::FillSettingsBlock(HostSettingsBlock* block) {
    calls.push_back("FillSettingsBlock");
    block->interfaceVersion = interfaceVersion;
    block->context = context;
    return 1;
}

int FakeHostSettings::GetHomeDir(char* buffer, int32_t* length, int32_t ctx) {
    // The context is recorded in decimal, so 0x5150 appears as "GetHomeDir(20816)".
    calls.push_back("GetHomeDir(" + std::to_string(ctx) + ")");
    return Answer(homeDir, buffer, length);
}

int FakeHostSettings::GetAccount(char* userBuffer, int32_t* userLength, char* passwordBuffer,
                                 int32_t* passwordLength, int32_t ctx) {
    calls.push_back("GetAccount(" + std::to_string(ctx) + ")");
    // The offered lengths are saved before Answer overwrites them, and only for calls that bring a
    // buffer, so length queries leave them alone.
    if (userBuffer) lastUserLength = *userLength;
    if (passwordBuffer) lastPasswordLength = *passwordLength;
    Answer(user, userBuffer, userLength);
    return Answer(password, passwordBuffer, passwordLength);
}

int FakeHostSettings::GetExtraText(char* buffer, int32_t* length, int32_t ctx) {
    calls.push_back("GetExtraText(" + std::to_string(ctx) + ")");
    return Answer(extraText, buffer, length);
}

int FakeHostSettings::GetRegistryRoot(char* buffer, int32_t* length, int32_t, int32_t ctx) {
    calls.push_back("GetRegistryRoot(" + std::to_string(ctx) + ")");
    return Answer(registryRoot, buffer, length);
}

// homeDirsSet keeps the history while homeDir holds the latest, which later GetHomeDir calls
// return. A null folder counts as empty text.
int FakeHostSettings::SetHomeDir(const char* folder, int32_t ctx) {
    calls.push_back("SetHomeDir(" + std::to_string(ctx) + ")");
    homeDirsSet.emplace_back(folder ? folder : "");
    homeDir = folder ? folder : "";
    apEmuSetTransferFolder(homeDir.c_str());
    return 1;
}

int FakeHostSettings::ReportMessage(const char* text, int32_t ctx) {
    calls.push_back("ReportMessage(" + std::to_string(ctx) + ")");
    reports.emplace_back(text ? text : "");
    return 1;
}

DWORD AddressFromText(const char* dotted) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    std::sscanf(dotted, "%u.%u.%u.%u", &a, &b, &c, &d);
    // network byte order: the first byte in memory is the first octet
    return (a & 0xFF) | ((b & 0xFF) << 8) | ((c & 0xFF) << 16) | ((d & 0xFF) << 24);
}

}  // namespace host
