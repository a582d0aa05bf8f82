/*
 * Tests and converts address, mask, MAC and character texts without keeping any state. The IPv4
 * tests first read four numbers with ReadStrictOctets and then apply their own ranges.
 * IpTextToUInt and NetworkOfAddress go through DottedField and TextToInt instead, which refuse
 * nothing, so malformed text still gives a value there. The character-set tests share IsInSet and
 * differ only in the extra characters they hand to it.
 */
#include "TextPredicates.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "TextFunctions.h"

namespace {

const char kBlank = ' ';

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

// ---------------------------------------------------------------------------
// Dotted texts

// The index-th "."-separated field (empty past the last one).
CString DottedField(const CString& text, int index) {
    int start = 0;
    for (int i = 0; i < index; ++i) {
        int dot = text.Find('.', start);
        // TextToInt turns this empty field into 0, so IpTextToUInt reads "10.1" as 10.1.0.0.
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
    // Runs one step past the end, where a made-up dot closes the last octet through the same
    // branch. "1.2.3." fails at that step because no digit has been read since the real dot.
    for (int i = 0; i <= text.GetLength(); ++i) {
        char ch = i < text.GetLength() ? text[i] : '.';
        if (IsDigit(ch)) {
            // Three digits keep the value at 999 or less; the limit of 255 is left to the caller.
            if (++digits > 3) return false;
            value = value * 10 + (ch - '0');
        } else if (ch == '.') {
            // A fifth field is refused here, before it could be written behind octets[3].
            if (digits == 0 || field == 4) return false;
            octets[field++] = value;
            digits = value = 0;
        } else {
            return false;
        }
    }
    return field == 4;
}

// Addresses are 32-bit words, also where DWORD is wider (native builds).
uint32_t CombineOctets(const int octets[4]) {
    // Expects octets of 0 to 255; a larger one would carry into its left neighbour.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) + static_cast<uint32_t>(octets[i]);
    return value;
}

// Ones from the top, then only zeros, from the second bit down to the last
// but one: prefix lengths 2 to 31.
bool IsContiguousMask(uint32_t mask) {
    const uint32_t hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0 && (mask & 0x40000000u) && !(mask & 1u);
}

// ---------------------------------------------------------------------------
// IPv6 texts

// Widest run from one colon to the next, the colon included.
const int kMaxColonDistance = 5;
const int kMaxGroupChars = kMaxColonDistance - 1;
// Eight groups have seven colons between them.
const int kFullColons = 7;
// An IPv4 tail stands for the last two groups, which leaves six groups and six colons before it.
const int kColonsBeforeIpv4 = 6;
const int kMinColons = 2;

bool IsIpv6Char(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F') || ch == ':' ||
           ch == '.';
}

bool IsF(char ch) { return ch == 'f' || ch == 'F'; }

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
    // Must come before CombineOctets, which relies on octets of at most 255.
    for (int i = 0; i < 4; ++i)
        if (o[i] > 255 || o[i] == 1) return false;
    return IsContiguousMask(CombineOctets(o));
}

bool IsValidIpv6Text(const CString& text) {
    if (text == "::") return true;
    const int length = text.GetLength();
    if (length == 0) return false;
    // Multicast addresses begin with ff; any text that starts this way is refused.
    if (length >= 2 && IsF(text[0]) && IsF(text[1])) return false;
    int colons = 0, pairs = 0, dots = 0, lastColon = -1;
    for (int i = 0; i < length; ++i) {
        const char ch = text[i];
        if (!IsIpv6Char(ch)) return false;
        if (ch == '.') ++dots;
        if (ch != ':') continue;
        // Since lastColon starts at -1, the first group is measured like the others: in "2001:"
        // the colon at index 4 gives a distance of 5 and passes, while a fifth character would
        // give 6.
        if (i - lastColon > kMaxColonDistance) return false;
        ++colons;
        // Overlapping pairs count separately, so ":::" makes two and fails the test for a single
        // "::" below.
        if (i + 1 < length && text[i + 1] == ':') ++pairs;
        lastColon = i;
    }
    if (colons < kMinColons || pairs > 1) return false;
    // A lone colon at either end would leave an empty group; only "::" may stand there.
    if (text[0] == ':' && text.Left(2) != "::") return false;
    if (text[length - 1] == ':' && text.Right(2) != "::") return false;
    const bool compressed = pairs == 1;
    if (dots == 0) {
        // The last group too has four characters at most.
        if (length - lastColon - 1 > kMaxGroupChars) return false;
        if (colons > kFullColons) return false;
        // Without "::" all eight groups must be written out; with it, fewer colons are enough.
        return colons == kFullColons || compressed;
    }
    if (colons > kColonsBeforeIpv4) return false;
    if (colons < kColonsBeforeIpv4 && !compressed) return false;
    return IsValidHostIp(text.Mid(lastColon + 1));
}

DWORD IpTextToUInt(const CString& text) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) + static_cast<uint32_t>(TextToInt(DottedField(text, i)));
    return value;
}

CString NetworkOfAddress(const CString& address, const CString& mask) {
    CString network;
    for (int i = 0; i < 4; ++i) {
        if (i) network += '.';
        network += IntText(TextToInt(DottedField(address, i)) & TextToInt(DottedField(mask, i)));
    }
    return network;
}

CString NetworkAddressOfText(const CString& address, const CString& mask) { return NetworkOfAddress(address, mask); }

CString MaskedNetworkText(const CString& address, const CString& mask) { return NetworkOfAddress(address, mask); }

// The default is returned for an empty text and for any character that is no hex digit, including
// the "x" of a "0x" prefix. Beyond eight digits the upper ones are shifted out, so "123456789"
// gives 0x23456789. "FFFFFFFF" comes back as -1.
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
    // strtol skips leading white space, takes a sign and stops at the first other character; a
    // text without digits gives 0. The clamps matter where long is wider than int.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// MAC texts

bool IsHexChar(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }

bool IsHexText(const CString& text) { return EveryChar(text, IsHexChar); }

// The lowest bit of the first byte marks a group address: "01" is multicast, "02" is not. Text
// that is not hex converts to 0 and so counts as not multicast, which is why IsValidUnicastMac
// also calls IsHexText.
bool IsMulticastMac(const CString& text) { return (HexTextToUInt(text.Left(2)) & 1) != 0; }

bool IsValidUnicastMac(const CString& text) {
    return text.GetLength() == 12 && !IsMulticastMac(text) && IsHexText(text);
}

CString MacTextToHexDigits(const CString& text) {
    CString digits;
    // Takes two characters at 0, 3, 6 and so on up to 15 and skips the one between them unseen, so
    // any separator will do. Neither digits nor length are checked; IsValidUnicastMac can do that
    // on the result.
    for (int position = 0; position <= 15; position += 3) digits += text.Mid(position, 2);
    return digits;
}

// ---------------------------------------------------------------------------
// Character sets

bool EveryChar(const CString& text, bool (*accepts)(char)) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!accepts(text[i])) return false;
    return true;
}

bool IsHostNameText(const CString& text) { return AllInSet(text, kHostNameExtras); }

// Shares its set with IsHostNameText, so a change to kHostNameExtras alters both.
bool IsKeyChar(char ch) { return IsInSet(ch, kHostNameExtras); }

bool IsMailChar(char ch) { return IsInSet(ch, kMailExtras); }

bool IsEmailLocalPart(const CString& text) { return AllInSet(text, kEmailLocalExtras); }

// Single dots pass, but two in a row are refused wherever they stand. "%" is not in the set, so
// escaped characters fail.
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
    // Covers a missing "@" (-1), a leading one (0) and one at the very end. Of the part after the
    // first "@" nothing more is asked here than that it is not empty.
    if (at <= 0 || at == text.GetLength() - 1) return false;
    return IsEmailLocalPart(text.Left(at));
}
