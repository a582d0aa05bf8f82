// The checks made on outside XML before the parser reads it.
#include <gtest/gtest.h>

#include <cctype>

#include <string>

#include "XmlInputChecks.h"

namespace {

TEST(XmlInputChecksTest, Utf8IsCheckedWhole) {
    struct Case {
        // A std::string instead of a char pointer lets the last row hold a NUL. Its three bytes
        // are 'a', 0 and C3, and a check that stopped at the NUL would miss the lead byte that has
        // nothing behind it.
        std::string text;
        bool wellFormed;
    };
    // Decoded without the range rules, C0 AF and E0 80 AF would both give 2F, ED A0 80 would give
    // D800 and F4 90 80 80 would give 110000.
    const Case cases[] = {
        {"plain", true},
        {"Caf\xC3\xA9", true},
        {"\xE2\x82\xAC euro", true},
        {"\xF0\x9F\x98\x80", true},
        {"Caf\xE9", false},            // a Latin-1 byte
        {"ab\xC3", false},             // cut at the end
        {"\xE2\x82", false},
        {"\xF0\x9F\x98", false},
        {"\xC3\x28", false},           // no continuation
        {"\xC0\xAF", false},           // overlong
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},       // surrogate
        {"\xF4\x90\x80\x80", false},   // past U+10FFFF
        {"\x80", false},
        {std::string("a\0\xC3", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.wellFormed, IsWellFormedUtf8(c.text)) << c.text;
}

TEST(XmlInputChecksTest, TheParsersEncodingChoice) {
    struct Case {
        const char* text;
        bool utf8;
    };
    // Without a byte order mark or a declaration the answer is no. A declaration turns it to yes
    // unless it names another encoding.
    const Case cases[] = {
        {"<cfg/>", false},
        {"\xEF\xBB\xBF<cfg/>", true},
        {"<?xml version=\"1.0\"?><cfg/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg/>", true},
        {"<?xml version='1.0' encoding='utf8'?><cfg/>", true},
        {"<?XML version=\"1.0\" encoding = \"Utf-8\"?><cfg/>", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><cfg/>", false},
        {"<?xml-stylesheet href=\"a\"?><cfg/>", true},  // read by the parser as a declaration
    };
    for (const Case& c : cases) EXPECT_EQ(c.utf8, IsReadAsUtf8(c.text)) << c.text;
}

TEST(XmlInputChecksTest, NestingIsCountedByElements) {
    // No element is closed, so r and 300 nested elements make 301 levels: deeper than 256, not
    // deeper than 301.
    std::string deep = "<r>";
    for (int i = 0; i < 300; ++i) deep += "<a>";
    EXPECT_TRUE(NestsDeeperThan(deep, 256));
    EXPECT_FALSE(NestsDeeperThan(deep, 301));
    std::string flat;
    // A tag counted inside the attribute, comment or CDATA would never be closed, and 1000 rounds
    // would add up far past the limit of 2.
    for (int i = 0; i < 1000; ++i) flat += "<a x=\"<b>\"/><c>t</c><!-- <d> --><![CDATA[<e>]]>";
    EXPECT_FALSE(NestsDeeperThan("<r>" + flat + "</r>", 2)) << "siblings, empty elements and markup";
}

TEST(XmlInputChecksTest, XmlNames) {
    for (const char* name : {"a", "_x", "inf", "wpa_psk", "a.b-c", "ns:tag", "\xC3\xA9t\xC3\xA9"})
        EXPECT_TRUE(IsXmlName(name)) << name;
    for (const char* name : {"", "1a", "-a", ".a", "a b", "a\"b", "a<b", "a&b", "a=b", "a/b", "a>"})
        EXPECT_FALSE(IsXmlName(name)) << name;
    // Every ASCII byte as the C library classifies it, first and later.
    for (int c = 1; c < 0x80; ++c) {
        // NUL is left out because it would end the text: later would shrink to "a", a good name.
        const char first[] = {static_cast<char>(c), 0};
        const char later[] = {'a', static_cast<char>(c), 0};
        EXPECT_EQ(IsXmlName(first), std::isalpha(c) || c == '_' || c == ':') << c;
        EXPECT_EQ(IsXmlName(later), std::isalnum(c) || c == '_' || c == ':' || c == '.' || c == '-') << c;
    }
}

TEST(XmlInputChecksTest, LineEndsAsTheFileReaderGivesThem) {
    std::string text = "a\r\nb\rc\n\r\n";
    // A lone CR becomes LF too, and the LF before the last CR LF stays a line end of its own.
    NormalizeLineEnds(text);
    EXPECT_EQ("a\nb\nc\n\n", text);
}

}  // namespace
