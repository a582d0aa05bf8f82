/*
 * Draws every cell of the list itself, either as a centred icon in one of two icon columns or as
 * text, and turns a click on an icon into the base class's message to the parent. Drawing and
 * clicking both use IconSquare, so the area that reacts is the area where the icon is placed.
 */
#include "IconButtonListCtrl.h"

#include "resource.h"

// These entries are searched before the base class's map, so its drawing and click handlers are
// replaced, not called as well.
BEGIN_MESSAGE_MAP(CIconButtonListCtrl, CGridListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

CIconButtonListCtrl::CIconButtonListCtrl()
    : m_hIconB(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_LIST_CELL_B))),
      m_hIconA(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_LIST_CELL_A))) {}

void CIconButtonListCtrl::SetIconColumns(int columnA, int columnB) {
    m_nIconColumnA = columnA;
    m_nIconColumnB = columnB;
}

BOOL CIconButtonListCtrl::IsIconColumn(int column) const {
    // An unset column of -1 must not match a hit test that found no column.
    return column >= 0 && (column == m_nIconColumnA || column == m_nIconColumnB);
}

CRect CIconButtonListCtrl::IconSquare(const CRect& cell) {
    // A cell from (0, 0) to (40, 20) has its centre at (20, 10), and the square reaches kIconSize
    // / 2 from there to each side.
    CPoint centre = cell.CenterPoint();
    return CRect(centre.x - kIconSize / 2, centre.y - kIconSize / 2, centre.x + kIconSize / 2,
                 centre.y + kIconSize / 2);
}

void CIconButtonListCtrl::TakeOverHeader() {
    CFixedHeaderCtrl::TakeOverListHeader(*this, m_wndFixedHeader, m_bHeaderTakenOver);
}

void CIconButtonListCtrl::OnCustomDraw(NMHDR* nm, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        *result = DrawCell(cd);
        break;
    default:
        *result = CDRF_DODEFAULT;
        break;
    }
}

void CIconButtonListCtrl::DrawIconCell(CDC* dc, int column, const CRect& cell) {
    CRect filled = cell;
    // Leaves the last pixel row to the grid line that DrawCell adds.
    filled.bottom -= 1;
    dc->FillSolidRect(filled, ::GetSysColor(COLOR_WINDOW));
    HICON icon = column == m_nIconColumnA ? m_hIconA : m_hIconB;
    // When column A is column 0, its cell gets the background but no icon.
    if (column == m_nIconColumnA && column == 0) return;
    CRect square = IconSquare(cell);
    dc->DrawIcon(square.left, square.top, icon, kIconSize, kIconSize);
}

void CIconButtonListCtrl::DrawTextCell(CDC* dc, int row, int column, const CRect& cell) {
    // Only the selected row itself is highlighted; the base class's grouping of rows into records
    // is not applied.
    BOOL highlighted = row == m_nSelectedRow;
    dc->FillSolidRect(cell, ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString text = GetItemText(row, column);
    if (text.IsEmpty()) return;
    dc->SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    DrawCentredText(dc, text, cell);
}

LRESULT CIconButtonListCtrl::DrawCell(NMLVCUSTOMDRAW* cd) {
    int row = static_cast<int>(cd->nmcd.dwItemSpec);
    int column = cd->iSubItem;
    CRect cell = CellBounds(row, column);
    CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
    // Must be refreshed before DrawTextCell, which compares its row with this field.
    m_nSelectedRow = GetNextItem(-1, LVNI_SELECTED);
    if (IsIconColumn(column))
        DrawIconCell(dc, column, cell);
    else
        DrawTextCell(dc, row, column, cell);
    // Grid lines come after the fill, which would paint over them. The vertical one lies one pixel
    // left of the cell, on the edge of the neighbouring column.
    DrawGridLine(dc, cell.left - 1, cell.top, cell.left - 1, cell.bottom);
    DrawGridLine(dc, cell.left - 1, cell.bottom - 1, cell.right, cell.bottom - 1);
    return CDRF_SKIPDEFAULT;
}

void CIconButtonListCtrl::OnClick(NMHDR*, LRESULT* result) {
    *result = 0;
    int row = -1, column = -1;
    CPoint point;
    if (!CellAtMessagePos(row, column, point) || !IsIconColumn(column)) return;
    if (IconSquare(CellBounds(row, column)).PtInRect(point)) SendIconClicked(column, row);
}
