// Shared predicates, converters and dialog-data validators for address,
// MAC, number and character-set texts. Predicates and converters have no
// side effects; the DDV_ functions act only while the exchange saves, show
// a string-table message (ids in resource.h) and fail the exchange.
#pragma once

#include "afxwin.h"

// ---------------------------------------------------------------------------
// Address and number texts

bool IsValidHostIp(const CString& text);
bool IsValidNonZeroHostIp(const CString& text);
bool IsValidNetmask(const CString& text);
// a.b.c.d as a*2^24 + b*2^16 + c*2^8 + d.
DWORD IpTextToUInt(const CString& text);
// The dotted network address: each octet of the address ANDed with the mask's.
CString NetworkOfAddress(const CString& address, const CString& mask);
CString NetworkAddressOfText(const CString& address, const CString& mask);
CString MaskedNetworkText(const CString& address, const CString& mask);
// Checks an address, its mask and a gateway (empty: none) together; shows
// what is wrong in a message box and returns false.
bool CheckIpMaskGateway(const CString& ip, const CString& mask, const CString& gateway);
int HexTextToInt(const CString& text, int defaultValue);
int HexTextToUInt(const CString& text);
int TextToInt(const CString& text);

// ---------------------------------------------------------------------------
// MAC texts

bool IsHexChar(char ch);
bool IsHexText(const CString& text);
bool IsMulticastMac(const CString& text);
bool IsValidUnicastMac(const CString& text);
// "xx:xx:xx:xx:xx:xx" to its twelve digits.
CString MacTextToHexDigits(const CString& text);

// ---------------------------------------------------------------------------
// Character sets (an empty text passes unless said otherwise)

bool IsHostNameText(const CString& text);
bool IsKeyChar(char ch);
bool IsMailChar(char ch);
bool IsEmailLocalPart(const CString& text);
bool IsUrlText(const CString& text);
bool IsAsciiText(const CString& text);
bool IsBlankText(const CString& text);
bool HasNoEdgeBlank(const CString& text);
bool IsHexPassPhrase(const CString& text);
bool IsEmailAddress(const CString& text);  // an empty text fails

// ---------------------------------------------------------------------------
// Dialog data exchange and validation

void DDX_WindowText(CDataExchange* pDX, int id, CString& value);

void DDV_TextLength(CDataExchange* pDX, const CString& value, int minLength, int maxLength, UINT messageId);
void DDV_NotBlank(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_HexPassPhrase(CDataExchange* pDX, const CString& value);
void DDV_Fail(CDataExchange* pDX, UINT messageId);
void DDV_NoEdgeBlank(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_EmailAddress(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_MailChars(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_KeyChars(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_Ascii(CDataExchange* pDX, const CString& value, UINT messageId);
// While loading, limits the last edit control of the exchange to length.
void DDV_ExactLength(CDataExchange* pDX, const CString& value, UINT messageId, int length, const CString& what);
void DDV_SameText(CDataExchange* pDX, const CString& a, const CString& b, UINT messageId);
void DDV_HostIp(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_NonZeroHostIp(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_Netmask(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_Check(CDataExchange* pDX, bool ok, UINT messageId);
