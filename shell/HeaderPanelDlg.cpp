/*
 * Gives one control, chosen by its id, a grey background and leaves the others to the base class.
 */
#include "HeaderPanelDlg.h"

const COLORREF CHeaderPanelDlg::kHeaderColour = RGB(0xC8, 0xC8, 0xC8);

BEGIN_MESSAGE_MAP(CHeaderPanelDlg, CConfigPageDlg)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CHeaderPanelDlg::CHeaderPanelDlg(UINT templateId, CWnd* parent, int headerId)
    : CConfigPageDlg(templateId, parent), m_nHeaderId(headerId) {
    m_brushHeader.CreateSolidBrush(kHeaderColour);
}

HBRUSH CHeaderPanelDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    if (!wnd || wnd->GetDlgCtrlID() != m_nHeaderId) return brush;
    // The text background must match the brush, or the letters would stand on boxes of another
    // colour.
    dc->SetBkColor(kHeaderColour);
    return m_brushHeader;
}
