/*
 * Ties the text predicates to MFC dialog data exchange. Each DDV function tests a value while the
 * dialog is being saved, shows a message when the test fails and ends the exchange through Fail,
 * which throws, so later lines of the caller's DoDataExchange do not run. CheckIpMaskGateway
 * stands apart: it needs no CDataExchange and reports through its return value. winsock2.h has to
 * come before any header that brings in windows.h, whose older winsock.h would clash with it.
 */
#include <winsock2.h>

#include "Validators.h"

#include "TextFunctions.h"

namespace {

const DWORD kAllOnes = 0xFFFFFFFFu;
const UINT kExclamation = MB_ICONEXCLAMATION;
const char kHexPassPhraseNotice[] = "notice: 8~63 in ASCII or 64 in Hex.";

// The sockets library's dotted-text conversion, in host order.
DWORD SocketsAddress(const CString& text) { return ntohl(inet_addr(text)); }

// ---------------------------------------------------------------------------
// Address, mask and gateway

struct AddressSet {
    DWORD network;  // N
    DWORD mask;     // M
    DWORD ip;       // I
};

const char kHostBitsText0[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 0.\n"
    "Please enter a valid combination of IP address and subnet mask.";
const char kHostBitsText1[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 1.\n"
    "Please enter a valid combination of IP address and subnet mask.";

// A rule's function returns true for a bad set. It must capture nothing, since only such a lambda
// converts to a plain function pointer.
struct AddressRule {
    bool (*fails)(const AddressSet& a);
    const char* message;
};

// In order; the first that fails decides.
const AddressRule kAddressRules[] = {
    {[](const AddressSet& a) { return (a.network & ~a.mask) != 0; }, "Subnet number and mask do not match."},
    {[](const AddressSet& a) { return a.network == a.mask; }, "Subnet number for the whole one, not legal."},
    {[](const AddressSet& a) { return (a.network & a.mask) == 0; }, "Subnet number is all zero, illegal."},
    {[](const AddressSet& a) { return (a.ip & a.mask) != a.network; }, "This IP Address and mask do not match."},
    {[](const AddressSet& a) { return (a.ip | a.mask) == a.mask; }, kHostBitsText0},
    {[](const AddressSet& a) { return (a.ip | a.mask) == kAllOnes; }, kHostBitsText1},
};

bool IsGatewayHostPartInvalid(DWORD gateway, DWORD mask) {
    DWORD combined = gateway | mask;
    return combined == mask || combined == kAllOnes;
}

// ---------------------------------------------------------------------------
// Validator failures

// Shows a string-table text with the exclamation icon, no help context.
[[noreturn]] void FailWithString(CDataExchange* pDX, UINT messageId) {
    AfxMessageBox(messageId, kExclamation, 0);
    // Fail puts the focus back on the control last prepared and throws a CUserException, hence the
    // noreturn. The DDX call of a field must therefore come right before its DDV calls.
    pDX->Fail();
}

[[noreturn]] void FailWithText(CDataExchange* pDX, const CString& text, UINT type, UINT helpId) {
    AfxMessageBox(text, type, helpId);
    pDX->Fail();
}

void FailUnless(CDataExchange* pDX, bool ok, UINT messageId) {
    // Callers work out ok before this test of the direction, so their predicates run while the
    // dialog is being filled as well and must have no side effects.
    if (pDX->m_bSaveAndValidate && !ok) FailWithString(pDX, messageId);
}

bool IsEditControl(HWND control) {
    // A class name too long for the buffer is cut to 15 characters and still cannot equal "Edit".
    char className[16] = {0};
    return control && ::GetClassNameA(control, className, sizeof className) > 0 &&
           ::lstrcmpiA(className, "Edit") == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Address texts

bool CheckIpMaskGateway(const CString& ip, const CString& mask, const CString& gateway) {
    AddressSet a;
    a.network = SocketsAddress(MaskedNetworkText(ip, mask));
    a.mask = SocketsAddress(mask);
    a.ip = SocketsAddress(ip);
    for (const AddressRule& rule : kAddressRules) {
        if (rule.fails(a)) {
            AfxMessageBox(rule.message);
            return false;
        }
    }
    // An empty text is no gateway (the conversion would give all ones).
    DWORD g = gateway.IsEmpty() ? 0 : SocketsAddress(gateway);
    if (g == 0) return true;
    if (IsGatewayHostPartInvalid(g, a.mask)) {
        AfxMessageBox("Invalid Gateway address!");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dialog data exchange and validation

void DDX_WindowText(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        int length = ::GetWindowTextLengthA(control);
        // One more than the length for the terminating zero. The reported length can exceed the
        // real one, so ReleaseBuffer gets the number of characters actually copied; 0 leaves the
        // value empty.
        char* buffer = value.GetBuffer(length + 1);
        int got = ::GetWindowTextA(control, buffer, length + 1);
        value.ReleaseBuffer(got > 0 ? got : 0);
    } else {
        ::SetDlgItemTextA(pDX->m_pDlgWnd->m_hWnd, id, value);
    }
}

void DDV_TextLength(CDataExchange* pDX, const CString& value, int minLength, int maxLength, UINT messageId) {
    if (!pDX->m_bSaveAndValidate) return;
    int length = value.GetLength();
    if (length >= minLength && length <= maxLength) return;
    CString text;
    // The message text receives the two limits as %1 and %2; its id serves as the help context
    // too.
    AfxFormatString2(text, messageId, IntText(minLength), IntText(maxLength));
    FailWithText(pDX, text, kExclamation, messageId);
}

// Blank means spaces only, so a value holding just a tab passes.
void DDV_NotBlank(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, !value.IsEmpty() && !IsBlankText(value), messageId);
}

void DDV_HexPassPhrase(CDataExchange* pDX, const CString& value) {
    if (pDX->m_bSaveAndValidate && !IsHexPassPhrase(value)) FailWithText(pDX, kHexPassPhraseNotice, MB_OK, 0);
}

void DDV_Fail(CDataExchange* pDX, UINT messageId) { FailUnless(pDX, false, messageId); }

void DDV_NoEdgeBlank(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, HasNoEdgeBlank(value), messageId);
}

void DDV_EmailAddress(CDataExchange* pDX, const CString& value, UINT messageId) {
    // IsEmailAddress looks at the characters before the "@" only; IsAsciiText covers the rest of
    // the address.
    FailUnless(pDX, !value.IsEmpty() && IsEmailAddress(value) && IsAsciiText(value), messageId);
}

void DDV_MailChars(CDataExchange* pDX, const CString& value, UINT messageId) {
    // An empty value passes, here and in DDV_KeyChars and DDV_Ascii.
    FailUnless(pDX, EveryChar(value, IsMailChar), messageId);
}

void DDV_KeyChars(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, EveryChar(value, IsKeyChar), messageId);
}

void DDV_Ascii(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, IsAsciiText(value), messageId);
}

void DDV_ExactLength(CDataExchange* pDX, const CString& value, UINT messageId, int length, const CString& what) {
    if (!pDX->m_bSaveAndValidate) {
        // While the dialog is being filled, the edit control is told to take no more than length
        // typed characters. This relies on the field's DDX call having just set m_hWndLastControl;
        // controls of other classes are left alone.
        if (IsEditControl(pDX->m_hWndLastControl)) ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, length, 0);
        return;
    }
    // Shorter texts fail as well, an empty one included unless length is 0.
    if (value.GetLength() == length) return;
    CString text;
    AfxFormatString2(text, messageId, IntText(length), what);
    FailWithText(pDX, text, kExclamation, 0);
}

void DDV_SameText(CDataExchange* pDX, const CString& a, const CString& b, UINT messageId) {
    // The comparison is case-sensitive.
    FailUnless(pDX, a == b, messageId);
}

void DDV_HostIp(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, !value.IsEmpty() && IsValidHostIp(value), messageId);
}

void DDV_NonZeroHostIp(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, !value.IsEmpty() && IsValidNonZeroHostIp(value), messageId);
}

void DDV_Netmask(CDataExchange* pDX, const CString& value, UINT messageId) {
    FailUnless(pDX, !value.IsEmpty() && IsValidNetmask(value), messageId);
}

// For conditions the dialog works out itself; ok is ignored while the dialog is being filled.
void DDV_Check(CDataExchange* pDX, bool ok, UINT messageId) { FailUnless(pDX, ok, messageId); }
