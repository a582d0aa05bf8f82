// Module state, the application object and the library entry.
#include "afxext.h"
#include "afxwin.h"

namespace {

AFX_MODULE_STATE g_moduleState;
// Null means that this thread has no override and uses the static module state.
thread_local AFX_MODULE_STATE* t_currentState = nullptr;

// Fills in the handles on first use only, so those recorded earlier by AfxDllMain stay. Without
// them both become the handle of the process executable.
AFX_MODULE_STATE* EnsureInstance(AFX_MODULE_STATE* state) {
    if (!state->m_hCurrentInstanceHandle) {
        state->m_hCurrentInstanceHandle = GetModuleHandleA(nullptr);
        state->m_hCurrentResourceHandle = state->m_hCurrentInstanceHandle;
    }
    return state;
}

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return EnsureInstance(&g_moduleState); }

AFX_MODULE_STATE* AfxGetModuleState() {
    return t_currentState ? t_currentState : AfxGetStaticModuleState();
}

// Saves the thread's previous override for the destructor to put back, so nested scopes must end
// in reverse order of their start.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_pPrevState(t_currentState) {
    t_currentState = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_currentState = m_pPrevState; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE instance) { AfxGetModuleState()->m_hCurrentResourceHandle = instance; }
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
// The application object stands in for the thread object, whichever thread asks.
CWinThread* AfxGetThread() { return AfxGetApp(); }

CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

// Registers with the static module state, not the thread's override; the application constructed
// last is the one found.
CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName) {
    g_moduleState.m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
    delete m_pDocManager;
    m_pDocManager = nullptr;
    // Another application may have registered since, and must stay registered.
    if (g_moduleState.m_pCurrentWinApp == this) g_moduleState.m_pCurrentWinApp = nullptr;
}

// Only the outermost call saves the cursor. After two Begin calls the count is 2; the first End
// lowers it to 1 and the second restores the saved cursor.
void CWinApp::BeginWaitCursor() {
    if (m_nWaitCursorCount++ == 0) m_hcurWaitCursorRestore = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    else ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

void CWinApp::EndWaitCursor() {
    if (m_nWaitCursorCount <= 0) return;
    if (--m_nWaitCursorCount == 0)
        ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore : ::LoadCursorA(nullptr, IDC_ARROW));
}

void CWinApp::RestoreWaitCursor() {
    if (m_nWaitCursorCount > 0) ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

BOOL AfxDllMain(HINSTANCE instance, DWORD reason) {
    AFX_MODULE_STATE* state = &g_moduleState;
    if (reason == DLL_PROCESS_ATTACH) {
        state->m_hCurrentInstanceHandle = instance;
        state->m_hCurrentResourceHandle = instance;
        CWinApp* app = state->m_pCurrentWinApp;
        if (app) {
            // Makes this module's state current, so that handle and application lookups inside
            // InitInstance resolve here. The application object must already be constructed, or
            // only the handles are recorded.
            AFX_MANAGE_STATE(state);
            app->m_hInstance = instance;
            if (!app->InitInstance()) return FALSE;
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        CWinApp* app = state->m_pCurrentWinApp;
        if (app) {
            AFX_MANAGE_STATE(state);
            app->ExitInstance();
        }
    }
    return TRUE;
}
