/*
 * Opens the device library's sessions and objects into global handles, builds the main window over
 * them and closes everything when the module ends. InitInstance comes first and installs the
 * engine platform. OpenDeviceObjects then starts the SNMP library and fills the handles, and
 * CreateMainWindow, which needs the page session, points it at the current device before it
 * creates document, frame and view. ExitInstance undoes this, with the library shut down after the
 * last handle.
 */
#include "ZRX4410App.h"

#include <cstring>

#include "DeferredCall.h"
#include "DeviceHandles.h"
#include "EnginePlatformAdapter.h"
#include "HostSettings.h"
#include "MainFrm.h"
#include "ModuleFolder.h"
#include "ZRX4410Doc.h"
#include "ZRX4410View.h"
#include "afxext.h"
#include "resource.h"

AP_HANDLE g_hPageSession = nullptr;
AP_HANDLE g_hCommandSession = nullptr;
AP_HANDLE g_hSysCommandObj = nullptr;
AP_HANDLE g_hMonitorSession = nullptr;
AP_HANDLE g_hMonitorObj = nullptr;
AP_HANDLE g_hDeviceInfoSession = nullptr;
AP_HANDLE g_hDeviceInfoObj = nullptr;
// This handle and g_hDeviceInfoObj2 only alias the first pair and own nothing.
AP_HANDLE g_hDeviceInfoSession2 = nullptr;
AP_HANDLE g_hDeviceInfoObj2 = nullptr;
AP_HANDLE g_hStatisticSession = nullptr;
AP_HANDLE g_hStatisticObj = nullptr;
AP_HANDLE g_hClientSession = nullptr;
AP_HANDLE g_hClientMonitorObj = nullptr;
AP_HANDLE g_hWirelessObj = nullptr;
AP_HANDLE g_hIntrusionSession = nullptr;
AP_HANDLE g_hIntrusionObj = nullptr;
AP_HANDLE g_hFilterSession = nullptr;
AP_HANDLE g_hFilterObj = nullptr;

CString g_strBasicConfigText;
CString g_strCommunity1;
CString g_strCommunity2;
CString g_strModelName("ZRX-4410");
CString g_strModelSuffix;
int g_nSnmpParam = 0;
int g_nSnmpTimeout = 0;
int g_nSnmpParam2 = 0;

CZRX4410App theApp;

namespace {

const int kSessionVersion = 56;
const char kModelText[] = "ZRX4410";
const char kSecondModelText[] = "zrx4490";

// The signature shared by the library's close functions, so that CloseAndClear can take any of
// them.
typedef int(AP_CALL* CloseCall)(AP_HANDLE);

// A null handle is skipped and a closed one becomes null, so a second pass over the same handle
// does nothing.
void CloseAndClear(AP_HANDLE& handle, CloseCall close) {
    if (handle) {
        close(handle);
        handle = nullptr;
    }
}

}  // namespace

CZRX4410App::CZRX4410App() : CWinApp(nullptr), m_strRegistryRoot("SoftWare\\Korvane\\Halvard II") {
    // A zero context keeps IsMultiPlant false until the host fills the block.
    std::memset(&m_hostBlock, 0, sizeof m_hostBlock);
}

BOOL CZRX4410App::InitInstance() {
    m_hostBlock.context = 0;
    m_pHostSettings = nullptr;
    // Not the current directory: that belongs to the host and may hold anything.
    m_strInstallFolder = ModuleInstallFolder();
    SetEnginePlatform(&ModuleEnginePlatform());
    return TRUE;
}

int CZRX4410App::OpenDeviceObjects(HANDLE hostSnmpLibrary) {
    // The library must be started before the first session is opened.
    apInitSnmpLibrary(hostSnmpLibrary);

    g_hPageSession = apSnmpOpenSession(kSessionVersion, kModelText);

    g_hCommandSession = apSnmpOpenSession(kSessionVersion, kModelText);
    // An object is opened on its session, so the session has to exist first; the pairs below keep
    // the same order.
    g_hSysCommandObj = apSysCommandObjOpen(g_hCommandSession, 0);

    g_hMonitorSession = apSnmpOpenSession(kSessionVersion, kModelText);
    g_hMonitorObj = apSysMonitorOpen(g_hMonitorSession, 0, 0);

    g_hDeviceInfoSession = apSnmpOpenSession(kSessionVersion, kModelText);
    g_hDeviceInfoObj = apSysDeviceInforOpen(g_hDeviceInfoSession, 0);
    // Copies of the handles, not a second open: ExitInstance may close them only once.
    g_hDeviceInfoSession2 = g_hDeviceInfoSession;
    g_hDeviceInfoObj2 = g_hDeviceInfoObj;

    g_hStatisticSession = apSnmpOpenSession(kSessionVersion, kModelText);
    g_hStatisticObj = apStatisticOpen(g_hStatisticSession, 0);

    g_hClientSession = apSnmpOpenSession(kSessionVersion, kModelText);
    g_hClientMonitorObj = apSysMonitorOpen(g_hClientSession, 2, 0);
    // The client monitor and the wireless object share one session, so closing that session
    // concerns both.
    g_hWirelessObj = apWirelessOpen(g_hClientSession, 0);

    g_hIntrusionSession = apSnmpOpenSession(kSessionVersion, kSecondModelText);
    g_hIntrusionObj = apAdvInstrusionOpen(g_hIntrusionSession, 0);

    g_hFilterSession = apSnmpOpenSession(kSessionVersion, kSecondModelText);
    g_hFilterObj = apAdvFilterOpen(g_hFilterSession, 0);
    return 1;
}

int CZRX4410App::CreateMainWindow() {
    // The template of an earlier PlugInit goes with its manager.
    if (m_pDocManager) {
        delete m_pDocManager;
        // With a null manager, AddDocTemplate creates a new one, so each call starts with just its
        // own template.
        m_pDocManager = nullptr;
    }
    m_strCurrentDevice = m_strDeviceAddress;
    // The page session stays open across calls; only its parameters and address are set anew here,
    // before the new view can use it.
    apSnmpSetSession(g_hPageSession, m_nSnmpParam, m_strCommunity1, m_strCommunity2, m_nSnmpTimeout,
                     m_strDeviceAddress, 1, 0);
    LoadFtpMethod();
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CZRX4410Doc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CZRX4410View)));
    // A library has no command line of its own: an empty one asks for a new
    // document, whose frame and view the template creates.
    CCommandLineInfo cmdInfo;
    ProcessShellCommand(cmdInfo);
    return 0;
}

int CZRX4410App::ExitInstance() {
    // Runs before the first handle is closed, so deferred calls are dropped while the handles are
    // still valid.
    DropDeferredCalls();
    CloseAndClear(g_hPageSession, apSnmpCloseSession);
    CloseAndClear(g_hCommandSession, apSnmpCloseSession);
    CloseAndClear(g_hSysCommandObj, apSysCommandObjClose);
    CloseAndClear(g_hMonitorSession, apSnmpCloseSession);
    CloseAndClear(g_hMonitorObj, apSysMonitorClose);
    CloseAndClear(g_hDeviceInfoSession, apSnmpCloseSession);
    CloseAndClear(g_hDeviceInfoObj, apSysDeviceInforClose);
    // The aliases are only cleared: closing them too would close the same session and object
    // twice.
    g_hDeviceInfoSession2 = nullptr;
    g_hDeviceInfoObj2 = nullptr;
    CloseAndClear(g_hStatisticSession, apSnmpCloseSession);
    CloseAndClear(g_hStatisticObj, apStatisticClose);
    CloseAndClear(g_hIntrusionSession, apSnmpCloseSession);
    CloseAndClear(g_hIntrusionObj, apAdvInstrusionInfoClose);
    CloseAndClear(g_hClientSession, apSnmpCloseSession);
    CloseAndClear(g_hWirelessObj, apWirelessClose);
    CloseAndClear(g_hClientMonitorObj, apSysMonitorClose);
    CloseAndClear(g_hFilterSession, apSnmpCloseSession);
    CloseAndClear(g_hFilterObj, apAdvFilterClose);
    apUninitSnmpLibrary();
    // Takes back the platform that InitInstance installed.
    SetEnginePlatform(nullptr);
    return CWinApp::ExitInstance();
}
