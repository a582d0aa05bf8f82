#include <winsock2.h>

#include "Validators.h"

#include <climits>
#include <cstdlib>

namespace {

const char kBlank = ' ';
const DWORD kAllOnes = 0xFFFFFFFFu;
const UINT kExclamation = MB_ICONEXCLAMATION;
const char kHexPassPhraseNotice[] = "notice: 8~63 in ASCII or 64 in Hex.";

// Characters accepted beside letters and digits.
const char kHostNameExtras[] = "-.@_";
const char kMailExtras[] = ".@";
const char kEmailLocalExtras[] = "-._";
const char kUrlExtras[] = "&-/:=?_.";

bool IsAsciiLetterOrDigit(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsInSet(char ch, const char* extras) {
    if (ch == '\0') return false;
    if (IsAsciiLetterOrDigit(ch)) return true;
    for (const char* p = extras; *p; ++p)
        if (*p == ch) return true;
    return false;
}

bool AllInSet(const CString& text, const char* extras) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsInSet(text[i], extras)) return false;
    return true;
}

bool EveryChar(const CString& text, bool (*accepts)(char)) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!accepts(text[i])) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Dotted texts

// The index-th "."-separated field (empty past the last one).
CString DottedField(const CString& text, int index) {
    int start = 0;
    for (int i = 0; i < index; ++i) {
        int dot = text.Find('.', start);
        if (dot < 0) return CString();
        start = dot + 1;
    }
    int end = text.Find('.', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// Four octets of one to three decimal digits each, separated by single dots,
// and nothing else.
bool ReadStrictOctets(const CString& text, int octets[4]) {
    int field = 0;
    int digits = 0;
    int value = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        char ch = i < text.GetLength() ? text[i] : '.';
        if (IsDigit(ch)) {
            if (++digits > 3) return false;
            value = value * 10 + (ch - '0');
        } else if (ch == '.') {
            if (digits == 0 || field == 4) return false;
            octets[field++] = value;
            digits = value = 0;
        } else {
            return false;
        }
    }
    return field == 4;
}

DWORD CombineOctets(const int octets[4]) {
    DWORD value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) + static_cast<DWORD>(octets[i]);
    return value;
}

// Ones from the top, then only zeros, from the second bit down to the last
// but one: prefix lengths 2 to 31.
bool IsContiguousMask(DWORD mask) {
    DWORD hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0 && (mask & 0x40000000u) && !(mask & 1u);
}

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
    pDX->Fail();
}

[[noreturn]] void FailWithText(CDataExchange* pDX, const CString& text, UINT type, UINT helpId) {
    AfxMessageBox(text, type, helpId);
    pDX->Fail();
}

void FailUnless(CDataExchange* pDX, bool ok, UINT messageId) {
    if (pDX->m_bSaveAndValidate && !ok) FailWithString(pDX, messageId);
}

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

bool IsEditControl(HWND control) {
    char className[16] = {0};
    return control && ::GetClassNameA(control, className, sizeof className) > 0 &&
           ::lstrcmpiA(className, "Edit") == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Address and number texts

bool IsValidHostIp(const CString& text) {
    int o[4];
    if (!ReadStrictOctets(text, o)) return false;
    bool firstOk = (o[0] >= 1 && o[0] <= 126) || (o[0] >= 128 && o[0] <= 223);
    return firstOk && o[1] <= 255 && o[2] <= 255 && o[3] <= 254;
}

bool IsValidNonZeroHostIp(const CString& text) {
    if (text == "0.0.0.0") return false;
    return IsValidHostIp(text);
}

bool IsValidNetmask(const CString& text) {
    int o[4];
    if (!ReadStrictOctets(text, o)) return false;
    if (o[0] < 1) return false;
    for (int i = 0; i < 4; ++i)
        if (o[i] > 255 || o[i] == 1) return false;
    return IsContiguousMask(CombineOctets(o));
}

DWORD IpTextToUInt(const CString& text) {
    DWORD value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) + static_cast<DWORD>(TextToInt(DottedField(text, i)));
    return value;
}

CString NetworkOfAddress(const CString& address, const CString& mask) {
    CString network;
    for (int i = 0; i < 4; ++i) {
        if (i) network += '.';
        network += Decimal(TextToInt(DottedField(address, i)) & TextToInt(DottedField(mask, i)));
    }
    return network;
}

CString NetworkAddressOfText(const CString& address, const CString& mask) { return NetworkOfAddress(address, mask); }

CString MaskedNetworkText(const CString& address, const CString& mask) { return NetworkOfAddress(address, mask); }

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

int HexTextToInt(const CString& text, int defaultValue) {
    CString upper(text);
    upper.MakeUpper();
    if (upper.IsEmpty()) return defaultValue;
    unsigned int value = 0;
    for (int i = 0; i < upper.GetLength(); ++i) {
        char ch = upper[i];
        unsigned int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return defaultValue;
        value = (value << 4) | digit;
    }
    return static_cast<int>(value);
}

int HexTextToUInt(const CString& text) { return HexTextToInt(text, 0); }

int TextToInt(const CString& text) {
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// MAC texts

bool IsHexChar(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }

bool IsHexText(const CString& text) { return EveryChar(text, IsHexChar); }

bool IsMulticastMac(const CString& text) { return (HexTextToUInt(text.Left(2)) & 1) != 0; }

bool IsValidUnicastMac(const CString& text) {
    return text.GetLength() == 12 && !IsMulticastMac(text) && IsHexText(text);
}

CString MacTextToHexDigits(const CString& text) {
    CString digits;
    for (int position = 0; position <= 15; position += 3) digits += text.Mid(position, 2);
    return digits;
}

// ---------------------------------------------------------------------------
// Character sets

bool IsHostNameText(const CString& text) { return AllInSet(text, kHostNameExtras); }

bool IsKeyChar(char ch) { return IsInSet(ch, kHostNameExtras); }

bool IsMailChar(char ch) { return IsInSet(ch, kMailExtras); }

bool IsEmailLocalPart(const CString& text) { return AllInSet(text, kEmailLocalExtras); }

bool IsUrlText(const CString& text) { return AllInSet(text, kUrlExtras) && text.Find("..") < 0; }

bool IsAsciiText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) & 0x80) return false;
    return true;
}

bool IsBlankText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != kBlank) return false;
    return true;
}

bool HasNoEdgeBlank(const CString& text) {
    if (text.IsEmpty()) return true;
    return text[0] != kBlank && text[text.GetLength() - 1] != kBlank;
}

bool IsHexPassPhrase(const CString& text) { return IsHexText(text); }

bool IsEmailAddress(const CString& text) {
    int at = text.Find('@');
    if (at <= 0 || at == text.GetLength() - 1) return false;
    return IsEmailLocalPart(text.Left(at));
}

// ---------------------------------------------------------------------------
// Dialog data exchange and validation

void DDX_WindowText(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        int length = ::GetWindowTextLengthA(control);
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
    AfxFormatString2(text, messageId, Decimal(minLength), Decimal(maxLength));
    FailWithText(pDX, text, kExclamation, messageId);
}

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
    FailUnless(pDX, !value.IsEmpty() && IsEmailAddress(value) && IsAsciiText(value), messageId);
}

void DDV_MailChars(CDataExchange* pDX, const CString& value, UINT messageId) {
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
        if (IsEditControl(pDX->m_hWndLastControl)) ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, length, 0);
        return;
    }
    if (value.GetLength() == length) return;
    CString text;
    AfxFormatString2(text, messageId, Decimal(length), what);
    FailWithText(pDX, text, kExclamation, 0);
}

void DDV_SameText(CDataExchange* pDX, const CString& a, const CString& b, UINT messageId) {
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

void DDV_Check(CDataExchange* pDX, bool ok, UINT messageId) { FailUnless(pDX, ok, messageId); }
