// The base of the top-level pages that the view creates: they free
// themselves once their window is gone.
#pragma once

#include "ConfigPageDlg.h"

class CTopPageDlg : public CConfigPageDlg {
public:
    CTopPageDlg(UINT templateId, CWnd* parent) : CConfigPageDlg(templateId, parent) {}

    void PostNcDestroy() override;
    void ShowStatusText(CString text) override { CConfigPageDlg::ShowStatusText(text); }
    void ShowStatusTextId(UINT id) override { CConfigPageDlg::ShowStatusTextId(id); }
    void DoDataExchange(CDataExchange* pDX) override { CConfigPageDlg::DoDataExchange(pDX); }
    void PreSubclassWindow() override { CConfigPageDlg::PreSubclassWindow(); }

protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};
