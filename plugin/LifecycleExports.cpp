// Life-cycle exports of the module.
#include <winsock2.h>
#include <windows.h>

#include <cstring>

#include "DeviceHandles.h"
#include "PlugExports.h"
#include "ZRX4410App.h"

namespace {

const char kModuleDescription[] = "QSM Module v1.05r02 (2016/05/30)";
const char kBandText[] = "2.4GHz";
const char kModelObjectId[] = "1.3.6.1.4.1.44100.2.4410";
const char kModuleVersion[] = "v1.03";

// strncpy adds no null when the text fills the count, so the last byte is set by hand: a text of 6
// characters in a field of 4 keeps its first 3. A shorter text is zero-filled to the end of the
// field. width counts the null and must be at least 1, as 0 - 1 would wrap.
void CopyText(char* field, size_t width, const char* text) {
    std::strncpy(field, text, width - 1);
    field[width - 1] = 0;
}

// Length query, then fetch into a zeroed buffer of length + 1.
template <class Fetch>
CString FetchHostText(int32_t length, Fetch fetch) {
    CString text;
    char* buffer = text.GetBufferSetLength(length + 1);
    std::memset(buffer, 0, length + 1);
    // length is passed without the extra byte, so a host that keeps to it leaves a null at the end
    // for ReleaseBuffer, which cuts the text at the first null. A length of 0 still gives a valid
    // one-byte buffer.
    fetch(buffer, &length);
    text.ReleaseBuffer();
    return text;
}

}  // namespace

// The caller must set size beforehand, since it decides how much is written. The result is 0 with
// or without a block.
extern "C" int PlugGetModuleCaps(PlugModuleCaps* caps) {
    if (!caps) return 0;
    CopyText(caps->modelName, sizeof caps->modelName, g_strModelName);
    CopyText(caps->description, sizeof caps->description, kModuleDescription);
    CopyText(caps->band, sizeof caps->band, kBandText);
    CopyText(caps->objectId, sizeof caps->objectId, kModelObjectId);
    caps->value1 = 1;
    caps->value2 = 5;
    caps->value3 = 109;
    // A shorter block ends before these two fields, so writing them there would overrun the
    // caller's memory.
    if (caps->size == kPlugModuleCapsLongSize) {
        CopyText(caps->modelNameLong, sizeof caps->modelNameLong, g_strModelName);
        CopyText(caps->version, sizeof caps->version, kModuleVersion);
    }
    return 0;
}

extern "C" int PlugReplaceSnmpObject(HANDLE hostSnmpLibrary) {
    return theApp.OpenDeviceObjects(hostSnmpLibrary);
}

// The values are kept twice, in theApp and in the globals, and both sets must change together;
// param2 goes to the global alone. address is in network byte order because it enters s_addr
// unchanged: 0x0A01A8C0 is 192.168.1.10.
extern "C" int PlugSetSnmpParameter(DWORD address, const char* community1, const char* community2, int param,
                                    int timeoutMs, int param2) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    in_addr addr;
    addr.s_addr = address;
    // inet_ntoa returns a buffer that the thread's next Sockets call may reuse, so the text is
    // taken at once.
    theApp.m_strDeviceAddress = inet_ntoa(addr);
    theApp.m_strCommunity1 = community1;
    theApp.m_strCommunity2 = community2;
    theApp.m_nSnmpParam = param;
    theApp.m_nSnmpTimeout = timeoutMs;
    g_strCommunity1 = community1;
    g_strCommunity2 = community2;
    g_nSnmpParam = param;
    g_nSnmpTimeout = timeoutMs;
    g_nSnmpParam2 = param2;
    return 0;
}

// Each text takes two calls, one with a null buffer for the length and one that fills a buffer of
// that size. Without a host nothing is stored and the result is still 0.
extern "C" int PlugInitForMultiPlants(IHostSettings* host) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!host) return 0;
    HostSettingsBlock& block = theApp.m_hostBlock;
    // This step comes first because the context left in the block is an argument of all the later
    // calls.
    block.size = sizeof(HostSettingsBlock);
    block.context = 0;
    host->FillSettingsBlock(&block);
    const int32_t context = block.context;

    int32_t length = 0;
    host->GetRegistryRoot(nullptr, &length, 0, context);
    theApp.m_strRegistryRoot = FetchHostText(length, [&](char* buffer, int32_t* n) {
        host->GetRegistryRoot(buffer, n, 0, context);
    });

    int32_t userLength = 0, passwordLength = 0;
    host->GetAccount(nullptr, &userLength, nullptr, &passwordLength, context);
    // One call fills both texts, so FetchHostText does not fit here. If either length is 0, the
    // stored user and password both stay as they were.
    if (userLength > 0 && passwordLength > 0) {
        CString user, password;
        char* userBuffer = user.GetBufferSetLength(userLength + 1);
        char* passwordBuffer = password.GetBufferSetLength(passwordLength + 1);
        std::memset(userBuffer, 0, userLength + 1);
        std::memset(passwordBuffer, 0, passwordLength + 1);
        host->GetAccount(userBuffer, &userLength, passwordBuffer, &passwordLength, context);
        user.ReleaseBuffer();
        password.ReleaseBuffer();
        theApp.m_strAccountUser = user;
        theApp.m_strAccountPassword = password;
    }

    // Without this reset, length would still hold the registry root's length, as FetchHostText
    // works on its own copy.
    length = 0;
    host->GetHomeDir(nullptr, &length, context);
    // An empty home folder keeps the earlier value, whereas the registry root and the third text
    // are overwritten even at length 0.
    if (length > 0) {
        theApp.m_strHostHomeDir = FetchHostText(length, [&](char* buffer, int32_t* n) {
            host->GetHomeDir(buffer, n, context);
        });
    }

    length = 0;
    host->GetExtraText(nullptr, &length, context);
    theApp.m_strHostText3 = FetchHostText(length, [&](char* buffer, int32_t* n) {
        host->GetExtraText(buffer, n, context);
    });

    theApp.m_pHostSettings = host;
    return 0;
}

extern "C" int PlugInit() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return theApp.CreateMainWindow();
}

extern "C" void PlugShow() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* main = theApp.m_pMainWnd;
    // The CWnd object can exist without a window, before its creation or after PlugExit has
    // destroyed it.
    if (!main || !main->m_hWnd) return;
    main->ShowWindow(SW_SHOWNORMAL);
    main->UpdateWindow();
}

extern "C" int PlugExit() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* main = theApp.m_pMainWnd;
    if (main && main->m_hWnd) main->DestroyWindow();  // the host window stays as it is
    return 1;
}

extern "C" int PlugPreTranslateMsg(MSG* msg) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // A result of 0 leaves the message to the host; Tab key presses alone are offered to the MFC
    // thread, for moving the focus.
    if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return 0;
    // A C++ exception must not leave through the extern "C" boundary into the host, so it counts
    // as a message not handled.
    try {
        CWinThread* thread = AfxGetThread();
        return thread ? thread->PreTranslateMessage(msg) : 0;
    } catch (...) {
        return 0;
    }
}

// Individual and multiple mode are one function without effect.
extern "C" void PlugSetAsIndividual() { AFX_MANAGE_STATE(AfxGetStaticModuleState()); }
