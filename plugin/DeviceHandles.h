// Device access handles opened at set-up and closed at unload, and the SNMP
// parameters of the device requests.
#pragma once

#include "afxstr.h"
#include "apHelp.h"

extern AP_HANDLE g_hPageSession;
extern AP_HANDLE g_hCommandSession;
extern AP_HANDLE g_hSysCommandObj;
extern AP_HANDLE g_hMonitorSession;
extern AP_HANDLE g_hMonitorObj;
extern AP_HANDLE g_hDeviceInfoSession;
extern AP_HANDLE g_hDeviceInfoObj;
extern AP_HANDLE g_hDeviceInfoSession2;  // copies kept for PlugGetDeviceInfo
extern AP_HANDLE g_hDeviceInfoObj2;
extern AP_HANDLE g_hStatisticSession;
extern AP_HANDLE g_hStatisticObj;
extern AP_HANDLE g_hClientSession;
extern AP_HANDLE g_hClientMonitorObj;
extern AP_HANDLE g_hWirelessObj;
extern AP_HANDLE g_hIntrusionSession;
extern AP_HANDLE g_hIntrusionObj;
extern AP_HANDLE g_hFilterSession;
extern AP_HANDLE g_hFilterObj;

extern CString g_strBasicConfigText;
extern CString g_strCommunity1;
extern CString g_strCommunity2;
extern CString g_strModelName;
extern CString g_strModelSuffix;
extern int g_nSnmpParam;
extern int g_nSnmpTimeout;
extern int g_nSnmpParam2;
