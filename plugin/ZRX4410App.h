// The module's application object.
#pragma once

#include "afxwin.h"
#include "HostInterface.h"

struct ExternalFtpServerSettings {
    CString strServerAddress;
    CString strUser;
    CString strPassword;
    int32_t bUse = 0;
};

class CZRX4410App : public CWinApp {
public:
    CZRX4410App();

    BOOL InitInstance() override;
    int ExitInstance() override;

    int OpenDeviceObjects(HANDLE hostSnmpLibrary);
    // The configuration window for the device of the last SNMP parameters:
    // document, frame (hidden) and view, anew on every PlugInit.
    int CreateMainWindow();

    ExternalFtpServerSettings ExternalFtpServer;
    CString m_strCommunity1;
    CString m_strCommunity2;
    CString m_strDeviceAddress;
    int m_nSnmpParam = 0;
    int m_nSnmpTimeout = 0;
    CString m_strCurrentDevice;
    CString m_strInstallFolder;
    HostSettingsBlock m_hostBlock;
    CString m_strRegistryRoot;
    CString m_strAccountUser;
    CString m_strAccountPassword;
    CString m_strHostHomeDir;
    CString m_strHostText3;
    IHostSettings* m_pHostSettings = nullptr;

    // Multi-plant mode: the host filled a non-zero context value.
    bool IsMultiPlant() const { return m_pHostSettings && m_hostBlock.context != 0; }
};

extern CZRX4410App theApp;
