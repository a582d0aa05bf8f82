// The panels of a page's tab control: each tab item carries the panel it
// shows, and selecting an item shows its panel in place of the current one.
// A panel is a dialog panel or any other window (a list) of the page.
#pragma once

#include "ConfigPageDlg.h"
#include "afxcmn.h"

template <class Panel>
struct TabPanelOf {
    LPCTSTR text;
    Panel* panel;
};
using TabPanel = TabPanelOf<CConfigPageDlg>;

// One item per panel, in order; the first is selected.
template <class Panel, size_t N>
void InsertTabPanels(CTabCtrl& tabs, const TabPanelOf<Panel> (&items)[N]) {
    for (size_t i = 0; i < N; ++i)
        tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, static_cast<int>(i), items[i].text, 0,
                        reinterpret_cast<LPARAM>(items[i].panel));
    tabs.SetCurSel(0);
}

// The panel of the selected item; null when none is selected. Panel is the
// type the items were inserted with.
template <class Panel = CConfigPageDlg>
Panel* SelectedTabPanel(const CTabCtrl& tabs) {
    return reinterpret_cast<Panel*>(tabs.GetItemData(tabs.GetCurSel()));
}

// Hides the current panel and shows the given one, which becomes current.
template <class Panel>
void SwitchTabPanel(Panel*& current, Panel* panel) {
    if (!panel || panel == current) return;
    if (current) current->ShowWindow(SW_HIDE);
    panel->ShowWindow(SW_SHOW);
    current = panel;
}
