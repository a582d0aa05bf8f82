// Frame windows: creation from resources, client-area creation, layout of
// bars and pane, the active view, command routing and command-state update.
#include "afxext.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_PRINT, OnPrint)
END_MESSAGE_MAP()

// A frame being shown paints its whole frame before the show ends: the
// activation on the way leaves the caption to that paint (the system's
// "no repaint" activation) instead of drawing it first.
LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The flag is raised when a show begins and falls with the first frame paint or position
    // change, so it covers just the activation in between.
    switch (message) {
    case WM_SHOWWINDOW:
        m_bFramePaintDue = wParam != 0;
        break;
    case WM_NCPAINT:
    case WM_WINDOWPOSCHANGED:
        m_bFramePaintDue = FALSE;
        break;
    case WM_NCACTIVATE:
        // An lParam of -1 makes the default WM_NCACTIVATE processing switch the active state
        // without redrawing the caption.
        if (m_bFramePaintDue && IsWindowVisible()) lParam = -1;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Frames of windows

CFrameWnd* CWnd::GetParentFrame() const {
    // The search starts at the parent, so a frame never finds itself. Windows without a permanent
    // object are passed over, and the climb continues above them.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = FromHandlePermanent(hWnd);
        if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

// Direct children are tried before any deeper level, so a direct child wins over a nested window
// with the same ID. With bOnlyPerm, a match without a permanent object is skipped and the search
// goes on.
CWnd* CWnd::GetDescendantWindow(int id, BOOL bOnlyPerm) const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id) {
            CWnd* wnd = bOnlyPerm ? FromHandlePermanent(child) : FromHandle(child);
            if (wnd) return wnd;
        }
    }
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* found = FromHandle(child)->GetDescendantWindow(id, bOnlyPerm);
        if (found) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        HICON icon = m_nIDResource ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDResource)) : nullptr;
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    }
    if ((cs.style & FWS_ADDTOTITLE)) cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (!menu) return FALSE;
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
        // A window that was made and destroyed took its menu along.
        if (menu && ::IsMenu(menu)) ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    m_nIDResource = nIDResource;
    CString strings;
    strings.LoadString(nIDResource);
    int cut = strings.Find('\n');
    m_strTitle = cut < 0 ? strings : strings.Left(cut);
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    // A copy is passed because Create assigns to m_strTitle, and the argument must not point into
    // the string being overwritten.
    CString title = m_strTitle;
    HRSRC menuResource = ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource),
                                         MAKEINTRESOURCEA(4) /* RT_MENU */);
    if (!Create(className, title, dwDefaultStyle, rectDefault, pParentWnd,
                menuResource ? MAKEINTRESOURCEA(nIDResource) : nullptr, 0, pContext))
        return FALSE;  // the frame deleted itself if its window came and went
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    // With a context, the initial update waits for InitialUpdateFrame, after the document has been
    // set up. Sending it here as well would initialise the views twice.
    if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

// Returning -1 from WM_CREATE makes the system destroy the window, so CreateEx fails. The client
// is made before the layout, because the view starts with an empty rectangle and gets its size
// from RecalcLayout.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // A frame without a context or view class is complete without a view. The ID given here is the
    // one by which RecalcLayout and InitialUpdateFrame find the pane.
    if (pContext && pContext->m_pNewViewClass && !CreateView(pContext, AFX_IDW_PANE_FIRST)) return FALSE;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    CWnd* view = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!view) return nullptr;
    // A view that fails deletes itself once its window is gone (PostNcDestroy).
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* view = nullptr;
    // The local view stays null when a view is already active, as when a document restarts in its
    // frame; the activation calls below are then left out.
    if (!GetActiveView()) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            // Set without notice, since the view has not had its initial update; OnActivateView
            // follows once the frame is shown.
            SetActiveView(view, FALSE);
        }
    }
    RecalcLayout();
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (view) view->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* app = AfxGetApp();
        // Just the main window takes the show command the program was started with; for other
        // frames -1 leaves the choice to ActivateFrame.
        if (app && app->m_pMainWnd == this) nCmdShow = app->m_nCmdShow;
        ActivateFrame(nCmdShow);
        if (view) view->OnActivateView(TRUE, view, view);
    }
    (void)pDoc;
    // Needs the active view set above, because the caption takes its document from it.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // A value of -1 leaves the choice open: a hidden frame is shown normally and a minimised one
    // restored. A frame already on screen keeps -1 and skips ShowWindow, so a maximised one keeps
    // its size.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic()) nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE && IsWindowVisible()) BringWindowToTop();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty()) {
        // With document "Untitled" and title "Main", the prefix style gives "Untitled - Main";
        // without it the caption reads "Main - Untitled".
        if (GetStyle() & FWS_PREFIXTITLE) title = doc->GetTitle() + " - " + m_strTitle;
        else title = m_strTitle + " - " + doc->GetTitle();
    }
    if (GetWindowTextString() != title) SetWindowText(title);
}

// ---------------------------------------------------------------------------
// Layout

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver) {
    AFX_SIZEPARENTPARAMS layout = {};
    GetClientRect(&layout.rect);
    layout.bStretch = TRUE;
    layout.hDWP = ::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    // Bars are asked in window order, and each can take its strip off layout.rect. From a 400 by
    // 300 client area, a top bar of 24 and a bottom bar of 20 leave the pane (0, 24) to (400,
    // 280).
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id == nIDLeftOver) leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast) ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (leftOver && layout.hDWP) {
        const RECT& r = layout.rect;
        // The handle is stored back because DeferWindowPos may return a new one, or null on
        // failure. EndDeferWindowPos then moves the collected windows in one step.
        layout.hDWP = ::DeferWindowPos(layout.hDWP, leftOver, nullptr, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// ---------------------------------------------------------------------------
// Views and documents

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (pViewNew == old) return;
    // Cleared before the old view hears of the change, so that a non-null value afterwards shows
    // that its handler activated a view itself. That choice stands, and pViewNew is dropped.
    m_pViewActive = nullptr;
    if (old && bNotify) old->OnActivateView(FALSE, pViewNew, old);
    if (m_pViewActive) return;  // the old view moved the activation elsewhere
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    CWnd* bar = GetMessageBar();
    if (bar) bar->SetWindowText(lpszText ? lpszText : "");
}

void CFrameWnd::SetMessageText(UINT nID) {
    CString text;
    text.LoadString(nID);
    SetMessageText(text);
}

void CFrameWnd::OnSetFocus(CWnd*) {
    if (m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
    else Default();
}

// ---------------------------------------------------------------------------
// Commands

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view is asked first, then the frame, then the application, and the first that
    // handles the command ends the search: one with handlers in both view and application runs in
    // the view.
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    Default();
    if (bSysMenu) return;
    AfxUpdateMenuItems(pPopupMenu, this, m_bAutoMenuEnable);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // An accelerator that matches sends its command to this frame, where OnCmdMsg routes it like a
    // menu choice. TRUE then keeps the keystroke from being dispatched as well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable &&
        ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Closing

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    if (doc && doc->m_bAutoDelete) {
        // The document's only frame: closing the document destroys it.
        int views = 0;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;)
            if (doc->GetNextView(pos)->GetParentFrame() == this) ++views;
        if (views > 0) {
            doc->PreCloseFrame(this);
            // This destroys the frame and deletes the document, so neither may be touched
            // afterwards; the return must follow at once.
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // The main window goes: the application has none until the next one.
    CWinThread* thread = AfxGetThread();
    // Clearing it lets OpenDocumentFile install the next new frame as main window, since it fills
    // the pointer only when null.
    if (thread && thread->m_pMainWnd == this) thread->m_pMainWnd = nullptr;
    Default();
}

// ---------------------------------------------------------------------------
// Printing the window (PrintWindow): the default processing draws neither the
// non-client area nor the children, so the frame hands over its image as
// painted: the whole window, or the client area with its children.

LRESULT CFrameWnd::OnPrint(WPARAM wParam, LPARAM lParam) {
    HDC target = reinterpret_cast<HDC>(wParam);
    if ((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible()) return 0;
    // A request for the client area without children goes to default processing, and so does a
    // hidden or minimised frame, which has no image on screen to copy.
    if (!(lParam & (PRF_NONCLIENT | PRF_CHILDREN)) || !IsWindowVisible() || IsIconic()) return Default();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    BOOL whole = (lParam & PRF_NONCLIENT) != 0;
    CRect rect;
    // GetWindowRect yields screen coordinates, but just the size is used: (100, 50) to (500, 350)
    // copies 400 by 300 pixels. Either device context has its origin at the corner of the area
    // copied, so the source starts at 0, 0.
    if (whole) GetWindowRect(&rect);
    else GetClientRect(&rect);
    HDC source = whole ? ::GetWindowDC(m_hWnd) : ::GetDC(m_hWnd);
    ::BitBlt(target, 0, 0, rect.Width(), rect.Height(), source, 0, 0, SRCCOPY);
    ::ReleaseDC(m_hWnd, source);
    return 0;
}
