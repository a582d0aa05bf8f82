// Address, number, MAC and character-set predicates and converters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MessageBoxLog.h"
#include "Validators.h"

namespace {

struct TextCase {
    const char* text;
    bool expected;
};

// Runs one predicate over a table. The texts become CString objects in the call, and a failure
// names the predicate and the text, so a row can be found without a line of its own.
void ExpectEach(const char* name, bool (*predicate)(const CString&), std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases)
        EXPECT_EQ(predicate(c.text), c.expected) << name << "(\"" << c.text << "\")";
}

TEST(HostAddressTest, AcceptsUsableHostAddresses) {
    ExpectEach("IsValidHostIp", IsValidHostIp,
               {{"192.168.0.0", true}, {"10.0.0.254", true}, {"1.0.0.0", true}, {"126.255.255.254", true},
                {"128.0.0.1", true}, {"223.255.255.0", true}, {"010.001.0.9", true}});
}

// Refused are first octets 0, 127 and 224, a last octet of 255, octets above 255 and texts that
// don't have exactly four octets.
TEST(HostAddressTest, RefusesReservedRangesAndBadOctets) {
    ExpectEach("IsValidHostIp", IsValidHostIp,
               {{"127.0.0.1", false}, {"224.0.0.1", false}, {"1.2.3.255", false}, {".1.2.3", false},
                {"0.1.2.3", false}, {"1.256.0.1", false}, {"1.0.256.1", false}, {"1.2.3", false},
                {"1.2.3.4.5", false}, {"1.", false}, {"", false}, {"1000.0.0.1", false}});
}

// An octet is made of digits alone. Blanks around the address, signs, a hex prefix, an empty octet
// and trailing letters are refused, where a lenient number reader would take "1abc" as 1. The mask
// predicate keeps the same rule.
TEST(HostAddressTest, ReadsOnlyWholeDecimalOctets) {
    ExpectEach("IsValidHostIp", IsValidHostIp,
               {{"1.2.3.", false}, {"1..2.3", false}, {"10.0.0.1abc", false}, {" 10.0.0.1", false},
                {"10.0.0.1 ", false}, {"10.0.-1.1", false}, {"10.0.+1.1", false}, {"10.0.0x1.1", false}});
    ExpectEach("IsValidNetmask", IsValidNetmask,
               {{"255.255.255.", false}, {"255..255.0", false}, {"255.255.255.0abc", false},
                {" 255.255.255.0", false}});
}

// The usual host rules stay in force besides the zero check, as the loopback and the incomplete
// address show.
TEST(HostAddressTest, NonZeroRefusesTheZeroAddressOnly) {
    ExpectEach("IsValidNonZeroHostIp", IsValidNonZeroHostIp,
               {{"0.0.0.0", false}, {"192.168.0.1", true}, {"127.0.0.1", false}, {"1.2.3.", false}});
}

TEST(NetmaskTest, AcceptsContiguousMasksRefusesOthers) {
    ExpectEach("IsValidNetmask", IsValidNetmask,
               {{"192.0.0.0", true}, {"255.255.255.252", true}, {"255.255.255.254", true},
                {"255.255.255.255", false}, {"128.0.0.0", false}, {"0.0.0.0", false}, {"255.0.255.0", false},
                {"255.255.255.1", false}, {"256.0.0.0", false}, {"255.255.256.0", false}, {"255.255.0", false}});
}

TEST(NetmaskTest, ExactlyPrefixLengthsTwoToThirtyOne) {
    for (int prefix = 0; prefix <= 32; ++prefix) {
        // Shifting a 32-bit value by 32 is undefined in C++, so prefix 0 is handled apart. Prefix
        // 26 shifts by 6 and gives 0xFFFFFFC0, which is 255.255.255.192.
        DWORD mask = prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix);
        CString text;
        text.Format("%lu.%lu.%lu.%lu", (mask >> 24) & 255, (mask >> 16) & 255, (mask >> 8) & 255, mask & 255);
        // Refuses the two shortest prefixes, 0 and 1, and the full 32. The text conversion below
        // must still read those masks correctly, since it makes no judgement.
        EXPECT_EQ(IsValidNetmask(text), prefix >= 2 && prefix <= 31) << static_cast<LPCTSTR>(text);
        EXPECT_EQ(IpTextToUInt(text), mask) << static_cast<LPCTSTR>(text);
    }
}

TEST(AddressConversionTest, IpTextToUIntCombinesOctetsMostSignificantFirst) {
    const struct {
        const char* text;
        DWORD value;
    } cases[] = {{"192.168.0.1", 0xC0A80001u}, {"0.0.0.0", 0}, {"255.255.255.255", 0xFFFFFFFFu},
                 {"10.1", 0x0A010000u}, {"1.2.3.4", 0x01020304u}};
    for (const auto& c : cases) EXPECT_EQ(IpTextToUInt(c.text), c.value) << c.text;
}

// Three functions must agree on the same result. In the first row 200 AND 128 is 128, and in the
// third 16 AND 240 is 16. An empty address counts as 0.0.0.0.
TEST(AddressConversionTest, NetworkAddressIsTheOctetwiseAnd) {
    const struct {
        const char* address;
        const char* mask;
        const char* network;
    } cases[] = {{"192.168.0.200", "255.255.255.128", "192.168.0.128"},
                 {"10.20.30.40", "255.255.0.0", "10.20.0.0"},
                 {"172.16.5.9", "255.240.0.0", "172.16.0.0"},
                 {"", "255.255.255.0", "0.0.0.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkOfAddress(c.address, c.mask), c.network) << c.address;
        EXPECT_EQ(NetworkAddressOfText(c.address, c.mask), c.network) << c.address;
        EXPECT_EQ(MaskedNetworkText(c.address, c.mask), c.network) << c.address;
    }
}

// The line breaks belong to the text and are compared too. This message and the next differ in one
// digit, the 0 or 1 near the end of the second line, so a mix-up is easy to miss in the output.
const char kHostZeros[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 0.\n"
    "Please enter a valid combination of IP address and subnet mask.";
const char kHostOnes[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 1.\n"
    "Please enter a valid combination of IP address and subnet mask.";

TEST(CheckIpMaskGatewayTest, EachRuleDecidesWithItsMessage) {
    const struct {
        const char* ip;
        const char* mask;
        const char* gateway;
        const char* message;  // null: accepted without a box
    } cases[] = {
        {"192.168.0.10", "255.255.255.0", "", nullptr},
        {"192.168.0.10", "255.255.255.0", "0.0.0.0", nullptr},
        {"192.168.0.10", "255.255.255.0", "192.168.0.1", nullptr},
        {"10.1.2.3", "255.0.0.0", "10.255.255.254", nullptr},
        {"192.168.0.10", "255.255.255.0", "192.168.0.255", "Invalid Gateway address!"},
        {"192.168.0.10", "255.255.255.0", "192.168.0.0", "Invalid Gateway address!"},
        {"192.168.0.10", "255.255.255.0", "gateway", "Invalid Gateway address!"},
        // The mask's octal octet (8) and its decimal reading (10) differ.
        {"192.168.1.2", "255.255.255.010", "", "Subnet number and mask do not match."},
        {"255.255.255.7", "255.255.255.0", "", "Subnet number for the whole one, not legal."},
        {"0.0.0.5", "255.255.255.0", "", "Subnet number is all zero, illegal."},
        {"192.168.1.300", "255.255.255.0", "", "This IP Address and mask do not match."},
        {"192.168.0.0", "255.255.255.0", "192.168.0.1", kHostZeros},
        {"192.168.0.255", "255.255.255.0", "192.168.0.1", kHostOnes},
    };
    for (const auto& c : cases) {
        // A new log for each row, so the count of one box refers to this call alone.
        MessageBoxLog log;
        bool ok = CheckIpMaskGateway(c.ip, c.mask, c.gateway);
        SCOPED_TRACE(std::string(c.ip) + " " + c.mask + " [" + c.gateway + "]");
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            // An ASSERT, because the following lines read the first box.
            ASSERT_EQ(log.boxes.size(), 1u);
            EXPECT_EQ(log.boxes[0].text, c.message);
            EXPECT_EQ(log.boxes[0].type, static_cast<UINT>(MB_OK)) << "a plain box";
        } else {
            EXPECT_TRUE(log.boxes.empty());
        }
    }
}

// The hex readers are strict: an empty text, a blank, a sign or a stray letter gives the fallback.
// Valid digits are taken as 32 bits, so "FFFFFFFF" is -1. That row has the fallback 0, so its
// result can't be mistaken for a refusal.
TEST(NumberTextTest, HexAndDecimalConversions) {
    const struct {
        const char* text;
        int fallback;
        int value;
    } hex[] = {{"1A", -1, 26}, {"ff", -1, 255}, {"0", -1, 0}, {"", -1, -1}, {"1G", 7, 7},
               {" 1", 7, 7}, {"-1", 7, 7}, {"FFFFFFFF", 0, -1}, {"7fffffff", 0, 0x7FFFFFFF}};
    for (const auto& c : hex) EXPECT_EQ(HexTextToInt(c.text, c.fallback), c.value) << c.text;
    // This reader has no fallback argument and answers 0 for bad text, which a caller can't tell
    // from a real "0".
    EXPECT_EQ(HexTextToUInt("zz"), 0);
    EXPECT_EQ(HexTextToUInt("C0"), 192);

    // The decimal reader is lenient: it skips leading blanks, takes a sign and stops at the first
    // character that isn't a digit, so " -7x" is -7. Text without a number gives 0, and a value
    // that is too large stops at 2147483647.
    const struct {
        const char* text;
        int value;
    } dec[] = {{"42", 42}, {" -7x", -7}, {"abc", 0}, {"", 0}, {"+12", 12}, {"99999999999", 2147483647}};
    for (const auto& c : dec) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(MacTextTest, HexCharactersAndUnicastAddresses) {
    // Runs through the nonzero byte values. Those above 127 become negative where char is signed,
    // so a table lookup by the plain char would go wrong here.
    for (int ch = 1; ch < 256; ++ch) {
        bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        EXPECT_EQ(IsHexChar(static_cast<char>(ch)), hex) << ch;
    }
    ExpectEach("IsHexText", IsHexText, {{"", true}, {"09afAF", true}, {"0g", false}, {"12 ", false}});
    // The lowest bit of the first byte marks a group address: 01, 03 and FF are odd, 00 and 02
    // even. Two digits are enough for the answer, and text that isn't hex counts as not multicast.
    ExpectEach("IsMulticastMac", IsMulticastMac,
               {{"01005E000001", true}, {"03", true}, {"FF:FF", true}, {"00AABBCCDDEE", false},
                {"02AABBCCDDEE", false}, {"ZZ", false}});
    // Needs exactly twelve hex digits without separators and an even first byte. "abbbccddeeff" is
    // well formed, but AB is 171, which is odd, so it is refused.
    ExpectEach("IsValidUnicastMac", IsValidUnicastMac,
               {{"001122334455", true}, {"aabbccddeeff", true}, {"abbbccddeeff", false},
                {"011122334455", false}, {"00112233445", false}, {"0011223344556", false},
                {"00112233445G", false}, {"00:11:22:33", false}});
}

// Drops the separators, colon or dash, and keeps the case of the digits. Nothing is padded, so the
// caller has to check the length.
TEST(MacTextTest, ColonFormToDigits) {
    EXPECT_EQ(MacTextToHexDigits("00:1a:2B:3c:4d:5e"), "001a2B3c4d5e");
    EXPECT_EQ(MacTextToHexDigits("00-11-22-33-44-55"), "001122334455");
    EXPECT_EQ(MacTextToHexDigits("00:11"), "0011") << "a short text gives what it has";
}

// Empty text passes these predicates except IsEmailAddress, so a field that must be filled needs a
// check of its own, such as DDV_NotBlank.
TEST(CharacterSetTest, TextPredicates) {
    ExpectEach("IsHostNameText", IsHostNameText,
               {{"", true}, {"Ap-1.lan@x_y", true}, {"a b", false}, {"a#b", false}, {"caf\xE9", false},
                {"a/b", false}});
    ExpectEach("IsEmailLocalPart", IsEmailLocalPart,
               {{"", true}, {"john.doe-1_x", true}, {"a@b", false}, {"a+b", false}});
    // Two dots in a row are refused wherever they stand, as are "%" and "@", so an escaped URL
    // doesn't pass.
    ExpectEach("IsUrlText", IsUrlText,
               {{"", true}, {"http://a.b/c?x=1&y=2_z", true}, {"a..b", false}, {"a.b..", false},
                {"a b", false}, {"a%20", false}, {"a@b", false}});
    ExpectEach("IsAsciiText", IsAsciiText, {{"", true}, {"plain ~!", true}, {"caf\xE9", false}, {"\x80", false}});
    // A blank means the space character. A tab is neither a blank nor part of a blank text.
    ExpectEach("IsBlankText", IsBlankText, {{"", true}, {"   ", true}, {" a ", false}, {"\t", false}});
    ExpectEach("HasNoEdgeBlank", HasNoEdgeBlank,
               {{"", true}, {"a b", true}, {"a", true}, {" a", false}, {"a ", false}, {" ", false}});
    ExpectEach("IsHexPassPhrase", IsHexPassPhrase,
               {{"", true}, {"0123456789abcdefABCDEF", true}, {"12g", false}, {"12 34", false}});
    // Both sides of the "@" need at least one character, and a further "@" is tolerated, as in
    // "a@b@c". Signs outside the mail set, such as "+" and the blank, are refused.
    ExpectEach("IsEmailAddress", IsEmailAddress,
               {{"a@b", true}, {"a.b-c_d@x.y", true}, {"a@b@c", true}, {"@b", false}, {"a@", false},
                {"ab", false}, {"", false}, {"a b@c", false}, {"a+b@c", false}});
}

TEST(CharacterSetTest, CharacterPredicates) {
    for (int ch = 1; ch < 256; ++ch) {
        char c = static_cast<char>(ch);
        // Spelled out as ranges and not taken from isalnum, whose answer for bytes above 127
        // depends on the locale. The two sets differ by "-" and "_", which a key may contain and a
        // mail text may not.
        bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        EXPECT_EQ(IsKeyChar(c), alnum || c == '-' || c == '.' || c == '@' || c == '_') << ch;
        EXPECT_EQ(IsMailChar(c), alnum || c == '.' || c == '@') << ch;
    }
}

}  // namespace
