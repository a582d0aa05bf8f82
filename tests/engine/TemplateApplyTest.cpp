// ApplyTemplate end to end on the device fixture.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TemplateTestSupport.h"

using namespace enginetest;

namespace {

// These are macros, not constants, because the rules are built by pasting adjacent string
// literals: "e:" W5 "<ssid>" becomes one literal. Interface 2 is the 5 GHz band and interface 1
// the 2.4 GHz band.
#define W5 "<wlan><inf[id=2]>"
#define W24 "<wlan><inf[id=1]>"

class ApplyTemplateTest : public TemplateTest {
protected:
    // Uses an engine of its own, so computing an expected digest leaves the m_strDigest of the
    // engine under test alone.
    std::string Digest(const char* text) {
        CTemplateEngine engine;
        return engine.DigestToSwappedHex(text).GetString();
    }
    // Copies the named fixture into the test's directory as template.txt and applies it to
    // device.xml there. Without channel lists a null pointer is passed on, and fixed channels then
    // go unchecked.
    int ApplyFixture(const char* name, const CString* channelLists = nullptr) {
        WriteBytes(FsPath("template.txt"), ReadBytes(DataFile(name)));
        return m_engine.ApplyTemplate(Path("device.xml"), Path("template.txt"), channelLists);
    }
};

// Applies one template that holds keys of every family and reads the results back from the saved
// file. Rules ending in _enc are compared with the digest of the plain value, so a secret and its
// digest twin must both have been written from the same text.
TEST_F(ApplyTemplateTest, EveryFamilyOfTheFixtureTemplateReachesTheDevice) {
    ASSERT_EQ(1, ApplyFixture("engine/template-families.txt"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"e:<sys><user[id=1]><name>", "operator"},
        {"e:<sys><user[id=1]><password>", "n3w&pass"},
        {"e:<sys><user[id=1]><password_enc>", Digest("n3w&pass")},
        {"e:<wan><rg><inf[id=1]><static><netmask>", "255.255.0.0"},
        {"e:<sys><consoleprotocol><protocol>", "1"},
        {"e:<time><ntpserver><ip>", "ntp.local"},
        // 5 GHz wireless: a fixed channel switches auto channel off.
        {"e:" W5 "<ssid>", "Lab <5G>"},
        {"e:" W5 "<autochannel>", "0"},
        {"e:" W5 "<channel>", "40"},
        {"e:" W5 "<cwmmode>", "0"},
        {"e:" W5 "<beaconinterval>", "200"},
        {"e:" W5 "<agbyrssiordrstatus>", "2"},
        {"e:" W5 "<multi><index[id=3]><agbyrssiordrstatus>", "2"},
        // 2.4 GHz wireless: the per-SSID RSSI rule translates 10 to 100.
        {"e:" W24 "<ssid>", "Office]Floor 2"},
        {"e:" W24 "<autochannel>", "1"},
        {"e:" W24 "<channel>", "6"},
        {"e:" W24 "<agingbyrssithreshhold>", "10"},
        {"e:" W24 "<multi><index[id=1]><agingbyrssithreshhold>", "100"},
        {"e:" W24 "<multi><index[id=7]><agingbyrssithreshhold>", "100"},
        {"e:" W24 "<dtim>", "3"},
        // Security with digests and the passphrase format.
        {"e:" W5 "<authentication>", "5"},
        {"e:" W5 "<wpa><wepmode>", "3"},
        {"e:" W5 "<wpa><wpapsk>", "correct horse battery"},
        {"e:" W5 "<wpa><wpapsk_enc>", Digest("correct horse battery")},
        {"e:" W5 "<wpa><passphraseformat>", "1"},
        {"e:" W24 "<authentication>", "0"},
        {"e:" W24 "<wpa><wepmode>", "1"},
        {"e:" W24 "<defkey>", "3"},
        {"e:" W24 "<wepkey[id=3]>", "abcdef0123456789abcdef0123"},
        {"e:" W24 "<wepkey[id=3]><keylength>", "128"},
        {"e:" W24 "<wepkey_enc[id=3]>", Digest("abcdef0123456789abcdef0123")},
        // Access lists.
        {"e:" W5 "<acl><mode>", "1"},
        {"e:" W5 "<acl><mac[id=1]>", "00:aa:bb:cc:dd:01"},
        {"e:" W24 "<multi><index[id=1]><acl><mode>", "2"},
        {"e:" W24 "<multi><index[id=1]><acl><mac[id=1]>", "<none>"},
        {"e:" W24 "<multi><index[id=1]><acl><mac[id=2]>", "00:aa:bb:cc:dd:12"},
        // Multi-SSIDs, the 2.4 GHz SSID 1 on the shared WEP key slot 2.
        {"e:" W5 "<multi><state>", "1"},
        {"e:" W5 "<multi><index[id=2]><state>", "1"},
        {"e:" W5 "<multi><index[id=2]><ssid>", "Lab guests"},
        {"e:" W5 "<multi><index[id=2]><auth>", "5"},
        {"e:" W5 "<multi><index[id=2]><passphrase>", "guest pass phrase"},
        {"e:" W5 "<multi><index[id=2]><passphrase_enc>", Digest("guest pass phrase")},
        {"e:" W5 "<multi><index[id=2]><PassPhraseFormat>", "1"},
        {"e:" W24 "<multi><state>", "0"},
        {"e:" W24 "<multi><index[id=1]><state>", "1"},
        {"e:" W24 "<multi><index[id=1]><cipher>", "1"},
        {"e:" W24 "<multi><index[id=1]><wep_key_index>", "2"},
        {"e:" W24 "<wepkey[id=2]>", "12345"},
        {"e:" W24 "<wepkey[id=2]><keylength>", "64"},
        {"e:" W24 "<wepkey_enc[id=2]>", Digest("12345")},
        // Captive portal and its white list.
        {"e:<captival><captival_timeout>", "30"},
        {"e:<captival><ssid[id=1]><url_state>", "1"},
        {"e:<captival><ssid[id=11]><local><user[id=3]><name>", "visitor"},
        {"e:<captival><ssid[id=11]><local><user[id=3]><passwd>", "v1s1t"},
        {"e:<captival><ssid[id=11]><local><user[id=3]><passwd_enc>", Digest("v1s1t")},
        {"e:<captival><ssid[id=3]><white_list><index[id=4]><mac>", "00:aa:bb:cc:dd:24"},
        // Automatic RF, traffic control, VLAN and schedule.
        {"e:<sys><autorf><enable>", "0"},
        {"e:<tc_monitor><state>", "1"},
        {"e:<tc_monitor><downlink>", "300"},
        {"e:<tc_monitor><mssid[id=1]><state>", "0"},
        {"e:<tc_monitor><mssid[id=3]><state>", "4"},
        {"e:<tc_monitor><mssid[id=3]><downrate>", "300"},
        {"e:<tc_monitor><mssid[id=3]><downratetype>", "1000"},
        {"e:<sys><vlan_state>", "1"},
        {"e:<sys><vlan_id>", "20"},
        {"e:<sys><group_vlan><index[id=1]>", "<none>"},
        {"e:<sys><group_vlan><index[id=2]><group_vid>", "30"},
        {"e:<sys><group_vlan><index[id=2]><group_name>", "voice"},
        {"e:<schedule><enable>", "0"},
        {"e:<schedule><rule><index[id=1]><name>", "weekend"},
        {"e:<schedule><rule><index[id=1]><sat>", "1"},
    };
    for (auto& item : expected) EXPECT_EQ(item.second, Saved(item.first.c_str())) << item.first;
    // The device's 2.4 GHz band now runs WEP at 20/40 MHz.
    EXPECT_EQ((std::vector<std::string>{"|autoSetChannelWidth|AP-7|2.4G|WEP"}), m_platform.reports);
    // The report alone would not prove the fix-up: the narrowed width must also be in the file, as
    // 0.
    EXPECT_EQ("0", Saved("e:" W24 "<cwmmode>"));
}

// Compares the whole report list, so a new check, or one moved before another, changes this
// expectation. A fixture problem is reported and its entry dropped or rewritten, while the rest of
// the template is still applied and the call returns 1.
TEST_F(ApplyTemplateTest, ProblemFixtureReportsInTheOrderOfTheChecks) {
    // Supported channels for 2.4 GHz, for 5 GHz, and for a device whose application value is 1.
    // The first list lacks 12, which is why the report quotes 1~11 for channel 13.
    CString lists[3] = {"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48 149 153 157 161 165", ""};
    ASSERT_EQ(1, ApplyFixture("engine/template-problems.txt", lists));
    EXPECT_EQ((std::vector<std::string>{
                  "|flowChanRangeIn24GHz|AP-7|1~11|13",
                  "|autoSetChannelWidth|AP-7|2.4G|WEP",
                  "|flowBeaInterRange|AP-7|600|5GHz",
                  "|nodataRateFor11nWls|AP-7|2.4GHz",
                  "|flowDTIMRange|AP-7|16|2.4GHz",
                  "|noSptOpenSysRoShareKey|AP-7|5GHz",
                  "|MSSIDDevSetShareKeyAuth|AP-7|2.4GHz",
                  "|noSptShareKeyInMSSID|AP-7|3|5GHz",
                  "|noSptKeySizeOf152BitEamp|AP-7|5|5GHz",
                  "|autoSetChanWidthFor5GHz|AP-7|165",
                  "|radiusSerforMSSIDin5GHz|AP-7|6",
                  "|firstKeytmpDiff|5G|MULTI-SSID1 MULTI-SSID2|MULTI-SSID2|",
              }),
              m_platform.reports);
    // Channel 13 was dropped, so the device's own channel 6 is still there.
    EXPECT_EQ("6", Saved("e:" W24 "<channel>"));
    // 165 is in the second list and is accepted, but it forces the 20 MHz width checked on the
    // next line.
    EXPECT_EQ("165", Saved("e:" W5 "<channel>"));
    EXPECT_EQ("0", Saved("e:" W5 "<cwmmode>"));
    // The 152-bit key size removed the security entries of SSID 5, so no auth element was created
    // for it.
    EXPECT_EQ("<none>", Saved("e:" W5 "<multi><index[id=5]><auth>"));
}

// Template values are plain text, not XML. The five characters &amp; in a template line therefore
// mean themselves and are stored as &amp;amp; so that they read back unchanged.
TEST_F(ApplyTemplateTest, SpecialCharactersArriveIntactAndEscapedOnce) {
    ASSERT_EQ(1, Apply(TemplateText({"AWS_80211g_SSID=a&b", "AWS_80211a_SSID=x]y[z", "MUL_80211g_SSID1_Ssid=<tag>",
                                     "SYS_Username=it's \"q\"", "SYS_NTPServer=&amp;"})));
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"e:" W24 "<ssid>", "a&b"},
        {"e:" W5 "<ssid>", "x]y[z"},
        {"e:" W24 "<multi><index[id=1]><ssid>", "<tag>"},
        {"e:<sys><user[id=1]><name>", "it's \"q\""},
        {"e:<time><ntpserver><ip>", "&amp;"},
        {"e:<sys><user[id=1]><password>", "p&ss<word"},  // the device's own values stay as they were
    };
    for (auto& item : expected) EXPECT_EQ(item.second, Saved(item.first)) << item.first;
    // Saved decodes entities, so it could not tell correct escaping from a writer and reader that
    // are wrong in the same way. The raw bytes settle it.
    std::string saved = ReadBytes(FsPath("device.xml"));
    for (const char* text : {"<ssid>a&amp;b</ssid>", "<ssid>&lt;tag&gt;</ssid>", "<name>it&apos;s &quot;q&quot;</name>",
                             "<ip>&amp;amp;</ip>", "<password>p&amp;ss&lt;word</password>"})
        EXPECT_NE(std::string::npos, saved.find(text)) << text;
}

TEST_F(ApplyTemplateTest, LongValuesAreWrittenWhole) {
    // The value is 3007 characters: 3000 letters and a 7-character tail. The tail holds markup
    // characters, so a cut anywhere near the end, or an escape lost there, changes the comparison.
    std::string passphrase(3000, 'k');
    passphrase += "]&<end>";
    ASSERT_EQ(1, Apply(TemplateText({("SCR_80211a_passphrase=" + passphrase).c_str()})));
    EXPECT_EQ(passphrase, Saved("e:" W5 "<wpa><wpapsk>"));
    EXPECT_EQ(Digest(passphrase.c_str()), Saved("e:" W5 "<wpa><wpapsk_enc>"));
}

// A plain channel number is two settings at once: auto channel off and the channel itself. It
// becomes two entries under the same key, "0" first and "36" second, and each must reach its own
// element. Code that treats keys in the list as unique would lose one of them.
TEST_F(ApplyTemplateTest, PlainChannelGrowsKeyInfoListAndBothWritesLand) {
    ASSERT_EQ(1, Apply(TemplateText({"AWS_80211a_Channel=36"})));
    EXPECT_EQ((Entries{{"AWS_80211a_Channel", "0"}, {"AWS_80211a_Channel", "36"}}), ToEntries(m_engine.KeyInfoList));
    EXPECT_EQ("0", Saved("e:" W5 "<autochannel>"));
    EXPECT_EQ("36", Saved("e:" W5 "<channel>"));
}

struct ChannelCase {
    const char* line;
    const char* autoChannel;  // 5 GHz: 1, 2.4 GHz: 0 in the fixture
    const char* channel;      // 5 GHz: 36, 2.4 GHz: 6
    const char* autoRule;
    const char* channelRule;
};

class ApplyChannelTest : public ApplyTemplateTest, public ::testing::WithParamInterface<ChannelCase> {};

// Both elements are checked for each form, because some forms write only one of them and the other
// has to keep the fixture's value.
TEST_P(ApplyChannelTest, WritesAutoChannelAndChannel) {
    ASSERT_EQ(1, Apply(TemplateText({GetParam().line})));
    EXPECT_EQ(GetParam().autoChannel, Saved(GetParam().autoRule)) << GetParam().line;
    EXPECT_EQ(GetParam().channel, Saved(GetParam().channelRule)) << GetParam().line;
}

// Auto turns auto channel on and leaves channel 6 alone. NoAuto=40 writes only the channel, so
// auto channel stays 1. A plain value writes both, which the last case shows best: on 5 GHz auto
// channel goes from 1 to 0. No number is required when the channel is not checked, so 4&4 arrives
// as it is.
INSTANTIATE_TEST_SUITE_P(Channels, ApplyChannelTest, ::testing::Values(
    ChannelCase{"AWS_80211g_Channel=Auto", "1", "6", "e:" W24 "<autochannel>", "e:" W24 "<channel>"},
    ChannelCase{"AWS_80211a_Channel=NoAuto=40", "1", "40", "e:" W5 "<autochannel>", "e:" W5 "<channel>"},
    ChannelCase{"AWS_80211g_Channel=11", "0", "11", "e:" W24 "<autochannel>", "e:" W24 "<channel>"},
    ChannelCase{"AWS_80211a_Channel=4&4", "0", "4&4", "e:" W5 "<autochannel>", "e:" W5 "<channel>"}));

TEST_F(ApplyTemplateTest, TextsReplaceTheFirstTextAndKeepChildElements) {
    // Writing the child's value creates slot 3 with a keylength but no text of its own, the case
    // in which there is no first text to replace.
    EditDevice({"m:[VAL=64]:" W24 "<wepkey[id=3]><keylength>"});  // a key slot without text
    ASSERT_EQ(1, Apply(TemplateText({"SCR_80211g_active_key_index=First", "SCR_80211g_key1=NEWKEY"})));
    EXPECT_EQ("NEWKEY", Saved("e:" W24 "<wepkey[id=1]>"));
    EXPECT_EQ("2", Saved("e:" W24 "<wepkey[id=1]><keyformat>"));
    EXPECT_EQ("64", Saved("e:" W24 "<wepkey[id=1]><keylength>"));

    // The key line is still key1, but the active index decides the slot: Third sends it to slot 3.
    // This run starts from the file the first one saved, so slot 1 must still hold NEWKEY.
    ASSERT_EQ(1, Apply(TemplateText({"SCR_80211g_active_key_index=Third", "SCR_80211g_key1=THIRD"})));
    EXPECT_EQ("THIRD", Saved("e:" W24 "<wepkey[id=3]>"));
    EXPECT_EQ("64", Saved("e:" W24 "<wepkey[id=3]><keylength>"));
    EXPECT_EQ("NEWKEY", Saved("e:" W24 "<wepkey[id=1]>"));
}

// Without an active index there is no slot to address. The key must not land in an invented slot 0
// or in a digest element without an id, and the device's slot 1 keeps its key. The user name shows
// that the rest of the template is still applied.
TEST_F(ApplyTemplateTest, WepKeyWithoutActiveIndexIsPassedOver) {
    ASSERT_EQ(1, Apply(TemplateText({"SCR_80211a_key1=abc", "SCR_80211a_keysize=64 Bits", "SYS_Username=x"})));
    EXPECT_EQ("<none>", Saved("e:" W5 "<wepkey[id=0]>"));
    EXPECT_EQ("0123456789", Saved("e:" W5 "<wepkey[id=1]>"));
    EXPECT_EQ("64", Saved("e:" W5 "<wepkey[id=1]><keylength>"));
    EXPECT_EQ("<none>", Saved("e:" W5 "<wepkey_enc>"));
    EXPECT_EQ("x", Saved("e:<sys><user[id=1]><name>"));
}

// Neither a secret nor its digest may appear in a trace line. The two checks around the loop keep
// the test from passing on silence: there must be traces, and one must name a key whose value was
// secret.
TEST_F(ApplyTemplateTest, TraceLinesCarryKeysNeverValues) {
    const char* secrets[] = {"Secr3t-Admin", "wpa-passphrase-42", "radius-shared-9"};
    ASSERT_EQ(1, Apply(TemplateText({"SYS_Password=Secr3t-Admin", "SCR_80211a_passphrase=wpa-passphrase-42",
                                     "SCR_80211g_radius_secret=radius-shared-9"})));
    ASSERT_FALSE(m_platform.traces.empty());
    bool keyTraced = false;
    for (const std::string& line : m_platform.traces) {
        for (const char* secret : secrets) {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
            EXPECT_EQ(std::string::npos, line.find(Digest(secret))) << line;
        }
        if (line.find("SCR_80211a_passphrase") != std::string::npos) keyTraced = true;
    }
    EXPECT_TRUE(keyTraced);
}

struct NothingToApplyCase {
    const char* name;
    std::string templateText;  // empty: no template file
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of the
// type. It names the case in place of a dump of its bytes.
void PrintTo(const NothingToApplyCase& c, std::ostream* os) { *os << c.name; }

class NothingToApplyTest : public ApplyTemplateTest, public ::testing::WithParamInterface<NothingToApplyCase> {};

// A template without a usable entry is told apart from a broken device file by its report: both
// return 0, but only this one reports. The XML is compared byte for byte, so even a save that
// changed nothing but formatting would fail.
TEST_P(NothingToApplyTest, ReportsOnceAndLeavesTheXmlFileUntouched) {
    std::string before = ReadBytes(FsPath("device.xml"));
    if (!GetParam().templateText.empty()) WriteTemplate(GetParam().templateText);
    EXPECT_EQ(0, m_engine.ApplyTemplate(Path("device.xml"), Path("template.txt"), nullptr));
    EXPECT_EQ((std::vector<std::string>{"|noValidMultiCfgSetting|AP-7"}), m_platform.reports);
    EXPECT_EQ(before, ReadBytes(FsPath("device.xml")));
    EXPECT_TRUE(m_engine.KeyInfoList.IsEmpty());
}

// None of the second case's lines yields an entry. Among them are keys without a band, a MAC entry
// numbered 300, an empty mask and a telnet option without its SYS_IsSSH partner.
INSTANTIATE_TEST_SUITE_P(Templates, NothingToApplyTest, ::testing::Values(
    NothingToApplyCase{"no template file", ""},
    NothingToApplyCase{"only unusable lines",
                       TemplateText({"[System]", "AWS_Channel=6", "SYS_Mask=", "MUL_SSID1_Status=Enable", "no equals",
                                     "Flt_80211a_filter_mac_add300=00:11:22:33:44:55", "SYS_Telnet_option=Enable"})}));

// Covers a file that does not exist and one whose wlan element is never closed. Both give 0 with
// no report; the missing file must not be created and the malformed one must not be rewritten.
TEST_F(ApplyTemplateTest, UnreadableDeviceXmlGivesZeroWithoutReport) {
    WriteTemplate(TemplateText({"SYS_Mask=255.0.0.0"}));
    EXPECT_EQ(0, m_engine.ApplyTemplate(Path("missing.xml"), Path("template.txt"), nullptr));
    WriteBytes(FsPath("broken.xml"), "<cfg4410><wlan></cfg4410>");
    EXPECT_EQ(0, m_engine.ApplyTemplate(Path("broken.xml"), Path("template.txt"), nullptr));
    EXPECT_TRUE(m_platform.reports.empty());
    EXPECT_EQ("<cfg4410><wlan></cfg4410>", ReadBytes(FsPath("broken.xml")));
    EXPECT_FALSE(fs::exists(FsPath("missing.xml")));
}

TEST_F(ApplyTemplateTest, FailedSaveGivesZeroAndKeepsTheFile) {
    std::string before = ReadBytes(FsPath("device.xml"));
    // A directory already bearing the temporary file's name makes opening it for writing fail,
    // without relying on file permissions.
    fs::create_directory(FsPath("device.xml__save.tmp"));  // the save's temporary file cannot be made
    EXPECT_EQ(0, Apply(TemplateText({"SYS_Mask=255.0.0.0"})));
    EXPECT_EQ(before, ReadBytes(FsPath("device.xml")));
}

TEST_F(ApplyTemplateTest, HostCodePageValuesReachAUtf8DeviceInUtf8) {
    // The byte E9 followed by the end of the text is not valid UTF-8, so it is converted; C3 A9 is
    // valid and must not be converted a second time. Keep each \x escape at the end of its
    // literal: a following hex digit would be read as part of it.
    ASSERT_EQ(1, Apply(TemplateText({"AWS_80211g_SSID=Caf\xE9", "AWS_80211a_SSID=Caf\xC3\xA9"})));
    EXPECT_EQ("Caf\xC3\xA9", Saved("e:" W24 "<ssid>")) << "converted";
    EXPECT_EQ("Caf\xC3\xA9", Saved("e:" W5 "<ssid>")) << "already UTF-8: kept";

    // A device XML in a legacy encoding takes the bytes as they are.
    std::string device = ReadBytes(FsPath("device.xml"));
    const std::string declared = "encoding=\"UTF-8\"";
    ASSERT_NE(std::string::npos, device.find(declared));
    // Only the declaration changes. The text saved by the first run stays in the file until the
    // second run replaces the 2.4 GHz SSID.
    device.replace(device.find(declared), declared.size(), "encoding=\"ISO-8859-1\"");
    WriteBytes(FsPath("device.xml"), device);
    ASSERT_EQ(1, Apply(TemplateText({"AWS_80211g_SSID=Caf\xE9"})));
    EXPECT_EQ("Caf\xE9", Saved("e:" W24 "<ssid>"));
}

// With conversion switched off, E9 would be written raw into a document declared as UTF-8, which
// could not be parsed again. The call has to notice this before device.xml is replaced, return 0
// and remove its temporary file.
TEST_F(ApplyTemplateTest, ASaveThatWouldNotLoadAgainKeepsTheFile) {
    m_platform.passAnsiThrough = true;  // a Latin-1 byte would land in UTF-8 text
    const std::string before = ReadBytes(FsPath("device.xml"));
    EXPECT_EQ(0, Apply(TemplateText({"AWS_80211g_SSID=Caf\xE9"})));
    EXPECT_EQ(before, ReadBytes(FsPath("device.xml")));
    // The template is listed because Apply writes it next to the device file.
    EXPECT_EQ(Listing(), "device.xml template.txt") << "no temporary file left";
}

TEST_F(ApplyTemplateTest, StatesAreReadAfreshOnEveryCall) {
    // Stale values that would alter the outcome if they survived: AP mode 3 would drop the 5 GHz
    // SSID, and wireless mode 2 would let the 2.4 GHz data rate through.
    m_engine.m_nApMode5 = 3;
    m_engine.m_nWlMode24 = 2;
    ASSERT_EQ(1, Apply(TemplateText({"AWS_80211g_DataRate=54", "AWS_80211a_SSID=five"})));
    EXPECT_EQ(0, m_engine.m_nApMode5);
    EXPECT_EQ(0, m_engine.m_nApMode24);
    EXPECT_EQ(5, m_engine.m_nWlMode24);
    EXPECT_EQ(7, m_engine.m_nWlMode5);
    EXPECT_EQ(1, m_engine.m_nMultiState24);
    EXPECT_EQ(0, m_engine.m_nMultiState5);
    EXPECT_EQ("five", Saved("e:" W5 "<ssid>"));
    EXPECT_EQ("31", Saved("e:" W24 "<fixedrate>")) << "mode 5 takes no fixed rate";
}

}  // namespace
