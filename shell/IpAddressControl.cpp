/*
 * Moves an IPv4 address between dotted text and the IP address control purely by window messages,
 * with no state of its own. The dialog exchange at the end chooses the direction and goes through
 * the functions above it, so pages that use the exchange and code that calls the functions
 * directly see the same text.
 */
#include "IpAddressControl.h"

#include <commctrl.h>

#include <cstdio>

void InitAddressControls() {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&init);
}

CString AddressControlText(HWND control) {
    DWORD address = 0;
    ::SendMessage(control, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    CString text;
    text.Format("%u.%u.%u.%u", FIRST_IPADDRESS(address), SECOND_IPADDRESS(address), THIRD_IPADDRESS(address),
                FOURTH_IPADDRESS(address));
    return text;
}

void SetAddressControlText(HWND control, const CString& text) {
    unsigned int o[4] = {0, 0, 0, 0};
    char rest = 0;
    const bool dotted = std::sscanf(text, "%u.%u.%u.%u%c", &o[0], &o[1], &o[2], &o[3], &rest) == 4 &&
                        o[0] <= 255 && o[1] <= 255 && o[2] <= 255 && o[3] <= 255;
    if (dotted) ::SendMessage(control, IPM_SETADDRESS, 0, MAKEIPADDRESS(o[0], o[1], o[2], o[3]));
    else ::SendMessage(control, IPM_CLEARADDRESS, 0, 0);
}

bool IsAddressControlBlank(HWND control) { return ::SendMessage(control, IPM_ISBLANK, 0, 0) != 0; }

void FocusAddressControl(HWND control) {
    ::SendMessage(control, IPM_SETFOCUS, 0, 0);
    ::SetFocus(control);
}

void DDX_AddressText(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) SetAddressControlText(control, value);
    else if (IsAddressControlBlank(control)) value.Empty();
    else value = AddressControlText(control);
}
