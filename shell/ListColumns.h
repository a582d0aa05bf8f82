// Setting up a page's report lists: their columns from a table, and the
// small cell icons of the shared lists.
#pragma once

#include <initializer_list>

#include "afxcmn.h"

class CGridListCtrl;

// A column of a report list: its title, width in pixels and alignment.
struct ListColumn {
    const char* title;
    int width;
    int format = LVCFMT_LEFT;
};

// Inserts the columns in their order.
void InsertListColumns(CListCtrl& list, const ListColumn* columns, int count);

template <size_t N>
void InsertListColumns(CListCtrl& list, const ListColumn (&columns)[N]) {
    InsertListColumns(list, columns, static_cast<int>(N));
}

// Appends a row of the texts, one a column from the first; its index, -1
// when the list refuses it.
int AddListRow(CListCtrl& list, std::initializer_list<CString> texts);

// Holds a list's drawing while its rows are replaced; the list draws itself
// once, whole, when the hold ends. Without it each row added redraws the
// list's scroll bars at once. The list keeps its visibility and its rows.
// End the hold before a message box, so that the list is drawn behind it.
class CListDrawHold {
public:
    explicit CListDrawHold(CListCtrl& list);
    ~CListDrawHold() { End(); }
    CListDrawHold(const CListDrawHold&) = delete;
    CListDrawHold& operator=(const CListDrawHold&) = delete;

    void End();

private:
    CListCtrl& m_list;
    bool m_bHeld = false;
};

// Whether a row other than exceptRow holds the text in the column.
bool ListRowHolds(const CListCtrl& list, int column, const CString& text, bool ignoreCase, int exceptRow);

// Fills the image list with the 16 x 16 icon resources (image 0 the first)
// and makes it the list's small images.
void UseCellIcons(CListCtrl& list, CImageList& images, std::initializer_list<UINT> iconIds);
// Fills the image list with the 16 x 16 bitmap resources (image 0 the first;
// magenta is transparent), for a list's small images.
void LoadCellBitmaps(CImageList& images, std::initializer_list<UINT> bitmapIds);

// A rule list with a check box per row: full-row selection, sub-item images,
// the columns, the Edit and Delete icons (images 0 and 1) sending from their
// columns, and no column kept from resizing.
void SetUpCheckedRuleList(CGridListCtrl& list, CImageList& images, const ListColumn* columns, int count,
                          int editColumn, int deleteColumn);

template <size_t N>
void SetUpCheckedRuleList(CGridListCtrl& list, CImageList& images, const ListColumn (&columns)[N], int editColumn,
                          int deleteColumn) {
    SetUpCheckedRuleList(list, images, columns, static_cast<int>(N), editColumn, deleteColumn);
}
