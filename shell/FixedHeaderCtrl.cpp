#include "FixedHeaderCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFixedHeaderCtrl, CHeaderCtrl)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
END_MESSAGE_MAP()

BOOL CFixedHeaderCtrl::IsFixedColumn(int column) const {
    return std::find(m_fixedColumns.begin(), m_fixedColumns.end(), column) != m_fixedColumns.end();
}

void CFixedHeaderCtrl::TakeOverListHeader(CListCtrl& list, CFixedHeaderCtrl& header, BOOL& takenOver) {
    if (takenOver || !list.m_hWnd) return;
    CHeaderCtrl* listHeader = list.GetHeaderCtrl();
    if (!listHeader) return;
    listHeader->ModifyStyle(HDS_BUTTONS, 0);
    takenOver = header.SubclassWindow(listHeader->m_hWnd);
}

// Both notification forms carry the column in the same place. A column
// not listed is left to the list view's own processing.
BOOL CFixedHeaderCtrl::OnBeginTrack(NMHDR* nm, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHEADERA*>(nm);
    if (!IsFixedColumn(header->iItem)) return FALSE;
    *result = 1;
    return TRUE;
}
