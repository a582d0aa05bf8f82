// Predicates and converters of address, MAC, number and character-set
// texts: no side effects and no window, so they build natively as well.
#pragma once

#include "afxstr.h"
#include "afxtypes.h"

// ---------------------------------------------------------------------------
// Address and number texts

bool IsValidHostIp(const CString& text);
bool IsValidNonZeroHostIp(const CString& text);
bool IsValidNetmask(const CString& text);
// An IPv6 address text as the device takes it, an IPv4 tail allowed.
bool IsValidIpv6Text(const CString& text);
// a.b.c.d as a*2^24 + b*2^16 + c*2^8 + d.
DWORD IpTextToUInt(const CString& text);
// The dotted network address: each octet of the address ANDed with the mask's.
CString NetworkOfAddress(const CString& address, const CString& mask);
CString NetworkAddressOfText(const CString& address, const CString& mask);
CString MaskedNetworkText(const CString& address, const CString& mask);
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

bool EveryChar(const CString& text, bool (*accepts)(char));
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
