// The selection of a page that the main frame hands the view as the hint
// object of UpdateAllViews with hint 1 (Parts 3.101, 3.102).
#pragma once

#include "afxwin.h"

struct PageSelection : public CObject {
    PageSelection(int folder, int item, const CString& caption) : nFolder(folder), nItem(item), strCaption(caption) {}

    int nFolder;         // navigation folder, from 0
    int nItem;           // item within the folder, from 0
    CString strCaption;  // the item's caption, shown in the caption strip

    // The control id of the page it selects: (folder + 1) << 16 | (item + 1).
    UINT PageId() const { return (static_cast<UINT>(nFolder + 1) << 16) | static_cast<UINT>(nItem + 1); }
};

// Hint of UpdateAllViews that carries a PageSelection.
const LPARAM kHintSelectPage = 1;
