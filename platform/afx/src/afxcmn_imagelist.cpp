// Image lists.
#include "afxcmn.h"

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    // The list already held is destroyed first, so a failed creation leaves the object empty
    // rather than with its old images.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    BOOL ok = ImageList_Destroy(m_hImageList);
    // Clearing the handle makes a second call return FALSE instead of destroying the list twice.
    m_hImageList = nullptr;
    return ok;
}

// Takes over the handle: a later Create, Attach or DeleteImageList here destroys it.
BOOL CImageList::Attach(HIMAGELIST hImageList) {
    DeleteImageList();
    m_hImageList = hImageList;
    return hImageList != nullptr;
}

// Gives up the handle without destroying it, so the caller must now do that.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::GetIconSize(int& cx, int& cy) const {
    // Zeroed first so that the caller reads 0 by 0 when there is no list.
    cx = cy = 0;
    return m_hImageList ? ImageList_GetIconSize(m_hImageList, &cx, &cy) : FALSE;
}

int CImageList::Add(HICON hIcon) { return m_hImageList && hIcon ? ImageList_AddIcon(m_hImageList, hIcon) : -1; }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    if (!m_hImageList || !pbmImage) return -1;
    // A null mask is allowed, a null image is not.
    return ImageList_Add(m_hImageList, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    if (!m_hImageList || !pbmImage) return -1;
    // Pixels of colour crMask become the transparent ones.
    return ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
    return m_hImageList ? ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo) : FALSE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    if (!m_hImageList || !pDC) return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
