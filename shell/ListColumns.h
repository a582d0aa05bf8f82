// Setting up a page's report lists: their columns from a table, and the
// small cell icons of the shared lists.
#pragma once

#include <initializer_list>

#include "afxcmn.h"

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

// Whether a row other than exceptRow holds the text in the column.
bool ListRowHolds(const CListCtrl& list, int column, const CString& text, bool ignoreCase, int exceptRow);

// Fills the image list with the 16 x 16 icon resources (image 0 the first)
// and makes it the list's small images.
void UseCellIcons(CListCtrl& list, CImageList& images, std::initializer_list<UINT> iconIds);
