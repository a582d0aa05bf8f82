// Pages whose tab control shows one pane at a time: each tab item carries
// its pane, the panes lie over the control, and the page frees them with
// its window.
#pragma once

#include <initializer_list>

#include "ConfigPageDlg.h"
#include "afxcmn.h"

struct TabPane {
    const char* text;
    CConfigPageDlg* pane;
};

// Inserts the tabs, selects the first and puts the control under the panes.
void InsertTabPanes(CTabCtrl& tab, std::initializer_list<TabPane> panes);
// The pane of the selected tab; null when none.
CConfigPageDlg* SelectedTabPane(const CTabCtrl& tab);
// Hides the current pane, shows this one and makes it current.
void ShowTabPane(CConfigPageDlg*& current, CConfigPageDlg* pane);
// Destroys the pane's window, frees it and clears the pointer.
template <class Pane>
void FreePane(Pane*& pane) {
    if (!pane) return;
    if (pane->m_hWnd) pane->DestroyWindow();
    delete pane;
    pane = nullptr;
}
