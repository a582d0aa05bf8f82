// The in-place edit of the outlook bar.
#include "XTEditItem.h"

#include "XTOutBarCtrl.h"

BEGIN_MESSAGE_MAP(CXTEditItem, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CXTEditItem::CXTEditItem(CXTOutBarCtrl* pBar, int nFolder, int nIndex, BOOL bFolder)
    : m_pBar(pBar), m_nFolder(nFolder), m_nIndex(nIndex), m_bFolder(bFolder) {}

BOOL CXTEditItem::Create(const CRect& rect, LPCTSTR lpszText, BOOL bCenter) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (bCenter ? ES_CENTER : ES_LEFT);
    if (!CEdit::Create(style, rect, m_pBar, 0xFFFF)) {
        delete this;
        return FALSE;
    }
    // The edit box borrows the bar's font, which the bar hands out through its own WM_GETFONT
    // handler.
    SendMessage(WM_SETFONT, m_pBar->SendMessage(WM_GETFONT), FALSE);
    SetWindowText(lpszText);
    SetSel(0, -1);
    SetFocus();
    return TRUE;
}

void CXTEditItem::EndEdit(BOOL bKeep) {
    // Destroying the window takes the focus away, which leads back here through OnKillFocus. The
    // flag lets the first call alone report to the bar.
    if (m_bEnding) return;
    m_bEnding = TRUE;
    CString text = GetWindowTextString();
    text.Trim();
    // Everything needed after DestroyWindow is copied to locals, since the members are gone by
    // then.
    CXTOutBarCtrl* bar = m_pBar;
    int folder = m_nFolder, index = m_nIndex;
    BOOL isFolder = m_bFolder;
    DestroyWindow();  // deletes this object
    bar->OnEditEnded(folder, index, isFolder, text, bKeep);
}

void CXTEditItem::OnKillFocus(CWnd*) {
    // The default handling comes first, because the object no longer exists once EndEdit returns.
    Default();
    EndEdit(TRUE);
}

void CXTEditItem::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_RETURN) EndEdit(TRUE);
    else if (nChar == VK_ESCAPE) EndEdit(FALSE);
    else Default();
}

void CXTEditItem::OnChar(UINT nChar, UINT, UINT) {
    if (nChar == '\r' || nChar == 27) return;  // ended on the key-down; no beep
    Default();
}

// Asking for all keys keeps a dialog from taking Enter and Esc for its own buttons.
UINT CXTEditItem::OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS; }
