#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ConfigRuleTable.h"
#include "RuleNames.h"
#include "TemplateText.h"

namespace {

// Keys near a name: itself, in other letter case, one character short or
// long, with a digit changed.
std::vector<std::string> KeysNear(const std::string& name) {
    std::vector<std::string> keys = {name, name + "1", name.substr(0, name.size() - 1), std::string()};
    std::string upper = name, lower = name, digit = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : digit) {
        if (c >= '0' && c <= '9') {
            c = c == '9' ? '0' : static_cast<char>(c + 1);
            break;
        }
    }
    keys.push_back(upper);
    keys.push_back(lower);
    keys.push_back(digit);
    return keys;
}

// Rows FormatRule can format: no conversion but %d, %i and %%.
bool FormatsWithNumbers(const char* row) {
    for (const char* at = std::strchr(row, '%'); at; at = std::strchr(at + 2, '%'))
        if (at[1] != 'd' && at[1] != 'i' && at[1] != '%') return false;
    return true;
}

struct Numbers {
    int a, b, c, d;
};
const Numbers kNumbers[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {3, 12, 4, 12}, {7, 16, 9, 64}, {-5, 2147483647, -2147483647 - 1, 10}};

// Every row and every set of numbers: the name read once answers as the
// formatted row would, for the row's own name and the keys near it.
TEST(RuleNamesTest, FormattedNamesMatchAsTheFormattedRows) {
    int named = 0;
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        if (!FormatsWithNumbers(ConfigRuleTable[row])) continue;
        for (const Numbers& n : kNumbers) {
            const CString rule = FormatRule(row, n.a, n.b, n.c, n.d);
            const std::string name = FlatFileName(rule).GetString();
            if (!name.empty()) ++named;
            for (const std::string& key : KeysNear(name.empty() ? "SYS_Mask" : name)) {
                EXPECT_EQ(NameMatches(rule, key.c_str()),
                          FormattedRowNameMatches(row, key.c_str(), n.a, n.b, n.c, n.d))
                    << "row " << row << " key " << key << " numbers " << n.a << "," << n.b;
            }
        }
    }
    EXPECT_GT(named, 0);
}

TEST(RuleNamesTest, PlainNamesMatchAsTheRowsAsWritten) {
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        const std::string name = FlatFileName(ConfigRuleTable[row]).GetString();
        for (const std::string& key : KeysNear(name.empty() ? "SYS_Mask" : name)) {
            const bool matches = NameMatches(ConfigRuleTable[row], key.c_str());
            EXPECT_EQ(matches, RowNameMatches(row, key.c_str())) << "row " << row << " key " << key;
            // The first row of the name in a range is the first that matches.
            for (int first : {0, row, row + 1}) {
                int expected = -1;
                for (int i = first; i <= CONFIG_RULE_COUNT - 1 && expected < 0; ++i)
                    if (NameMatches(ConfigRuleTable[i], key.c_str())) expected = i;
                EXPECT_EQ(expected, FirstRowNamed(key.c_str(), first, CONFIG_RULE_COUNT - 1))
                    << "from " << first << " key " << key;
            }
        }
    }
    EXPECT_EQ(-1, FirstRowNamed("SYS_Mask", 1, 0));
    EXPECT_FALSE(RowNameMatches(-1, "SYS_Mask"));
    EXPECT_FALSE(FormattedRowNameMatches(CONFIG_RULE_COUNT, "SYS_Mask"));
}

}  // namespace
