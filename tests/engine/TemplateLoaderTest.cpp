/*
 * Checks how template text becomes key/value entries, from splitting one line up to loading a
 * whole file. The first tests call the split and bandwidth-clamp helpers directly. The later ones
 * write a scratch template, load it into the fixture's engine and compare the engine's section
 * lists, including entry order. Tables of cases drive the routing of keys to lists and the extra
 * "_enc" and format entries (twins) that secrets receive. Loading adds to whatever the lists
 * already hold, so a test that loads twice sees the sum of both loads.
 */
#include <gtest/gtest.h>

#include "TemplateLoader.h"
#include "TemplateTestSupport.h"

using namespace enginetest;

namespace {

// Fixed expected text for the "_enc" twin of the value "abc". Because it is a literal, the tests
// using it also catch a change in the digest itself, which a value computed through the engine
// would not.
const char kDigestOfAbc[] = "09100589C32DF40B6D69F3D7821EF727";
// Expected twin of an empty password: an empty value still gets a digest entry of its own, not an
// empty one.
const char kDigestOfEmpty[] = "4DD1C89DF8002B409E089089CE8F24E7";

struct SplitCase {
    const char* line;
    const char* key;
    const char* value;
};

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

// Both halves are checked against the same input, so the cases fix where the cut falls and that no
// character other than the first '=' is lost.
TEST_P(SplitLineTest, SplitsAtTheFirstEquals) {
    EXPECT_STREQ(GetParam().key, CTemplateEngine::GetKeyPart(GetParam().line));
    EXPECT_STREQ(GetParam().value, CTemplateEngine::GetValuePart(GetParam().line));
}

// A line without '=' gives an empty key and an empty value, so callers can't take the whole line
// for a key. Blanks on either side of '=' belong to the parts and are not trimmed.
INSTANTIATE_TEST_SUITE_P(Lines, SplitLineTest, ::testing::Values(
    SplitCase{"a=b=c", "a", "b=c"},
    SplitCase{"no equals", "", ""},
    SplitCase{"=value", "", "value"},
    SplitCase{"key=", "key", ""},
    SplitCase{" Key = v ", " Key ", " v "}));

struct ClampCase {
    const char* value;
    const char* expected;
};

class ClampBandwidthTextTest : public ::testing::TestWithParam<ClampCase> {};

// The clamp rewrites the entry's value in place; the key stays the same throughout, so only the
// value text decides the result.
TEST_P(ClampBandwidthTextTest, CapsAt300) {
    TemplateEntry entry{"BW_DownlinkBandwidth", GetParam().value};
    ClampBandwidthText(entry);
    EXPECT_STREQ(GetParam().expected, entry.value);
}

// The leading number decides: "400Mbit" counts as 400 and is replaced whole by "300", unit
// included. Text without a number and negative numbers stay as they are. The twenty-digit value
// must also end at "300", so overflow may not wrap round to a small or negative number.
INSTANTIATE_TEST_SUITE_P(Values, ClampBandwidthTextTest, ::testing::Values(
    ClampCase{"301", "300"}, ClampCase{"300", "300"}, ClampCase{"299", "299"}, ClampCase{"5000", "300"},
    ClampCase{"400Mbit", "300"}, ClampCase{"fast", "fast"}, ClampCase{"-7", "-7"},
    ClampCase{"99999999999999999999", "300"}));

// A speed means nothing without its unit, which stands in a separate entry; each case therefore
// supplies both entries and the speed expected afterwards.
struct SpeedCase {
    const char* speedKey;
    const char* speed;
    const char* typeKey;
    const char* type;
    const char* expected;
};

class ClampBandwidthEntriesTest : public ::testing::TestWithParam<SpeedCase> {};

// The type entry is put in before the speed. The comparison covers the whole list, so the clamp
// must also leave the type entry, the keys and the order alone.
TEST_P(ClampBandwidthEntriesTest, CapsMegabitSpeedsOnly) {
    TemplateEntryList list;
    list.AddTail(TemplateEntry{GetParam().typeKey, GetParam().type});
    list.AddTail(TemplateEntry{GetParam().speedKey, GetParam().speed});
    ClampBandwidthEntries(list);
    EXPECT_EQ((Entries{{GetParam().typeKey, GetParam().type}, {GetParam().speedKey, GetParam().expected}}),
              ToEntries(list));
}

// Speed and type belong together when direction and trailing number both match, as
// BW_UplinkSpeed13 with BW_UplinkSpeed_Type13, where both digits count. With a matching
// "Mbits/sec" type, 301 becomes 300 while 300 stays.
INSTANTIATE_TEST_SUITE_P(Speeds, ClampBandwidthEntriesTest, ::testing::Values(
    SpeedCase{"BW_DownlinkSpeed2", "500", "BW_DownlinkSpeed_Type2", "Mbits/sec", "300"},
    SpeedCase{"BW_UplinkSpeed13", "301", "BW_UplinkSpeed_Type13", "Mbits/sec", "300"},
    SpeedCase{"BW_DownlinkSpeed2", "300", "BW_DownlinkSpeed_Type2", "Mbits/sec", "300"},
    SpeedCase{"BW_DownlinkSpeed2", "500", "BW_DownlinkSpeed_Type2", "Kbits/sec", "500"},
    SpeedCase{"BW_DownlinkSpeed2", "500", "BW_DownlinkSpeed_Type3", "Mbits/sec", "500"},   // other rule
    SpeedCase{"BW_UplinkSpeed2", "500", "BW_DownlinkSpeed_Type2", "Mbits/sec", "500"},     // other direction
    SpeedCase{"BW_DownlinkSpeed2", "500", "BW_DownlinkSpeed_Type2", "mbits/sec", "500"})); // exact unit

// ---- LoadTemplateFile ------------------------------------------------------

class LoadTemplateTest : public TemplateTest {
protected:
    // Goes through a real file, so line reading is tested along with routing. The engine is not
    // cleared first: entries added earlier in the same test remain.
    void Load(const std::string& text) {
        WriteTemplate(text);
        m_engine.LoadTemplateFile(Path("template.txt"));
    }
    Entries List(int section) { return ToEntries(m_engine.SectionList(section)); }
    // Sums over every section, which lets a test notice an entry that landed in a wrong list or in
    // two lists at once.
    int TotalEntries() {
        int total = 0;
        for (int i = 0; i < SECTION_COUNT; ++i) total += m_engine.SectionList(i).GetCount();
        return total;
    }
};

struct RouteCase {
    const char* line;
    int section;  // -1: dropped
    const char* value;
};

class LoadRouteTest : public LoadTemplateTest, public ::testing::WithParamInterface<RouteCase> {};

// The bracketed header is loaded together with the line, so a total of 0 or 1 also shows that the
// header itself adds no entry and that its name does not steer the routing.
TEST_P(LoadRouteTest, PutsTheLineIntoItsListOrDropsIt) {
    Load(TemplateText({"[SomeSection]", GetParam().line}));
    // A dropped line has no list to look at, and -1 must not reach List() as an index, hence the
    // early return.
    if (GetParam().section < 0) {
        EXPECT_EQ(0, TotalEntries()) << GetParam().line;
        return;
    }
    // Stops here if the count is wrong; the comparison below then proves that the single entry is
    // in the expected list.
    ASSERT_EQ(1, TotalEntries()) << GetParam().line;
    CString line(GetParam().line);
    // The expected key is everything before the first '=', so the family prefix and band marker
    // stay in the stored key.
    EXPECT_EQ((Entries{{CTemplateEngine::GetKeyPart(line).GetString(), GetParam().value}}), List(GetParam().section))
        << GetParam().line;
}

// Per-SSID lists are numbered consecutively: SSID3 goes to SECTION_MUL5_SSID1 + 2. Only the first
// digit counts, so SSID12 lands in the list of SSID 1. Plain filter addresses are kept up to
// add256 and dropped from add257, but this limit does not apply to keys with a SID, as SID1_add300
// shows. An empty key or value drops the line.
INSTANTIATE_TEST_SUITE_P(RoutingTable, LoadRouteTest, ::testing::Values(
    RouteCase{"SYS_Mask=255.0.0.0", SECTION_SYS, "255.0.0.0"},
    RouteCase{"SYS_Location= two  blanks ", SECTION_SYS, " two  blanks "},
    RouteCase{"Arf_Autorf=Enable", SECTION_ARF, "Enable"},
    RouteCase{"BW_FirTime=Enable", SECTION_BW, "Enable"},
    RouteCase{"BW_DownlinkBandwidth=500", SECTION_BW, "300"},
    RouteCase{"BW_UplinkBandwidth=301", SECTION_BW, "300"},
    RouteCase{"BW_DownlinkSpeed2=500", SECTION_BW, "500"},    // capped later, with its unit
    RouteCase{"SCH_Enable=Enable", SECTION_SCH, "Enable"},
    RouteCase{"CPL_Timeout=60", SECTION_CPL, "60"},
    RouteCase{"CPL_80211a_SID1_Local_RuleSettingsNumber=3", -1, ""},
    RouteCase{"CPL_80211g_SID0_Local_PasscodeSettingsNumber=2", -1, ""},
    RouteCase{"AWS_80211a_SSID=Lab", SECTION_AWS5, "Lab"},
    RouteCase{"VLAN_Status=Enable", SECTION_VLAN, "Enable"},
    RouteCase{"AWS_80211g_VLAN=1", SECTION_VLAN, "1"},        // VLAN comes before 2.4 GHz AWS
    RouteCase{"MBP_80211g_SSID2_mac_add64=00:aa:bb:cc:dd:ee", SECTION_MBP, "00:aa:bb:cc:dd:ee"},
    RouteCase{"SCR_80211a_auth_type=Open System", SECTION_SCR5, "Open System"},
    RouteCase{"Flt_80211a_filter_mac_add256=00:11:22:33:44:55", SECTION_FLT5, "00:11:22:33:44:55"},
    RouteCase{"Flt_80211a_filter_mac_add257=00:11:22:33:44:55", -1, ""},
    RouteCase{"Flt_80211a_filter_mac_SID1_add300=00:11:22:33:44:55", SECTION_FLT5, "00:11:22:33:44:55"},
    RouteCase{"Flt_80211g_filter_mac_add999=00:11:22:33:44:55", -1, ""},
    RouteCase{"Flt_80211g_filter_mac_SID0_acl=Accept", SECTION_FLT24, "Accept"},
    RouteCase{"AWS_80211g_Channel=6", SECTION_AWS24, "6"},
    RouteCase{"AWS_Channel=6", -1, ""},                        // no band marker
    RouteCase{"aws_80211g_Channel=6", -1, ""},                 // family words keep their case
    RouteCase{"SCR_80211g_auth_type=Shared Key", SECTION_SCR24, "Shared Key"},
    RouteCase{"MUL_80211a_Multi_Status=Enable", SECTION_MUL5, "Enable"},
    RouteCase{"MUL_80211a_SSID3_Status=Enable", SECTION_MUL5_SSID1 + 2, "Enable"},
    RouteCase{"MUL_80211a_SSID12_Status=Enable", SECTION_MUL5_SSID1, "Enable"},
    RouteCase{"MUL_80211g_SSID7_Ssid=seven", SECTION_MUL24_SSID1 + 6, "seven"},
    RouteCase{"MUL_80211g_Multi_Status=Disable", SECTION_MUL24, "Disable"},
    RouteCase{"MUL_SSID1_Status=Enable", -1, ""},
    RouteCase{"AWS_80211g_SSID=a=b", SECTION_AWS24, "a=b"},
    RouteCase{"SYS_Mask=", -1, ""},
    RouteCase{"=255.0.0.0", -1, ""},
    RouteCase{"SYS_Mask", -1, ""},
    RouteCase{"Other_80211a_Key=1", -1, ""},
    RouteCase{"[SYS_Mask=1]", -1, ""}));

// Unlike SYS_Mask, which is dropped when empty, this key is kept. Each twin directly follows its
// own password, and a repeated key adds a second pair instead of replacing the first.
TEST_F(LoadTemplateTest, SysPasswordKeepsAnEmptyValueAndGetsItsDigest) {
    Load(TemplateText({"SYS_Password=", "SYS_Mask=255.0.0.0", "SYS_Password=abc"}));
    EXPECT_EQ((Entries{{"SYS_Password", ""},
                       {"SYS_Password_enc", kDigestOfEmpty},
                       {"SYS_Mask", "255.0.0.0"},
                       {"SYS_Password", "abc"},
                       {"SYS_Password_enc", kDigestOfAbc}}),
              List(SECTION_SYS));
}

// The passphrase is read last yet stands before auth_type, with its format and digest ahead of it.
// At 64 characters the format is "0".
TEST_F(LoadTemplateTest, FiveGigaPassphraseAndItsTwinsStandAtTheFront) {
    std::string hex(64, 'a');
    Load(TemplateText({"SCR_80211a_auth_type=WPA2-Personal", ("SCR_80211a_passphrase=" + hex).c_str()}));
    CTemplateEngine digest;
    EXPECT_EQ((Entries{{"SCR_80211a_passphraseformat", "0"},
                       {"SCR_80211a_passphrase_enc", digest.DigestToSwappedHex(hex.c_str()).GetString()},
                       {"SCR_80211a_passphrase", hex},
                       {"SCR_80211a_auth_type", "WPA2-Personal"}}),
              List(SECTION_SCR5));
}

// Here digest and passphrase still go to the front, but the format goes to the end, behind the
// earlier auth_type. Three characters give format "1".
TEST_F(LoadTemplateTest, TwoPointFourPassphraseFormatIsAppended) {
    Load(TemplateText({"SCR_80211g_auth_type=WPA2-Personal", "SCR_80211g_passphrase=abc"}));
    EXPECT_EQ((Entries{{"SCR_80211g_passphrase_enc", kDigestOfAbc},
                       {"SCR_80211g_passphrase", "abc"},
                       {"SCR_80211g_auth_type", "WPA2-Personal"},
                       {"SCR_80211g_passphraseformat", "1"}}),
              List(SECTION_SCR24));
}

struct SecretCase {
    // Only a pointer is held, so a line built at run time needs a string that outlives the
    // parameters; a temporary would leave it dangling.
    const char* line;
    int section;
    Entries expected;
};

class LoadSecretTest : public LoadTemplateTest, public ::testing::WithParamInterface<SecretCase> {};

// Just one line is loaded, so the expected entries are the section's complete contents and an
// unwanted twin fails the case.
TEST_P(LoadSecretTest, AddsTheTwinsOfSecrets) {
    Load(TemplateText({GetParam().line}));
    EXPECT_EQ(GetParam().expected, List(GetParam().section)) << GetParam().line;
}

// The lengths 63, 64 and 70 lie below, at and above the point where the passphrase format changes.
// These strings must stay above the lines built from them, since objects in one source file are
// initialized in order of definition.
const std::string k64(64, 'b');
const std::string k63(63, 'b');
const std::string k70(70, 'b');
CTemplateEngine g_digests;
// Computes the expectation with the engine's own digest, so cases using it check which text is
// digested and where the twin goes, not the digest's correctness.
std::string Digest(const std::string& text) { return g_digests.DigestToSwappedHex(text.c_str()).GetString(); }
std::string Line(const char* key, const std::string& value) { return std::string(key) + "=" + value; }

// Kept alive for the test parameters below.
const std::string kSsid3Long = Line("MUL_80211g_SSID3_PassPhrase", k70);
const std::string kSsid3Hex = Line("MUL_80211g_SSID3_PassPhrase", k64);
const std::string kSsid3Short = Line("MUL_80211g_SSID3_PassPhrase", k63);
const std::string kSsid1Long = Line("MUL_80211a_SSID1_PassPhrase", k70);
const std::string kSsid2Long = Line("MUL_80211a_SSID2_PassPhrase", k70);

// For SSID 3, 63 characters give format "1", 64 give "0" and 70 give an empty format. In the SCR
// and MUL lists the digest precedes its secret; in the CPL list it follows. Keys that merely begin
// like a secret, such as keysize and KeyIndex, get no twin.
INSTANTIATE_TEST_SUITE_P(Families, LoadSecretTest, ::testing::Values(
    SecretCase{"SCR_80211a_key1=12345", SECTION_SCR5, {{"SCR_80211a_key1_enc", Digest("12345")}, {"SCR_80211a_key1", "12345"}}},
    SecretCase{"SCR_80211a_keysize=64 Bits", SECTION_SCR5, {{"SCR_80211a_keysize", "64 Bits"}}},
    SecretCase{"SCR_80211g_radius_secret=abc", SECTION_SCR24, {{"SCR_80211g_radius_secret_enc", kDigestOfAbc}, {"SCR_80211g_radius_secret", "abc"}}},
    SecretCase{"SCR_80211g_radius_bkaccsecret=abc", SECTION_SCR24, {{"SCR_80211g_radius_bkaccsecret_enc", kDigestOfAbc}, {"SCR_80211g_radius_bkaccsecret", "abc"}}},
    SecretCase{kSsid3Long.c_str(), SECTION_MUL24_SSID1 + 2,
               {{"MUL_80211g_SSID3_PassPhrase_enc", Digest(k70)}, {"MUL_80211g_SSID3_PassPhrase", k70}, {"MUL_80211g_SSID3_PassPhraseformat", ""}}},
    SecretCase{kSsid3Hex.c_str(), SECTION_MUL24_SSID1 + 2,
               {{"MUL_80211g_SSID3_PassPhrase_enc", Digest(k64)}, {"MUL_80211g_SSID3_PassPhrase", k64}, {"MUL_80211g_SSID3_PassPhraseformat", "0"}}},
    SecretCase{kSsid3Short.c_str(), SECTION_MUL24_SSID1 + 2,
               {{"MUL_80211g_SSID3_PassPhrase_enc", Digest(k63)}, {"MUL_80211g_SSID3_PassPhrase", k63}, {"MUL_80211g_SSID3_PassPhraseformat", "1"}}},
    SecretCase{kSsid1Long.c_str(), SECTION_MUL5_SSID1,       // SSID 1 of 5 GHz: "1" above 64
               {{"MUL_80211a_SSID1_PassPhrase_enc", Digest(k70)}, {"MUL_80211a_SSID1_PassPhrase", k70}, {"MUL_80211a_SSID1_PassPhraseformat", "1"}}},
    SecretCase{kSsid2Long.c_str(), SECTION_MUL5_SSID1 + 1,
               {{"MUL_80211a_SSID2_PassPhrase_enc", Digest(k70)}, {"MUL_80211a_SSID2_PassPhrase", k70}, {"MUL_80211a_SSID2_PassPhraseformat", ""}}},
    SecretCase{"MUL_80211a_SSID2_Key=abc", SECTION_MUL5_SSID1 + 1, {{"MUL_80211a_SSID2_Key_enc", kDigestOfAbc}, {"MUL_80211a_SSID2_Key", "abc"}}},
    SecretCase{"MUL_80211a_SSID2_KeyIndex=Third", SECTION_MUL5_SSID1 + 1, {{"MUL_80211a_SSID2_KeyIndex", "Third"}}},
    SecretCase{"MUL_80211g_SSID5_Radius_Secret=abc", SECTION_MUL24_SSID1 + 4, {{"MUL_80211g_SSID5_Radius_Secret_enc", kDigestOfAbc}, {"MUL_80211g_SSID5_Radius_Secret", "abc"}}},
    SecretCase{"MUL_80211a_PassPhrase=abc", SECTION_MUL5, {{"MUL_80211a_PassPhrase", "abc"}}},  // general list: no twins
    SecretCase{"CPL_80211a_SID1_LDAP_Password=abc", SECTION_CPL, {{"CPL_80211a_SID1_LDAP_Password", "abc"}, {"CPL_80211a_SID1_LDAP_Password_enc", kDigestOfAbc}}},
    SecretCase{"CPL_80211a_SID2_Local_Password3=abc", SECTION_CPL, {{"CPL_80211a_SID2_Local_Password3", "abc"}, {"CPL_80211a_SID2_Local_Password3_enc", kDigestOfAbc}}},
    SecretCase{"CPL_80211g_SID0_Remote_ThiRadiusSecret=abc", SECTION_CPL, {{"CPL_80211g_SID0_Remote_ThiRadiusSecret", "abc"}, {"CPL_80211g_SID0_Remote_ThiRadiusSecret_enc", kDigestOfAbc}}},
    SecretCase{"CPL_80211g_SID0_LDAP_Username=abc", SECTION_CPL, {{"CPL_80211g_SID0_LDAP_Username", "abc"}}}));

// A carriage return left on the first line would show up as part of the mask's value, and a reader
// that waits for a line end would lose the username.
TEST_F(LoadTemplateTest, ReadsLinesOfEitherEndingAndTheLastLineWithoutOne) {
    Load("SYS_Mask=255.0.0.0\r\nSYS_Gateway=10.0.0.1\nSYS_Username=admin");
    EXPECT_EQ((Entries{{"SYS_Mask", "255.0.0.0"}, {"SYS_Gateway", "10.0.0.1"}, {"SYS_Username", "admin"}}),
              List(SECTION_SYS));
}

// The entry added by hand must stay first, and neither a missing file nor a null path may clear or
// extend the lists.
TEST_F(LoadTemplateTest, AddsToTheListsAndLeavesThemAloneWithoutAFile) {
    m_engine.SectionList(SECTION_SYS).AddTail(TemplateEntry{"SYS_Gateway", "10.0.0.1"});
    Load(TemplateText({"SYS_Mask=255.0.0.0"}));
    m_engine.LoadTemplateFile(Path("missing.txt"));
    m_engine.LoadTemplateFile(nullptr);
    EXPECT_EQ((Entries{{"SYS_Gateway", "10.0.0.1"}, {"SYS_Mask", "255.0.0.0"}}), List(SECTION_SYS));
}

// A fixed-size line buffer would cut or split this value of 100000 characters. The temporary
// string behind c_str() lives until the whole Load call ends.
TEST_F(LoadTemplateTest, LongValuesAreKeptWhole) {
    std::string value(100000, 'v');
    Load(TemplateText({("AWS_80211g_SSID=" + value).c_str()}));
    EXPECT_EQ((Entries{{"AWS_80211g_SSID", value}}), List(SECTION_AWS24));
}

}  // namespace
