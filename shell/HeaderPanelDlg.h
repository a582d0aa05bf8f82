// A panel of a page whose header control is painted on the header colour
// with a solid brush that the panel owns.
#pragma once

#include "ConfigPageDlg.h"

class CHeaderPanelDlg : public CConfigPageDlg {
public:
    static const COLORREF kHeaderColour;

    CHeaderPanelDlg(UINT templateId, CWnd* parent, int headerId);

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);

    const int m_nHeaderId;
    CBrush m_brushHeader;

    DECLARE_MESSAGE_MAP()
};
