// A grid list whose two icon columns show large centred icons that work
// as buttons: a click on one sends WM_LIST_ICON_CLICKED to the parent.
#pragma once

#include "GridListCtrl.h"

class CIconButtonListCtrl : public CGridListCtrl {
public:
    CIconButtonListCtrl();

    // Column a shows icon IDI_LIST_CELL_A (not in column 0), column b icon IDI_LIST_CELL_B.
    void SetIconColumns(int columnA, int columnB);
    BOOL IsIconColumn(int column) const;
    // The 32 x 32 square centred in a cell.
    static CRect IconSquare(const CRect& cell);

    CFixedHeaderCtrl m_wndFixedHeader;

    static const int kIconSize = 32;

protected:
    void TakeOverHeader() override;

    afx_msg void OnCustomDraw(NMHDR* nm, LRESULT* result);
    afx_msg void OnClick(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    LRESULT DrawCell(NMLVCUSTOMDRAW* cd);
    void DrawIconCell(CDC* dc, int column, const CRect& cell);
    void DrawTextCell(CDC* dc, int row, int column, const CRect& cell);

    int m_nSelectedRow = -1;
    HICON m_hIconB = nullptr;
    HICON m_hIconA = nullptr;
    int m_nIconColumnA = -1;
    int m_nIconColumnB = -1;
    BOOL m_bHeaderTakenOver = FALSE;
};
