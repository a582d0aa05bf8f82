// The panels of a page's tab control: each tab item carries the panel it
// shows, and selecting an item shows its panel in place of the current one.
#pragma once

#include "ConfigPageDlg.h"
#include "afxcmn.h"

struct TabPanel {
    LPCTSTR text;
    CConfigPageDlg* panel;
};

// One item per panel, in order; the first is selected.
template <size_t N>
void InsertTabPanels(CTabCtrl& tabs, const TabPanel (&items)[N]) {
    for (size_t i = 0; i < N; ++i)
        tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, static_cast<int>(i), items[i].text, 0,
                        reinterpret_cast<LPARAM>(items[i].panel));
    tabs.SetCurSel(0);
}

// The panel of the selected item; null when none is selected.
inline CConfigPageDlg* SelectedTabPanel(const CTabCtrl& tabs) {
    return reinterpret_cast<CConfigPageDlg*>(tabs.GetItemData(tabs.GetCurSel()));
}

// Hides the current panel and shows the given one, which becomes current.
inline void SwitchTabPanel(CConfigPageDlg*& current, CConfigPageDlg* panel) {
    if (!panel || panel == current) return;
    if (current) current->ShowWindow(SW_HIDE);
    panel->ShowWindow(SW_SHOW);
    current = panel;
}
