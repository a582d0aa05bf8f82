/*
 * Stores each pane's pointer in its tab item's data, from where SelectedTabPane reads it back for
 * ShowTabPane to swap the visible pane.
 */
#include "TabPanes.h"

void InsertTabPanes(CTabCtrl& tab, std::initializer_list<TabPane> panes) {
    int item = 0;
    for (const TabPane& entry : panes)
        tab.InsertItem(TCIF_TEXT | TCIF_PARAM, item++, entry.text, 0, reinterpret_cast<LPARAM>(entry.pane));
    // SetCurSel sends no selection notification, so the first pane must be shown separately.
    tab.SetCurSel(0);
    ::SetWindowPos(tab.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

CConfigPageDlg* SelectedTabPane(const CTabCtrl& tab) {
    return reinterpret_cast<CConfigPageDlg*>(tab.GetItemData(tab.GetCurSel()));
}

void ShowTabPane(CConfigPageDlg*& current, CConfigPageDlg* pane) {
    if (!pane) return;
    if (current && current != pane) current->ShowWindow(SW_HIDE);
    pane->ShowWindow(SW_SHOW);
    current = pane;
}
