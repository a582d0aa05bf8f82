/*
 * Takes over the list's header for both ways a list gets its window: subclassing finds the header
 * present, while a created list has it only after WM_CREATE.
 */
#include "FlatHeaderListCtrl.h"

BEGIN_MESSAGE_MAP(CFlatHeaderListCtrl, CListCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void CFlatHeaderListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    CFixedHeaderCtrl::TakeOverListHeader(*this, m_wndFixedHeader, m_bHeaderTakenOver);
}

int CFlatHeaderListCtrl::OnCreate(LPCREATESTRUCT) {
    int result = static_cast<int>(Default());
    if (result != -1) CFixedHeaderCtrl::TakeOverListHeader(*this, m_wndFixedHeader, m_bHeaderTakenOver);
    return result;
}
