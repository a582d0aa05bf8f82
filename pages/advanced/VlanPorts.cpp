// The VLAN page's ports and port texts.
#include "VlanPorts.h"

namespace {

// Converts between a membership array, whose index picks the port in VlanPortShortNames, and the
// two comma-joined texts that list its untagged and tagged ports. ParseVlanPortTexts and
// BuildPortTexts are the two directions, and FormatPortLines wraps such a text for display. The
// digit helpers turn text into numbers. No function keeps state, and a count must not exceed
// kVlanPortCount or the caller's array.
const char kSeparator[] = ", ";
const char kLineBreak[] = "\r\n";

const char* const kHiddenPorts[] = {"S-4", "S-5", "S-6", "S-7", "W-5", "W-6", "W-7", "W-8"};

}  // namespace

const char* const VlanPortShortNames[kVlanPortCount] = {
    "Mgmt", "LAN", "Primary", "S-1", "S-2", "S-3", "S-4", "S-5", "S-6",
    "S-7",  "W-1", "W-2",     "W-3", "W-4", "W-5", "W-6", "W-7", "W-8",
};

bool IsHiddenVlanPort(const CString& name) {
    for (const char* hidden : kHiddenPorts)
        if (name == hidden) return true;
    return false;
}

void ParseVlanPortTexts(const CString& untagged, const CString& tagged, int* values, int count) {
    const bool none = untagged.IsEmpty() && tagged.IsEmpty();
    for (int port = 0; port < count; ++port) {
        // Matching is by substring, which works because no name in the table occurs inside
        // another; a new "S-10" would also match "S-1".
        const char* name = VlanPortShortNames[port];
        if (none) values[port] = kVlanNotMember;
        else if (untagged.Find(name) >= 0) values[port] = kVlanUntag;
        else if (tagged.Find(name) >= 0) values[port] = kVlanTag;
        else values[port] = kVlanNotMember;
    }
}

void BuildPortTexts(const int* values, int count, CString& untagged, CString& tagged) {
    untagged.Empty();
    tagged.Empty();
    for (int port = 0; port < count; ++port) {
        // kVlanNotMember, like any other value, leaves the port out of both texts.
        CString* text = values[port] == kVlanUntag ? &untagged : values[port] == kVlanTag ? &tagged : nullptr;
        if (!text) continue;
        if (!text->IsEmpty()) *text += kSeparator;
        *text += VlanPortShortNames[port];
    }
}

// After every perLine-th comma the line is cut: the first line ends with the
// comma, each later one with the comma and its blank; every next line starts
// at the port name.
CString FormatPortLines(const CString& text, int perLine) {
    CString result;
    int commas = 0;
    int lineStart = 0;
    for (int at = 0; at < text.GetLength(); ++at) {
        // perLine divides the comma count, so it must not be 0.
        if (text[at] != ',' || ++commas % perLine != 0) continue;
        int next = at + 1;
        const bool blank = next < text.GetLength() && text[next] == ' ';
        const int lineEnd = lineStart > 0 && blank ? next + 1 : next;
        result += text.Mid(lineStart, lineEnd - lineStart);
        result += kLineBreak;
        lineStart = blank ? next + 1 : next;
    }
    result += text.Mid(lineStart);
    return result;
}

int LeadingDigitsNumber(const CString& text) {
    const int cap = 100000;
    int number = 0;
    // Growth stops once the number reaches the cap, so a long run of digits can't overflow:
    // "123456" gives 123456, "1234567" gives 100000.
    for (int at = 0; at < text.GetLength() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number >= cap ? cap : number * 10 + (text[at] - '0');
    return number;
}

bool IsDigitText(const CString& text) {
    if (text.IsEmpty()) return false;
    for (int at = 0; at < text.GetLength(); ++at)
        if (text[at] < '0' || text[at] > '9') return false;
    return true;
}
