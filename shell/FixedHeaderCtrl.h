// The header control that the shared lists take over: refuses resizing of
// its listed columns by dragging.
#pragma once

#include <vector>

#include "afxcmn.h"

class CFixedHeaderCtrl : public CHeaderCtrl {
public:
    void AddFixedColumn(int column) { m_fixedColumns.push_back(column); }
    void ClearFixedColumns() { m_fixedColumns.clear(); }
    BOOL IsFixedColumn(int column) const;

    // Once per list: makes the list's header flat and subclasses it.
    static void TakeOverListHeader(CListCtrl& list, CFixedHeaderCtrl& header, BOOL& takenOver);

    afx_msg BOOL OnBeginTrack(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> m_fixedColumns;
};
