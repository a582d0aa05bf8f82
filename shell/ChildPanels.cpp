/*
 * Runs through the added panels in order to create, enable or destroy their windows; the last two
 * skip panels without a window, such as those after a failed Create.
 */
#include "ChildPanels.h"

BOOL CChildPanels::Create(CWnd* parent) {
    for (const Entry& entry : m_panels) {
        if (!entry.panel->Create(entry.dialog, parent)) return FALSE;
        entry.panel->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CChildPanels::Enable(BOOL enable) {
    for (const Entry& entry : m_panels)
        if (entry.panel->m_hWnd) entry.panel->EnableWindow(enable);
}

void CChildPanels::Destroy() {
    for (const Entry& entry : m_panels)
        if (entry.panel->m_hWnd) entry.panel->DestroyWindow();
}
