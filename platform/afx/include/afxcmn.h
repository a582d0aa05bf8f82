// Common controls of the framework layer.
#pragma once

#include "afxwin.h"

#include <commctrl.h>

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    // Images of cx x cy with the ILC_ flags, room for nInitial, growing by nGrow.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    int GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }
    BOOL GetIconSize(int& cx, int& cy) const;
    // The index of the added image, -1 on failure. An icon is drawn at the
    // list's size.
    int Add(HICON hIcon);
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    BOOL Remove(int nImage) { return m_hImageList ? ImageList_Remove(m_hImageList, nImage) : FALSE; }
    HICON ExtractIcon(int nImage) { return m_hImageList ? ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr; }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    COLORREF SetBkColor(COLORREF cr) { return m_hImageList ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE; }
    COLORREF GetBkColor() const { return m_hImageList ? ImageList_GetBkColor(m_hImageList) : CLR_NONE; }
    // Draws an image with its top-left corner at the point (ILD_ styles).
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};

class CAnimateCtrl : public CWnd {
public:
    BOOL Open(LPCTSTR fileName) { return static_cast<BOOL>(SendMessage(ACM_OPENA, 0, reinterpret_cast<LPARAM>(fileName))); }
    BOOL Play(UINT from, UINT to, UINT repeat) { return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(from, to))); }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    BOOL Close() { return static_cast<BOOL>(SendMessage(ACM_OPENA)); }
};

class CStatusBarCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetParts(int count, const int* rightEdges) { return static_cast<BOOL>(SendMessage(SB_SETPARTS, count, reinterpret_cast<LPARAM>(rightEdges))); }
    BOOL SetText(LPCTSTR text, int part, int type) { return static_cast<BOOL>(SendMessage(SB_SETTEXTA, part | type, reinterpret_cast<LPARAM>(text))); }
    CString GetText(int part) const;
    void SetMinHeight(int height) { SendMessage(SB_SETMINHEIGHT, height); }
};

// The header of a list view in report view.
class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    BOOL GetItemRect(int index, LPRECT rect) const { return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect))); }
};

// A list-view control in report view.
class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // The column's index, -1 on failure.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL GetColumn(int column, LVCOLUMNA* pColumn) const { return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(pColumn))); }
    // The item's index, -1 on failure.
    int InsertItem(int item, LPCTSTR text);
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    UINT GetItemState(int item, UINT mask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, item, mask)); }
    BOOL SetItemState(int item, UINT state, UINT mask);
    // The item's check box (lists with LVS_EX_CHECKBOXES): state image 2 is
    // checked, 1 clear.
    BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
    BOOL SetCheck(int item, BOOL check = TRUE) { return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK); }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Selected items in order: a null position when there is none.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;

    // The item's index, -1 on failure.
    int InsertItem(int item, LPCTSTR text, int image);
    int InsertItem(const LVITEMA* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL GetItem(LVITEMA* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(const LVITEMA* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item))); }
    // Sets the members of an item or sub-item that the mask names.
    BOOL SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM param) {
        LVITEMA entry = {};
        entry.mask = mask;
        entry.iItem = item;
        entry.iSubItem = subItem;
        entry.pszText = const_cast<LPSTR>(text);
        entry.iImage = image;
        entry.state = state;
        entry.stateMask = stateMask;
        entry.lParam = param;
        return SetItem(&entry);
    }
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, item)); }
    // The item's parameter; 0 for an item that does not exist.
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    int GetNextItem(int item, int flags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, item, flags)); }
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column)); }
    BOOL SetColumnWidth(int column, int width) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0))); }
    // The bounds of a cell (LVIR_ flags); for column 0 the whole row's, as the list view gives them.
    BOOL GetSubItemRect(int item, int subItem, int area, RECT& rect) const;
    BOOL GetItemRect(int item, LPRECT rect, UINT area) const;
    int SubItemHitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style)); }
    HIMAGELIST SetImageList(CImageList* list, int kind) { return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, kind, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))); }
    // The list's header: a temporary object unless a framework object owns it.
    CHeaderCtrl* GetHeaderCtrl() const;
};

// A tab control: items with a text and a 32-bit parameter; the owner hears
// TCN_SELCHANGING and TCN_SELCHANGE through WM_NOTIFY.
class CTabCtrl : public CWnd {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    // The item's index, -1 on failure.
    LONG InsertItem(int item, LPCTSTR text) { return InsertItem(TCIF_TEXT, item, text, 0, 0); }
    LONG InsertItem(UINT mask, int item, LPCTSTR text, int image, LPARAM param) {
        TCITEMA entry = {};
        entry.mask = mask;
        entry.pszText = const_cast<LPSTR>(text);
        entry.iImage = image;
        entry.lParam = param;
        return static_cast<LONG>(SendMessage(TCM_INSERTITEMA, item, reinterpret_cast<LPARAM>(&entry)));
    }
    BOOL GetItem(int item, TCITEMA* entry) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMA, item, reinterpret_cast<LPARAM>(entry))); }
    BOOL SetItem(int item, TCITEMA* entry) { return static_cast<BOOL>(SendMessage(TCM_SETITEMA, item, reinterpret_cast<LPARAM>(entry))); }
    // The item's parameter; 0 for an item that does not exist.
    LPARAM GetItemData(int item) const {
        TCITEMA entry = {};
        entry.mask = TCIF_PARAM;
        return GetItem(item, &entry) ? entry.lParam : 0;
    }
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, item)); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Selects without notifying the owner, as the control does.
    int SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, item)); }
    BOOL GetItemRect(int item, LPRECT rect) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(rect))); }
    // Turns a window rectangle into the display area (FALSE) or back (TRUE).
    void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)); }
    CImageList* SetImageList(CImageList* list) {
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
        return nullptr;
    }
};
