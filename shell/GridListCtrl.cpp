/*
 * Paints a report list cell by cell through custom draw and reports clicks on cell icons to the
 * parent. The rows' item data ties the parts together: a positive value is the line count of a
 * record's first row, and zero or less is a continuation row's offset back to that row. The insert
 * and text methods store positive counts, and drawing reads them to highlight a record as a whole
 * and to leave out grid lines inside it. Cells in click columns are left to the control's own
 * drawing.
 */
#include "GridListCtrl.h"

#include "ModuleMessages.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CGridListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

int CGridListCtrl::LineCount(LPCTSTR text) {
    // Null and empty texts count as one line; "a\nb" counts as two.
    int count = 1;
    for (const char* p = text ? text : ""; *p; ++p)
        if (*p == '\n') ++count;
    return count;
}

// Take a record at row 3 with count 3 and continuation rows 4 and 5 holding -1 and -2. With row 5
// selected, row 3 is highlighted because row 4 continues it and 3 < 5 < 6; row 4 finds its first
// row as 4 - 1 = 3, and 5 lies within 3 to 5.
BOOL CGridListCtrl::IsRowHighlighted(int row, int selected, int rowCount, const LineCountOf& lineCount) {
    if (row == selected) return TRUE;
    int count = lineCount(row);
    if (count >= 2)
        return row < rowCount - 1 && lineCount(row + 1) <= 0 && row < selected && selected < row + count;
    if (count <= 0) {
        int first = row + count;
        return first <= selected && selected < first + lineCount(first);
    }
    // A count of 1 is a record of its own, highlighted only when selected.
    return FALSE;
}

// A line closes a record, not each row: with counts 3, -1, -2, 1 only the third and fourth rows
// get one. The last-row test must come before the look at row + 1.
BOOL CGridListCtrl::HasBottomLine(int row, int rowCount, const LineCountOf& lineCount) {
    return lineCount(row) == 1 || row == rowCount - 1 || lineCount(row + 1) > 0;
}

void CGridListCtrl::SetClickColumns(int columnA, int columnB) {
    m_nClickColumnA = columnA;
    m_nClickColumnB = columnB;
}

BOOL CGridListCtrl::IsClickColumn(int column) const {
    // The first test matters because unused click columns hold -1, which would otherwise match a
    // column of -1.
    return column >= 0 && (column == m_nClickColumnA || column == m_nClickColumnB);
}

int CGridListCtrl::InsertRecord(int row, LPCTSTR text) {
    int index = InsertItem(row, text);
    // The returned index is used, not the requested row, since the control may place the item
    // elsewhere.
    if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(LineCount(text)));
    return index;
}

int CGridListCtrl::InsertRecordWithImage(int row, LPCTSTR text, int image) {
    int index = InsertItem(row, text, image);
    if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(LineCount(text)));
    return index;
}

BOOL CGridListCtrl::SetMultiLineItemText(int row, int column, LPCTSTR text) {
    int count = LineCount(text);
    // Text has at least one line, so this also replaces a continuation row's offset of zero or
    // less; such an offset has to be stored after the row's texts.
    if (count > LineCountOfRow(row)) SetItemData(row, static_cast<DWORD_PTR>(count));
    return SetItemText(row, column, text);
}

void CGridListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    TakeOverHeader();
}

void CGridListCtrl::TakeOverHeader() {
    CFixedHeaderCtrl::TakeOverListHeader(*this, m_wndFixedHeader, m_bHeaderTakenOver);
}

int CGridListCtrl::OnCreate(LPCREATESTRUCT) {
    int result = static_cast<int>(Default());
    // The header exists only after the default creation, so the attempt in PreSubclassWindow found
    // none for a list created directly.
    if (result != -1) TakeOverHeader();
    return result;
}

CRect CGridListCtrl::CellBounds(int row, int column) const {
    CRect cell;
    GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    // For column 0 the control returns the bounds of the whole row.
    if (column == 0) cell.right = cell.left + GetColumnWidth(0);
    return cell;
}

BOOL CGridListCtrl::CellAtMessagePos(int& row, int& column, CPoint& point) const {
    DWORD pos = ::GetMessagePos();
    // The position packs two signed 16-bit values. The casts keep coordinates left of or above the
    // primary monitor negative: 0xFFF6 becomes -10, not 65526.
    point = CPoint(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
    ScreenToClient(&point);
    LVHITTESTINFO hit = {};
    hit.pt = point;
    SubItemHitTest(&hit);
    row = hit.iItem;
    column = hit.iSubItem;
    return row >= 0;
}

void CGridListCtrl::SendIconClicked(int column, int row) {
    CWnd* target = GetParent();
    if (!target) target = GetOwner();
    if (target && ::IsWindow(target->m_hWnd))
        target->SendMessage(WM_LIST_ICON_CLICKED, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
}

void CGridListCtrl::DrawGridLine(CDC* dc, int x1, int y1, int x2, int y2) {
    CPen pen(PS_SOLID, 1, kGridColour);
    HGDIOBJ old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    // The pen must be out of the device context before its destructor deletes it.
    dc->SelectObject(old);
}

void CGridListCtrl::OnMouseMove(UINT, CPoint point) {
    LVHITTESTINFO hit = {};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (hit.iItem >= 0 && IsClickColumn(hit.iSubItem) && (hit.flags & LVHT_ONITEMICON))
        ::SetCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_LIST_CELL_CURSOR)));
    Default();
}

void CGridListCtrl::OnCustomDraw(NMHDR* nm, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    // The item and subitem notification flags have the same value, so one answer leads from the
    // list to its rows and from a row to its cells.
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

void CGridListCtrl::ClearRowImage(int row) {
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    // Setting the image on every paint would invalidate the row and ask for yet another paint.
    if (GetItem(&item) && item.iImage == I_IMAGENONE) return;
    item.iImage = I_IMAGENONE;
    SetItem(&item);
}

// Measured first: centring applies to single-line text only.
void CGridListCtrl::DrawCentredText(CDC* dc, const CString& text, const CRect& rect) {
    CRect measured = rect;
    dc->DrawText(text, measured, DT_CALCRECT | DT_NOPREFIX);
    CRect target = rect;
    // A 26-pixel text in a 40-pixel cell moves down by 7. A text taller than the cell gets a
    // negative shift and overflows at both ends, as DT_NOCLIP allows.
    target.top += (rect.Height() - measured.Height()) / 2;
    dc->DrawText(text, target, DT_NOPREFIX | DT_NOCLIP);
}

LRESULT CGridListCtrl::DrawCell(NMLVCUSTOMDRAW* cd) {
    int row = static_cast<int>(cd->nmcd.dwItemSpec);
    int column = cd->iSubItem;
    if (IsClickColumn(column)) return CDRF_DODEFAULT;
    // The control has to draw its own check boxes, so this cell gets default drawing once its
    // image is removed.
    if (column == 0 && (GetExtendedStyle() & LVS_EX_CHECKBOXES)) {
        ClearRowImage(row);
        return CDRF_DODEFAULT;
    }
    CRect cell = CellBounds(row, column);
    m_nSelectedRow = GetNextItem(-1, LVNI_SELECTED);
    auto lineCount = [this](int r) { return LineCountOfRow(r); };
    int rowCount = GetItemCount();
    BOOL highlighted = IsRowHighlighted(row, m_nSelectedRow, rowCount, lineCount);
    COLORREF back = ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
    dc->FillSolidRect(cell, back);
    dc->SetBkColor(back);
    dc->SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect textRect = cell;
    textRect.left += column == 0 ? 2 : 6;
    DrawCentredText(dc, GetItemText(row, column), textRect);
    if (column != 0) DrawGridLine(dc, cell.left, cell.top, cell.left, cell.bottom);
    // The rectangle's bottom edge lies outside the cell, so the line goes on the last pixel row
    // inside it.
    if (HasBottomLine(row, rowCount, lineCount)) DrawGridLine(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1);
    return CDRF_SKIPDEFAULT;
}

void CGridListCtrl::OnClick(NMHDR*, LRESULT* result) {
    *result = 0;
    int row = -1, column = -1;
    CPoint point;
    if (!CellAtMessagePos(row, column, point) || !IsClickColumn(column)) return;
    CRect cell = CellBounds(row, column);
    // Only the 16 by 16 pixels at the cell's top left count as the icon, however tall the row is.
    CRect square(cell.left, cell.top, cell.left + 16, cell.top + 16);
    if (square.PtInRect(point)) SendIconClicked(column, row);
}
