#include "afxcmn.h"

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, style, rect, parent, id);
}

CString CStatusBarCtrl::GetText(int part) const {
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, part));
    CString text;
    char* buffer = text.GetBufferSetLength(length + 1);
    SendMessage(SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}
