// The page view's base.
#include "HLPView.h"

#include "ModuleMessages.h"
#include "PageSelection.h"

namespace {

// Page ids begin at (0 + 1) << 16 | (0 + 1) = 0x10001, so no page lookup can find the caption.
const UINT kCaptionId = 0xFFFF;
const int kCaptionHeight = 19;

}  // namespace

IMPLEMENT_DYNCREATE(CHLPView, CView)

BEGIN_MESSAGE_MAP(CHLPView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CHLPView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    m_wndCaption.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 100, kCaptionHeight), this, kCaptionId);
    m_wndCaption.SetWindowText("System Information");
    return 0;
}

void CHLPView::OnSize(UINT, int cx, int) {
    Default();
    // WM_SIZE may arrive while the caption has no window yet.
    if (m_wndCaption.m_hWnd) m_wndCaption.MoveWindow(0, 0, cx, kCaptionHeight);
}

CWnd* CHLPView::FindPage(UINT id) {
    HWND page = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    return page ? CWnd::FromHandle(page) : nullptr;
}

void CHLPView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    if (lHint != kHintSelectPage || !pHint) return;
    // The cast is unchecked: whoever sends this hint must pass a PageSelection.
    const auto* selection = static_cast<const PageSelection*>(pHint);
    UINT id = selection->PageId();
    // Selecting the page already shown does nothing, so it starts no new device read.
    if (m_pCurrentPage && m_pCurrentPage->m_hWnd && static_cast<UINT>(m_pCurrentPage->GetDlgCtrlID()) == id) return;
    CWnd* next = FindPage(id);
    // Leaving before anything is hidden keeps the current page and its caption for an unknown id.
    if (!next) return;  // no page with that id
    next->SendMessage(WM_PAGE_IS_BUSY);  // the answer is not used
    next->ShowWindow(SW_SHOW);           // the page reads the device when shown
    if (m_pCurrentPage && m_pCurrentPage->m_hWnd) m_pCurrentPage->ShowWindow(SW_HIDE);
    m_pCurrentPage = next;
    m_wndCaption.SetWindowText(selection->strCaption);
}
