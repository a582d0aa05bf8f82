/*
 * Wraps the status bar and list view common controls: each method packs its arguments into a
 * message or item structure, sends it to the control's window and converts the reply. No text or
 * item state is cached here, so the control holds it all. Create must succeed before the other
 * methods have a window to talk to.
 */
#include "afxcmn.h"

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Registers the control's window class first; creation by class name fails while that class is
    // unknown.
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, style, rect, parent, id);
}

CString CStatusBarCtrl::GetText(int part) const {
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, part));
    CString text;
    char* buffer = text.GetBufferSetLength(length + 1);
    SendMessage(SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    return CWnd::Create(WC_LISTVIEWA, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width) {
    LVCOLUMNA lvc = {};
    // A negative width leaves LVCF_WIDTH out of the mask, so the control ignores cx and picks the
    // width itself.
    lvc.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0);
    lvc.fmt = format;
    lvc.cx = width;
    lvc.pszText = const_cast<LPSTR>(heading ? heading : "");
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&lvc)));
}

int CListCtrl::InsertItem(int item, LPCTSTR text) {
    LVITEMA lvi = {};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = item;
    lvi.pszText = const_cast<LPSTR>(text ? text : "");
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi)));
}

// The buffer grows until the text fits.
CString CListCtrl::GetItemText(int item, int subItem) const {
    CString text;
    // A reply of size - 1 characters may mean the text was cut, so it is read again with double
    // the room. A text of 255 characters fills the first buffer of 256 and is returned from the
    // second pass, at 512.
    for (int size = 256;; size *= 2) {
        LVITEMA lvi = {};
        lvi.iSubItem = subItem;
        lvi.cchTextMax = size;
        lvi.pszText = text.GetBufferSetLength(size);
        lvi.pszText[0] = 0;
        int length = static_cast<int>(SendMessage(LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lvi)));
        text.ReleaseBuffer(length);
        if (length < size - 1) return text;
    }
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    LVITEMA lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPSTR>(text ? text : "");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lvi)));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA lvi = {};
    lvi.state = state;
    lvi.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&lvi)));
}

// A position is the item's index plus one.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // Starting at -1 searches from the first item on. When nothing is selected the reply is -1,
    // which becomes a null position.
    int item = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(item + 1));
}

// Returns the item that pos stands for and moves pos to the next selected one. With items 2 and 5
// selected, pos 3 returns 2 and becomes 6; the following call returns 5 and sets pos to null,
// which ends the loop. The caller must not pass a null pos.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int next = static_cast<int>(SendMessage(LVM_GETNEXTITEM, item, LVNI_SELECTED));
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
    LVITEMA lvi = {};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE;
    lvi.iItem = item;
    lvi.iImage = image;
    lvi.pszText = const_cast<LPSTR>(text ? text : "");
    return InsertItem(&lvi);
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEMA lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    // A failed read also gives 0, so callers cannot tell it from a stored 0.
    return GetItem(&lvi) ? static_cast<DWORD_PTR>(lvi.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    LVITEMA lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    lvi.lParam = static_cast<LPARAM>(data);
    return SetItem(&lvi);
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, RECT& rect) const {
    // The message takes its inputs through the rectangle it later fills: the subitem in top, the
    // wanted area in left.
    rect.top = subItem;
    rect.left = area;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&rect)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT area) const {
    // The area code travels in left, which the control overwrites with the result.
    rect->left = static_cast<LONG>(area);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(rect)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // The cast is unchecked and relies on the handle being the list's own header.
    return header ? static_cast<CHeaderCtrl*>(CWnd::FromHandle(header)) : nullptr;
}
