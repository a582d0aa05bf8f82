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
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Selected items in order: a null position when there is none.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
};
