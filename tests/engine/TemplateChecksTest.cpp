// The checks and fix-ups as ApplyTemplate runs them on the device fixture:
// their reports, what they drop or rewrite, and what they change in the XML.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TemplateTestSupport.h"

using namespace enginetest;

namespace {

#define W5 "<wlan><inf[id=2]>"
#define W24 "<wlan><inf[id=1]>"

typedef std::vector<std::string> Texts;
typedef std::vector<std::pair<std::string, std::string>> SavedTexts;

// Cases are written as positional aggregates, so the order of the fields matters. Trailing fields
// may be left out and are then empty, but an empty field before a filled one needs its own {}.
struct CheckCase {
    const char* name;
    std::vector<const char*> device;  // write rules applied to the device copy first
    std::vector<const char*> lines;   // the template
    Texts channels;                   // the three channel lists; none when empty
    // Compared as a whole: an empty list claims that nothing was reported, not that reports are
    // ignored.
    Texts reports;                    // every report, in order
    Texts kept;                       // "key" or "key=value" found in KeyInfoList
    Texts dropped;                    // keys missing from KeyInfoList
    SavedTexts saved;                 // rule -> text in the saved XML
    // Taken out before the device rules above are applied, so a rule can put back what a removal
    // took.
    std::vector<std::pair<const char*, const char*>> removed;  // (parent rule, child) taken from the device
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class TemplateCheckTest : public TemplateTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    // The base SetUp has to run first, since the edit below works on the device copy it provides.
    // A case that wants the wide setting back asks for it in its own device rules, which are
    // applied later and win.
    void SetUp() override {
        TemplateTest::SetUp();
        // The fixture's 2.4 GHz band runs WEP at 20/40 MHz, which the final
        // width fix-up reports after every template; these cases start at 20 MHz.
        EditDevice({"m:[VAL=0]:" W24 "<cwmmode>"});
    }

    // Without an equals sign the text matches the key with any value; with one, key and value must
    // both match. Keys can repeat in the list, and one matching entry is enough. A bare key under
    // dropped therefore requires that no entry of that key is left.
    bool InKeyInfoList(const std::string& expected) {
        size_t equals = expected.find('=');
        for (auto& entry : ToEntries(m_engine.KeyInfoList)) {
            if (equals == std::string::npos ? entry.first == expected
                                            : entry.first + "=" + entry.second == expected)
                return true;
        }
        return false;
    }
};

// Prepares the device, writes the template and applies it, then compares reports, entries and
// saved file in that order. The checks are EXPECTs, so one failing case shows all its differences
// at once.
TEST_P(TemplateCheckTest, ReportsDropsAndWrites) {
    const CheckCase& c = GetParam();
    for (auto& removal : c.removed) RemoveFromDevice(removal.first, removal.second);
    EditDevice(c.device);
    // Gives each template one entry that the checks leave alone. Without it a case with no lines
    // of its own would end as a template with nothing to apply, returning 0 with a report.
    std::string text = TemplateText({"SYS_Username=admin"});
    for (const char* line : c.lines) text += std::string(line) + "\r\n";
    CString lists[3];
    // Lists the case does not give stay empty.
    for (size_t i = 0; i < c.channels.size() && i < 3; ++i) lists[i] = c.channels[i].c_str();

    // No channels in the case means a null pointer, which turns the channel check off. Three empty
    // strings are something else: the check runs and no fixed channel passes.
    EXPECT_EQ(1, Apply(text, c.channels.empty() ? nullptr : lists));
    EXPECT_EQ(c.reports, m_platform.reports);
    for (auto& key : c.kept) EXPECT_TRUE(InKeyInfoList(key)) << "kept " << key;
    for (auto& key : c.dropped) EXPECT_FALSE(InKeyInfoList(key)) << "dropped " << key;
    for (auto& saved : c.saved) EXPECT_EQ(saved.second, Saved(saved.first.c_str())) << saved.first;
}

// The first list stops at 11, so reports quote 1~11. The third list is consulted only when the
// device's application value is 1.
const Texts k24To11 = {"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", ""};

// A channel passes when it stands in the band's list as a whole number: 112 does not admit 12, and
// 6a matches nothing. Blanks and commas both separate. The range quoted for 2.4 GHz is only
// wording chosen by whether 12 is listed: with the list "11", channel 1 is refused although the
// text says 1~11. For 5 GHz the second list counts, or the third in its place when application is
// 1, so 36 is then refused if only the second list has it. Auto is not looked up.
INSTANTIATE_TEST_SUITE_P(Channels, TemplateCheckTest, ::testing::Values(
    CheckCase{"channel 13 outside 1~11", {}, {"AWS_80211g_Channel=13"}, k24To11,
              {"|flowChanRangeIn24GHz|AP-7|1~11|13"}, {}, {"AWS_80211g_Channel"}, {{"e:" W24 "<channel>", "6"}}},
    CheckCase{"channel 13 with 12 and 13 listed", {}, {"AWS_80211g_Channel=13"},
              {"1,2,3,4,5,6,7,8,9,10,11,12,13", "36", ""}, {}, {"AWS_80211g_Channel"}, {},
              {{"e:" W24 "<channel>", "13"}, {"e:" W24 "<autochannel>", "0"}}},
    CheckCase{"channel 1 against a list holding 11 but not 1", {}, {"AWS_80211g_Channel=1"}, {"11", "36", ""},
              {"|flowChanRangeIn24GHz|AP-7|1~11|1"}, {}, {"AWS_80211g_Channel"}},
    CheckCase{"range 1~13 when 12 is listed", {}, {"AWS_80211g_Channel=14"}, {"1 12", "36", ""},
              {"|flowChanRangeIn24GHz|AP-7|1~13|14"}},
    CheckCase{"112 is not channel 12", {}, {"AWS_80211g_Channel=12"}, {"1 112", "36", ""},
              {"|flowChanRangeIn24GHz|AP-7|1~11|12"}},
    CheckCase{"5 GHz channel 6 against 36", {}, {"AWS_80211a_Channel=6"}, {"1 6 11", "36 40", ""},
              {"|noSptChannelValOf24GHz|AP-7|6"}, {}, {"AWS_80211a_Channel"}},
    CheckCase{"application 1 takes the third list", {"m:[VAL=1]:<wlan><application>"}, {"AWS_80211a_Channel=36"},
              {"1", "36 40", "100 104"}, {"|noSptChannelValOf24GHz|AP-7|36"}},
    CheckCase{"application 1 accepts a channel of the third list", {"m:[VAL=1]:<wlan><application>"},
              {"AWS_80211a_Channel=104"}, {"1", "36 40", "100 104"}, {}, {}, {}, {{"e:" W5 "<channel>", "104"}}},
    CheckCase{"Auto is never checked", {}, {"AWS_80211a_Channel=Auto", "AWS_80211g_Channel=Auto"}, {"", "", ""}, {},
              {}, {}, {{"e:" W5 "<autochannel>", "1"}, {"e:" W24 "<autochannel>", "1"}, {"e:" W24 "<channel>", "6"}}},
    CheckCase{"no channel lists, no check", {}, {"AWS_80211g_Channel=99"}, {}, {}, {}, {},
              {{"e:" W24 "<channel>", "99"}}},
    CheckCase{"empty lists drop every fixed channel", {}, {"AWS_80211g_Channel=6", "AWS_80211a_Channel=36"},
              {"", "", ""}, {"|flowChanRangeIn24GHz|AP-7|1~11|6", "|noSptChannelValOf24GHz|AP-7|36"}, {},
              {"AWS_80211g_Channel", "AWS_80211a_Channel"}},
    CheckCase{"a channel that is no number is not supported", {}, {"AWS_80211g_Channel=6a"}, k24To11,
              {"|flowChanRangeIn24GHz|AP-7|1~11|6a"}}));

// The width is narrowed at two points: in the template's entry, where Auto 20/40 MHz becomes 20
// MHz before writing, and in the XML after writing, where cwmmode 1 becomes 0. The cases show
// wepmode 1 as WEP, 2 as TKIP and 3 as AES, and only AES allows the wide setting. The report tells
// whether the cipher came from the device or the template. Cases about another cause on 2.4 GHz
// first set wepmode 3, as the fixture's WEP would otherwise be a cause too. "Written cipher" needs
// the later point: its template has no width entry to rewrite.
INSTANTIATE_TEST_SUITE_P(ChannelWidth, TemplateCheckTest, ::testing::Values(
    CheckCase{"device WEP narrows the 2.4 GHz width", {}, {"AWS_80211g_11nChannel_Width=Auto 20/40 MHz"}, {},
              {"|autoSetChannelWidth|AP-7|2.4G|WEP"}, {"AWS_80211g_11nChannel_Width=20 MHz"}, {},
              {{"e:" W24 "<cwmmode>", "0"}}},
    CheckCase{"device TKIP narrows the 5 GHz width", {"m:[VAL=2]:" W5 "<wpa><wepmode>"},
              {"AWS_80211a_11nChannel_Width=Auto 20/40 MHz"}, {}, {"|autoSetChannelWidth|AP-7|5G|TKIP"},
              {"AWS_80211a_11nChannel_Width=20 MHz"}},
    CheckCase{"device AES keeps the width", {}, {"AWS_80211a_11nChannel_Width=Auto 20/40 MHz"}, {}, {},
              {"AWS_80211a_11nChannel_Width=Auto 20/40 MHz"}, {}, {{"e:" W5 "<cwmmode>", "1"}}},
    CheckCase{"channel 165 needs 20 MHz", {}, {"AWS_80211a_Channel=165", "AWS_80211a_11nChannel_Width=Auto 20/40 MHz"},
              {}, {"|autoSetChanWidthFor5GHz|AP-7|165"}, {"AWS_80211a_11nChannel_Width=20 MHz"}},
    CheckCase{"channel 140 needs 20 MHz", {}, {"AWS_80211a_Channel=140", "AWS_80211a_11nChannel_Width=Auto 20/40 MHz"},
              {}, {"|autoSetChanWidthFor5GHz|AP-7|140"}},
    CheckCase{"channel 149 keeps the width", {}, {"AWS_80211a_Channel=149", "AWS_80211a_11nChannel_Width=Auto 20/40 MHz"},
              {}, {}, {"AWS_80211a_11nChannel_Width=Auto 20/40 MHz"}},
    CheckCase{"channel 13 needs 20 MHz", {"m:[VAL=3]:" W24 "<wpa><wepmode>"},
              {"AWS_80211g_Channel=13", "AWS_80211g_11nChannel_Width=Auto 20/40 MHz"}, {},
              {"|autoSetChanWidthFor24GHz|AP-7|13"}},
    CheckCase{"template TKIP narrows the 5 GHz width", {},
              {"SCR_80211a_cipher_type=TKIP", "AWS_80211a_11nChannel_Width=Auto 20/40 MHz"}, {},
              {"|TKIPchanWidthSetFor5GHz|AP-7"}, {"AWS_80211a_11nChannel_Width=20 MHz"}},
    CheckCase{"template WEP narrows the 2.4 GHz width", {"m:[VAL=3]:" W24 "<wpa><wepmode>"},
              {"SCR_80211g_wep_status=Enable", "AWS_80211g_11nChannel_Width=Auto 20/40 MHz"}, {},
              {"|WEPChanWidthSetFor24GHz|AP-7"}, {"AWS_80211g_11nChannel_Width=20 MHz"}, {},
              {{"e:" W24 "<wpa><wepmode>", "1"}, {"e:" W24 "<cwmmode>", "0"}}},
    CheckCase{"written cipher and width are fixed up", {"m:[VAL=1]:" W5 "<cwmmode>"},
              {"SCR_80211a_cipher_type=TKIP"}, {}, {"|autoSetChannelWidth|AP-7|5G|TKIP"}, {}, {},
              {{"e:" W5 "<cwmmode>", "0"}, {"e:" W5 "<wpa><wepmode>", "2"}}},
    CheckCase{"device width fixed up on both bands",
              {"m:[VAL=1]:" W24 "<cwmmode>", "m:[VAL=2]:" W5 "<wpa><wepmode>", "m:[VAL=1]:" W5 "<cwmmode>"}, {}, {},
              {"|autoSetChannelWidth|AP-7|2.4G|WEP", "|autoSetChannelWidth|AP-7|5G|TKIP"}, {}, {},
              {{"e:" W24 "<cwmmode>", "0"}, {"e:" W5 "<cwmmode>", "0"}}}));

// A band counts as in AP mode only when its ap_mode is present and 0; 1, 2 and a missing element
// all put it out. All its entries then go, including filters and multi-SSIDs, under a single
// report. With both bands out the result is not symmetric: 5 GHz is emptied, while 2.4 GHz loses
// its Multi_Status but keeps its SSID and a beacon interval of 5. Its security entries still go
// through the shared-key check, which is where the second report comes from.
INSTANTIATE_TEST_SUITE_P(ApModes, TemplateCheckTest, ::testing::Values(
    CheckCase{"5 GHz out of AP mode", {"m:[VAL=1]:" W5 "<ap_mode>"},
              {"AWS_80211a_SSID=a", "SCR_80211a_auth_type=Open System", "MUL_80211a_SSID1_Status=Enable",
               "Flt_80211a_filter_mac_SID0_acl=Accept", "MUL_80211a_Multi_Status=Enable", "AWS_80211g_SSID=g"},
              {}, {"|noSptMultiCfgSetting|AP-7|5GHz"}, {"AWS_80211g_SSID=g"},
              {"AWS_80211a_SSID", "SCR_80211a_auth_type", "MUL_80211a_SSID1_Status", "Flt_80211a_filter_mac_SID0_acl",
               "MUL_80211a_Multi_Status"},
              {{"e:" W5 "<ssid>", "Lab"}}},
    CheckCase{"both bands out of AP mode: only 5 GHz is emptied",
              {"m:[VAL=1]:" W5 "<ap_mode>", "m:[VAL=2]:" W24 "<ap_mode>"},
              {"AWS_80211a_SSID=a", "AWS_80211g_Beacon_Interval=5", "MUL_80211g_Multi_Status=Enable",
               "SCR_80211g_auth_type=Open System / Shared Key", "AWS_80211g_SSID=g"},
              {}, {"|noSptMultiCfgSetting|AP-7|5GHz", "|MSSIDDevSetShareKeyAuth|AP-7|2.4GHz"},
              {"AWS_80211g_Beacon_Interval=5", "SCR_80211g_auth_type=Open System", "AWS_80211g_SSID=g"},
              {"AWS_80211a_SSID", "MUL_80211g_Multi_Status"}},
    CheckCase{"5 GHz without ap_mode counts as out of AP mode", {}, {"AWS_80211a_SSID=a"}, {},
              {"|noSptMultiCfgSetting|AP-7|5GHz"}, {}, {"AWS_80211a_SSID"}, {}, {{"e:" W5, "ap_mode"}}},
    CheckCase{"2.4 GHz out of AP mode", {"m:[VAL=1]:" W24 "<ap_mode>"}, {"AWS_80211g_SSID=g", "AWS_80211a_SSID=a"}, {},
              {"|noSptMultiCfgSetting|AP-7|2.4GHz"}, {"AWS_80211a_SSID=a"}, {"AWS_80211g_SSID"}}));

// The fixture has wireless mode 5 on 2.4 GHz and mode 7 on 5 GHz, so one template shows a data
// rate refused and accepted. The range limits are inclusive: 25 and 500 stay, 24 and 501 go. Text
// that is no number reads as 0, so "slow" is reported as 0. Repeating a key gives one entry per
// line, each checked alone; these cases therefore list only the values that stay, since the key
// itself is still present after its bad values are dropped.
INSTANTIATE_TEST_SUITE_P(WirelessRanges, TemplateCheckTest, ::testing::Values(
    CheckCase{"data rate needs wireless mode 2 or 7 (2.4 GHz mode 5)", {},
              {"AWS_80211g_DataRate=54", "AWS_80211a_DataRate=54"}, {}, {"|nodataRateFor11nWls|AP-7|2.4GHz"},
              {"AWS_80211a_DataRate=54"}, {"AWS_80211g_DataRate"}},
    CheckCase{"data rate with 2.4 GHz mode 2 and 5 GHz mode 3",
              {"m:[VAL=2]:" W24 "<wlmode>", "m:[VAL=3]:" W5 "<wlmode>"},
              {"AWS_80211g_DataRate=54", "AWS_80211a_DataRate=54"}, {}, {"|nodataRateFor11nWls|AP-7|5GHz"},
              {"AWS_80211g_DataRate=54"}, {"AWS_80211a_DataRate"}},
    CheckCase{"beacon interval 25 to 500", {},
              {"AWS_80211a_Beacon_Interval=24", "AWS_80211a_Beacon_Interval=25", "AWS_80211a_Beacon_Interval=500",
               "AWS_80211a_Beacon_Interval=501", "AWS_80211a_Beacon_Interval=slow"},
              {},
              {"|flowBeaInterRange|AP-7|24|5GHz", "|flowBeaInterRange|AP-7|501|5GHz", "|flowBeaInterRange|AP-7|0|5GHz"},
              {"AWS_80211a_Beacon_Interval=25", "AWS_80211a_Beacon_Interval=500"}},
    CheckCase{"DTIM 1 to 15", {},
              {"AWS_80211g_DTIM=0", "AWS_80211g_DTIM=1", "AWS_80211g_DTIM=15", "AWS_80211g_DTIM=16"}, {},
              {"|flowDTIMRange|AP-7|0|2.4GHz", "|flowDTIMRange|AP-7|16|2.4GHz"},
              {"AWS_80211g_DTIM=1", "AWS_80211g_DTIM=15"}}));

// Shared key cannot stand beside multi-SSIDs, and the report says whether the template or the
// device enabled them; the fixture has them on for 2.4 GHz and off for 5 GHz. The combined open or
// shared setting becomes open either way. A 152-bit primary key removes all security entries of
// its band, digest twins included, while on a multi-SSID it removes only that SSID's and leaves
// its name. Enterprise types write 0 to the embradius state. WEP status is dropped only beside a
// cipher of the same SSID, so the lone 2.4 GHz one stays.
INSTANTIATE_TEST_SUITE_P(Security, TemplateCheckTest, ::testing::Values(
    CheckCase{"template multi-SSID opens the shared key", {},
              {"SCR_80211a_auth_type=Shared Key", "MUL_80211a_Multi_Status=Enable"}, {},
              {"|MSSIDTempSetShareKey|AP-7|5GHz"}, {"SCR_80211a_auth_type=Open System"}, {},
              {{"e:" W5 "<authentication>", "0"}}},
    CheckCase{"device multi-SSID opens the shared key", {}, {"SCR_80211g_auth_type=Shared Key"}, {},
              {"|MSSIDDevSetShareKeyAuth|AP-7|2.4GHz"}, {"SCR_80211g_auth_type=Open System"}},
    CheckCase{"open or shared key becomes open", {}, {"SCR_80211a_auth_type=Open System / Shared Key"}, {},
              {"|noSptOpenSysRoShareKey|AP-7|5GHz"}, {"SCR_80211a_auth_type=Open System"}},
    CheckCase{"shared key without multi-SSID stays", {}, {"SCR_80211a_auth_type=Shared Key"}, {}, {},
              {"SCR_80211a_auth_type=Shared Key"}, {}, {{"e:" W5 "<authentication>", "1"}}},
    CheckCase{"152-bit primary key empties the band's security", {},
              {"SCR_80211g_keysize=152 Bits", "SCR_80211g_auth_type=Open System", "SCR_80211g_key1=abc",
               "SCR_80211a_auth_type=Open System"},
              {}, {"|noSptKeySizeOf152Bit|AP-7|2.4GHz"}, {"SCR_80211a_auth_type"},
              {"SCR_80211g_keysize", "SCR_80211g_auth_type", "SCR_80211g_key1", "SCR_80211g_key1_enc"}},
    CheckCase{"multi-SSID shared key becomes open", {}, {"MUL_80211g_SSID3_Security=Open System / Shared Key"}, {},
              {"|noSptShareKeyInMSSID|AP-7|3|2.4GHz"}, {"MUL_80211g_SSID3_Security=Open System"}},
    CheckCase{"152-bit multi-SSID key drops the SSID's security", {},
              {"MUL_80211a_SSID2_KeySize=152 Bits", "MUL_80211a_SSID2_Security=Open System",
               "MUL_80211a_SSID2_Key=abc", "MUL_80211a_SSID2_Cipher=Disable", "MUL_80211a_SSID2_Wep_Status=Enable",
               "MUL_80211a_SSID2_Ssid=two"},
              {}, {"|noSptKeySizeOf152BitEamp|AP-7|2|5GHz"}, {"MUL_80211a_SSID2_Ssid=two"},
              {"MUL_80211a_SSID2_KeySize", "MUL_80211a_SSID2_Security", "MUL_80211a_SSID2_Key",
               "MUL_80211a_SSID2_Key_enc", "MUL_80211a_SSID2_Cipher", "MUL_80211a_SSID2_Wep_Status"}},
    CheckCase{"enterprise multi-SSIDs take the external RADIUS", {},
              {"MUL_80211a_SSID4_Security=WPA2-Enterprise", "MUL_80211g_SSID1_Security=802.1x"}, {},
              {"|radiusSerforMSSIDin5GHz|AP-7|4", "|radiusSerforMSSIDin24GHz|AP-7|1"}, {}, {},
              {{"e:" W5 "<multi><index[id=4]><embradius_state>", "0"},
               {"e:" W24 "<multi><index[id=1]><embradius_state>", "0"}}},
    CheckCase{"enterprise primary SSIDs take the external RADIUS", {},
              {"SCR_80211a_auth_type=WPA-Enterprise", "SCR_80211g_auth_type=802.1x"}, {},
              {"|radiusSerforWlsIn5GHz|AP-7", "|radiusSerforWlsIn24GHz|AP-7"}, {}, {},
              {{"e:" W5 "<wpa><embradius><state>", "0"}, {"e:" W24 "<wpa><embradius><state>", "0"}}},
    CheckCase{"cipher wins over WEP status", {},
              {"SCR_80211a_cipher_type=AES", "SCR_80211a_wep_status=Enable", "MUL_80211g_SSID4_Cipher=AES",
               "MUL_80211g_SSID4_Wep_Status=Enable", "SCR_80211g_wep_status=Enable"},
              {}, {}, {"SCR_80211a_cipher_type=AES", "MUL_80211g_SSID4_Cipher=AES", "SCR_80211g_wep_status=Enable"},
              {"SCR_80211a_wep_status", "MUL_80211g_SSID4_Wep_Status"}, {{"e:" W5 "<wpa><wepmode>", "3"}}}));

// Users of a key slot are gathered per band and reported once two or more name the same slot. The
// text lists them all, the primary SSID first, and then the last one, whose key is the one that
// counts. SSID 3 alone on key 3 is therefore not mentioned. Bands are reported with 2.4 GHz first,
// whatever the order of the template lines. The second case supplies a real key to show that its
// value stays out of the report.
INSTANTIATE_TEST_SUITE_P(WepKeySharing, TemplateCheckTest, ::testing::Values(
    CheckCase{"primary and multi-SSID 2 share key 2", {},
              {"SCR_80211g_active_key_index=Second", "MUL_80211g_SSID2_KeyIndex=Second"}, {},
              {"In 2.4G template, Primary-SSID MULTI-SSID2 share the second key, the application selects "
               "MULTI-SSID2's WEP key() for AP,such case will cause template inconsistent with AP's configuration."}},
    CheckCase{"two multi-SSIDs share key 1", {},
              {"MUL_80211a_SSID1_KeyIndex=First", "MUL_80211a_SSID5_KeyIndex=First", "MUL_80211a_SSID3_KeyIndex=Third",
               "MUL_80211a_SSID1_Key=secret-one"},
              {}, {"|firstKeytmpDiff|5G|MULTI-SSID1 MULTI-SSID5|MULTI-SSID5|"}},
    CheckCase{"keys 3 and 4, 2.4 GHz first", {},
              {"SCR_80211a_active_key_index=Third", "MUL_80211a_SSID4_KeyIndex=Third",
               "MUL_80211g_SSID6_KeyIndex=Fourth", "MUL_80211g_SSID7_KeyIndex=Fourth"},
              {},
              {"In 2.4G template, MULTI-SSID6 MULTI-SSID7 share the fouth key, the application selects MULTI-SSID7's "
               "WEP key() for AP,such case will cause template inconsistent with AP's configuration.",
               "In 5G template, Primary-SSID MULTI-SSID4 share the third key, the application selects MULTI-SSID4's "
               "WEP key() for AP,such case will cause template inconsistent with AP's configuration."}},
    CheckCase{"one SSID per key shares nothing", {},
              {"SCR_80211g_active_key_index=First", "MUL_80211g_SSID2_KeyIndex=Second"}, {}, {}}));

const std::string kLongPassphrase(70, 'p');
// The cases hold bare char pointers, so this text has to live as long as the tests do. A temporary
// string inside the list below would leave a dangling pointer.
const std::string kLongPassphraseLine = "MUL_80211g_SSID3_PassPhrase=" + kLongPassphrase;

// These resets happen before the template is written, so what it sets survives them: MAC entry 2
// is back while entry 1 is gone. Lists are emptied but their switches stay, such as acl mode 2 and
// vlan_state 1. Traffic rules are reset only if the template has a bandwidth key, and the reset
// also creates missing ones up to SSID 16. Rekeying is turned off only where the element exists.
// The telnet and SSH options merge into one protocol value, so neither key remains. The 300 cap
// looks at the type of the same direction: 500 Kbits/sec stays.
INSTANTIATE_TEST_SUITE_P(DevicePreparation, TemplateCheckTest, ::testing::Values(
    CheckCase{"access lists are emptied", {}, {}, {}, {}, {}, {},
              {{"e:" W24 "<acl><mac[id=1]>", "<none>"}, {"e:" W24 "<acl><mac[id=4]>", "<none>"},
               {"e:" W24 "<multi><index[id=1]><acl><mac[id=1]>", "<none>"}, {"e:" W24 "<acl><mode>", "2"}}},
    CheckCase{"the template's MAC entries replace the list", {}, {"Flt_80211g_filter_mac_SID0_add2=00:11:22:33:44:99"},
              {}, {}, {}, {},
              {{"e:" W24 "<acl><mac[id=1]>", "<none>"}, {"e:" W24 "<acl><mac[id=2]>", "00:11:22:33:44:99"}}},
    CheckCase{"traffic rules are reset with bandwidth keys", {}, {"BW_FirTime=Enable"}, {}, {}, {}, {},
              {{"e:<tc_monitor><mssid[id=1]><state>", "0"}, {"e:<tc_monitor><mssid[id=16]><state>", "0"},
               {"e:<tc_monitor><mssid[id=1]><downrate>", "20"}}},
    CheckCase{"traffic rules stay without bandwidth keys", {}, {"Arf_Autorf=Disable"}, {}, {}, {}, {},
              {{"e:<tc_monitor><mssid[id=1]><state>", "2"}, {"e:<tc_monitor><mssid[id=16]>", "<none>"}}},
    CheckCase{"VLAN groups, captive-portal lists and schedule rules are cleared", {}, {}, {}, {}, {}, {},
              {{"e:<sys><group_vlan>", "<none>"}, {"e:<sys><vlan_state>", "1"},
               {"e:<captival><ssid[id=9]><white_list>", "<none>"}, {"e:<captival><ssid[id=9]><state>", "2"},
               {"e:<schedule><rule>", "<none>"}, {"e:<schedule><enable>", "1"}}},
    CheckCase{"multi-SSIDs are off unless the template enables them", {}, {"MUL_80211g_SSID1_Status=Enable"}, {}, {},
              {}, {},
              {{"e:" W24 "<multi><state>", "0"}, {"e:" W24 "<multi><index[id=1]><state>", "1"},
               {"e:" W24 "<multi><index[id=2]><state>", "0"}, {"e:" W5 "<multi><state>", "0"},
               {"e:" W5 "<multi><index[id=7]><state>", "0"}}},
    CheckCase{"personal security turns automatic rekeying off",
              {"m:[VAL=1]:" W5 "<autorekey><ssid><enable>", "m:[VAL=1]:" W24 "<multi><index[id=1]><autorekey><enable>"},
              {"SCR_80211a_auth_type=WPA2-Personal", "MUL_80211g_SSID1_Security=WPA-Personal"}, {}, {}, {}, {},
              {{"e:" W5 "<autorekey><ssid><enable>", "0"}, {"e:" W24 "<multi><index[id=1]><autorekey><enable>", "0"}}},
    CheckCase{"no rekeying element, nothing written", {}, {"SCR_80211g_auth_type=WPA2-Personal"}, {}, {}, {}, {},
              {{"e:" W24 "<autorekey>", "<none>"}}},
    CheckCase{"telnet off", {}, {"SYS_Telnet_option=Disable", "SYS_IsSSH=Enable"}, {}, {}, {},
              {"SYS_Telnet_option", "SYS_IsSSH"}, {{"e:<sys><consoleprotocol><protocol>", "0"}}},
    CheckCase{"telnet without SSH", {}, {"SYS_Telnet_option=Enable", "SYS_IsSSH=Disable"}, {}, {}, {},
              {"SYS_Telnet_option", "SYS_IsSSH"}, {{"e:<sys><consoleprotocol><protocol>", "1"}}},
    CheckCase{"bandwidth speeds in Mbits/sec are capped", {},
              {"BW_DownlinkSpeed2=500", "BW_DownlinkSpeed_Type2=Mbits/sec", "BW_UplinkSpeed2=500",
               "BW_UplinkSpeed_Type2=Kbits/sec"},
              {}, {}, {"BW_DownlinkSpeed2=300", "BW_UplinkSpeed2=500"}, {},
              {{"e:<tc_monitor><mssid[id=2]><downrate>", "300"}, {"e:<tc_monitor><mssid[id=2]><downratetype>", "1000"}}},
    CheckCase{"an empty format twin is not applied", {}, {kLongPassphraseLine.c_str()}, {}, {},
              {"MUL_80211g_SSID3_PassPhrase", "MUL_80211g_SSID3_PassPhrase_enc"}, {"MUL_80211g_SSID3_PassPhraseformat"},
              {{"e:" W24 "<multi><index[id=3]><passphrase>", kLongPassphrase},
               {"e:" W24 "<multi><index[id=3]><PassPhraseFormat>", "<none>"}}}));

// ---- KeyInfoList and the WEP key indexes --------------------------------------

class KeyInfoListTest : public TemplateTest {};

// The template lines are deliberately out of order. The list must come out by family: system
// settings, the primary settings of 5 GHz and then 2.4 GHz, the device-wide families, the per-SSID
// settings, and VLAN and schedule last. The active key indexes precede everything because a WEP
// key is written to the slot they name, so that slot has to be known first.
TEST_F(KeyInfoListTest, HoldsTheListsInApplicationOrderWithTheActiveKeysFirst) {
    ASSERT_EQ(1, Apply(TemplateText({
                     "SCH_Enable=Enable", "VLAN_Status=Enable", "MBP_80211a_SSID1_mac_add1=00:00:00:00:00:01",
                     "MUL_80211g_SSID2_Status=Enable", "MUL_80211a_SSID1_Status=Enable", "BW_FirTime=Enable",
                     "Arf_Autorf=Enable", "CPL_Timeout=60", "MUL_80211g_Multi_Status=Enable",
                     "Flt_80211g_filter_mac_SID0_acl=Accept", "AWS_80211g_SSID=g", "SCR_80211g_active_key_index=Second",
                     "SCR_80211g_auth_type=Open System", "MUL_80211a_Multi_Status=Enable",
                     "Flt_80211a_filter_mac_SID0_acl=Reject", "AWS_80211a_SSID=a", "SCR_80211a_auth_type=Open System",
                     "SCR_80211a_active_key_index=Third", "SYS_Mask=255.0.0.0", "SYS_Password="})));
    // An empty password still counts as an entry and brings its digest twin directly behind it.
    // Elsewhere an empty value, such as that of SYS_Mask, makes a line unusable.
    EXPECT_EQ((std::vector<std::string>{
                  "SCR_80211g_active_key_index", "SCR_80211a_active_key_index", "SYS_Mask", "SYS_Password",
                  "SYS_Password_enc", "SCR_80211a_auth_type", "AWS_80211a_SSID", "Flt_80211a_filter_mac_SID0_acl",
                  "MUL_80211a_Multi_Status", "SCR_80211g_auth_type", "AWS_80211g_SSID", "Flt_80211g_filter_mac_SID0_acl",
                  "MUL_80211g_Multi_Status", "CPL_Timeout", "Arf_Autorf", "BW_FirTime", "MUL_80211a_SSID1_Status",
                  "MUL_80211g_SSID2_Status", "MBP_80211a_SSID1_mac_add1", "VLAN_Status", "SCH_Enable"}),
              Keys(m_engine.KeyInfoList));
    EXPECT_EQ("<no text>", Saved("e:<sys><user[id=1]><password>"));  // emptied
    // The index words are stored as numbers, Second as 2 and Third as 3.
    EXPECT_EQ("2", Saved("e:" W24 "<defkey>"));
    EXPECT_EQ("3", Saved("e:" W5 "<defkey>"));
}

// Both bands use SSID number 2 on purpose, since only the band in each pair tells their slots
// apart. A lookup by SSID alone would send both keys to the same slot number.
TEST_F(KeyInfoListTest, WepKeyIndexesAreCollectedPerBandAndKeptAcrossApplications) {
    const std::string text = TemplateText({"MUL_80211a_SSID2_KeyIndex=Third", "MUL_80211g_SSID2_KeyIndex=First",
                                           "MUL_80211g_SSID5_KeyIndex=Bogus", "MUL_80211a_SSID2_Key=key-of-5",
                                           "MUL_80211g_SSID2_Key=key-of-24"});
    ASSERT_EQ(1, Apply(text));
    // Copies the list as {SSID, key index, band}, where band 2 is 5 GHz and band 1 is 2.4 GHz.
    // GetNext returns the current pair and moves pos on; pos becomes null after the last one,
    // which ends the loop.
    auto pairs = [this] {
        std::vector<std::vector<int>> all;
        for (POSITION pos = m_engine.m_wepKeyIndexList.GetHeadPosition(); pos;) {
            const WepKeyIndexPair& pair = m_engine.m_wepKeyIndexList.GetNext(pos);
            all.push_back({pair.nSsid, pair.nKeyIndex, pair.nBand});
        }
        return all;
    };
    // The 5 GHz pair comes first. Bogus names no slot, so SSID 5 leaves no pair at all.
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3, 2}, {2, 1, 1}}), pairs());
    // Each band's SSID 2 writes its own band's key slot.
    EXPECT_EQ("key-of-5", Saved("e:" W5 "<wepkey[id=3]>"));
    EXPECT_EQ("key-of-24", Saved("e:" W24 "<wepkey[id=1]>"));
    EXPECT_EQ("2", Saved("e:" W24 "<wepkey[id=1]><keyformat>")) << "the slot's children stay";

    // A second run on the same engine appends its pairs and does not clear the old ones, so the
    // list doubles from two to four. Code reading the list has to cope with repeated pairs.
    ASSERT_EQ(1, Apply(text));
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3, 2}, {2, 1, 1}, {2, 3, 2}, {2, 1, 1}}), pairs());
}

}  // namespace
