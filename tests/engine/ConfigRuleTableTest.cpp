/*
 * Checks ConfigRuleTable, whose rows are picked by number and hold either a plain key or a rule,
 * some with printf placeholders. The row lists kept here are independent of the table, so a row
 * that is inserted, dropped or moved shows up as a mismatch. Formatted fills a row, and the tests
 * then match its syntax, run its path and key through CXmlRuleDocument and translate its value
 * lists in both directions. Exact texts and counted ranges fix the content of selected rows.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "ConfigRuleTable.h"
#include "EngineTestFiles.h"
#include "TemplateText.h"
#include "XmlRuleDocument.h"

namespace {

// Printf placeholders of each row, as the rows' users fill them.
struct PlaceholderRange {
    // Both ends belong to the range.
    int first;
    int last;
    int count;
};

// Rows in the gaps, such as 271, 348 and 378, must have no placeholder. The ranges do not overlap,
// so the order of the search does not affect its result.
const PlaceholderRange kPlaceholders[] = {
    {176, 185, 1}, {186, 262, 2}, {263, 263, 1}, {264, 270, 2}, {272, 286, 2}, {287, 304, 4},
    {327, 347, 2}, {349, 377, 2}, {379, 418, 2}, {421, 422, 2}, {425, 426, 2}, {429, 430, 2},
    {433, 434, 1}, {435, 435, 1}, {436, 447, 2}, {455, 455, 1}, {456, 457, 2}, {458, 461, 1},
    {462, 464, 2}, {465, 466, 1}, {467, 468, 2}, {469, 470, 1}, {471, 471, 3}, {472, 473, 1},
    {475, 475, 2}, {477, 478, 2}, {479, 481, 1},
};

// Row 290 lies in 287 to 304 and gives 4; row 305 is in no range and gives 0.
int ExpectedPlaceholders(int row) {
    for (auto& range : kPlaceholders)
        if (row >= range.first && row <= range.last) return range.count;
    return 0;
}

// These rows hold a bare key without type or path. Some still have a placeholder: 465 is listed
// here and in the ranges above.
const int kPlainKeyRows[] = {449, 450, 465, 466, 469, 470, 472, 473, 491, 492, 493, 494,
                             495, 496, 497, 498, 499, 500, 501, 502, 503, 504, 505, 506};
// Rows of type m, which carry a value to write; the remaining rules must be of type e.
const int kWriteRows[] = {263, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429, 430, 435, 475, 477};

// The count is in elements, so the callers divide the array's size by the size of an int.
bool IsIn(const int* rows, size_t count, int row) {
    for (size_t i = 0; i < count; ++i)
        if (rows[i] == row) return true;
    return false;
}
bool IsPlainKey(int row) { return IsIn(kPlainKeyRows, sizeof(kPlainKeyRows) / sizeof(int), row); }
bool IsWriteRule(int row) { return IsIn(kWriteRows, sizeof(kWriteRows) / sizeof(int), row); }

// Counts a percent sign directly followed by d, i or s. A placeholder with a width, such as %02d,
// would not be counted and would show as a difference from the expected number.
int CountPlaceholders(const std::string& text) {
    static const std::regex placeholder("%[dis]");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), placeholder),
                                          std::sregex_iterator()));
}

// The row filled the way its users fill it.
std::string Formatted(int row) {
    CString text;
    // This row's placeholder is %s. Given one of the integers below, Format would read the number
    // as the address of a text.
    if (row == 435) {
        text.Format(ConfigRuleTable[row], "Telnet");
    } else if (ExpectedPlaceholders(row) > 0) {
        // Four numbers are passed whatever the row needs, since printf formatting ignores surplus
        // arguments. Row 263 takes just the 3 and becomes id=3; a row with two placeholders gets 3
        // and 4.
        text.Format(ConfigRuleTable[row], 3, 4, 5, 6);
    } else {
        text = ConfigRuleTable[row];
    }
    return text.GetString();
}

// The rule language: type, parameters, then one or more path segments.
const std::regex kRuleSyntax(
    "([eamn]):"
    "((?:\\[(?:FFN|VAL|RRL|PRE|ARR)=[^\\]<]*\\]:|\\[MUL_80211[ag]_Multi_Status\\]:)*)"
    "((?:<[A-Za-z0-9_]+(?:\\[[A-Za-z_]+=[0-9]+\\])?>)+)");

TEST(ConfigRuleTableTest, EveryRowIsARuleOrAPlainKey) {
    static const std::regex plainKey("[A-Za-z0-9_]+");
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        // Must stop the test here, because Formatted reads the row's text next.
        ASSERT_NE(nullptr, ConfigRuleTable[row]) << row;
        std::string text = Formatted(row);
        if (IsPlainKey(row)) {
            EXPECT_TRUE(std::regex_match(text, plainKey)) << row << ": " << text;
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, kRuleSyntax)) << row << ": " << text;
        // The syntax also allows the types a and n, but this comparison admits just m for the
        // write rows and e for the other rules.
        EXPECT_EQ(IsWriteRule(row) ? "m" : "e", m[1].str()) << row;
    }
}

TEST(ConfigRuleTableTest, PlaceholdersAreThoseTheUsersFill) {
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        std::string text = ConfigRuleTable[row];
        EXPECT_EQ(ExpectedPlaceholders(row), CountPlaceholders(text)) << row << ": " << text;
        EXPECT_EQ(row == 435, text.find("%s") != std::string::npos) << row;
        // From row 176 on, a filled row must hold no percent sign at all. For the rows before it
        // just the placeholder count above is checked.
        if (row >= 176) {
            EXPECT_EQ(std::string::npos, Formatted(row).find('%')) << row;
        }
    }
}

// The rows filled with integers give what printf gives, for every row and
// for numbers of every width and sign.
TEST(ConfigRuleTableTest, FormatRuleFillsRowsAsPrintfDoes) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and its
    // negation would have a wider type. The second set has numbers of one, two and three digits.
    const int kArguments[][4] = {{1, 2, 3, 4}, {256, 7, 10, 99}, {-1, 0, -2147483647 - 1, 2147483647}};
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        if (row == 435) continue;  // its placeholder takes a text
        for (const auto& a : kArguments) {
            CString expected;
            expected.Format(ConfigRuleTable[row], a[0], a[1], a[2], a[3]);
            EXPECT_EQ(std::string(expected), std::string(FormatRule(row, a[0], a[1], a[2], a[3]))) << row;
        }
    }
    // The nearest numbers outside the table at either end must give an empty text and not read
    // past the array.
    EXPECT_EQ(std::string(FormatRule(-1, 1)), "");
    EXPECT_EQ(std::string(FormatRule(CONFIG_RULE_COUNT, 1)), "");
}

// The engine's own reading of every rule: its key, and the path it creates
// and finds again, element by element as the rule text names them.
class ConfigRuleTablePathTest : public enginetest::ScratchTest {};

TEST_F(ConfigRuleTablePathTest, EveryRuleAddressesItsKeyAndPath) {
    static const std::regex ffn("\\[FFN=([^\\]]*)\\]:");
    static const std::regex segment("<([A-Za-z0-9_]+)(?:\\[([A-Za-z_]+)=([0-9]+)\\])?>");
    enginetest::WriteBytes(FsPath("root.xml"), "<root />");
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        if (IsPlainKey(row)) continue;
        std::string rule = Formatted(row);
        // A fresh document for each rule, so that a path created by an earlier row cannot make
        // this one pass.
        CXmlRuleDocument doc;
        ASSERT_TRUE(doc.LoadXmlFile(Path("root.xml")));
        // Cuts the rule down to its path, which starts after the last colon before the first
        // segment. The rule's own value and list are dropped with it, so the v written next is
        // stored untranslated.
        std::string path = rule.substr(rule.find(":<") + 1);
        ASSERT_TRUE(doc.ApplyRule(("m:[VAL=v]:" + path).c_str(), true)) << row;

        // A rule without segments addresses the root, where the walk starts. It follows the path
        // by plain TinyXML calls and so checks what ApplyRule created without using the engine's
        // own path search.
        TiXmlElement* element = doc.FindPath("e:");
        for (std::sregex_iterator it(path.begin(), path.end(), segment), end; it != end && element; ++it) {
            // Looking at the first child of that name is enough, since the document started empty
            // and has one branch. A child whose id is absent or differs ends the walk and fails
            // the assertion after it.
            TiXmlElement* child = element->FirstChildElement((*it)[1].str().c_str());
            if (child && (*it)[2].matched) {
                const char* id = child->Attribute((*it)[2].str().c_str());
                if (!id || (*it)[3].str() != id) child = nullptr;
            }
            element = child;
        }
        ASSERT_NE(nullptr, element) << row << ": " << rule;
        ASSERT_NE(nullptr, element->GetText()) << row;
        EXPECT_STREQ("v", element->GetText()) << row;

        CString name, value, key;
        ASSERT_TRUE(doc.GetRuleValue(("e:" + path).c_str(), name, value)) << row;
        EXPECT_STREQ("v", value) << row;
        // Called for its effect on the document: it reads the rule's parameters, which GetFfnParam
        // then returns. It must come after GetRuleValue, whose rule has no key.
        doc.FindPath(rule.c_str());
        std::smatch m;
        bool hasKey = std::regex_search(rule, m, ffn);
        ASSERT_EQ(hasKey, doc.GetFfnParam(key)) << row;
        if (hasKey) {
            EXPECT_EQ(m[1].str(), key.GetString()) << row;
        }
    }
}

TEST(ConfigRuleTableTest, EveryListTranslatesBothWays) {
    static const std::regex rrl("\\[RRL=([^\\]]*)\\]:");
    // The closing bar is looked at but not consumed, because it also opens the next pair. In
    // |0=Disable|1=Enable| a consumed bar would make the search skip the second pair.
    static const std::regex pair("\\|([^|=]*)=([^|]*)(?=\\|)");
    int lists = 0;
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        std::string rule = ConfigRuleTable[row];
        std::smatch list;
        if (!std::regex_search(rule, list, rrl)) continue;
        ++lists;
        CXmlRuleDocument doc;
        // Makes the document take in the rule's list. No file is loaded, so the path leads nowhere
        // and the result is ignored.
        doc.FindPath(rule.c_str());
        std::string items = list[1];
        for (std::sregex_iterator it(items.begin(), items.end(), pair), end; it != end; ++it) {
            std::string x = (*it)[1], y = (*it)[2];
            CString out;
            // For the pair 0=Disable, reading turns 0 into Disable and writing turns Disable back
            // into 0. Both directions can hold only while no key and no text occurs twice in a
            // list with different partners.
            ASSERT_TRUE(doc.TranslateRrl(x.c_str(), out, RRL_FROM_XML)) << row << " " << x;
            EXPECT_EQ(y, out.GetString()) << row << " reading " << x;
            ASSERT_TRUE(doc.TranslateRrl(y.c_str(), out, RRL_TO_XML)) << row << " " << y;
            EXPECT_EQ(x, out.GetString()) << row << " writing " << y;
        }
    }
    EXPECT_GT(lists, 100);  // the walk did see the lists
}

struct QuotedRow {
    int row;
    const char* text;
};

// Many of these come in pairs that differ just in the band: keys with 80211a go with inf id 2,
// those with 80211g with id 1. Swapped rows would still pass the syntax and path tests, so the
// full text is compared.
TEST(ConfigRuleTableTest, QuotedRowsAreExact) {
    const QuotedRow rows[] = {
        {1, "e:[FFN=SYS_Mask]:<wan><rg><inf[id=1]><static><netmask>"},
        {23, "e:[FFN=AWS_80211a_Wirelessmode]:<wlan><inf[id=2]><wlmode>"},
        {263, "m:[VAL=Disable]:[FFN=BW_RuleType]:[RRL=|0=Disable|]:<tc_monitor><mssid[id=%d]><state>"},
        {334, "e:[FFN=VLAN_MSGvid1%d]:<sys><group_vlan><index[id=%d]><ath[id=2]><egress>"},
        {340, "e:[FFN=VLAN_MSGvid7%d]:<sys><group_vlan><index[id=%d]><ath[id=8]><egress>"},
        {348, "e:[MUL_80211a_Multi_Status]:[RRL=|0=Disable|1=Enable|]:<wlan><inf[id=2]><multi><state>"},
        {378, "e:[MUL_80211g_Multi_Status]:[RRL=|0=Disable|1=Enable|]:<wlan><inf[id=1]><multi><state>"},
        {423, "m:[VAL=External]:[FFN=SCR_80211a_Radius_Source]:[RRL=|0=External|1=Internal|]:"
              "<wlan><inf[id=2]><wpa><embradius><state>"},
        {424, "m:[VAL=External]:[FFN=SCR_80211g_Radius_Source]:[RRL=|0=External|1=Internal|]:"
              "<wlan><inf[id=1]><wpa><embradius><state>"},
        {425, "m:[VAL=External]:[FFN=MUL_80211a_SSID%i_Radius_Source]:[RRL=|0=External|1=Internal|]:"
              "<wlan><inf[id=2]><multi><index[id=%i]><embradius_state>"},
        {427, "m:[VAL=Disable]:[FFN=SCR_80211a_AutoRekey]:[RRL=|0=Disable|1=Enable|]:"
              "<wlan><inf[id=2]><autorekey><ssid><enable>"},
        {429, "m:[VAL=Disable]:[FFN=MUL_80211a_SSID%i_AutoRekey]:[RRL=|0=Disable|1=Enable|]:"
              "<wlan><inf[id=2]><multi><index[id=%i]><autorekey><enable>"},
        {430, "m:[VAL=Disable]:[FFN=MUL_80211g_SSID%i_AutoRekey]:[RRL=|0=Disable|1=Enable|]:"
              "<wlan><inf[id=1]><multi><index[id=%i]><autorekey><enable>"},
        {431, "e:<wlan><inf[id=2]><autorekey><ssid><enable>"},
        {435, "m:[VAL=%s]:[FFN=SYS_Console_Protocol]:[RRL=|0=Disable|1=Telnet|2=SSH|]:"
              "<sys><consoleprotocol><protocol>"},
        {474, "e:<wlan><inf[id=1]><acl>"},
        {476, "e:<wlan><inf[id=2]><acl>"},
        {478, "e:<wlan><inf[id=%d]><multi><index[id=%d]><acl>"},
        {482, "e:<wlan><inf[id=1]><multi><state>"},
        {483, "e:<wlan><inf[id=2]><multi><state>"},
        {484, "e:<wlan><inf[id=1]><wpa><wepmode>"},
        {485, "e:<wlan><inf[id=2]><wpa><wepmode>"},
        {486, "e:<wlan><application>"},
    };
    for (auto& quoted : rows) EXPECT_STREQ(quoted.text, ConfigRuleTable[quoted.row]) << quoted.row;
}

struct CountedRange {
    int first;
    int last;
    const char* pattern;  // formatted with (k, k + offset) for k = 1, 2, ...
    // What the second number is ahead of the first. Row 334 has k = 1 and offset 1, giving vid1
    // and ath id 2; row 341 has offset 17, giving vid1 and ath id 18.
    int offset;
};

TEST(ConfigRuleTableTest, RangesCountAsStated) {
    // A doubled percent sign in a pattern comes out of Format as a single one, so %%d stands for a
    // placeholder that remains in the table's row.
    const CountedRange ranges[] = {
        {156, 162, "e:[FFN=AWS_80211a_WPISCSSID%d]:[RRL=|1=Disable|0=Enable|2=Guest|]:"
                   "<wlan><inf[id=2]><multi><index[id=%d]><w_partition>", 0},
        {166, 171, "e:[FFN=AWS_80211g_WPISCSSID%d]:[RRL=|1=Disable|0=Enable|2=Guest|]:"
                   "<wlan><inf[id=1]><multi><index[id=%d]><w_partition>", 0},
        {312, 318, "e:[FFN=VLAN_MSGPvid%d]:<wlan><inf[id=1]><multi><index[id=%d]><vlan_id>", 0},
        {320, 326, "e:[FFN=VLAN_MSAPvid%d]:<wlan><inf[id=2]><multi><index[id=%d]><vlan_id>", 0},
        {334, 340, "e:[FFN=VLAN_MSGvid%d%%d]:<sys><group_vlan><index[id=%%d]><ath[id=%d]><egress>", 1},
        {341, 347, "e:[FFN=VLAN_MSAvid%d%%d]:<sys><group_vlan><index[id=%%d]><ath[id=%d]><egress>", 17},
        {492, 498, "MUL_80211a_SSID%d_Key", 0},
        {500, 506, "MUL_80211g_SSID%d_Key", 0},
    };
    for (auto& range : ranges) {
        for (int row = range.first; row <= range.last; ++row) {
            int k = row - range.first + 1;
            CString expected;
            expected.Format(range.pattern, k, k + range.offset);
            EXPECT_STREQ(expected, ConfigRuleTable[row]) << row;
        }
    }
    // Row 173 has the number 7, while counting on from row 166 would give 8, so it is checked
    // apart from its range.
    EXPECT_STREQ("e:[FFN=AWS_80211g_WPISCSSID7]:[RRL=|1=Disable|0=Enable|2=Guest|]:"
                 "<wlan><inf[id=1]><multi><index[id=7]><w_partition>",
                 ConfigRuleTable[173]);
}

// Rows 413 and 418 hold the same text. The channel rows share a key in pairs but address different
// elements, so the key alone does not identify a row.
TEST(ConfigRuleTableTest, TwinRows) {
    EXPECT_STREQ(ConfigRuleTable[413], ConfigRuleTable[418]);
    EXPECT_STREQ("e:[FFN=AWS_80211a_Channel]:<wlan><inf[id=2]><autochannel>", ConfigRuleTable[451]);
    EXPECT_STREQ("e:[FFN=AWS_80211a_Channel]:<wlan><inf[id=2]><channel>", ConfigRuleTable[453]);
    EXPECT_STREQ("e:[FFN=AWS_80211g_Channel]:<wlan><inf[id=1]><autochannel>", ConfigRuleTable[452]);
    EXPECT_STREQ("e:[FFN=AWS_80211g_Channel]:<wlan><inf[id=1]><channel>", ConfigRuleTable[454]);
}

TEST(ConfigRuleTableTest, RulesAddressTheNineRootElements) {
    // Plain keys have no colon followed by a segment and add nothing to the set. The set is
    // compared as a whole, so an unexpected root name fails just as a lost one does.
    static const std::regex firstSegment(":<([A-Za-z0-9_]+)");
    std::set<std::string> roots;
    for (int row = 0; row < CONFIG_RULE_COUNT; ++row) {
        std::string rule = ConfigRuleTable[row];
        std::smatch m;
        if (std::regex_search(rule, m, firstSegment)) roots.insert(m[1]);
    }
    EXPECT_EQ((std::set<std::string>{"captival", "lan", "schedule", "security", "sys", "tc_monitor",
                                     "time", "wan", "wlan"}),
              roots);
}

}  // namespace
