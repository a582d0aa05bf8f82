// The panels that a panel holds: created with its window, enabled and
// disabled with it, destroyed with it. The holder keeps (and deletes) the
// panel objects.
#pragma once

#include <vector>

#include "ConfigPageDlg.h"

// Destroys the windows of panels that their holder created and deletes
// them; the pointers become null.
inline void DeletePanel(CWnd* panel) {
    if (panel && panel->m_hWnd) panel->DestroyWindow();
    delete panel;
}
template <class... Panels>
void DeletePanels(Panels*&... panels) {
    (DeletePanel(panels), ...);
    ((panels = nullptr), ...);
}

class CChildPanels {
public:
    void Add(CConfigPageDlg* panel, UINT dialog) { m_panels.push_back({panel, dialog}); }

    // Creates every panel in the order added, shown; FALSE when one fails.
    BOOL Create(CWnd* parent);
    void Enable(BOOL enable);
    void Destroy();

private:
    struct Entry {
        CConfigPageDlg* panel;
        UINT dialog;
    };
    std::vector<Entry> m_panels;
};
