// The caption strip above the pages.
#include "CaptionStatic.h"

#include "afxext.h"

namespace {

const COLORREF kStripBack = RGB(58, 110, 165);
const COLORREF kStripText = RGB(255, 255, 255);
const UINT_PTR kHoverTimer = 1;
const int kHoverZone = 22;  // the hover ends once the cursor leaves the top 22 pixels

}  // namespace

BEGIN_MESSAGE_MAP(CCaptionStatic, CStatic)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

int CCaptionStatic::OnCreate(LPCREATESTRUCT lpcs) {
    if (CStatic::OnCreate(lpcs) == -1) return -1;
    LOGFONTA lf = {};
    // A positive height is the cell height in pixels, internal leading included.
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    m_font.CreateFontIndirect(&lf);
    SetFont(&m_font, FALSE);
    return 0;
}

int CCaptionStatic::TextWidth(const CString& text) {
    CClientDC dc(this);
    // A fresh DC holds the system font, so the strip's own font is selected to get the width that
    // Draw will need.
    HGDIOBJ old = dc.SelectObject(&m_font);
    int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

LRESULT CCaptionStatic::OnSetText(WPARAM, LPARAM lParam) {
    // The default handling stores the text first; Draw reads it back from the window.
    LRESULT result = Default();
    CRect client;
    GetClientRect(&client);
    CString text(lParam ? reinterpret_cast<LPCTSTR>(lParam) : "");
    // The 23 is the left edge at 1 plus the 5 and 17 pixels that Draw takes off the sides. A text
    // 100 wide gives right = 123, and Draw is left with 6 to 106, exactly 100.
    m_rectText.SetRect(1, 1, TextWidth(text) + 23, client.Height() - 1);
    Invalidate(TRUE);
    return result;
}

void CCaptionStatic::Draw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kStripBack);
    CRect text(m_rectText);
    // Only the copy is cut to the client width; m_rectText keeps the full width for a later, wider
    // strip.
    if (text.right > client.Width() - 1) text.right = client.Width() - 1;
    if (m_bHover) {
        COLORREF light = ::GetSysColor(COLOR_3DHILIGHT), dark = ::GetSysColor(COLOR_3DSHADOW);
        // Swapping the two colours makes the frame look sunken.
        if (m_bPressed) pDC->Draw3dRect(&text, dark, light);
        else pDC->Draw3dRect(&text, light, dark);
    }
    text.left += 5;
    // The extra 12 pixels keep room for the triangle, which starts 3 after the text and is 8 wide.
    text.right -= 5 + 12;
    CString caption = GetWindowTextString();
    HGDIOBJ oldFont = pDC->SelectObject(&m_font);
    pDC->SetTextColor(kStripText);
    pDC->SetBkMode(TRANSPARENT);
    if (text.right > text.left)
        pDC->DrawText(caption, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    // The down-pointing triangle just right of the text.
    int drawn = pDC->GetTextExtent(caption).cx;
    // A caption shortened by the ellipsis still measures its full width, so the offset is held
    // within 0 and the text area.
    if (drawn > text.Width()) drawn = text.Width() > 0 ? text.Width() : 0;
    pDC->SelectObject(oldFont);
    int x = text.left + drawn + 3;
    int cy = text.top + text.Height() / 2;
    POINT triangle[3] = {{x, cy - 2}, {x + 8, cy - 2}, {x + 4, cy + 2}};
    CBrush white(kStripText);
    HGDIOBJ oldBrush = pDC->SelectObject(&white);
    HGDIOBJ oldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(triangle, 3);
    pDC->SelectObject(oldPen);
    // The brush must leave the DC before its destructor deletes it.
    pDC->SelectObject(oldBrush);
}

void CCaptionStatic::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMemDC memDC(&dc, client);
    Draw(&memDC);
}

LRESULT CCaptionStatic::OnPrintClient(WPARAM wParam, LPARAM) {
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (dc) Draw(dc);
    return 0;
}

BOOL CCaptionStatic::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_3DSHADOW));
    return TRUE;
}

// A plain static answers HTTRANSPARENT, which would pass the mouse to the parent.
LRESULT CCaptionStatic::OnNcHitTest(CPoint) { return HTCLIENT; }  // the strip sees the mouse itself

void CCaptionStatic::OnMouseMove(UINT nFlags, CPoint point) {
    // Taken from the move itself, so a button released elsewhere is noticed on return.
    m_bPressed = (nFlags & MK_LBUTTON) != 0;
    BOOL hover = m_rectText.PtInRect(point);
    if (hover != m_bHover) {
        m_bHover = hover;
        Invalidate(FALSE);
        // No move message arrives once the cursor is outside the window, so a timer polls for
        // that. Setting it again only restarts the same timer.
        SetTimer(kHoverTimer, 10);
    }
}

void CCaptionStatic::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHoverTimer) {
        Default();
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    CRect zone(0, 0, client.Width(), kHoverZone);
    // Inside the zone the timer keeps running and the state stays as the mouse messages left it.
    if (zone.PtInRect(point)) return;
    KillTimer(kHoverTimer);
    m_bHover = FALSE;
    m_bPressed = FALSE;
    Invalidate(FALSE);
}

// The mouse is not captured; a release outside the strip is made good by the next move or by
// OnTimer.
void CCaptionStatic::OnLButtonDown(UINT, CPoint point) {
    if (!m_rectText.PtInRect(point)) return;
    m_bPressed = TRUE;
    Invalidate(FALSE);
}

void CCaptionStatic::OnLButtonUp(UINT, CPoint) {
    m_bPressed = FALSE;
    Invalidate(FALSE);
}
