/*
 * Checks how a flat file key and its value are turned into the write rules that change the
 * configuration XML. Most tests are tables: a case sets up the engine's active keys and WEP key
 * pairs, runs LookUpKeyRules on one entry and compares the rules found, including their order.
 * Further tests run the lookup directly where it changes the engine's state or its entry list. The
 * last ones cover the two steps below it, building a write rule from a given rule and matching a
 * key against the name inside a rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TemplateTestSupport.h"
#include "TemplateText.h"

using namespace enginetest;

namespace {

// The XML paths of the two bands: 80211a keys lead to inf 2 and 80211g keys to inf 1. They are
// macros so that the compiler can join them with the string literals around them.
#define W5 "<wlan><inf[id=2]>"
#define W24 "<wlan><inf[id=1]>"
// A list pairs the number in the XML with the word in the flat file. It ends in "]:" so that the
// path can follow directly.
const char kAge[] = "[RRL=|0=Disable|1=RSSI|2=Data Rate|]:";
const char kRssi[] = "[RRL=|10=1|20=2|30=3|40=4|50=5|60=6|70=7|80=8|90=9|100=10|]:";

typedef std::vector<std::string> Rules;

// The seven per-SSID writes of a band setting and the band's own.
Rules PerSsidRules(const std::string& head, const std::string& bandPath, const std::string& leaf) {
    Rules rules;
    // For SSID 3 in the 2.4 GHz band this gives the head, then
    // <wlan><inf[id=1]><multi><index[id=3]> and the leaf. The band's own rule has to come last,
    // because the lists are compared in order.
    for (int ssid = 1; ssid <= 7; ++ssid)
        rules.push_back(head + bandPath + "<multi><index[id=" + std::to_string(ssid) + "]>" + leaf);
    rules.push_back(head + bandPath + leaf);
    return rules;
}

struct LookupCase {
    const char* key;
    const char* value;
    // The rules expected, in order; an empty list means that the key must find nothing.
    Rules rules;
    // The WEP slot already active in each band when the lookup starts; 0 stands for not set.
    int activeKey5;
    int activeKey24;
    // A pair holds the SSID, its key slot and the band, in this order: {2, 3, 2} means that SSID 2
    // uses key 3 in the band of inf 2.
    std::vector<WepKeyIndexPair> pairs;
    // With both AP modes the VLAN group numbers end at 15 instead of 18.
    bool bothApModes;
};

// The defaults let a case name only the state it depends on.
LookupCase Case(const char* key, const char* value, Rules rules, int activeKey5 = 0, int activeKey24 = 0,
                std::vector<WepKeyIndexPair> pairs = {}, bool bothApModes = false) {
    return LookupCase{key, value, rules, activeKey5, activeKey24, pairs, bothApModes};
}

// The test library finds this by the type's namespace and prints the key and value of a failed
// case instead of its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }

class KeyLookupTest : public ::testing::TestWithParam<LookupCase> {
protected:
    // The state has to be in place before the lookup, which reads the active keys and the pairs. A
    // new fixture, and so a new engine, is made for each case, so pairs do not pile up from one
    // case to the next.
    Rules LookUp(const LookupCase& c) {
        m_engine.m_nActiveKey5 = c.activeKey5;
        m_engine.m_nActiveKey24 = c.activeKey24;
        for (const WepKeyIndexPair& pair : c.pairs) m_engine.m_wepKeyIndexList.AddTail(pair);
        // A named variable and not a temporary, because the lookup may change the entry, as it
        // does for a plain channel number.
        TemplateEntry entry{c.key, c.value};
        CStringArray found;
        m_engine.LookUpKeyRules(entry, c.bothApModes, found);
        Rules rules;
        for (int i = 0; i < found.GetSize(); ++i) rules.push_back(found[i].GetString());
        return rules;
    }
    CTemplateEngine m_engine;
};

TEST_P(KeyLookupTest, FindsTheWriteRules) { EXPECT_EQ(GetParam().rules, LookUp(GetParam())); }

// The FFN tag keeps the spelling of the rule, so SYS_mask comes back as SYS_Mask. Values stay
// words here, with the list for their translation carried along in the rule. The RSSI threshold
// case is spelled out instead of using PerSsidRules, because its last rule, the band's own, has no
// list.
INSTANTIATE_TEST_SUITE_P(MainAndPerSsid, KeyLookupTest, ::testing::Values(
    Case("SYS_mask", "255.0.0.0", {"m:[VAL=255.0.0.0]:[FFN=SYS_Mask]:<wan><rg><inf[id=1]><static><netmask>"}),
    Case("SCH_Enable", "Enable", {"m:[VAL=Enable]:[FFN=SCH_Enable]:[RRL=|0=Disable|1=Enable|]:<schedule><enable>"}),
    Case("Arf_Autorf", "Enable", {"m:[VAL=Enable]:[FFN=Arf_Autorf]:[RRL=|0=Disable|1=Enable|]:<sys><autorf><enable>"}),
    Case("BW_DownlinkBandwidth", "300", {"m:[VAL=300]:[FFN=BW_DownlinkBandwidth]:<tc_monitor><downlink>"}),
    Case("SCR_80211a_wep_status", "Enable",
         {"m:[VAL=Enable]:[FFN=SCR_80211a_wep_status]:[RRL=|0=Disable|1=Enable|]:" W5 "<wpa><wepmode>"}),
    Case("MUL_80211a_Multi_Status", "Enable",
         {"m:[VAL=Enable]:[FFN=MUL_80211a_Multi_Status]:[RRL=|0=Disable|1=Enable|]:" W5 "<multi><state>"}),
    Case("Flt_80211a_filter_mac_SID0_acl", "Accept",
         {"m:[VAL=Accept]:[FFN=Flt_80211a_filter_mac_SID0_acl]:[RRL=|0=Disable|1=Accept|2=Reject|]:" W5 "<acl><mode>"}),
    Case("AWS_80211g_Ageout_Opt", "RSSI",
         PerSsidRules(std::string("m:[VAL=RSSI]:[FFN=AWS_80211g_Ageout_Opt]:") + kAge, W24, "<agbyrssiordrstatus>")),
    Case("AWS_80211a_ACLRssiThred", "30",
         {"m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=1]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=2]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=3]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=4]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=5]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=6]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" + std::string(kRssi) + W5 "<multi><index[id=7]><aclbyrssithreshhold>",
          "m:[VAL=30]:[FFN=AWS_80211a_ACLRssiThred]:" W5 "<aclbyrssithreshhold>"}),
    Case("Unknown_80211a_Setting", "1", {}),
    Case("AWS_80211g_Ageout", "1", {})));  // inside a per-SSID rule's text, but no name matches

// The number at the end of a key becomes an id in the path. In the VLAN_MSGvid and VLAN_MSAvid
// keys two numbers stand together: 13 is SSID 1 and group 3, written to ath 2, and 72 is SSID 7
// and group 2, written to ath 24. The first adds 1 to the SSID number and the second adds 17. The
// cases at 15, 16, 18 and 19 stand on both sides of the group limits.
INSTANTIATE_TEST_SUITE_P(NumberedFamilies, KeyLookupTest, ::testing::Values(
    Case("BW_RuleType2", "Allocate specific BW for SSID",
         {"m:[VAL=Allocate specific BW for SSID]:[FFN=BW_RuleType2]:[RRL=|1=Allocate average BW for each station|"
          "2=Allocate specific BW for SSID|3=Allocate different BW for 11a/b/g/n stations|4=Allocate maximum BW for "
          "each station|]:<tc_monitor><mssid[id=2]><state>"}),
    Case("BW_DownlinkSpeed_Type3", "Mbits/sec",
         {"m:[VAL=Mbits/sec]:[FFN=BW_DownlinkSpeed_Type3]:[RRL=|1000=Mbits/sec|1=Kbits/sec|]:<tc_monitor><mssid[id=3]><downratetype>"}),
    Case("BW_UplinkSpeed12", "20", {"m:[VAL=20]:[FFN=BW_UplinkSpeed12]:<tc_monitor><mssid[id=12]><uprate>"}),
    Case("VLAN_Vid16", "100", {"m:[VAL=100]:[FFN=VLAN_Vid16]:<sys><group_vlan><index[id=16]><group_vid>"}),
    Case("VLAN_Vid16", "100", {}, 0, 0, {}, true),   // both AP modes: groups up to 15
    Case("VLAN_Vid15", "100", {"m:[VAL=100]:[FFN=VLAN_Vid15]:<sys><group_vlan><index[id=15]><group_vid>"}, 0, 0, {}, true),
    Case("VLAN_Vid18", "100", {"m:[VAL=100]:[FFN=VLAN_Vid18]:<sys><group_vlan><index[id=18]><group_vid>"}),
    Case("VLAN_Vid19", "100", {}),
    Case("VLAN_MgmtVid", "5", {"m:[VAL=5]:[FFN=VLAN_MgmtVid]:<sys><vlan_id>"}),
    Case("VLAN_Mgmt3", "1", {"m:[VAL=1]:[FFN=VLAN_Mgmt3]:<sys><group_vlan><index[id=3]><sys[id=1]><egress>"}),
    Case("VLAN_MSGvid13", "1", {"m:[VAL=1]:[FFN=VLAN_MSGvid13]:<sys><group_vlan><index[id=3]><ath[id=2]><egress>"}),
    Case("VLAN_MSAvid72", "1", {"m:[VAL=1]:[FFN=VLAN_MSAvid72]:<sys><group_vlan><index[id=2]><ath[id=24]><egress>"}),
    Case("VLAN_Status", "Enable", {"m:[VAL=Enable]:[FFN=VLAN_Status]:[RRL=|0=Disable|1=Enable|]:<sys><vlan_state>"}),
    Case("SCH_Name2", "night", {"m:[VAL=night]:[FFN=SCH_Name2]:<schedule><rule><index[id=2]><name>"}),
    Case("SCH_WIRELESS4", "On", {"m:[VAL=On]:[FFN=SCH_WIRELESS4]:[RRL=|1=On|]:<schedule><rule><index[id=4]><wirelesson>"})));

// Both bands share one list of portal SSIDs. An 80211g SID is moved up by 1 and an 80211a SID by
// 9, so SID 0 gives id 1 or id 9, and SID 2 of 80211a gives 11. A second number, as in Password3
// or Mask2, is used as it stands. Keys without a SID, such as CPL_Timeout, find a plain rule.
INSTANTIATE_TEST_SUITE_P(CaptivePortal, KeyLookupTest, ::testing::Values(
    Case("CPL_80211g_SID0_WebRedirection", "Enable",
         {"m:[VAL=Enable]:[FFN=CPL_80211g_SID0_WebRedirection]:[RRL=|0=Disable|1=Enable|]:<captival><ssid[id=1]><url_state>"}),
    Case("CPL_80211a_SID0_WebRedirection", "Enable",
         {"m:[VAL=Enable]:[FFN=CPL_80211a_SID0_WebRedirection]:[RRL=|0=Disable|1=Enable|]:<captival><ssid[id=9]><url_state>"}),
    Case("CPL_80211a_SID2_Local_Password3_enc", "D1",
         {"m:[VAL=D1]:[FFN=CPL_80211a_SID2_Local_Password3_enc]:<captival><ssid[id=11]><local><user[id=3]><passwd_enc>"}),
    Case("CPL_80211g_SID7_Local_Username12", "guest",
         {"m:[VAL=guest]:[FFN=CPL_80211g_SID7_Local_Username12]:<captival><ssid[id=8]><local><user[id=12]><name>"}),
    Case("CPL_80211g_SID1_Local_Passcode4", "8899",
         {"m:[VAL=8899]:[FFN=CPL_80211g_SID1_Local_Passcode4]:<captival><ssid[id=2]><passcode><index[id=4]><number>"}),
    Case("CPL_80211a_SID3_IPFilter_Mask2", "255.0.0.0",
         {"m:[VAL=255.0.0.0]:[FFN=CPL_80211a_SID3_IPFilter_Mask2]:<captival><ssid[id=12]><ipfilter><index[id=2]><mask>"}),
    Case("CPL_80211a_SID1_Local_Group2", "staff", {}),
    Case("CPL_Timeout", "60", {"m:[VAL=60]:[FFN=CPL_Timeout]:<captival><captival_timeout>"})));

// The SSID number is the index id as it stands, except for the captive portal, where SSID 2
// becomes 3 or 11. Key, Key_enc and KeySize do not lead to the SSID's own element but to a key
// slot of the band, which is looked up in the pairs. When an SSID has several pairs in its band,
// the key text takes the first and the key size the last. KeyIndex needs no pair, since it is
// stored with the SSID.
INSTANTIATE_TEST_SUITE_P(MultiSsid, KeyLookupTest, ::testing::Values(
    Case("MUL_80211a_SSID4_Status", "Enable",
         {"m:[VAL=Enable]:[FFN=MUL_80211a_SSID4_Status]:[RRL=|0=Disable|1=Enable|]:" W5 "<multi><index[id=4]><state>"}),
    Case("MUL_80211a_SSID3_Wep_Status", "Enable",
         {"m:[VAL=Enable]:[FFN=MUL_80211a_SSID3_Wep_Status]:[RRL=|1=Enable|0=Disable|]:" W5 "<multi><index[id=3]><cipher>"}),
    Case("MUL_80211g_SSID2_captivalportal", "Local",
         {"m:[VAL=Local]:[FFN=MUL_80211g_SSID2_captivalportal]:[RRL=|0=Disable|1=WRO|2=Local|5=LDAP|6=POP3|"
          "4=Remote Radius|7=Software Control|3=Ticket|8=ECP|]:<captival><ssid[id=3]><state>"}),
    Case("MUL_80211a_SSID2_captivalportal", "Local",
         {"m:[VAL=Local]:[FFN=MUL_80211a_SSID2_captivalportal]:[RRL=|0=Disable|1=WRO|2=Local|5=LDAP|6=POP3|"
          "4=Remote Radius|7=Software Control|3=Ticket|8=ECP|]:<captival><ssid[id=11]><state>"}),
    Case("MUL_80211a_SSID1_PassPhraseformat", "0",
         {"m:[VAL=0]:[FFN=MUL_80211a_SSID1_PassPhraseFormat]:" W5 "<multi><index[id=1]><PassPhraseFormat>"}),
    Case("Flt_80211a_filter_mac_SID3_acl", "Accept",
         {"m:[VAL=Accept]:[FFN=Flt_80211a_filter_mac_SID3_acl]:[RRL=|0=Disable|1=Accept|2=Reject|]:" W5
          "<multi><index[id=3]><acl><mode>"}),
    Case("MUL_80211a_SSID2_Key", "k2", {"m:[VAL=k2]:[FFN=MUL_80211a_SSID2_Key]:" W5 "<wepkey[id=3]>"}, 0, 0,
         {{2, 3, 2}}),
    Case("MUL_80211a_SSID2_Key", "k2", {}),                          // no key index for the SSID
    Case("MUL_80211a_SSID2_Key", "k2", {}, 0, 0, {{2, 3, 1}}),       // only the other band's SSID 2
    Case("MUL_80211a_SSID2_Key", "k2", {"m:[VAL=k2]:[FFN=MUL_80211a_SSID2_Key]:" W5 "<wepkey[id=1]>"}, 0, 0,
         {{2, 4, 1}, {2, 1, 2}, {2, 2, 2}}),                         // the band's first pair
    Case("MUL_80211a_SSID2_Key_enc", "E2", {"m:[VAL=E2]:[FFN=MUL_80211a_SSID2_Key_enc]:" W5 "<wepkey_enc[id=3]>"}, 0,
         0, {{2, 3, 2}}),
    Case("MUL_80211g_SSID2_KeySize", "128 Bits",
         {"m:[VAL=128 Bits]:[FFN=MUL_80211g_SSID2_KeySize]:[RRL=|64=64 Bits|128=128 Bits|]:" W24
          "<wepkey[id=4]><keylength>"},
         0, 0, {{2, 1, 1}, {5, 2, 1}, {2, 4, 1}}),                   // the last pair decides
    Case("MUL_80211g_SSID6_KeyIndex", "Second",
         {"m:[VAL=Second]:[FFN=MUL_80211g_SSID6_KeyIndex]:[RRL=|1=First|2=Second|3=Third|4=Fourth|]:" W24
          "<multi><index[id=6]><wep_key_index>"})));

// For the WEP keys the active slot decides and the number in the key does not: key3 with active
// slot 2 is written to wepkey 2, through the rule named key1. The two bands get different slots, 2
// and 4, so that a mix-up would show. SID 0 of the access list is the band's own list and SID 3
// that of index 3. The MAC rules carry no FFN tag, and the white list ends at 64.
INSTANTIATE_TEST_SUITE_P(SpecialKeys, KeyLookupTest, ::testing::Values(
    Case("AWS_80211a_Channel", "NoAuto=40", {"m:[VAL=40]:[FFN=AWS_80211a_Channel]:" W5 "<channel>"}),
    Case("AWS_80211g_Channel", "Auto", {"m:[VAL=1]:[FFN=AWS_80211g_Channel]:" W24 "<autochannel>"}),
    Case("SCR_80211a_key3", "k5", {"m:[VAL=k5]:[FFN=SCR_80211a_key1]:" W5 "<wepkey[id=2]>"}, 2, 4),
    Case("SCR_80211g_key3", "k24", {"m:[VAL=k24]:[FFN=SCR_80211g_key1]:" W24 "<wepkey[id=4]>"}, 2, 4),
    Case("SCR_80211g_key1_enc", "E", {"m:[VAL=E]:[FFN=SCR_80211g_key1_enc]:" W24 "<wepkey_enc[id=4]>"}, 2, 4),
    Case("SCR_80211a_key1", "k5", {}, 0, 4),                          // active key never set: passed over
    Case("SCR_80211a_keysize", "128 Bits",
         {"m:[VAL=128 Bits]:[FFN=SCR_80211a_keysize]:[RRL=|64=64 Bits|128=128 Bits|]:" W5 "<wepkey[id=2]><keylength>"}, 2),
    Case("SCR_80211g_keytype", "HEX",
         {"m:[VAL=HEX]:[FFN=SCR_80211g_keytype]:[RRL=|1=ASCII|2=HEX|]:" W24 "<wepkey[id=3]><keyformat>"}, 0, 3),
    Case("SCR_80211g_keytype", "HEX", {}),
    Case("Flt_80211a_filter_mac_SID0_add7", "00:11:22:33:44:07", {"m:[VAL=00:11:22:33:44:07]:" W5 "<acl><mac[id=7]>"}),
    Case("Flt_80211a_filter_mac_SID3_add7", "00:11:22:33:44:07",
         {"m:[VAL=00:11:22:33:44:07]:" W5 "<multi><index[id=3]><acl><mac[id=7]>"}),
    Case("Flt_80211g_filter_mac_SID0_add12", "00:11:22:33:44:12", {"m:[VAL=00:11:22:33:44:12]:" W24 "<acl><mac[id=12]>"}),
    Case("MBP_80211g_SSID2_mac_add64", "00:aa:00:00:00:40",
         {"m:[VAL=00:aa:00:00:00:40]:<captival><ssid[id=3]><white_list><index[id=64]><mac>"}),
    Case("MBP_80211g_SSID2_mac_add65", "00:aa:00:00:00:41", {}),
    Case("MBP_80211a_SSID0_mac_add1", "00:aa:00:00:00:01",
         {"m:[VAL=00:aa:00:00:00:01]:<captival><ssid[id=9]><white_list><index[id=1]><mac>"}),
    Case("SYS_active_key_index", "First", {})));                     // names no band

TEST(KeyLookupSpecialTest, ActiveKeyIndexSetsTheBandsIndex) {
    // One engine serves all the steps, so an index set by an earlier step must still be there in
    // the later ones.
    CTemplateEngine engine;
    struct {
        const char* key;
        const char* value;
        const char* rule;
        // Both indexes are checked after each step, which shows that setting one band leaves the
        // other alone: the first stays 2 while the second goes from 0 to 4.
        int active5;
        int active24;
    } const steps[] = {
        {"SCR_80211a_active_key_index", "Second",
         "m:[VAL=Second]:[RRL=|1=First|2=Second|3=Third|4=Fourth|]:<wlan><inf[id=2]><defkey>", 2, 0},
        {"SCR_80211g_active_key_index", "Fourth",
         "m:[VAL=Fourth]:[RRL=|1=First|2=Second|3=Third|4=Fourth|]:<wlan><inf[id=1]><defkey>", 2, 4},
        {"SCR_80211g_active_key_index", "Fifth",   // no key name: the index stays
         "m:[VAL=Fifth]:[RRL=|1=First|2=Second|3=Third|4=Fourth|]:<wlan><inf[id=1]><defkey>", 2, 4},
    };
    for (auto& step : steps) {
        TemplateEntry entry{step.key, step.value};
        // A new array for each step, so that the count below covers this step alone.
        CStringArray rules;
        engine.LookUpKeyRules(entry, false, rules);
        // An ASSERT, because the first rule is read next.
        ASSERT_EQ(1, rules.GetSize()) << step.key;
        EXPECT_STREQ(step.rule, rules[0]);
        EXPECT_EQ(step.active5, engine.m_nActiveKey5);
        EXPECT_EQ(step.active24, engine.m_nActiveKey24);
    }
}

// A plain number needs two writes, but the lookup gives only the first, which sets autochannel to
// 0. The second is left in the list as a new entry with the value NoAuto=36, and looking that one
// up gives the rule for the channel element.
TEST(KeyLookupSpecialTest, PlainChannelSwitchesAutoOffAndAppendsTheChannel) {
    CTemplateEngine engine;
    engine.KeyInfoList.AddTail(TemplateEntry{"AWS_80211a_Channel", "36"});
    // A reference and not a copy, so that the value changed by the lookup can be seen in the list.
    TemplateEntry& entry = engine.KeyInfoList.GetHead();
    CStringArray rules;
    engine.LookUpKeyRules(entry, false, rules);
    ASSERT_EQ(1, rules.GetSize());
    EXPECT_STREQ("m:[VAL=0]:[FFN=AWS_80211a_Channel]:<wlan><inf[id=2]><autochannel>", rules[0]);
    // The entry looked up now holds 0 and the new one stands behind it, where a walk through the
    // list still reaches it.
    EXPECT_EQ((Entries{{"AWS_80211a_Channel", "0"}, {"AWS_80211a_Channel", "NoAuto=36"}}), ToEntries(engine.KeyInfoList));
}

struct ModifyCase {
    const char* rule;
    const char* value;
    const char* expected;  // nullptr: no rule
};

class MakeModifyRuleTest : public ::testing::TestWithParam<ModifyCase> {};

// Whatever stands before the first colon is replaced by m, and the value is put in as the first
// tag. The other tags and the path follow unchanged.
TEST_P(MakeModifyRuleTest, ReplacesTheTypeAndCarriesTheValue) {
    CTemplateEngine engine;
    // A text that no rule could give, to show that the output is left alone when no rule is made.
    CString out = "untouched";
    bool made = engine.MakeModifyRule(TemplateEntry{"k", GetParam().value}, GetParam().rule, out);
    if (!GetParam().expected) {
        EXPECT_FALSE(made);
        EXPECT_STREQ("untouched", out);
    } else {
        ASSERT_TRUE(made);
        EXPECT_STREQ(GetParam().expected, out);
    }
}

// The types e and a both turn into m. An empty value still gives a VAL tag, and a sequence such as
// &mend; is passed on without being decoded. A rule without a colon has no type to replace, so
// nothing is made.
INSTANTIATE_TEST_SUITE_P(Rules, MakeModifyRuleTest, ::testing::Values(
    ModifyCase{"e:[FFN=SYS_Mask]:<a>", "1", "m:[VAL=1]:[FFN=SYS_Mask]:<a>"},
    ModifyCase{"e:<a><b[id=2]>", "x&mend;y", "m:[VAL=x&mend;y]:<a><b[id=2]>"},
    ModifyCase{"a:[ARR=id]:<a>", "", "m:[VAL=]:[ARR=id]:<a>"},
    ModifyCase{"e", "1", nullptr},
    ModifyCase{"", "1", nullptr}));

TEST(MakeModifyRuleLengthTest, ValuesHaveNoLengthLimit) {
    CTemplateEngine engine;
    // Long enough to show up a fixed buffer or a cut value, since the whole text is compared.
    std::string value(5000, 'v');
    CString out;
    ASSERT_TRUE(engine.MakeModifyRule(TemplateEntry{"AWS_80211g_SSID", value.c_str()}, "e:<ssid>", out));
    EXPECT_EQ("m:[VAL=" + value + "]:<ssid>", std::string(out));
}

}  // namespace

namespace {

// The key must equal the whole name apart from case, so System_Nam and System_Name2 both fail. A
// tag without its closing bracket gives no name, and of two FFN tags only the first counts.
struct NameCase {
    const char* rule;
    const char* key;
    bool matches;
};

// The flat file name of a rule is what its ":[FFN=" tag holds up to "]".
const NameCase kNameCases[] = {
    {"W:<sys><name>:[FFN=System_Name]:", "System_Name", true},
    {"W:<sys><name>:[FFN=System_Name]:", "system_NAME", true},
    {"W:<sys><name>:[FFN=System_Name]:", "System_Nam", false},
    {"W:<sys><name>:[FFN=System_Name]:", "System_Name2", false},
    {"W:<sys><name>:[FFN=System_Name]:", "", false},
    {"W:<sys><name>:[FFN=]:", "", false},
    {"W:<sys><name>:[FFN=System_Name", "System_Name", false},
    {"W:<sys><name>:[VAL=System_Name]:", "System_Name", false},
    {"W:<a>:[FFN=First]:[FFN=Second]:", "First", true},
    {"W:<a>:[FFN=First]:[FFN=Second]:", "Second", false},
    {"", "", false},
};

TEST(FlatFileNameTest, NameMatchesTheKeyWithoutCase) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(NameMatches(c.rule, c.key), c.matches) << c.rule << " / " << c.key;
        // The same as the name read out and compared.
        const CString name = FlatFileName(c.rule);
        // NameMatches has to agree with the slower way of reading the name out first. The check
        // for an empty name is needed because an empty name would otherwise equal an empty key,
        // which must not count as a match.
        EXPECT_EQ(c.matches, !name.IsEmpty() && name.CompareNoCase(c.key) == 0) << c.rule << " / " << c.key;
    }
    // A null rule is allowed and matches nothing. It stands outside the table because the loop
    // also streams the rule and passes it to FlatFileName.
    EXPECT_FALSE(NameMatches(nullptr, "System_Name"));
}

}  // namespace
