// The stand-in's settings table against the configuration rule table: the
// settings both know sit at the rule's path, in the rule's value form, and
// the default state holds them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ConfigRuleTable.h"
#include "Settings.h"

using namespace aphelp;

namespace {

// A rule's path as the tree's path: "<wan><rg><inf[id=1]>" is "wan/rg/inf[id=1]".
std::string RulePath(int row) {
    // The path starts at the first ":<", so anything before it is ignored, and a rule without that
    // mark gives an empty path. Row is used as an index unchecked.
    const std::string rule = ConfigRuleTable[row];
    std::string path;
    // Each pass takes one bracketed part and moves past its '>'. Text between brackets is skipped,
    // and an unclosed bracket ends the walk with the parts gathered so far.
    for (size_t at = rule.find(":<"); at != std::string::npos && at < rule.size();) {
        const size_t open = rule.find('<', at);
        const size_t close = rule.find('>', open);
        if (open == std::string::npos || close == std::string::npos) break;
        // The slash goes in front of each part but the first, so the path neither starts nor ends
        // with one.
        path += (path.empty() ? "" : "/") + rule.substr(open + 1, close - open - 1);
        at = close + 1;
    }
    // Any %d inside the brackets survives, which lets the tests use the result as a format string
    // and fill in the band, key slot or SSID.
    return path;
}

// Ties a setting and its numbers to a row of the rule table. Entries that leave out the last
// member get an ssid of 0 through aggregate initialisation.
struct Mapped {
    const char* setting;
    int band;  // the band's interface id, 0 for device-wide settings
    int row;   // of the rule table
    int ssid;  // the multi-SSID of per-SSID settings
};

// The band cannot be worked out from the row, so each entry states it: wlan.ssid is row 61 for
// band 1 and row 25 for band 2, while wlan.apmode uses row 479 for both. The numbers are indexes
// into ConfigRuleTable, so inserting or removing a rule there shifts them.
const Mapped kMapped[] = {
    {"lan.mode", 0, 0},         {"lan.netmask", 0, 1},        {"lan.gateway", 0, 2},
    {"admin.name", 0, 3},       {"admin.password", 0, 4},     {"console.timeout", 0, 6},
    {"trap.server", 0, 9},      {"log.server", 0, 10},        {"trap.status", 0, 11},
    {"console.protocol", 0, 448},
    {"time.ntp", 0, 19},        {"time.server", 0, 20},       {"time.zone", 0, 21},
    {"time.dst", 0, 22},
    {"log.remote", 0, 8},       {"log.system", 0, 12},        {"log.wireless", 0, 13},
    {"log.notice", 0, 14},
    {"wlan.mode", 2, 23},       {"wlan.enable", 2, 24},       {"wlan.ssid", 2, 25},
    {"wlan.ssidhidden", 2, 27}, {"wlan.rate", 2, 30},         {"wlan.authentication", 2, 33},
    {"wlan.cipher", 2, 34},     {"multissid.state", 2, 58},   {"wlan.txpower", 2, 135},
    {"wlan.autochannel", 2, 451}, {"wlan.channel", 2, 453},   {"wlan.channels", 2, 488},
    {"wlan.mode", 1, 59},       {"wlan.enable", 1, 60},       {"wlan.ssid", 1, 61},
    {"wlan.ssidhidden", 1, 63}, {"wlan.rate", 1, 66},         {"wlan.authentication", 1, 69},
    {"wlan.cipher", 1, 70},     {"multissid.state", 1, 93},   {"wlan.txpower", 1, 144},
    {"wlan.autochannel", 1, 452}, {"wlan.channel", 1, 454},   {"wlan.channels", 1, 487},
    {"wlan.apmode", 1, 479},    {"wlan.apmode", 2, 479},
    {"acl.mode", 1, 92},        {"acl.mode", 2, 56},
    {"partition.link", 1, 163}, {"partition.ethernet", 1, 164}, {"partition.primary", 1, 165},
    {"partition.ssid", 1, 166, 1}, {"partition.ssid", 1, 167, 2},
    {"partition.link", 2, 153}, {"partition.ethernet", 2, 154}, {"partition.primary", 2, 155},
    {"partition.ssid", 2, 156, 1},
    // Radio performance
    {"wlan.wmm", 2, 28},        {"wlan.beacon", 2, 29},       {"wlan.dtim", 2, 31},
    {"wlan.connlimit", 2, 121}, {"wlan.userlimit", 2, 122},   {"wlan.utilization", 2, 124},
    {"wlan.acktimeout.a", 2, 136}, {"wlan.shortgi", 2, 137},  {"wlan.igmp", 2, 138},
    {"wlan.mcastrate", 2, 139}, {"wlan.coexistence", 2, 142},
    {"wlan.wmm", 1, 64},        {"wlan.beacon", 1, 65},       {"wlan.dtim", 1, 67},
    {"wlan.connlimit", 1, 117}, {"wlan.userlimit", 1, 118},   {"wlan.utilization", 1, 120},
    {"wlan.acktimeout.g", 1, 145}, {"wlan.shortgi", 1, 146},  {"wlan.igmp", 1, 147},
    {"wlan.mcastrate", 1, 148}, {"wlan.coexistence", 1, 151},
    {"vlan.status", 0, 305},    {"vlan.mode", 0, 306},        {"vlan.autopvid", 0, 307},
    {"vlan.pvid.mgmt", 0, 308}, {"vlan.pvid.lan", 0, 309},
    {"vlan.pvid.primary", 1, 311}, {"vlan.pvid.primary", 2, 319},
};

TEST(SettingsTable, NamesAreUniqueAndEveryPathTakesAtMostTwoNumbers) {
    // Settings are looked up by name, so two entries with one name would make a lookup ambiguous;
    // insert reports a repeat through its second member.
    std::set<std::string> names;
    for (size_t i = 0; i < kSettingCount; ++i) {
        const Setting& s = kSettings[i];
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(names.insert(s.name).second) << "named twice";
        const std::string path = s.path;
        EXPECT_FALSE(path.empty());
        EXPECT_NE(path.front(), '/');
        EXPECT_NE(path.back(), '/');
        size_t numbers = 0;
        // Stepping on by 2 passes the "%d" just counted; searching again from the same position
        // would find it forever.
        for (size_t at = path.find("%d"); at != std::string::npos; at = path.find("%d", at + 2)) ++numbers;
        EXPECT_LE(numbers, 2u);
        // Both sides must agree on whether the path has placeholders. A path with just "%s" gives
        // false on the left and true on the right, and fails.
        EXPECT_EQ(path.find('%', 0) == std::string::npos, numbers == 0) << "only %d placeholders";
    }
    // An unknown name is an ordinary result, not an error: a null setting and an empty path.
    EXPECT_EQ(FindSetting("no.such.setting"), nullptr);
    EXPECT_EQ(SettingPath("no.such.setting"), "");
}

TEST(SettingsTable, SettingsTheRuleTableMapsSitAtItsPaths) {
    TiXmlDocument state;
    // One loaded state serves the whole loop, because the checks do not write to it.
    LoadDefaultState(state);
    for (const Mapped& m : kMapped) {
        SCOPED_TRACE(std::string(m.setting) + " row " + std::to_string(m.row));
        char rulePath[256];
        // A rule path without a placeholder ignores the extra band argument, so device-wide and
        // per-band rows share this call. A path of 256 characters or more would be cut short and
        // fail the comparison.
        std::snprintf(rulePath, sizeof rulePath, RulePath(m.row).c_str(), m.band);
        EXPECT_EQ(SettingPath(m.setting, m.band, m.ssid), rulePath);
        // Matching text alone would also pass for a path the defaults lack, so the element itself
        // is looked up in the loaded state.
        EXPECT_NE(FindPath(state.RootElement(), rulePath, false), nullptr) << "in the default state";
    }
    // The access list's entries: band, then entry number.
    char entryPath[256];
    // Row 464 takes two numbers, and the order matters: band 2 first, then entry 7, the same order
    // as in SettingPath.
    std::snprintf(entryPath, sizeof entryPath, RulePath(464).c_str(), 2, 7);
    EXPECT_EQ(SettingPath("acl.entry", 2, 7), entryPath);
}

// Settings of the schedule's rules: at the rule table's paths for any rule
// number (the default state holds no rules).
TEST(SettingsTable, ScheduleSettingsSitAtTheRuleTablesPaths) {
    const struct {
        const char* setting;
        int row;
    } rules[] = {
        {"schedule.name", 272},  {"schedule.ssid", 273},      {"schedule.sun", 274},   {"schedule.itemenable", 275},
        {"schedule.mon", 276},   {"schedule.tue", 277},       {"schedule.wed", 278},   {"schedule.thu", 279},
        {"schedule.fri", 280},   {"schedule.sat", 281},       {"schedule.start", 282}, {"schedule.end", 283},
        {"schedule.allday", 284}, {"schedule.overnight", 285}, {"schedule.wireless", 286},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.setting);
        char rulePath[256];
        // The number 3 stands for any schedule rule. Only the path text is compared, so no such
        // rule has to exist in a state.
        std::snprintf(rulePath, sizeof rulePath, RulePath(r.row).c_str(), 3);
        EXPECT_EQ(SettingPath(r.setting, 3), rulePath);
    }
    // The schedule's main switch takes no number, so its rule path is compared without formatting.
    EXPECT_EQ(SettingPath("schedule.enable"), RulePath(172));
    // The names of SSIDs 1 to 7 that the schedule lists.
    char ssidPath[256];
    // The row already fixes the band, so its placeholder takes just the SSID: row 350 with 5
    // matches band 2, SSID 5, and row 380 with 7 matches band 1, SSID 7.
    std::snprintf(ssidPath, sizeof ssidPath, RulePath(350).c_str(), 5);
    EXPECT_EQ(SettingPath("mssid.ssid", 2, 5), ssidPath);
    std::snprintf(ssidPath, sizeof ssidPath, RulePath(380).c_str(), 7);
    EXPECT_EQ(SettingPath("mssid.ssid", 1, 7), ssidPath);
}

// Settings with two numbers at the rule table's paths: the setting with its
// numbers (band, then key slot or SSID; VLAN group, then its port), the rule
// row and the number its one placeholder takes.
TEST(SettingsTable, SettingsWithTwoNumbersSitAtTheRulesPaths) {
    // SettingPath takes two numbers where the rule row takes at most one, because many rows have
    // the band built in. ruleNumber says which number is left: the band for security.keyindex (row
    // 455 serves both), the slot for wepkey, the SSID for mssid settings, and 0 where the row
    // needs none. The VLAN port rows follow the SSID: for vlan.pvid.ssid, band 1 is 311 + SSID, so
    // SSID 7 is row 318, and band 2 is 319 + SSID, so SSID 3 is row 322.
    const struct {
        const char* setting;
        int first;
        int second;
        int row;
        int ruleNumber;
    } rows[] = {
        {"security.grouprekey", 1, 0, 90, 0},  {"security.passphrase", 1, 0, 91, 0},
        {"security.radiusserver", 1, 0, 71, 0}, {"security.radiusport", 1, 0, 73, 0},
        {"security.radiussecret", 1, 0, 72, 0}, {"security.dot1xrekey", 1, 0, 87, 0},
        {"security.autorekey", 1, 0, 88, 0},   {"security.grouprekey", 2, 0, 54, 0},
        {"security.passphrase", 2, 0, 55, 0},  {"security.radiusserver", 2, 0, 35, 0},
        {"security.radiusport", 2, 0, 37, 0},  {"security.radiussecret", 2, 0, 36, 0},
        {"security.dot1xrekey", 2, 0, 51, 0},  {"security.autorekey", 2, 0, 52, 0},
        {"security.keyindex", 1, 0, 455, 1},   {"security.keyindex", 2, 0, 455, 2},
        {"wepkey", 1, 3, 457, 3},              {"wepkey", 2, 4, 456, 4},
        {"wepkey.format", 1, 2, 459, 2},       {"wepkey.length", 2, 1, 460, 1},
        {"mssid.auth", 1, 5, 384, 5},          {"mssid.cipher", 1, 5, 385, 5},
        {"mssid.grouprekey", 1, 5, 386, 5},    {"mssid.passphrase", 1, 5, 387, 5},
        {"mssid.radiusserver", 1, 5, 388, 5},  {"mssid.radiusport", 1, 5, 389, 5},
        {"mssid.radiussecret", 1, 5, 390, 5},  {"mssid.keyindex", 1, 5, 404, 5},
        {"mssid.dot1xrekey", 1, 5, 405, 5},    {"mssid.autorekey", 1, 5, 406, 5},
        {"mssid.auth", 2, 7, 354, 7},          {"mssid.passphrase", 2, 7, 357, 7},
        {"mssid.radiussecret", 2, 7, 360, 7},  {"mssid.autorekey", 2, 7, 376, 7},
        {"vlan.group.vid", 3, 0, 327, 3},      {"vlan.group.name", 3, 0, 328, 3},
        {"vlan.group.mgmt", 3, 0, 329, 3},     {"vlan.group.lan", 3, 0, 330, 3},
        {"vlan.group.ssid", 3, 1, 332, 3},     // Primary
        {"vlan.group.ssid", 3, 2, 334, 3},     // S-1
        {"vlan.group.ssid", 3, 8, 340, 3},     // S-7
        {"vlan.pvid.ssid", 1, 1, 312, 0},      {"vlan.pvid.ssid", 1, 7, 318, 0},
        {"vlan.pvid.ssid", 2, 3, 322, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.setting) + " row " + std::to_string(r.row));
        char rulePath[256];
        std::snprintf(rulePath, sizeof rulePath, RulePath(r.row).c_str(), r.ruleNumber);
        // A swapped pair of numbers shows up here, since most per-SSID and per-slot rows use
        // different values for the two, such as band 2 and slot 4.
        EXPECT_EQ(SettingPath(r.setting, r.first, r.second), rulePath);
    }
}

TEST(SettingsTable, ValuesTranslateToTheRulesForms) {
    TiXmlDocument state;
    LoadDefaultState(state);
    EXPECT_EQ(std::string(state.RootElement()->Value()), "cfg4410");
    // Each case gives one value in both codings. The mapping is not a plain offset or copy:
    // console.timeout 0 becomes "60" but 5 becomes "0", and acl.mode 3 becomes "0".
    const struct {
        const char* setting;
        const char* library;
        const char* tree;  // the rule's list gives its word
    } cases[] = {
        {"lan.mode", "0", "1"},          // Disable: a fixed address
        {"lan.mode", "1", "2"},          // Enable: DHCP
        {"console.timeout", "0", "60"},  // 1 Min
        {"console.timeout", "1", "180"}, {"console.timeout", "4", "900"},
        {"console.timeout", "5", "0"},  // Never
        {"acl.mode", "1", "1"},          // Accept
        {"acl.mode", "2", "2"},          // Reject
        {"acl.mode", "3", "0"},          // Disable
        {"partition.ethernet", "1", "0"},  // access: Enable
        {"partition.ethernet", "0", "1"},  // Disable
        {"time.ntp", "0", "0"},          // Disable
        {"time.ntp", "1", "2"},          // Enable
        {"sys.name", "0", "0"},         // a setting without codes as it stands
        {"schedule.wireless", "0", "1"},  // On
        {"schedule.wireless", "1", "0"},
        {"wlan.utilization", "0", "1"},  // 0%
        {"wlan.utilization", "6", "4"},  {"wlan.utilization", "10", "6"},  // 60%, 100%
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.library);
        // A fresh device for each case keeps its write log empty at the start, which the count of
        // one below relies on.
        Device device;
        LoadDefaultState(device.state);
        WriteSetting(device, c.setting, c.library);
        EXPECT_EQ(ReadPath(device.state, SettingPath(c.setting)), c.tree);
        // The way back must undo the translation: console.timeout 4 is stored as "900" and has to
        // read as 4 again.
        EXPECT_EQ(ReadSetting(device.state, c.setting), c.library);
        // Asserted, not just expected, because the next line indexes the first entry. Loading the
        // defaults fills the state alone and adds nothing to the log.
        ASSERT_EQ(device.writes.size(), 1u);
        // The log holds the translated tree value, not the library's, so lan.mode 1 is logged with
        // "=2".
        EXPECT_EQ(device.writes[0], SettingPath(c.setting) + "=" + c.tree);
    }
    // Status and protocol are folded into one stored value: 0 when off, whatever the protocol,
    // otherwise protocol + 1. ConsoleStatus and ConsoleProtocol take it apart again, so 2 gives
    // protocol 1.
    EXPECT_EQ(ConsoleProtocolValue(0, 1), 0);
    EXPECT_EQ(ConsoleProtocolValue(1, 0), 1);  // Telnet
    EXPECT_EQ(ConsoleProtocolValue(1, 1), 2);  // SSH
    EXPECT_EQ(ConsoleStatus(0), 0);
    EXPECT_EQ(ConsoleProtocol(2), 1);
    // Rate codes depend on the band: code 2 is 5.5 on band 1 but 12 on band 2. A code without an
    // entry, such as 99, comes back unchanged.
    EXPECT_EQ(RateText(1, "31"), "Auto");
    EXPECT_EQ(RateText(1, "2"), "5.5");
    EXPECT_EQ(RateText(2, "2"), "12");
    EXPECT_EQ(RateText(2, "99"), "99");
    // The reverse lookup needs the band as well: 54 is code 11 on band 1 and 7 on band 2. Text
    // that matches no rate, even a cut-off one, passes through as it stands.
    EXPECT_EQ(RateConfig(1, "54"), "11");
    EXPECT_EQ(RateConfig(2, "54"), "7");
    EXPECT_EQ(RateConfig(1, "Auto"), "31");
    EXPECT_EQ(RateConfig(2, "Best(up t"), "Best(up t");
    // Multicast rates have their own codes: 54 is 12 on band 1 and 8 on band 2, where RateConfig
    // gives 11 and 7. Unknown codes and texts again pass through.
    EXPECT_EQ(MulticastRateText(1, "12"), "54");
    EXPECT_EQ(MulticastRateText(2, "8"), "54");
    EXPECT_EQ(MulticastRateText(2, "13"), "13");
    EXPECT_EQ(MulticastRateConfig(1, "Disable"), "0");
    EXPECT_EQ(MulticastRateConfig(2, "6"), "1");
    EXPECT_EQ(MulticastRateConfig(1, "6.5"), "6.5");
}

TEST(SettingsTable, AnAdoptedConfigurationKeepsTheDevicesOwnFacts) {
    Device device;
    LoadDefaultState(device.state);
    // Gives the device a version unlike the file's 9.99, so the check can tell which of the two
    // survived.
    WritePath(device.state, "sys/fwver", "2.50");
    TiXmlDocument config;
    // The file mixes settings to adopt (name, ssid) with device facts to ignore (fwver, mac), and
    // leaves out band 2 altogether.
    config.Parse(
        "<cfg4410><sys><name>other</name><fwver>9.99</fwver></sys>"
        "<wlan><inf id=\"1\"><ssid>theirs</ssid><mac>001122334455</mac></inf></wlan></cfg4410>");
    AdoptConfiguration(device, config);
    // The first two values come from the file and the rest from the device. Some of those facts,
    // such as band 2's mac and the channel table, are absent from the file and must be carried
    // over. The station's mac equals the text of the file's wlan mac, but it sits at another path.
    const struct {
        const char* path;
        const char* value;
    } expected[] = {
        {"sys/name", "other"},         {"wlan/inf[id=1]/ssid", "theirs"},
        {"sys/fwver", "2.50"},         {"wlan/inf[id=1]/mac", "00A0C5441001"},
        {"wlan/inf[id=2]/mac", "00A0C5441011"},
        {"wlan/inf[id=1]/channeltable/channel", "1,2,3,4,5,6,7,8,9,10,11"},
        {"monitor/station[index=1]/mac", "001122334455"},
        {"wan/rg/inf[id=1]/mac", "00A0C5441000"},
    };
    for (const auto& e : expected) EXPECT_EQ(ReadPath(device.state, e.path), e.value) << e.path;
    // Adopting replaces the settings and does not merge them: band 2 keeps its mac, yet its
    // default ssid must be gone because the file names none.
    EXPECT_EQ(FindPath(device.state.RootElement(), "wlan/inf[id=2]/ssid", false), nullptr)
        << "settings the file does not hold are gone";
}

}  // namespace
