// The host's transfer settings (registry or host interface) and the report
// channel to the host.
#pragma once

#include <windows.h>

#include "afxstr.h"

#define WM_HOST_WRITE_HOMEDIR 0x4CF
#define WM_HOST_HOMEDIR_CHANGED 0x4D0
#define HOST_REPORT_COPYDATA 3005

// The host key under HKEY_CURRENT_USER: the registry root and "\AdvanceSystem".
CString HostKeyPath();

void LoadFtpMethod();
bool IsLocalTransfer();
int GetFtpAccount(CString& user, CString& password);
void SetHostHomeDir(const CString& folder);
CString GetHostHomeDir();
CString GetRemoteFtpAddress();
void ReportToHost(const CString& text);

// The parent of the host window titled "Halvard2", when that window belongs
// to this process; null otherwise.
HWND FindHostParentWindow();
