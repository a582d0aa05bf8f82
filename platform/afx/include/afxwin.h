// The window part of the framework layer: application object, module state,
// and (growing with the module) windows, dialogs and message maps.
#pragma once

#include <windows.h>

#include "afxcoll.h"
#include "afxstr.h"

class CWinApp;

// Per-module state: which instance holds the resources and which application
// object the module has. Each binary that links the framework has its own.
struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
};

AFX_MODULE_STATE* AfxGetModuleState();        // the state in force on this thread
AFX_MODULE_STATE* AfxGetStaticModuleState();  // this module's own state

// Switches the thread to a module's state for the guard's lifetime.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
CWinApp* AfxGetApp();

class CObject {
public:
    virtual ~CObject() = default;
};

class CCmdTarget : public CObject {};

class CWnd;

class CWinThread : public CCmdTarget {
public:
    CWnd* m_pMainWnd = nullptr;
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // Pre-translation of a message of this thread's loop (dialog navigation
    // in modeless windows). FALSE when no window of the framework takes it.
    virtual BOOL PreTranslateMessage(MSG* msg);
};

CWinThread* AfxGetThread();

// Hook through which the window part answers the thread's pre-translation.
typedef BOOL (*AfxPreTranslateHook)(MSG* msg);
void AfxSetPreTranslateHook(AfxPreTranslateHook hook);

class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
};

// Library entry of a regular DLL: runs the application object's InitInstance
// at process attach and ExitInstance at process detach.
BOOL AfxDllMain(HINSTANCE instance, DWORD reason);
