/*
 * Carries the shared life of a configuration page: showing it starts a device read, and the
 * library's completion callback turns a finished request into a window message that calls the
 * page's hooks. Each request outcome leaves its text in m_strLastMessage, which is shown again
 * when a busy state ends. A busy state is a frame flag plus timer 1, and by default a disabled
 * main window. A derived page chooses what to read in BeforeSendGetPacket, fills its controls in
 * OnReadComplete, and must route its timer to EndBusyOnTimer. Scrolling is left to the scroller,
 * attached while the dialog window exists.
 */
#include "ConfigPageDlg.h"

#include <cstring>

#include "DeviceRecords.h"
#include "MainFrm.h"
#include "PageScroller.h"
#include "ScrollBarPicture.h"
#include "TextFunctions.h"

namespace {

const char kReadingText[] = "Reading Config from... ...";
const UINT_PTR kBusyTimer = 1;
const UINT kBusyPeriodMs = 500;
const char kStaticClass[] = "Static";

CMainFrame* MainFrame() {
    CWinThread* thread = AfxGetThread();
    // The thread object belongs to the calling thread, and either it or its main window can be
    // null, so callers test the result.
    return thread ? static_cast<CMainFrame*>(thread->m_pMainWnd) : nullptr;
}

void SetMainWindowBusy(BOOL busy) {
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    if (frame->m_hWnd) frame->EnableWindow(!busy);
    // The flag is set even when the frame has no window to disable.
    frame->m_bBusy = busy ? 1 : 0;
}

// Works on one window of an EnumChildWindows walk, which also visits children of children. Statics
// are skipped, so labels keep their look when a page is disabled. A class name cut off by the
// buffer is at least 15 characters long and cannot equal "Static".
BOOL CALLBACK EnableDescendant(HWND hWnd, LPARAM enable) {
    char className[16] = {0};
    ::GetClassNameA(hWnd, className, sizeof className);
    if (std::strcmp(className, kStaticClass) != 0) ::EnableWindow(hWnd, static_cast<BOOL>(enable));
    // TRUE keeps the enumeration going; FALSE would stop it at this window.
    return TRUE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CConfigPageDlg, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_PAGE_READ_DONE, OnPageReadDone)
    ON_MESSAGE(WM_PAGE_WRITE_DONE, OnPageWriteDone)
    ON_MESSAGE(WM_PAGE_IS_BUSY, OnPageIsBusy)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

CConfigPageDlg::CConfigPageDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_pScroller(new CPageScroller), m_pScrollBarPicture(CScrollBarPicture::Acquire()) {}

// The scroller belongs to this page alone and is deleted. The picture is shared, so it is only
// given back, once for the Acquire in the constructor.
CConfigPageDlg::~CConfigPageDlg() {
    delete m_pScroller;
    CScrollBarPicture::Release(m_pScrollBarPicture);
}

void CConfigPageDlg::DoDataExchange(CDataExchange*) {}

BOOL CConfigPageDlg::PreTranslateMessage(MSG* msg) {
    // Esc and Enter never reach the page's keyboard handling.
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// Runs as the last step of the window's destruction, while the C++ object lives on; the scroller
// lets go of the page here and is deleted only in the destructor.
void CConfigPageDlg::PostNcDestroy() {
    m_pScroller->Detach();
    CDialog::PostNcDestroy();
}

BOOL CConfigPageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pScroller->Attach(this);
    return TRUE;
}

void CConfigPageDlg::AdjustLayout() {}
BOOL CConfigPageDlg::BeforeSendGetPacket() { return TRUE; }
void CConfigPageDlg::OnWriteComplete(int) {}
void CConfigPageDlg::OnReadComplete() {}

void CConfigPageDlg::ShowStatusText(CString text) {
    CMainFrame* frame = MainFrame();
    if (frame && frame->m_hWnd) frame->SetMessageText(text);
}

void CConfigPageDlg::ShowStatusTextId(UINT id) {
    CString text;
    text.LoadString(id);
    ShowStatusText(text);
}

// A request that did not start: its message is the page's last one, so that
// the end of a busy state does not show an earlier success again.
void CConfigPageDlg::ShowLibraryMessage(int code) {
    char text[256] = {0};
    apSnmpGetErrorMsg(code, text);
    m_strLastMessage = FieldText(text);
    ShowStatusText(m_strLastMessage);
}

// Returns 0 once an asynchronous request has started or a synchronous one has succeeded. A
// synchronous read passes no callback, so OnReadComplete is not called from here and the caller
// must fetch the values itself.
int CConfigPageDlg::ReadFromDevice(BOOL async) {
    if (!m_hDeviceObj) return kNoDeviceObject;
    ShowStatusText(kReadingText);
    int code;
    if (async) {
        // Set before sending, so that a completion arriving before the call returns finds the flag
        // already set and can clear it.
        m_bReadPending = 1;
        // The page itself is the callback's context, so it must outlive the request.
        code = apSnmpSendGetRequest(m_hDeviceObj, &ReadCompletionCallback, reinterpret_cast<DWORD>(this),
                                    AP_MODE_ASYNC, 0);
    } else {
        code = apSnmpSendGetRequest(m_hDeviceObj, nullptr, 0, AP_MODE_SYNC, 0);
    }
    if (code == 0) return 0;
    ShowLibraryMessage(code);
    m_bReadPending = 0;
    return code;
}

// Follows ReadFromDevice but sets no pending flag, so WM_PAGE_IS_BUSY answers for reads only. A
// synchronous write does not lead to OnWriteComplete.
int CConfigPageDlg::WriteToDevice(BOOL async) {
    if (!m_hDeviceObj) return kNoDeviceObject;
    int code = async ? apSnmpSendSetRequest(m_hDeviceObj, &WriteCompletionCallback, reinterpret_cast<DWORD>(this),
                                            AP_MODE_ASYNC, 0)
                     : apSnmpSendSetRequest(m_hDeviceObj, nullptr, 0, AP_MODE_SYNC, 0);
    if (code == 0) return 0;
    ShowLibraryMessage(code);
    return code;
}

int AP_CALL CConfigPageDlg::ReadCompletionCallback(DWORD data, int code, const char* message, DWORD context,
                                                   const char*) {
    auto* page = reinterpret_cast<CConfigPageDlg*>(context);
    CString text(message);
    page->ShowStatusText(text);
    page->m_strLastMessage = text;
    DebugPrint("%s", static_cast<LPCTSTR>(text));
    // SendMessage runs the handler on the thread that owns the page's window, and the callback
    // waits for it. The zero lParam is what makes OnPageReadDone call OnReadComplete.
    if (code == 0) page->SendMessage(WM_PAGE_READ_DONE, data, 0);
    return 0;
}

int AP_CALL CConfigPageDlg::WriteCompletionCallback(DWORD data, int code, const char* message, DWORD context,
                                                    const char*) {
    auto* page = reinterpret_cast<CConfigPageDlg*>(context);
    CString text(message);
    page->ShowStatusText(text);
    DebugPrint("%s", static_cast<LPCTSTR>(text));
    page->m_strLastMessage = text;
    if (code == 0) page->SendMessage(WM_PAGE_WRITE_DONE, data, 0);
    return 0;
}

LRESULT CConfigPageDlg::OnPageReadDone(WPARAM, LPARAM lParam) {
    m_bReadPending = 0;
    if (lParam == 0) OnReadComplete();
    return 0;
}

LRESULT CConfigPageDlg::OnPageWriteDone(WPARAM, LPARAM lParam) {
    OnWriteComplete(static_cast<int>(lParam));
    return 0;
}

LRESULT CConfigPageDlg::OnPageIsBusy(WPARAM, LPARAM) { return m_bReadPending ? 1 : 0; }

// The scroll bars a page shows again on every switch are painted from their
// kept picture.
LRESULT CConfigPageDlg::OnNcPaint(WPARAM wParam, LPARAM lParam) {
    // The lambda captures the handler's parameters by reference, so it may only be called before
    // Paint returns.
    m_pScrollBarPicture->Paint(m_hWnd, [&] { DefWindowProc(WM_NCPAINT, wParam, lParam); });
    return 0;
}

LRESULT CConfigPageDlg::OnThemeChanged(WPARAM, LPARAM) {
    // The kept picture shows the old theme's scroll bars and must not be painted again.
    m_pScrollBarPicture->Drop();
    return Default();
}

void CConfigPageDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // The hook runs first because it prepares the request; FALSE from it shows the page without
    // reading.
    if (show && BeforeSendGetPacket()) ReadFromDevice(TRUE);
}

void CConfigPageDlg::OnDestroy() {
    CDialog::OnDestroy();
    if (m_hDeviceObj) apHandleClose(m_hDeviceObj);
    if (m_hMonitorObj) apHandleClose(m_hMonitorObj);
    // With the handle cleared, a later read or write returns kNoDeviceObject instead of using a
    // closed handle.
    m_hDeviceObj = nullptr;
    m_hMonitorObj = nullptr;
}

void CConfigPageDlg::OnEnable(BOOL enable) {
    CDialog::OnEnable(enable);
    // The two directions are independent: with flags 2, disabling the page disables its controls,
    // but enabling it again leaves them disabled.
    bool cascade = enable ? (m_nChildEnableFlags & kChildEnableOnEnable) != 0
                          : (m_nChildEnableFlags & kChildDisableOnDisable) != 0;
    if (cascade) EnableDescendants(enable);
}

void CConfigPageDlg::EnableDescendants(BOOL enable) {
    ::EnumChildWindows(m_hWnd, &EnableDescendant, enable ? TRUE : FALSE);
}

void CConfigPageDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    m_pScroller->UpdateBars();
}

void CConfigPageDlg::OnHScroll(UINT code, UINT, CScrollBar*) { m_pScroller->OnScroll(SB_HORZ, code); }
void CConfigPageDlg::OnVScroll(UINT code, UINT, CScrollBar*) { m_pScroller->OnScroll(SB_VERT, code); }

// Works on its own copy of the text. "a,b,c" with ',' adds "a" and "b" in the loop and "c" after
// it; an empty text adds one empty entry.
void CConfigPageDlg::SplitToList(CString text, CStringList& list, char separator) {
    text.Trim();
    int at;
    while ((at = text.Find(separator)) > 0) {
        list.AddTail(text.Left(at));
        text = text.Mid(at + 1);
    }
    list.AddTail(text);
}

// Covers direct children only, both ends of the id range included. Unlike EnableDescendants, it
// does not spare static texts.
void CConfigPageDlg::EnableDlgItems(int firstId, int lastId, BOOL enable) {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(child);
        if (id >= firstId && id <= lastId) ::EnableWindow(child, enable);
    }
}

CString CConfigPageDlg::EmptyText(const CString&, const CString&) { return CString(); }

void CConfigPageDlg::SetScrollSize(int cx, int cy) { m_pScroller->SetContentSize(cx, cy); }
void CConfigPageDlg::ScrollToOrigin() { m_pScroller->ScrollToOrigin(); }

BOOL CConfigPageDlg::SelectFirstGroupForGet() {
    apStyleModify(m_hDeviceObj, 1, 0);
    return TRUE;
}

void CConfigPageDlg::BeginBusyState(DWORD groupMask, UINT periodMs) {
    apStyleModify(m_hDeviceObj, groupMask, 0);
    BeginBusyFor(periodMs);
}

// The message map here has no WM_TIMER entry, so the page that calls this must handle the timer
// and pass it to EndBusyOnTimer, or the main window stays disabled. Calling it again replaces the
// running timer and restarts the period.
void CConfigPageDlg::BeginBusyFor(UINT periodMs) {
    SetMainWindowBusy(TRUE);
    SetTimer(kBusyTimer, periodMs);
}

void CConfigPageDlg::BeginBusyKeepingWindow(DWORD groupMask, UINT periodMs) {
    apStyleModify(m_hDeviceObj, groupMask, 0);
    if (CMainFrame* frame = MainFrame()) frame->m_bBusy = 1;
    SetTimer(kBusyTimer, periodMs);
}

BOOL CConfigPageDlg::BeginBusyWithTimer() {
    BeginBusyFor(kBusyPeriodMs);
    return TRUE;
}

void CConfigPageDlg::EndBusyOnTimer(UINT_PTR id) {
    // Window timers repeat; without this the busy state would be ended again after every period.
    KillTimer(id);
    SetMainWindowBusy(FALSE);
    SendMessage(WM_SETCURSOR, 0, 0);
    ShowStatusText(m_strLastMessage);
    // Passes the current message on to the default processing, so this must be called from within
    // the timer's handler.
    Default();
}

void CConfigPageDlg::PrepareAndReadFromDevice() {
    // The hook is called for its preparation only; unlike in OnShowWindow, its answer does not
    // hold back the read.
    BeforeSendGetPacket();
    ReadFromDevice(TRUE);
}

BOOL CConfigPageDlg::OnInitDialogPlain() {
    // The qualified name bypasses virtual dispatch, so a derived OnInitDialog can call this
    // without recursing.
    CConfigPageDlg::OnInitDialog();
    return TRUE;
}

BOOL CConfigPageDlg::OnInitDialogLayout() {
    CConfigPageDlg::OnInitDialog();
    // Comes after the base initialisation because a layout may set the scroll size, which goes
    // through the attached scroller.
    AdjustLayout();
    return TRUE;
}
