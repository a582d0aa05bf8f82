#include "RuleNames.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "ConfigRuleTable.h"
#include "TemplateText.h"

namespace {

const char kNameTag[] = ":[FFN=";
const int kFormatArguments = 4;  // FormatRule's integers

// A piece of a formatted name: lower-case text, or the decimal of argument arg.
struct NamePiece {
    std::string text;
    int arg;  // -1 for text
};

struct RowName {
    bool named = false;       // a non-empty name between the tag and "]"
    std::string plain;        // the name as written, lower case
    bool simple = false;      // formatting the row up to its name's end (a nameless row: all of it)
                              // takes only %d, %i and %%
    std::vector<NamePiece> formatted;
};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

void AddText(std::vector<NamePiece>& pieces, char c) {
    if (pieces.empty() || pieces.back().arg >= 0) pieces.push_back(NamePiece{std::string(), -1});
    pieces.back().text += Lower(c);
}

// The pieces of the name the row's formatting gives; false when the row's
// text up to the name's end holds another conversion or more arguments than
// FormatRule passes. The conversions' digits hold no tag and no "]", so the
// formatted name lies where the written one does.
bool ReadFormattedName(const char* row, const char* name, const char* close, std::vector<NamePiece>& pieces) {
    int arg = 0;
    for (const char* at = row; at < close; ++at) {
        const bool inName = at >= name;
        if (*at != '%') {
            if (inName) AddText(pieces, *at);
            continue;
        }
        const char conversion = at[1];
        if (conversion == '%') {
            // A "%%" across the tag or the name's end reads otherwise: leave it to the formatter.
            if (at + 1 >= close || (at < name && at + 1 >= name)) return false;
            if (inName) AddText(pieces, '%');
            ++at;
            continue;
        }
        if (conversion != 'd' && conversion != 'i') return false;
        if (at + 1 >= close || (at < name && at + 1 >= name) || arg >= kFormatArguments) return false;
        if (inName) pieces.push_back(NamePiece{std::string(), arg});
        ++arg;
        ++at;
    }
    return true;
}

// Whether the row holds no conversion but %d, %i and %%.
bool TakesOnlyDecimals(const char* row) {
    for (const char* at = std::strchr(row, '%'); at; at = std::strchr(at + 2, '%')) {
        if (at[1] != 'd' && at[1] != 'i' && at[1] != '%') return false;
    }
    return true;
}

RowName ReadRowName(const char* row) {
    RowName result;
    if (!row) return result;
    const char* tag = std::strstr(row, kNameTag);
    const char* name = tag ? tag + sizeof(kNameTag) - 1 : nullptr;
    const char* close = name ? std::strchr(name, ']') : nullptr;
    if (!close || close == name) {
        // Nameless, and decimals make no name.
        result.simple = TakesOnlyDecimals(row);
        return result;
    }
    result.named = true;
    for (const char* at = name; at < close; ++at) result.plain += Lower(*at);
    result.simple = ReadFormattedName(row, name, close, result.formatted);
    return result;
}

const std::vector<RowName>& RowNames() {
    static const std::vector<RowName> names = [] {
        std::vector<RowName> rows;
        rows.reserve(CONFIG_RULE_COUNT);
        for (int i = 0; i < CONFIG_RULE_COUNT; ++i) rows.push_back(ReadRowName(ConfigRuleTable[i]));
        return rows;
    }();
    return names;
}

// The rows of each name as written, lower case, in table order.
const std::unordered_map<std::string, std::vector<int>>& RowsByName() {
    static const std::unordered_map<std::string, std::vector<int>> rows = [] {
        std::unordered_map<std::string, std::vector<int>> byName;
        const std::vector<RowName>& names = RowNames();
        for (int i = 0; i < CONFIG_RULE_COUNT; ++i)
            if (names[i].named) byName[names[i].plain].push_back(i);
        return byName;
    }();
    return rows;
}

// Compares the key's characters from at with the lower-case text; at moves
// past them.
bool TakeText(const char*& at, const char* lowerText, size_t length) {
    for (size_t i = 0; i < length; ++i, ++at)
        if (!*at || Lower(*at) != lowerText[i]) return false;
    return true;
}

bool TakeText(const char*& at, const std::string& lowerText) {
    return TakeText(at, lowerText.data(), lowerText.size());
}

// Compares the key's characters from at with the decimal "%d" writes for
// the number; at moves past them.
bool TakeDecimal(const char*& at, int number) {
    char digits[16];
    char* end = digits + sizeof digits;
    char* start = end;
    long long rest = number;
    const bool negative = rest < 0;
    if (negative) rest = -rest;
    do {
        *--start = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (negative) *--start = '-';
    return TakeText(at, start, static_cast<size_t>(end - start));
}

}  // namespace

bool RowNameMatches(int index, const CString& key) {
    if (index < 0 || index >= CONFIG_RULE_COUNT) return false;
    const RowName& row = RowNames()[index];
    if (!row.named) return false;
    const char* at = key;
    return TakeText(at, row.plain) && *at == '\0';
}

int FirstRowNamed(const CString& key, int first, int last) {
    std::string lower;
    for (const char* at = key; *at; ++at) lower += Lower(*at);
    const auto& byName = RowsByName();
    auto found = byName.find(lower);
    if (found == byName.end()) return -1;
    for (int row : found->second)
        if (row >= first && row <= last) return row;
    return -1;
}

bool FormattedRowNameMatches(int index, const CString& key, int a, int b, int c, int d) {
    if (index < 0 || index >= CONFIG_RULE_COUNT) return false;
    const RowName& row = RowNames()[index];
    if (!row.simple) return NameMatches(FormatRule(index, a, b, c, d), key);
    if (!row.named) return false;
    const int args[kFormatArguments] = {a, b, c, d};
    const char* at = key;
    for (const NamePiece& piece : row.formatted) {
        if (!(piece.arg < 0 ? TakeText(at, piece.text) : TakeDecimal(at, args[piece.arg]))) return false;
    }
    return *at == '\0';
}
