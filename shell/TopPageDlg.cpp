#include "TopPageDlg.h"

BEGIN_MESSAGE_MAP(CTopPageDlg, CConfigPageDlg)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CTopPageDlg::PostNcDestroy() {
    CConfigPageDlg::PostNcDestroy();
    delete this;
}

// The default processing: the parents (and so the frame's wait cursor) decide.
BOOL CTopPageDlg::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
