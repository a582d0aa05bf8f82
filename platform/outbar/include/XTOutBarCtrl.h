// The outlook-bar navigation control: a column of folders, each a button
// with a caption; the items of the selected folder (an image over or beside
// a caption) fill the space between the folder buttons above and below it.
//
// The control tells its owner (SetOwner; its parent until then) what happens
// with XTWM_OUTBAR_NOTIFY: wParam is the code, lParam an XT_OUTBAR_INFO that
// is valid for the duration of the call.
//   OBN_XT_FOLDERCHANGE: a folder is about to be selected (by a click on its
//     button or by SetSelFolder); the change goes on only when the owner
//     answers non-zero (1).
//   OBN_XT_ITEMCLICK: an item was clicked (pressed and released over it).
//   OBN_XT_ONLABELENDEDIT, OBN_XT_ONGROUPENDEDIT: the caption of an item or a
//     folder was edited in place; the new caption is kept when the owner
//     answers non-zero.
// A right click offers large or small icons and, where the flags allow, the
// in-place renaming of the item or folder under the cursor.
#pragma once

#include <vector>

#include "afxcmn.h"
#include "afxext.h"

#define XTWM_OUTBAR_NOTIFY (WM_USER + 1018)  // 0x7FA

// Notification codes (wParam of XTWM_OUTBAR_NOTIFY).
#define OBN_XT_ITEMCLICK 1
#define OBN_XT_ONLABELENDEDIT 2
#define OBN_XT_ONGROUPENDEDIT 3
#define OBN_XT_FOLDERCHANGE 5

// Flags of Create.
#define OBS_XT_SMALLICON 0x0001     // items start with small icons
#define OBS_XT_LARGEICON 0x0002     // items start with large icons (also when neither is given)
#define OBS_XT_EDITGROUPS 0x0004    // folder captions can be renamed in place
#define OBS_XT_EDITITEMS 0x0008     // item captions can be renamed in place
#define OBS_XT_REMOVEGROUPS 0x0010  // accepted without effect: the operator never removes,
#define OBS_XT_REMOVEITEMS 0x0020   //   adds or moves folders and items, so their indices
#define OBS_XT_ADDGROUPS 0x0040     //   stay what the owner made them
#define OBS_XT_DRAGITEMS 0x0080
#define OBS_XT_SELHIGHLIGHT 0x0200  // the last clicked item stays marked
#define OBS_XT_DEFAULT (OBS_XT_LARGEICON | OBS_XT_EDITGROUPS | OBS_XT_EDITITEMS)

// The notification record.
struct XT_OUTBAR_INFO {
    int nFolder;       // folder index, from 0
    int nIndex;        // item index in the folder, from 0 (-1 for a folder)
    LPCTSTR lpszText;  // the item's or the folder's caption (the new one after an edit)
    BYTE bFolder;      // folder notifications: non-zero when nFolder is a valid folder
};

class CXTEditItem;

class CXTOutBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CXTOutBarCtrl)
public:
    CXTOutBarCtrl();
    ~CXTOutBarCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwFlag = OBS_XT_DEFAULT);
    DWORD GetFlag() const { return m_dwFlags; }
    void ModifyFlag(DWORD dwRemove, DWORD dwAdd) { m_dwFlags = (m_dwFlags & ~dwRemove) | dwAdd; }

    // Folders and items. A new folder goes at the end; an item at nIndex in
    // its folder, or at the end when nIndex is -1 or past the end. Both give
    // the new index, -1 on failure.
    int AddFolder(LPCTSTR lpszFolderName, DWORD dwData);
    int InsertItem(int nFolder, int nIndex, LPCTSTR lpszItemName, int nImage = -1, DWORD dwData = 0);
    int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
    int GetItemCount(int nFolder) const;
    CString GetFolderText(int nFolder) const;
    void SetFolderText(int nFolder, LPCTSTR lpszText);
    DWORD GetFolderData(int nFolder) const;
    // Items of a folder (-1: the selected folder).
    CString GetItemText(int nIndex, int nFolder = -1) const;
    void SetItemText(int nIndex, LPCTSTR lpszText, int nFolder = -1);
    int GetItemImage(int nIndex, int nFolder = -1) const;
    DWORD GetItemData(int nIndex, int nFolder = -1) const;

    // The shown folder. Selecting one asks the owner first (OBN_XT_FOLDERCHANGE);
    // FALSE when the owner refuses or there is no such folder.
    int GetSelFolder() const { return m_nSelFolder; }
    BOOL SetSelFolder(int nFolder);
    // The item last clicked in the shown folder, -1 when none.
    int GetSelItem() const { return m_nSelItem; }

    // Image lists, not owned: OBS_XT_LARGEICON or OBS_XT_SMALLICON. Gives the
    // list given before.
    CImageList* SetImageList(CImageList* pImageList, DWORD dwImageList);
    CImageList* GetImageList(DWORD dwImageList) const;

    void SetBackColor(COLORREF clr);
    COLORREF GetBackColor() const { return m_clrBack; }
    void SetTextColor(COLORREF clr);
    COLORREF GetTextColor() const { return m_clrText; }

    void SetSmallIconView(BOOL bSmall);
    BOOL IsSmallIconView() const { return m_bSmallIcons; }

    // Scrolling of the shown folder's items: the first item shown.
    int GetFirstVisibleItem() const { return m_nFirstItem; }
    BOOL CanScrollUp() const { return m_nFirstItem > 0; }
    BOOL CanScrollDown() const;
    void ScrollItems(int nDelta);
    // Scrolls until the item is wholly shown (when it fits at all).
    void EnsureVisible(int nIndex);

    // Hit testing and geometry, in client coordinates.
    enum HitType { htNothing = -1, htItem = 0, htFolder = 1, htUpScroll = 2, htDownScroll = 3 };
    int HitTestEx(CPoint point, int& index) const;
    BOOL GetFolderRect(int nFolder, CRect& rect) const;
    // The area between the folder buttons where the items are shown.
    void GetInsideRect(CRect& rect) const;
    // An item of the shown folder: FALSE when it is scrolled away or lies
    // wholly below the visible area.
    BOOL GetItemRect(int nIndex, CRect& rect) const;
    BOOL GetIconRect(int nIndex, CRect& rect) const;
    BOOL GetLabelRect(int nIndex, CRect& rect) const;
    BOOL GetScrollButtonRect(BOOL bUp, CRect& rect) const;

    // In-place renaming (CXTEditItem); the edit control, null when none.
    void EditItem(int nIndex);
    void EditFolder(int nFolder);
    CXTEditItem* GetEditControl() const { return m_pEdit; }

    // Paints the whole control on a device context.
    void DrawControl(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM, LPARAM);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    friend class CXTEditItem;
    struct Item {
        CString strText;
        int nImage;
        DWORD dwData;
    };
    struct Folder {
        CString strText;
        DWORD dwData;
        std::vector<Item> items;
    };

    const Folder* FolderAt(int nFolder) const;
    const Item* ItemAt(int nIndex, int nFolder) const;
    int FolderHeight() const;
    int TextHeight() const;
    int ItemHeight(int nIndex) const;
    int LabelHeight(int nIndex) const;
    CImageList* CurrentImageList() const;
    int IconSize() const { return m_bSmallIcons ? 16 : 32; }
    LRESULT Notify(UINT nCode, int nFolder, int nIndex, LPCTSTR lpszText, BOOL bFolder);
    void DrawFolder(CDC* pDC, int nFolder);
    void DrawItem(CDC* pDC, int nIndex, const CRect& clip);
    void DrawScrollButtons(CDC* pDC);
    void SetHover(int type, int index);
    void InvalidateShown();
    void OnEditEnded(int nFolder, int nIndex, BOOL bFolder, const CString& strText, BOOL bKeep);

    std::vector<Folder> m_folders;
    int m_nSelFolder = -1;
    int m_nSelItem = -1;
    int m_nFirstItem = 0;
    DWORD m_dwFlags = OBS_XT_DEFAULT;
    BOOL m_bSmallIcons = FALSE;
    CImageList* m_pLargeImageList = nullptr;
    CImageList* m_pSmallImageList = nullptr;
    COLORREF m_clrBack;
    COLORREF m_clrText;
    HFONT m_hFont = nullptr;
    int m_nHoverType = htNothing, m_nHoverIndex = -1;
    int m_nPressType = htNothing, m_nPressIndex = -1;
    BOOL m_bPressedInside = FALSE;
    BOOL m_bTrackingLeave = FALSE;
    CXTEditItem* m_pEdit = nullptr;
};
