/*
 * Converts keys, values and rule-table rows to numbers, names and escaped text; no function here
 * keeps state between calls. FormatRule goes through FormatRuleInto, which fills integer
 * placeholders in a stack buffer and leaves the rows this quick path rejects to CString::Format.
 * FlatFileName and NameMatches read the same ":[FFN=" tag, one copying the name out, the other
 * comparing it in place. Escaping and unescaping walk one entity table in opposite directions, so
 * its order matters to both.
 */
#include "TemplateText.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ConfigRuleTable.h"

bool ContainsAny(const CString& text, const char* const* parts, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (Contains(text, parts[i])) return true;
    return false;
}

int ReadDecimal(LPCTSTR text) {
    if (!text) return 0;
    long number = std::strtol(text, nullptr, 10);
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

int ReadDecimalFrom(const CString& text, int position) {
    if (position < 0 || position >= text.GetLength()) return 0;
    return ReadDecimal(static_cast<LPCTSTR>(text) + position);
}

int DigitAfter(const CString& key, LPCTSTR word) {
    int at = key.Find(word);
    if (at < 0) return 0;
    int next = at + static_cast<int>(std::strlen(word));
    if (next >= key.GetLength()) return 0;
    TCHAR digit = key[next];
    // One digit is read: with the word "Type", both "Type1" and "Type12" give 1, and a real "0"
    // cannot be told from no digit.
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

int StrippedNumber(const CString& key, const char* const* words, size_t count) {
    CString rest = key;
    // Each word is removed wherever it occurs and later words search what is left, so a longer
    // word has to come before one it contains. A letter left in front makes the result 0.
    for (size_t i = 0; i < count; ++i) rest.Replace(words[i], "");
    return ReadDecimal(rest);
}

namespace {

// The row with its "%d" and "%i" placeholders filled in from the arguments
// in order, as printf fills them, into out (room for size bytes); the
// length, or -1 for a row with any other "%" or one that does not fit.
int FillIntegerPlaceholders(const char* format, const int (&arguments)[4], char* out, int size) {
    int used = 0;
    size_t next = 0;
    for (const char* c = format; *c; ++c) {
        if (*c != '%') {
            if (used == size) return -1;
            out[used++] = *c;
            continue;
        }
        // "%%", a "%" that ends the row (c[1] is then the NUL) and a fifth placeholder are all
        // refused here.
        if ((c[1] != 'd' && c[1] != 'i') || next == 4) return -1;
        char digits[12];
        // Wider than int, so that negating INT_MIN does not overflow.
        long long rest = arguments[next++];
        const bool negative = rest < 0;
        if (negative) rest = -rest;
        int count = 0;
        // Digits come out lowest first, 120 as "0", "2", "1", and are written back reversed; the
        // body runs once even for zero.
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (used + count + 1 > size) return -1;
        if (negative) out[used++] = '-';
        while (count > 0) out[used++] = digits[--count];
        ++c;
    }
    return used;
}

}  // namespace

CString FormatRule(int index, int a, int b, int c, int d) {
    CString rule;
    FormatRuleInto(rule, index, a, b, c, d);
    return rule;
}

void FormatRuleInto(CString& rule, int index, int a, int b, int c, int d) {
    if (index < 0 || index >= CONFIG_RULE_COUNT) {
        rule.Empty();
        return;
    }
    const int arguments[4] = {a, b, c, d};
    char filled[1024];
    const int length = FillIntegerPlaceholders(ConfigRuleTable[index], arguments, filled, sizeof filled);
    // The filled bytes carry no NUL, so the length alone sets the string's size. A length of -1
    // hands the row to Format, which also gets results too long for the buffer.
    if (length > 0)
        std::memcpy(rule.GetBufferSetLength(length), filled, static_cast<size_t>(length));
    else if (length == 0)
        rule.Empty();
    else
        rule.Format(ConfigRuleTable[index], a, b, c, d);
}

CString FlatFileName(LPCTSTR rule) {
    CString text(rule);
    const char kTag[] = ":[FFN=";
    int at = text.Find(kTag);
    if (at < 0) return CString();
    int start = at + static_cast<int>(sizeof(kTag) - 1);
    int close = text.Find(']', start);
    if (close < 0) return CString();
    return text.Mid(start, close - start);
}

// FlatFileName(rule) compared with the key without case, read in place: the
// lookups try hundreds of rules for each key.
bool NameMatches(LPCTSTR rule, const CString& key) {
    const char kTag[] = ":[FFN=";
    const char* tag = rule ? std::strstr(rule, kTag) : nullptr;
    if (!tag) return false;
    const char* name = tag + sizeof(kTag) - 1;
    const char* close = std::strchr(name, ']');
    // An empty name matches nothing, not even an empty key.
    if (!close || close == name) return false;
    const char* other = key;
    for (; name < close; ++name, ++other) {
        if (!*other) return false;
        if (std::tolower(static_cast<unsigned char>(*name)) != std::tolower(static_cast<unsigned char>(*other)))
            return false;
    }
    return *other == '\0';
}

int KeyIndexFromName(const CString& name) {
    static const char* const kNames[] = {"First", "Second", "Third", "Fourth"};
    for (int i = 0; i < 4; ++i)
        if (name == kNames[i]) return i + 1;
    return 0;
}

namespace {

// In the order of escaping; "&" first so that no entity is escaped twice.
const char* const kValueEntities[][2] = {{"&", "&amp;"},  {"]", "&mend;"}, {"<", "&lt;"},
                                         {">", "&gt;"},   {"\"", "&quot;"}, {"'", "&apos;"}};
const int kValueEntityCount = sizeof(kValueEntities) / sizeof(kValueEntities[0]);

}  // namespace

CString EscapeTemplateValue(const CString& value) {
    CString escaped = value;
    for (int i = 0; i < kValueEntityCount; ++i) escaped.Replace(kValueEntities[i][0], kValueEntities[i][1]);
    return escaped;
}

CString UnescapeTemplateValue(const CString& value) {
    CString plain = value;
    // Backwards, so that "&amp;" is undone last: "&amp;lt;" becomes "&lt;" and stays so, where the
    // forward order would go on to "<".
    for (int i = kValueEntityCount - 1; i >= 0; --i) plain.Replace(kValueEntities[i][1], kValueEntities[i][0]);
    return plain;
}
