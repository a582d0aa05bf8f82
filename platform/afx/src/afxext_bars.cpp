// Control bars and the status bar.
#include "afxext.h"

#include <commctrl.h>

// ---------------------------------------------------------------------------
// CControlBar

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    CRect rect(layout->rect);
    CSize size = CalcFixedLayout(layout->bStretch, TRUE);
    int height = size.cy;
    if (height > rect.Height()) height = rect.Height();
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        rect.bottom = rect.top + height;
        layout->rect.top += height;
    } else {
        rect.top = rect.bottom - height;
        layout->rect.bottom -= height;
    }
    if (layout->hDWP)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                        rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
        MoveWindow(&rect);
    return 0;
}

// ---------------------------------------------------------------------------
// CStatusBar

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_dwStyle = dwStyle & 0xFFFF;  // the bar's own styles
    DWORD style = (dwStyle & 0xFFFF0000) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, style | WS_CHILD, 0, 0, 0, 0,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    UINT separator = ID_SEPARATOR;
    SetIndicators(&separator, 1);
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_ids.RemoveAll();
    for (int i = 0; i < nIDCount; ++i) m_ids.Add(lpIDArray ? lpIDArray[i] : ID_SEPARATOR);
    UpdateParts();
    // Panes of commands show their string-table text.
    for (int i = 0; i < nIDCount; ++i) {
        UINT id = m_ids[i];
        if (id == ID_SEPARATOR) continue;
        CString text;
        text.LoadString(id);
        SetPaneText(i, text, FALSE);
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < m_ids.GetSize() ? m_ids[nIndex] : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < m_ids.GetSize(); ++i)
        if (m_ids[i] == nIDFind) return i;
    return -1;
}

int CStatusBar::MessagePane() const {
    int index = CommandToIndex(ID_SEPARATOR);
    return index < 0 ? 0 : index;
}

void CStatusBar::UpdateParts() {
    if (!m_hWnd) return;
    int count = m_ids.GetSize();
    if (count <= 0) count = 1;
    CRect client;
    GetClientRect(&client);
    // Separator panes share what the command panes leave.
    std::vector<int> widths(count, 0);
    int fixed = 0, stretch = 0;
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int i = 0; i < m_ids.GetSize(); ++i) {
        if (m_ids[i] == ID_SEPARATOR) {
            ++stretch;
            continue;
        }
        CString text;
        text.LoadString(m_ids[i]);
        widths[i] = dc.GetTextExtent(text).cx + 12;
        fixed += widths[i];
    }
    ::SelectObject(dc.m_hDC, old);
    int share = stretch ? (client.Width() - fixed) / stretch : 0;
    if (share < 0) share = 0;
    std::vector<int> rights(count);
    int right = 0;
    for (int i = 0; i < count; ++i) {
        bool separator = i >= m_ids.GetSize() || m_ids[i] == ID_SEPARATOR;
        right += separator ? share : widths[i];
        rights[i] = right;
    }
    rights[count - 1] = -1;  // the last pane reaches the edge
    SendMessage(SB_SETPARTS, count, reinterpret_cast<LPARAM>(rights.data()));
}

// As the framework's bar: an unchanged text changes nothing, and a new one
// is painted with the bar's next paint. The status control alone would
// repaint at once for every text, however many one step shows.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
    if (!m_hWnd || nIndex < 0 || nIndex >= (m_ids.GetSize() ? m_ids.GetSize() : 1)) return FALSE;
    const char* text = lpszNewText ? lpszNewText : "";
    // The message pane has no border, as the framework's does.
    UINT style = GetItemID(nIndex) == ID_SEPARATOR && nIndex == MessagePane() ? SBT_NOBORDERS : 0;
    const LRESULT shownKind = SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(nIndex));
    if (HIWORD(shownKind) == style && GetPaneText(nIndex) == text) return TRUE;
    // Turning the drawing off drops what was waiting to be painted: the
    // whole bar is painted again.
    const bool shown = (GetStyle() & WS_VISIBLE) != 0;
    if (shown) SendMessage(WM_SETREDRAW, FALSE);
    BOOL ok = static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex) | style,
                                            reinterpret_cast<LPARAM>(text)));
    if (shown) {
        SendMessage(WM_SETREDRAW, TRUE);
        Invalidate(FALSE);
    }
    return ok;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    CString text;
    if (!m_hWnd) return text;
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, nIndex));
    char* buffer = text.GetBufferSetLength(length + 1);
    buffer[0] = 0;
    SendMessage(SB_GETTEXTA, nIndex, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    return SetPaneText(MessagePane(), reinterpret_cast<LPCTSTR>(lParam)) ? TRUE : FALSE;
}

void CStatusBar::OnSize(UINT, int, int) {
    Default();
    UpdateParts();
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc.m_hDC, &tm);
    ::SelectObject(dc.m_hDC, old);
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    int height = tm.tmHeight + 2 * borders[1] + 6;
    CRect parent(0, 0, 0, 0);
    if (CWnd* owner = GetParent()) owner->GetClientRect(&parent);
    return CSize(parent.Width(), height);
}
