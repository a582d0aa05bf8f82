// The texts of a drop-down list in the wireless panel tests.
#pragma once

#include <string>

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
