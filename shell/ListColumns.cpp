/*
 * Builds report lists: columns from a table, rows from a list of texts, cell pictures from
 * resources. The position of an entry is its index throughout, so reordering a table or an id list
 * changes which column or image a number means.
 */
#include "ListColumns.h"

#include "GridListCtrl.h"
#include "resource.h"

namespace {

const int kIconSize = 16;
const COLORREF kTransparent = RGB(255, 0, 255);

}  // namespace

void InsertListColumns(CListCtrl& list, const ListColumn* columns, int count) {
    for (int column = 0; column < count; ++column)
        list.InsertColumn(column, columns[column].title, columns[column].format, columns[column].width);
}

int AddListRow(CListCtrl& list, std::initializer_list<CString> texts) {
    if (texts.size() == 0) return -1;
    // The first text creates the row and the loop sets the others as sub-items. The index returned
    // here is used from then on, because a sorting list may put the row elsewhere than at the end.
    const int row = list.InsertItem(list.GetItemCount(), *texts.begin());
    if (row < 0) return row;
    int column = 0;
    for (const CString& text : texts) {
        if (column) list.SetItemText(row, column, text);
        ++column;
    }
    return row;
}

CListDrawHold::CListDrawHold(CListCtrl& list) : m_list(list), m_bHeld(list.m_hWnd != nullptr) {
    if (m_bHeld) m_list.SendMessage(WM_SETREDRAW, FALSE);
}

void CListDrawHold::End() {
    if (!m_bHeld) return;
    // Cleared first, so that the destructor does nothing after an explicit End. The window is
    // tested again below because the list may have been destroyed during the hold.
    m_bHeld = false;
    if (m_list.m_hWnd) m_list.SendMessage(WM_SETREDRAW, TRUE);
}

bool ListRowHolds(const CListCtrl& list, int column, const CString& text, bool ignoreCase, int exceptRow) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (row == exceptRow) continue;
        const CString cell = list.GetItemText(row, column);
        if (ignoreCase ? cell.CompareNoCase(text) == 0 : cell == text) return true;
    }
    return false;
}

void UseCellIcons(CListCtrl& list, CImageList& images, std::initializer_list<UINT> iconIds) {
    const int count = static_cast<int>(iconIds.size());
    images.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, count, 1);
    for (UINT id : iconIds) images.Add(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)));
    // The list keeps the handle and copies no pictures, so the caller's image list must live as
    // long as the list shows them.
    list.SetImageList(&images, LVSIL_SMALL);
}

void LoadCellBitmaps(CImageList& images, std::initializer_list<UINT> bitmapIds) {
    images.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, static_cast<int>(bitmapIds.size()), 1);
    for (UINT id : bitmapIds) {
        CBitmap bitmap;
        // Add copies the pixels, so the bitmap may go at the end of each pass.
        if (bitmap.LoadBitmap(id)) images.Add(&bitmap, kTransparent);
    }
}

void SetUpCheckedRuleList(CGridListCtrl& list, CImageList& images, const ListColumn* columns, int count,
                          int editColumn, int deleteColumn) {
    UseCellIcons(list, images, {IDI_LIST_CELL_A, IDI_LIST_CELL_B});
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_SUBITEMIMAGES);
    InsertListColumns(list, columns, count);
    list.SetClickColumns(editColumn, deleteColumn);
    list.m_wndFixedHeader.ClearFixedColumns();
}
