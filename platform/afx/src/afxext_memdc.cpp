// Painting through a memory bitmap.
#include "afxext.h"

CMemDC::CMemDC(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_rect(rect) {
    CreateCompatibleDC(pDC);
    m_bitmap.CreateCompatibleBitmap(pDC, rect.Width() > 0 ? rect.Width() : 1, rect.Height() > 0 ? rect.Height() : 1);
    m_hOldBitmap = SelectObject(&m_bitmap);
    // Same coordinates as the target: the rectangle's corner is the bitmap's origin.
    ::SetWindowOrgEx(m_hDC, rect.left, rect.top, nullptr);
    // Text and background settings start as the target's.
    ::SelectObject(m_hDC, ::GetCurrentObject(pDC->m_hDC, OBJ_FONT));
    ::SetTextColor(m_hDC, ::GetTextColor(pDC->m_hDC));
    ::SetBkColor(m_hDC, ::GetBkColor(pDC->m_hDC));
}

CMemDC::~CMemDC() {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
}
