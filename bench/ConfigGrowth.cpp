/*
 * Grows an XML text by splicing generated entries in at text anchors, without parsing it, and
 * rewrites template keys and line ends. GrowConfiguration works on a copy: FillWalkedLists runs
 * first and fills the lists, then AddBulk adds rounds until the size is reached. The order
 * matters, because the bulk MACs go into the access lists that come with the multi-SSID entries of
 * the first step. BulkState carries the next ids from round to round. A missing anchor travels up
 * as false and ends as an empty string. HostFormTemplate and WithCrLf stand apart from that path.
 */
#include "ConfigGrowth.h"

#include <cstdio>
#include <vector>

namespace bench {

namespace {

const int kAccessListLimit = 256;  // the entries the flat export reads per band
const int kSsidCount = 7;

// Where the text goes: before the first occurrence of `anchor` after `after`.
struct Insertion {
    const char* after;
    const char* anchor;
};

// The last three bytes hold n, so addresses of one band and list stay distinct up to 24 bits.
// Mac(2, 0, 256) gives 00:02:00:00:01:00.
std::string Mac(int band, int list, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "00:%02x:%02x:%02x:%02x:%02x", band & 0xff, list & 0xff, (n >> 16) & 0xff,
                  (n >> 8) & 0xff, n & 0xff);
    return text;
}

std::string MacEntry(const char* indent, int id, const std::string& mac) {
    return std::string(indent) + "<mac id=\"" + std::to_string(id) + "\">" + mac + "</mac>\n";
}

// A multi-SSID entry with the fields the export reads.
std::string SsidEntry(int band, int id) {
    const std::string n = std::to_string(id);
    const std::string in = "                    ";
    std::string e = "                <index id=\"" + n + "\">\n";
    const char* const fields[][2] = {
        {"state", "1"},          {"ssid", "Band%d SSID %d"}, {"ssid_charset", "1"},   {"ssid_hidden", "0"},
        {"auth", "5"},           {"cipher", "2"},           {"interval", "3600"},    {"passphrase", "pass %d-%d"},
        {"radius_server", "10.1.%d.%d"}, {"radius_port", "1812"}, {"radius_secret", "secret %d-%d"},
        {"b_radius_server", "10.2.%d.%d"}, {"acct_state", "1"}, {"acct_server", "10.3.%d.%d"},
        {"acct_port", "1813"},  {"w_partition", "1"},      {"wepmode", "1"},         {"keyindex", "1"}};
    for (const auto& field : fields) {
        char value[64];
        // Each value serves as the format and gets band, then id; a value without %d ignores both.
        // Band 2, id 3 gives "Band2 SSID 3".
        std::snprintf(value, sizeof value, field[1], band, id);
        e += in + "<" + field[0] + ">" + value + "</" + field[0] + ">\n";
    }
    e += in + "<wmm><enable>1</enable></wmm>\n";
    e += in + "<acl>\n" + in + "    <mode>1</mode>\n" + in + "</acl>\n";
    e += "                </index>\n";
    return e;
}

std::string ScheduleRule(int id) {
    const std::string n = std::to_string(id);
    const std::string in = "                ";
    std::string e = "            <index id=\"" + n + "\">\n";
    // The SSID number cycles through 1 to 7: rule 2 gets 3, rule 7 gets 1.
    e += in + "<name>rule " + n + "</name>\n" + in + "<ssidnum>" + std::to_string(id % kSsidCount + 1) +
         "</ssidnum>\n";
    // Odd rules have every day set to 1, even rules every day to 0.
    for (const char* day : {"sun", "mon", "tue", "wed", "thu", "fri", "sat"})
        e += in + "<" + day + ">" + std::to_string(id % 2) + "</" + day + ">\n";
    e += in + "<starttime>08:00</starttime>\n" + in + "<endtime>18:00</endtime>\n" + in +
         "<wirelesson>1</wirelesson>\n";
    e += "            </index>\n";
    return e;
}

// Inserts text before the anchor that follows `after`; false when either is missing.
bool InsertBefore(std::string& xml, const Insertion& at, const std::string& text) {
    // The anchor search starts at this position, so the same anchor text earlier in the document
    // is passed over.
    size_t from = xml.find(at.after);
    if (from == std::string::npos) return false;
    size_t anchor = xml.find(at.anchor, from);
    if (anchor == std::string::npos) return false;
    // At the start of the anchor's line, so that indentation stays.
    size_t lineStart = xml.rfind('\n', anchor);
    // The text has to be whole lines ending in LF. Repeated calls with one anchor add behind what
    // earlier calls inserted, so ids stay in ascending order.
    xml.insert(lineStart == std::string::npos ? anchor : lineStart + 1, text);
    return true;
}

// Id 3 goes in front of the existing entry 4; the tail insertion then continues from 5.
const Insertion kAcl24 = {"<inf id=\"1\">", "<mac id=\"4\">"};
// These 12 spaces also match the end of a deeper indented closing tag, so the band's own list has
// to be the first to close after the header.
const Insertion kAcl24Tail = {"<inf id=\"1\">", "            </acl>"};
const Insertion kMulti24 = {"<inf id=\"1\">", "            </multi>"};
// The second band gets a complete acl element in front of its multi element, not entries for an
// existing list.
const Insertion kAcl5 = {"<inf id=\"2\">", "            <multi>"};
const Insertion kMulti5 = {"<inf id=\"2\">", "            </multi>"};
const Insertion kSchedule = {"<schedule>", "        </rule>"};

// Both bands' access lists full, every multi-SSID entry present.
bool FillWalkedLists(std::string& xml) {
    std::string acl24;
    acl24 += MacEntry("                ", 3, Mac(1, 0, 3));
    std::string acl24Tail;
    for (int id = 5; id <= kAccessListLimit; ++id) acl24Tail += MacEntry("                ", id, Mac(1, 0, id));
    std::string acl5 = "            <acl>\n                <mode>1</mode>\n";
    for (int id = 1; id <= kAccessListLimit; ++id) acl5 += MacEntry("                ", id, Mac(2, 0, id));
    acl5 += "            </acl>\n";
    std::string multi24, multi5;
    for (int id = 2; id <= kSsidCount; ++id) multi24 += SsidEntry(1, id);
    for (int id = 1; id <= kSsidCount; ++id) multi5 += SsidEntry(2, id);
    // Each insertion searches afresh, so text shifted by an earlier one does no harm. A failure
    // leaves the earlier insertions in xml, and the caller discards it.
    return InsertBefore(xml, kAcl24, acl24) && InsertBefore(xml, kAcl24Tail, acl24Tail) &&
           InsertBefore(xml, kAcl5, acl5) && InsertBefore(xml, kMulti24, multi24) &&
           InsertBefore(xml, kMulti5, multi5);
}

// The indentation must match what SsidEntry writes. Its 20 spaces keep the search off the band
// lists, which close with 12 and so stay at their limit.
const char kSsidAclEnd[] = "                    </acl>\n";
const int kRulesPerRound = 16;

// Counters of the bulk entries added so far.
struct BulkState {
    // Generated rules start at 2 and leave id 1 alone.
    int nextRule = 2;
    // Runs on across entries and rounds, so no bulk MAC id is given out twice.
    int nextMac = 1;
};

// Rounds of bulk: per round 16 schedule rules and one MAC in each multi-SSID
// entry's access list.
bool AddRounds(std::string& xml, int rounds, BulkState& state) {
    std::string rules;
    for (int i = 0; i < rounds * kRulesPerRound; ++i) rules += ScheduleRule(state.nextRule++);
    if (!InsertBefore(xml, kSchedule, rules)) return false;
    const std::string aclEnd = kSsidAclEnd;
    for (size_t at = xml.find(aclEnd); at != std::string::npos; at = xml.find(aclEnd, at)) {
        std::string macs;
        // Number 300 gives id 1300 and the address 00:03:31:00:01:2c, since 300 % 251 is 49, or
        // 0x31.
        for (int i = 0; i < rounds; ++i, ++state.nextMac)
            macs += MacEntry("                        ", 1000 + state.nextMac, Mac(3, state.nextMac % 251, state.nextMac));
        xml.insert(at, macs);
        // Steps over the new entries and the closing tag; otherwise the same tag would be found
        // again without end.
        at += macs.size() + aclEnd.size();
    }
    return true;
}

bool AddBulk(std::string& xml, size_t targetBytes) {
    BulkState state;
    while (xml.size() < targetBytes) {
        // One round measured, the rest estimated from it.
        const size_t before = xml.size();
        // A round adds 16 rules, so its measured size is above zero and can be a divisor.
        if (!AddRounds(xml, 1, state)) return false;
        const size_t round = xml.size() - before;
        // Leaving here also keeps the unsigned subtraction below from wrapping.
        if (xml.size() >= targetBytes) break;
        // Rounds up: 1000 bytes missing at 300 per round give (1000 + 299) / 300 = 4. Later rounds
        // are no shorter, because ids only gain digits.
        const int rounds = static_cast<int>((targetBytes - xml.size() + round - 1) / round);
        if (!AddRounds(xml, rounds, state)) return false;
    }
    return true;
}

// The section headers of the builder's template and the key prefix each
// section's keys carry in the host's form.
const char* const kSectionPrefixes[][2] = {
    {"[System]", "SYS_"},
    {"[5GHz_WirelessSettings]", "AWS_80211a_"},
    {"[2.4GHz_WirelessSettings]", "AWS_80211g_"},
    {"[5GHz_SecuritySettings]", "SCR_80211a_"},
    {"[2.4GHz_SecuritySettings]", "SCR_80211g_"},
    {"[5GHz_Filter]", "Flt_80211a_"},
    {"[2.4GHz_Filter]", "Flt_80211g_"},
    {"[5GHz_MultiSSIDSettings]", "MUL_80211a_"},
    {"[2.4GHz_MultiSSIDSettings]", "MUL_80211g_"}};

}  // namespace

std::string HostFormTemplate(const std::string& builderTemplate) {
    std::string text;
    // Keys in front of the first section header get no prefix.
    const char* prefix = "";
    size_t start = 0;
    while (start < builderTemplate.size()) {
        size_t end = builderTemplate.find('\n', start);
        // A last line without LF runs to the end of the text; start then passes the size and the
        // loop ends.
        if (end == std::string::npos) end = builderTemplate.size();
        std::string line = builderTemplate.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') {
            // Null marks a header not yet matched. The whole line has to equal a table entry.
            prefix = nullptr;
            for (const auto& section : kSectionPrefixes)
                if (line == section[0]) prefix = section[1];
            if (!prefix) return std::string();
            text += line + "\r\n";
        } else {
            // Under [System] a line Name=AP becomes SYS_Name=AP.
            text += prefix + line + "\r\n";
        }
    }
    return text;
}

std::string GrowConfiguration(const std::string& fixtureXml, size_t targetBytes) {
    std::string xml = fixtureXml;
    if (!FillWalkedLists(xml) || !AddBulk(xml, targetBytes)) return std::string();
    return xml;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    // The extra sixteenth is only a size hint; the string still grows when lines are shorter.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Expects bare LF line ends, as an existing CR LF would become CR CR LF.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace bench
