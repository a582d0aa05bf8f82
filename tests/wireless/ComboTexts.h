// The texts of a drop-down list and of a report list in the wireless panel
// tests.
#pragma once

#include <string>

#include "afxcmn.h"
#include "afxwin.h"

// Every entry, in order, joined by "|".
inline std::string Joined(CComboBox& list) {
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i) text += (i ? "|" : "") + std::string(list.GetLBTextString(i));
    return text;
}

// The selected entry's text; empty without a selection.
inline std::string Selected(CComboBox& list) {
    const int i = list.GetCurSel();
    return i < 0 ? std::string() : std::string(list.GetLBTextString(i));
}

// A report list's rows, one a line, "|" between the columns.
inline std::string Rows(CListCtrl& list, int columns) {
    std::string text;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (row) text += "\n";
        for (int column = 0; column < columns; ++column)
            text += (column ? "|" : "") + std::string(list.GetItemText(row, column));
    }
    return text;
}
