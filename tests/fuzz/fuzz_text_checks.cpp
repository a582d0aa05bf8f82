// The text predicates and converters on arbitrary text: an operator's
// entry or a device's field. The input is a text, then (after the first
// NUL) a separator for the token reader; its bytes also make well-formed
// addresses and numbers whose checks and conversions must agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TextFunctions.h"
#include "TextPredicates.h"

using namespace fuzz;

namespace {

// The input's bytes, cycled, as a source of numbers.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Next() { return m_size ? m_data[m_at++ % m_size] : 0; }
    uint32_t Word() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | Next();
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

bool OnlyChars(const CString& text, const char* allowed) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!text[i] || !std::strchr(allowed, text[i])) return false;
    return true;
}

int Count(const CString& text, char ch) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i) count += text[i] == ch;
    return count;
}

CString Dotted(uint32_t value) {
    CString text;
    text.Format("%u.%u.%u.%u", value >> 24, (value >> 16) & 255, (value >> 8) & 255, value & 255);
    return text;
}

// A valid host address is four decimal octets and reads as the number the
// octets make; a canonical address text is valid exactly by its octets.
void CheckHostAddresses(const CString& text, Bytes& bytes) {
    if (IsValidHostIp(text)) {
        Check(OnlyChars(text, "0123456789.") && Count(text, '.') == 3, "a host address is dotted decimal");
        unsigned o[4];
        Check(std::sscanf(text, "%u.%u.%u.%u", &o[0], &o[1], &o[2], &o[3]) == 4, "a host address reads");
        const uint32_t value = (o[0] << 24) | (o[1] << 16) | (o[2] << 8) | o[3];
        Check(IpTextToUInt(text) == value, "a host address converts to its octets");
        Check(NetworkOfAddress(text, "255.255.255.255") == Dotted(value), "the all-ones mask keeps the address");
    }
    Check(!IsValidNonZeroHostIp(text) || IsValidHostIp(text), "a non-zero host address is a host address");

    const uint32_t value = bytes.Word();
    const uint32_t first = value >> 24;
    const bool valid = ((first >= 1 && first <= 126) || (first >= 128 && first <= 223)) && (value & 255) <= 254;
    Check(IsValidHostIp(Dotted(value)) == valid, "a canonical address is valid by its octets");
    Check(IpTextToUInt(Dotted(value)) == value, "a canonical address converts back");
}

// A valid mask is a prefix of 2 to 31 ones; each such prefix is valid.
void CheckMasks(const CString& text, Bytes& bytes) {
    if (IsValidNetmask(text)) {
        const uint32_t mask = IpTextToUInt(text);
        bool prefix = false;
        for (int ones = 2; ones <= 31; ++ones) prefix |= mask == (0xFFFFFFFFu << (32 - ones));
        Check(prefix, "a valid mask is a prefix of 2 to 31 ones");
    }
    const int ones = bytes.Next() % 33;
    const uint32_t mask = ones == 0 ? 0 : 0xFFFFFFFFu << (32 - ones);
    Check(IsValidNetmask(Dotted(mask)) == (ones >= 2 && ones <= 31), "every prefix mask of 2 to 31 is valid");
    const CString network = NetworkOfAddress(text, Dotted(mask));
    Check(Count(network, '.') == 3, "a network address has four fields");
}

// A valid IPv6 text is groups of hex digits and colons with at most one
// "::", an IPv4 tail allowed; eight groups of hex numbers are valid unless
// the first starts "ff".
void CheckIpv6(const CString& text, Bytes& bytes) {
    if (IsValidIpv6Text(text)) {
        Check(OnlyChars(text, "0123456789abcdefABCDEF:."), "an IPv6 text has hex digits, colons and dots");
        Check(Count(text, ':') >= 2, "an IPv6 text has two colons at least");
        const int pair = text.Find("::");
        Check(pair < 0 || text.Find("::", pair + 1) < 0, "one :: at most");
        if (text.Find('.') >= 0)
            Check(IsValidHostIp(text.Mid(text.ReverseFind(':') + 1)), "an IPv4 tail is a host address");
    }
    CString full;
    for (int group = 0; group < 8; ++group) {
        CString hex;
        hex.Format(bytes.Next() & 1 ? "%x" : "%X", (bytes.Word() & 0xFFFF));
        full += (group ? ":" : "") + hex;
    }
    const bool startsFF = full.GetLength() >= 2 && (full[0] == 'f' || full[0] == 'F') &&
                          (full[1] == 'f' || full[1] == 'F');
    Check(IsValidIpv6Text(full) == !startsFF, "eight hex groups are an IPv6 address");
}

// "xx:xx:xx:xx:xx:xx" gives its twelve digits, unicast by its first octet.
void CheckMacs(const CString& text, Bytes& bytes) {
    const CString digits = MacTextToHexDigits(text);
    Check(digits.GetLength() <= 12, "twelve digits at most");
    if (IsValidUnicastMac(text)) {
        Check(text.GetLength() == 12 && IsHexText(text), "a unicast MAC is twelve hex digits");
        Check((HexTextToInt(text.Left(2), 1) & 1) == 0, "a unicast MAC's first octet is even");
    }
    uint8_t octets[6];
    for (uint8_t& octet : octets) octet = bytes.Next();
    CString colons, plain;
    colons.Format("%02X:%02x:%02X:%02x:%02X:%02x", octets[0], octets[1], octets[2], octets[3], octets[4], octets[5]);
    plain.Format("%02X%02x%02X%02x%02X%02x", octets[0], octets[1], octets[2], octets[3], octets[4], octets[5]);
    Check(MacTextToHexDigits(colons) == plain, "the colons go");
    Check(IsValidUnicastMac(plain) == ((octets[0] & 1) == 0), "unicast by the first octet");
    Check(IsMulticastMac(plain) == ((octets[0] & 1) != 0), "multicast by the first octet");
}

// Hex digits give their value (the last eight count), anything else the
// default; decimal texts of numbers read back.
void CheckNumbers(const CString& text, Bytes& bytes) {
    const int one = HexTextToInt(text, 1);
    const int two = HexTextToInt(text, 2);
    if (text.IsEmpty() || !IsHexText(text)) {
        Check(one == 1 && two == 2, "a text that is no hex number gives the default");
    } else {
        const CString last = text.Right(8);
        Check(one == two && static_cast<uint32_t>(one) == std::strtoul(last, nullptr, 16),
              "hex digits give their value");
    }
    const uint32_t word = bytes.Word();
    CString hex;
    hex.Format(bytes.Next() & 1 ? "%x" : "%08X", word);
    Check(static_cast<uint32_t>(HexTextToInt(hex, 0)) == word, "a hex number reads back");
    const int number = static_cast<int>(bytes.Word());
    Check(TextToInt(IntText(number)) == number, "a decimal number reads back");
    TextToInt(text);
}

// The parts between separators, joined by it again, are the text.
void CheckTokens(const CString& text, const CString& separator) {
    std::vector<CString> parts;
    int position = 0;
    while (position >= 0) {
        Check(parts.size() <= static_cast<size_t>(text.GetLength()) + 1, "the token reader ends");
        parts.push_back(NextToken(text, separator, position));
    }
    Check(NextToken(text, separator, position).IsEmpty() && position == -1, "nothing after the last part");
    CString joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) joined += separator;
        joined += parts[i];
        if (!separator.IsEmpty()) Check(parts[i].Find(separator) < 0, "a part holds no separator");
    }
    Check(joined == text, "the parts make the text");
    if (separator.IsEmpty()) Check(parts.size() == 1, "no separator: one part");
    int outside = text.GetLength() + 1;
    Check(NextToken(text, separator, outside).IsEmpty() && outside == -1, "a position past the end gives nothing");
}

void CheckCharacterSets(const CString& text) {
    if (IsEmailAddress(text)) {
        const int at = text.Find('@');
        Check(at > 0 && at < text.GetLength() - 1, "an e-mail address has text on both sides of @");
    }
    if (!text.IsEmpty() && IsBlankText(text)) Check(!HasNoEdgeBlank(text), "a blank text has blank edges");
    Check(IsHexPassPhrase(text) == IsHexText(text), "a hex pass phrase is hex text");
    IsHostNameText(text);
    IsUrlText(text);
    IsAsciiText(text);
    SafeFileNamePart(text);
    FolderOfPath(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const CString text(input.substr(0, cut).c_str());
    const CString separator(cut == std::string::npos ? "" : input.substr(cut + 1).c_str());
    Bytes bytes(data, size);

    CheckHostAddresses(text, bytes);
    CheckMasks(text, bytes);
    CheckIpv6(text, bytes);
    CheckMacs(text, bytes);
    CheckNumbers(text, bytes);
    CheckTokens(text, separator);
    CheckCharacterSets(text);
    return 0;
}
