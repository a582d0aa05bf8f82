// The ports of the VLAN page and the texts that name them: the membership
// of a port in a VLAN, the port texts of a VLAN and their display form.
#pragma once

#include "afxstr.h"

// Membership of one port in one VLAN.
enum VlanMembership { kVlanUntag = 0, kVlanTag = 1, kVlanNotMember = 2 };

// The model's 18 ports; the index is the port's place in every membership
// array of the page.
const int kVlanPortCount = 18;
extern const char* const VlanPortShortNames[kVlanPortCount];
// Ports that the page neither shows nor edits: "S-4" to "S-7", "W-5" to "W-8".
bool IsHiddenVlanPort(const CString& name);

// Membership values of the first count ports from the two port texts: both
// empty give every port kVlanNotMember; otherwise a name the untagged text
// contains is kVlanUntag, else one the tagged text contains is kVlanTag.
void ParseVlanPortTexts(const CString& untagged, const CString& tagged, int* values, int count);
// The names of the ports of value kVlanUntag and kVlanTag, joined by ", ".
void BuildPortTexts(const int* values, int count, CString& untagged, CString& tagged);
// The port text in lines of perPort ports; a list of perLine ports or fewer
// is unchanged.
CString FormatPortLines(const CString& text, int perLine);

// The number of a text's leading digits (0 without any), held below a cap
// that no VID or PVID reaches.
int LeadingDigitsNumber(const CString& text);
// A text of digits only (at least one).
bool IsDigitText(const CString& text);
// The VID and PVID range.
const int kMinVlanId = 1;
const int kMaxVlanId = 4094;
