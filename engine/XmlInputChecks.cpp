/*
 * Judges raw XML text by scanning its bytes, without building a tree. CXmlRuleDocument normalizes
 * line ends first, asks IsReadAsUtf8 for the encoding, tests the bytes with IsWellFormedUtf8 if
 * the answer is yes, and then measures depth with NestsDeeperThan; IsXmlName checks the names
 * taken from rules. Markup that never closes is not reported as an error: the scan just reaches
 * the end of the text. Of the public functions, only NormalizeLineEnds changes its argument.
 */
#include "XmlInputChecks.h"

#include <cctype>
#include <cstring>

namespace {

bool StartsWithNoCase(const std::string& text, size_t at, const char* word) {
    const size_t n = std::strlen(word);
    if (text.size() < at + n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

bool EqualsNoCase(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && StartsWithNoCase(a, 0, b);
}

// The encoding named in the declaration that starts at the position.
bool DeclaredEncoding(const std::string& text, size_t at, std::string& encoding) {
    const size_t end = text.find("?>", at);
    const std::string declaration = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    encoding.clear();
    // A word "encoding" not followed by "=" and a quote is passed by its eight letters and the
    // search goes on. With none found the name stays empty, which IsReadAsUtf8 takes as UTF-8.
    for (size_t pos = 0; (pos = declaration.find("encoding", pos)) != std::string::npos; pos += 8) {
        size_t p = pos + 8;
        while (p < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[p]))) ++p;
        if (p >= declaration.size() || declaration[p] != '=') continue;
        ++p;
        while (p < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[p]))) ++p;
        if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\'')) continue;
        const size_t close = declaration.find(declaration[p], p + 1);
        encoding = declaration.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
        return true;
    }
    return true;
}

// The position after the construct that starts with "<" at the position and
// is not an element: a comment, CDATA, declaration or other "<!"/"<?" markup.
size_t SkipMarkup(const std::string& text, size_t at) {
    const char* close = "?>";
    if (text.compare(at, 4, "<!--") == 0) close = "-->";
    else if (text.compare(at, 9, "<![CDATA[") == 0) close = "]]>";
    else if (text.compare(at, 2, "<!") == 0) close = ">";
    const size_t end = text.find(close, at + 2);
    // Unclosed markup gives the text's size, so the search in NestsDeeperThan finds no further "<"
    // and ends.
    return end == std::string::npos ? text.size() : end + std::strlen(close);
}

}  // namespace

bool IsReadAsUtf8(const std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return true;
    // The first declaration decides, as the parser decides.
    for (size_t at = text.find("<?"); at != std::string::npos; at = text.find("<?", at + 2)) {
        if (!StartsWithNoCase(text, at, "<?xml")) continue;
        std::string encoding;
        DeclaredEncoding(text, at, encoding);
        return encoding.empty() || EqualsNoCase(encoding, "UTF-8") || EqualsNoCase(encoding, "UTF8");
    }
    return false;
}

bool IsWellFormedUtf8(const char* text, size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        unsigned long code;
        // C0 and C1 could start only overlong forms, F5 and above only codes past U+10FFFF, and 80
        // to BF only continue a character, so these fall to the last branch.
        if (c >= 0xC2 && c <= 0xDF) extra = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, code = c & 0x07;
        else return false;
        // The sequence needs extra + 1 bytes: E2 82 at the end leaves 2 with extra 2 and is
        // refused before p is read past length.
        if (length - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Six bits per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    size_t at = text.find('<');
    while (at != std::string::npos && at + 1 < text.size()) {
        const char next = text[at + 1];
        size_t end;
        if (next == '!' || next == '?') {
            end = SkipMarkup(text, at);
        } else {
            // An element's tag: to its ">" outside quotes.
            char quote = 0;
            end = at + 1;
            while (end < text.size() && (quote || text[end] != '>')) {
                if (quote && text[end] == quote) quote = 0;
                else if (!quote && (text[end] == '"' || text[end] == '\'')) quote = text[end];
                ++end;
            }
            // A self-closed element is not counted. With limit 2, "<a><b><c>" returns true at
            // "<c>", while "<a><b/></a>" does not get past 1.
            if (next == '/') --depth;
            else if (text[end - 1] != '/' && ++depth > limit) return true;
            // Steps over the ">". After an unclosed tag this is one past the size, where find
            // gives npos.
            ++end;
        }
        at = text.find('<', end);
    }
    return false;
}

namespace {

// ASCII letters and digits, as every locale classifies them; the bytes past
// ASCII are taken as they are.
bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A null pointer is refused first, as a string_view cannot be made from one.
bool IsXmlName(const char* name) { return name && IsXmlName(std::string_view(name)); }

bool IsXmlName(std::string_view name) {
    if (name.empty()) return false;
    // Unsigned, because a plain char may be signed and the test for 0x80 and above would then
    // fail.
    const unsigned char first = static_cast<unsigned char>(name[0]);
    if (!(IsAsciiLetter(first) || first == '_' || first == ':' || first >= 0x80)) return false;
    for (size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == ':' || c == '.' || c == '-' || c >= 0x80))
            return false;
    }
    return true;
}

void NormalizeLineEnds(std::string& text) {
    if (text.find('\r') == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // The LF of a pair is skipped, so CR LF CR gives two LFs.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    text.swap(out);
}
