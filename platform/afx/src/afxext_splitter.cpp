// The static splitter window.
#include "afxext.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    // Refuses a second creation on a living window. The limit of 16 comes from the pane ids, which
    // IsChildPane takes apart with / 16 and % 16: a 17th column would read as column 0 of the next
    // row.
    if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16 || m_hWnd) return FALSE;
    // Filled before CreateEx, because messages sent while the window is being made can already
    // reach OnSize and RecalcLayout, which gives up on empty vectors.
    m_rows.assign(static_cast<size_t>(nRows), CRowColInfo());
    m_cols.assign(static_cast<size_t>(nCols), CRowColInfo());
    // No class cursor: the splitter picks the arrow or the sizing cursor itself.
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    return CreateEx(0, className, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, 0, 0, rect.Width(), rect.Height(),
                    pParentWnd->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || !pViewClass) return FALSE;
    if (GetPane(row, col)) return FALSE;  // the pane is taken
    // Sizes belong to the whole column and row, so the view created last in a column sets its
    // ideal width. Nothing is laid out here; the sizes take effect at the next RecalcLayout.
    m_cols[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    m_rows[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    // The cast checks nothing, so pViewClass must describe a class derived from CWnd.
    CWnd* view = static_cast<CWnd*>(pViewClass->CreateObject());
    if (!view) return FALSE;
    // A view whose window fails deletes itself when the window is gone.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, sizeInit.cx, sizeInit.cy),
                      this, IdFromRowCol(row, col), pContext))
        return FALSE;
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    // at() throws std::out_of_range for a bad row. The current size is the result of the last
    // layout and may differ from the ideal one.
    const CRowColInfo& info = m_rows.at(static_cast<size_t>(row));
    cyCur = info.nCurSize;
    cyMin = info.nMinSize;
}

// Moves nothing by itself: call RecalcLayout afterwards. An ideal size below the minimum makes
// Layout close the row, unless it is the last one.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    CRowColInfo& info = m_rows.at(static_cast<size_t>(row));
    info.nIdealSize = cyIdeal;
    info.nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    const CRowColInfo& info = m_cols.at(static_cast<size_t>(col));
    cxCur = info.nCurSize;
    cxMin = info.nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    CRowColInfo& info = m_cols.at(static_cast<size_t>(col));
    info.nIdealSize = cxIdeal;
    info.nMinSize = cxMin;
}

// Panes are found by control id among the direct children, so no pointers are kept that could
// outlive their windows.
CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (!m_hWnd) return nullptr;
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return pane ? FromHandle(pane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const {
    if (!pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd) return FALSE;
    // Undoes the id scheme: offset 35 from the first pane id is row 2, column 3 (35 / 16 and 35 %
    // 16). The outputs stay untouched unless the window really is a pane.
    int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    int row = id / 16, col = id % 16;
    if (id < 0 || row >= GetRowCount() || col >= GetColumnCount()) return FALSE;
    if (pRow) *pRow = row;
    if (pCol) *pCol = col;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout: each pane sits in a sunken border; between two panes there is the
// border of each and the bar.

void CSplitterWnd::Layout(std::vector<CRowColInfo>& info, int extent, int gap, int border) {
    // Space left for the panes themselves. With extent 300, border 2, a bar of 6 (so gap 6 + 2 * 2
    // = 10) and two columns, 300 - 4 - 10 = 286 remains; an ideal width of 100 gives the columns
    // 100 and 186.
    int left = extent - 2 * border - gap * (static_cast<int>(info.size()) - 1);
    for (size_t i = 0; i < info.size(); ++i) {
        CRowColInfo& item = info[i];
        // The last pane takes the rest whatever its ideal and minimum sizes say, so the panes fill
        // the window.
        if (i + 1 == info.size()) {
            item.nCurSize = left > 0 ? left : 0;
            break;
        }
        // A pane that cannot have its minimum is closed to 0 rather than shown too small.
        int size = item.nIdealSize < item.nMinSize ? 0 : item.nIdealSize;
        // When the window is too small, earlier panes are served first and later ones shrink to 0.
        if (size > left) size = left > 0 ? left : 0;
        item.nCurSize = size;
        left -= size;
    }
}

int CSplitterWnd::Position(const std::vector<CRowColInfo>& info, int index, int gap, int border) const {
    // Starts inside the first pane's border and returns the pane's own edge, not its border's.
    // With the figures from Layout, index 1 gives 2 + 100 + 10 = 112.
    int pos = border;
    for (int i = 0; i < index; ++i) pos += info[static_cast<size_t>(i)].nCurSize + gap;
    return pos;
}

CRect CSplitterWnd::GetPaneRect(int row, int col) const {
    int x = Position(m_cols, col, m_cxSplitter + 2 * m_cxBorder, m_cxBorder);
    int y = Position(m_rows, row, m_cySplitter + 2 * m_cyBorder, m_cyBorder);
    return CRect(x, y, x + m_cols[static_cast<size_t>(col)].nCurSize, y + m_rows[static_cast<size_t>(row)].nCurSize);
}

CRect CSplitterWnd::GetColumnBarRect(int col) const {
    CRect client;
    GetClientRect(&client);
    // The bar begins behind the right border of its left pane: 2 + 100 + 2 = 104, up to 110 for a
    // bar of 6. The next pane's border then fills 110 to 112.
    int x = Position(m_cols, col, m_cxSplitter + 2 * m_cxBorder, m_cxBorder) + m_cols[static_cast<size_t>(col)].nCurSize +
            m_cxBorder;
    return CRect(x, 0, x + m_cxSplitter, client.bottom);
}

CRect CSplitterWnd::GetRowBarRect(int row) const {
    CRect client;
    GetClientRect(&client);
    int y = Position(m_rows, row, m_cySplitter + 2 * m_cyBorder, m_cyBorder) + m_rows[static_cast<size_t>(row)].nCurSize +
            m_cyBorder;
    return CRect(0, y, client.right, y + m_cySplitter);
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd || m_rows.empty() || m_cols.empty()) return;
    CRect client;
    GetClientRect(&client);
    // Both directions must be computed first, as GetPaneRect reads the nCurSize values set here.
    Layout(m_cols, client.Width(), m_cxSplitter + 2 * m_cxBorder, m_cxBorder);
    Layout(m_rows, client.Height(), m_cySplitter + 2 * m_cyBorder, m_cyBorder);
    // Moves the panes in one batch. DeferWindowPos may return a different handle, which the next
    // call has to use; with a null handle the panes are moved one by one.
    HDWP defer = ::BeginDeferWindowPos(GetRowCount() * GetColumnCount());
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            CWnd* pane = GetPane(row, col);
            if (!pane) continue;
            CRect r = GetPaneRect(row, col);
            if (defer)
                defer = ::DeferWindowPos(defer, pane->m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE);
            else
                pane->MoveWindow(&r);
        }
    }
    if (defer) ::EndDeferWindowPos(defer);
    // The borders and bars are drawn by OnPaint at positions that may just have changed.
    Invalidate(TRUE);
}

void CSplitterWnd::OnSize(UINT nType, int, int) {
    Default();
    // A minimized window has no client area to share out; a layout would squeeze the panes to
    // nothing.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Fills everything, which leaves the bars in the face colour. WS_CLIPCHILDREN from
    // CreateStatic keeps the fill off the panes.
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            CRect r = GetPaneRect(row, col);
            // Grows the rectangle into the border space that Layout kept free around the pane.
            r.InflateRect(m_cxBorder, m_cyBorder);
            dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        }
    }
}

// ---------------------------------------------------------------------------
// Active pane

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
    // A given window wins over row and col, which are then not looked at.
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane) return;
    // Views are activated through the frame, so that GetActivePane finds them there later. The
    // focus moves only when the frame is the active window; other windows, or a view without a
    // frame, get it directly.
    if (pane->IsKindOf(RUNTIME_CLASS(CView))) {
        CFrameWnd* frame = GetParentFrame();
        if (frame) {
            frame->SetActiveView(static_cast<CView*>(pane));
            if (::GetFocus() != pane->m_hWnd && ::GetActiveWindow() == frame->m_hWnd) pane->SetFocus();
            return;
        }
    }
    pane->SetFocus();
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
    CWnd* pane = nullptr;
    CFrameWnd* frame = GetParentFrame();
    if (frame) pane = frame->GetActiveView();
    // Without an active view the focus window counts, but IsChildPane accepts only a direct child
    // of the splitter, not a control inside a pane.
    if (!pane) pane = CWnd::GetFocus();
    if (!IsChildPane(pane, pRow, pCol)) return nullptr;
    return pane;
}

// ---------------------------------------------------------------------------
// Dragging the bars

int CSplitterWnd::HitColumnBar(CPoint point) const {
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        CRect bar = GetColumnBarRect(col);
        // The grip includes the pane borders on both sides: a bar from 104 to 110 with border 2 is
        // caught from 102 up to 112.
        bar.InflateRect(m_cxBorder, 0);
        if (bar.PtInRect(point)) return col;
    }
    return -1;
}

int CSplitterWnd::HitRowBar(CPoint point) const {
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        CRect bar = GetRowBarRect(row);
        bar.InflateRect(0, m_cyBorder);
        if (bar.PtInRect(point)) return row;
    }
    return -1;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // The message also comes up from child windows, with pWnd naming the child; those keep the
    // default handling.
    if (pWnd != this || nHitTest != HTCLIENT) return static_cast<BOOL>(Default());
    // The parent decides first (a busy frame shows its wait cursor).
    CWnd* parent = GetParent();
    if (parent && parent->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(nHitTest, message)))
        return TRUE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    LPCTSTR cursor = IDC_ARROW;
    if (m_nTrackCol >= 0 || HitColumnBar(point) >= 0) cursor = IDC_SIZEWE;
    else if (m_nTrackRow >= 0 || HitRowBar(point) >= 0) cursor = IDC_SIZENS;
    ::SetCursor(::LoadCursorA(nullptr, cursor));
    return TRUE;
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    int col = HitColumnBar(point);
    // Where two bars cross, the column bar wins, as in OnSetCursor; so at most one of the two
    // track indexes is set.
    int row = col < 0 ? HitRowBar(point) : -1;
    if (col < 0 && row < 0) return;
    m_nTrackCol = col;
    m_nTrackRow = row;
    // Remembers where the bar was gripped so that it does not jump to the pointer: pressed at 107
    // on a bar at 104, the offset is 3.
    m_nTrackOffset = col >= 0 ? point.x - GetColumnBarRect(col).left : point.y - GetRowBarRect(row).top;
    ::SetCapture(m_hWnd);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (m_nTrackCol >= 0) {
        CRect pane = GetPaneRect(0, m_nTrackCol);
        // Turns the pointer back into a pane width. With offset 3, border 2 and the pane at 2, a
        // pointer at 127 gives 127 - 3 - 2 - 2 = 120, which puts the bar at 124. Row 0 will do,
        // since a column has the same left edge in each row.
        int size = point.x - m_nTrackOffset - m_cxBorder - pane.left;
        CRowColInfo& info = m_cols[static_cast<size_t>(m_nTrackCol)];
        // Held at the minimum, because Layout would close the pane below it.
        info.nIdealSize = size < info.nMinSize ? info.nMinSize : size;
        RecalcLayout();
        // Paints at once; WM_PAINT would otherwise wait behind further mouse messages.
        UpdateWindow();
    } else if (m_nTrackRow >= 0) {
        CRect pane = GetPaneRect(m_nTrackRow, 0);
        int size = point.y - m_nTrackOffset - m_cyBorder - pane.top;
        CRowColInfo& info = m_rows[static_cast<size_t>(m_nTrackRow)];
        info.nIdealSize = size < info.nMinSize ? info.nMinSize : size;
        RecalcLayout();
        UpdateWindow();
    }
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
    // Releasing the capture sends WM_CAPTURECHANGED, so OnCaptureChanged has usually ended the
    // drag before the next line does.
    if (m_nTrackCol >= 0 || m_nTrackRow >= 0) ::ReleaseCapture();
    m_nTrackCol = m_nTrackRow = -1;
}

// Also ends a drag when another window takes the capture; the size reached so far stays.
void CSplitterWnd::OnCaptureChanged(CWnd*) { m_nTrackCol = m_nTrackRow = -1; }
