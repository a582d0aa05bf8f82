// The template-file builder: band choice, sorting, pruning and the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFiles.h"
#include "TemplateFileBuilder.h"

using namespace enginetest;

namespace {

typedef std::vector<std::string> Lines;
typedef CTemplateFileBuilder Builder;

// Takes a test through the builder's steps: ReadLines loads the flat lines, Convert sorts them
// into sections by key prefix and prunes them, and Section copies one section out. The prefix
// falls off on the way, so SYS_Username=admin is found in SYSTEM as Username=admin. Each test has
// its own builder, but repeated calls inside one test share it.
class TemplateFileBuilderTest : public ScratchTest {
protected:
    // Reads the flat lines (joined with CR LF) and converts them.
    void Convert(const Lines& flat) {
        std::string text;
        for (const std::string& line : flat) text += line + "\r\n";
        WriteBytes(FsPath("flat.txt"), text);
        ASSERT_EQ(1, m_builder.ReadLines(Path("flat.txt")));
        m_builder.Convert(Builder::CONVERT_TEMPLATE);
    }
    Lines Section(Builder::Section section) const {
        Lines lines;
        const CStringList& list = m_builder.SectionLines(section);
        // GetNext returns the line at p and moves p on, to null after the last, so an empty
        // section gives an empty vector.
        for (POSITION p = list.GetHeadPosition(); p;) lines.push_back(list.GetNext(p).GetString());
        return lines;
    }

    Builder m_builder;
};

// modeLines go in front of the lines common to all cases; band5 tells which band's four sections
// should be filled.
struct BandCase {
    Lines modeLines;
    bool band5;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added
// here.
class BandChoiceTest : public TemplateFileBuilderTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandChoiceTest, WirelessModeOf5GHzChoosesTheBand) {
    Lines flat = GetParam().modeLines;
    // Both bands supply a line for each of the four kinds of section, with different values, so a
    // line from the wrong band shows up. The 2.4 GHz mode is 9 in every case and must not
    // influence the choice.
    flat.insert(flat.end(), {"AWS_80211a_SSID=a", "AWS_80211g_SSID=g", "AWS_80211g_Wirelessmode=9",
                             "SCR_80211a_auth_type=WPA2-Enterprise", "SCR_80211g_auth_type=802.1x",
                             "Flt_80211a_filter_mac_add1=a1", "Flt_80211g_filter_mac_add1=g1",
                             "MUL_80211a_Multi_Status=Enable", "MUL_80211g_Multi_Status=Disable"});
    Convert(flat);
    if (GetParam().band5) {
        // Comparing the whole section also shows that the 5 GHz wireless mode line is used for the
        // choice but not kept.
        EXPECT_EQ(Section(Builder::WIRELESS_5), Lines{"SSID=a"});
        EXPECT_EQ(Section(Builder::SECURITY_5), Lines{"auth_type=WPA2-Enterprise"});
        EXPECT_EQ(Section(Builder::FILTER_5), Lines{"filter_mac_add1=a1"});
        EXPECT_EQ(Section(Builder::MULTI_SSID_5), Lines{"Multi_Status=Enable"});
        for (Builder::Section s : {Builder::WIRELESS_24, Builder::SECURITY_24, Builder::FILTER_24,
                                   Builder::MULTI_SSID_24})
            EXPECT_EQ(Section(s), Lines{}) << s;
    } else {
        // The 2.4 GHz wireless mode line is dropped like the 5 GHz one.
        EXPECT_EQ(Section(Builder::WIRELESS_24), Lines{"SSID=g"});
        EXPECT_EQ(Section(Builder::SECURITY_24), Lines{"auth_type=802.1x"});
        EXPECT_EQ(Section(Builder::FILTER_24), Lines{"filter_mac_add1=g1"});
        EXPECT_EQ(Section(Builder::MULTI_SSID_24), Lines{"Multi_Status=Disable"});
        for (Builder::Section s : {Builder::WIRELESS_5, Builder::SECURITY_5, Builder::FILTER_5,
                                   Builder::MULTI_SSID_5})
            EXPECT_EQ(Section(s), Lines{}) << s;
    }
}

// Only a value of exactly 7 or 8 gives 5 GHz here. 78 shows that the whole value counts and not
// just its first character; an empty value or no mode line at all gives 2.4 GHz.
INSTANTIATE_TEST_SUITE_P(Modes, BandChoiceTest, ::testing::Values(
    BandCase{{"AWS_80211a_Wirelessmode=7"}, true},
    BandCase{{"AWS_80211a_Wirelessmode=8"}, true},
    BandCase{{"aws_80211A_WIRELESSMODE=7"}, true},       // letter case aside
    BandCase{{"AWS_80211a_Wirelessmode=5"}, false},
    BandCase{{"AWS_80211a_Wirelessmode=78"}, false},
    BandCase{{"AWS_80211a_Wirelessmode="}, false},
    BandCase{{}, false},
    BandCase{{"AWS_80211a_Wirelessmode=5", "AWS_80211a_Wirelessmode=7"}, false},  // the first line decides
    BandCase{{"AWS_80211a_SSID=AWS_80211a_Wirelessmode=7"}, false}));             // keys only

// The key ends at the first equals sign, so SYS_Office as a value does not send its line to
// SYSTEM, and Password=p=w keeps its second equals sign. Lines with other prefixes, and the one
// without an equals sign, must not turn up in the sections checked.
TEST_F(TemplateFileBuilderTest, SortingTakesThePrefixFromTheKeyOnly) {
    Convert({"SYS_Username=admin", "AWS_80211g_SSID=SYS_Office", "MUL_80211g_SSID1_Ssid=SCR_80211g_x",
             "Arf_Autorf=Enable", "BW_FirTime=Enable", "CPL_Timeout=60", "SCH_Enable=Enable", "VLAN_Status=Enable",
             "AWS_80211a_SSID=a", "no line", "SYS_Password=p=w"});
    EXPECT_EQ(Section(Builder::SYSTEM), (Lines{"Username=admin", "Password=p=w"}));
    EXPECT_EQ(Section(Builder::WIRELESS_24), Lines{"SSID=SYS_Office"});
    EXPECT_EQ(Section(Builder::MULTI_SSID_24), Lines{"SSID1_Ssid=SCR_80211g_x"});
    EXPECT_EQ(Section(Builder::SECURITY_24), Lines{});
}

// flat is the input and expected the whole content of section, in input order, since pruning
// removes lines without moving the rest.
struct PruneCase {
    const char* name;
    Builder::Section section;
    Lines flat;
    Lines expected;
};

class PruneTest : public TemplateFileBuilderTest, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(PruneTest, KeepsWhatTheRulesAllow) {
    Convert(GetParam().flat);
    EXPECT_EQ(Section(GetParam().section), GetParam().expected) << GetParam().name;
}

// Shared by the two DHCP cases. Mask and Gateway go when the client is enabled and stay when it is
// disabled; Password_enc and TPLVERSION go either way.
const Lines kSystem = {"SYS_Username=admin", "SYS_Password=pw", "SYS_Password_enc=D", "SYS_Mask=255.255.255.0",
                       "SYS_Gateway=10.0.0.1", "SYS_TPLVERSION=1.0"};

// Appends to its own copy of lines, so the shared constants stay unchanged. The order of the
// arguments sets the order of the lines, which expected has to follow.
Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Mixes WPA, WEP and RADIUS lines and leaves auth_type to each case. WPA2-Personal keeps the
// cipher and the key interval, but loses the passphrase when the key changes periodically; Shared
// Key keeps wep_status, key1 and keysize instead. passphrase_enc and radius_server survive in none
// of these cases.
const Lines kWpaSecurity = {"SCR_80211g_cipher_type=AES", "SCR_80211g_group_key_update_interval=3600",
                            "SCR_80211g_passphrase=secret", "SCR_80211g_passphrase_enc=D",
                            "SCR_80211g_wep_status=3", "SCR_80211g_key1=1111111111", "SCR_80211g_keysize=64 Bits",
                            "SCR_80211g_radius_server=10.0.0.2"};

// The SSID2 pair checks that each SSID is judged by its own status: both SSID2 lines go, even the
// status line, while SSID1 stays. Under WPA2-Personal with a manual key, SSID1 loses Radius_Mode
// and Key.
const Lines kSsid1 = {"MUL_80211g_SSID1_Ssid=guest", "MUL_80211g_SSID1_Security=WPA2-Personal",
                      "MUL_80211g_SSID1_Cipher=AES", "MUL_80211g_SSID1_PassPhrase=pp",
                      "MUL_80211g_SSID1_Radius_Mode=External", "MUL_80211g_SSID1_Key=k",
                      "MUL_80211g_SSID2_Status=Disable", "MUL_80211g_SSID2_Ssid=off"};

// Some rows pin down exceptions. Without auth_type the security lines all stay, and
// filter_mac_SID0_acl does not count as the access-list mode, so even filter_mac_Items is kept.
// With telnet enabled, Telnet and SSH stay although they are only parts of the keys Telnet_option
// and IsSSH, whereas Mask goes. Repeated keys are not merged: the WEP row keeps both wep_status=3
// and wep_status=Enable. Multi_Status=Disable drops everything else, even an enabled SSID1.
INSTANTIATE_TEST_SUITE_P(Tables, PruneTest, ::testing::Values(
    PruneCase{"DHCP client on", Builder::SYSTEM, With(kSystem, {"SYS_DHCPclient=Enable"}),
              {"Username=admin", "Password=pw", "DHCPclient=Enable"}},
    PruneCase{"DHCP client off", Builder::SYSTEM, With(kSystem, {"SYS_DHCPclient=Disable"}),
              {"Username=admin", "Password=pw", "Mask=255.255.255.0", "Gateway=10.0.0.1", "DHCPclient=Disable"}},
    PruneCase{"telnet on", Builder::SYSTEM,
              {"SYS_Telnet_timeout=3 Mins", "SYS_Telnet_option=Enable", "SYS_IsSSH=Enable", "SYS_Mask=m"},
              {"Telnet_timeout=3 Mins", "Telnet_option=Enable", "IsSSH=Enable"}},
    PruneCase{"a key inside an allowed key", Builder::SYSTEM,
              {"SYS_Telnet_option=Enable", "SYS_Telnet=t", "SYS_SSH=x", "SYS_Mask=m"},
              {"Telnet_option=Enable", "Telnet=t", "SSH=x"}},
    PruneCase{"telnet off", Builder::SYSTEM,
              {"SYS_Telnet_timeout=3 Mins", "SYS_Telnet_option=Disable", "SYS_IsSSH=Enable"},
              {"Telnet_option=Disable"}},
    PruneCase{"WPA2 personal, manual key", Builder::SECURITY_24,
              With(kWpaSecurity, {"SCR_80211g_auth_type=WPA2-Personal", "SCR_80211g_autorekey=Manual"}),
              {"cipher_type=AES", "group_key_update_interval=3600", "passphrase=secret", "auth_type=WPA2-Personal",
               "autorekey=Manual"}},
    PruneCase{"WPA2 personal, periodical key", Builder::SECURITY_24,
              With(kWpaSecurity, {"SCR_80211g_auth_type=WPA2-Personal",
                                  "SCR_80211g_autorekey=Periodical_Key_Change"}),
              {"cipher_type=AES", "group_key_update_interval=3600", "auth_type=WPA2-Personal",
               "autorekey=Periodical_Key_Change"}},
    PruneCase{"WEP", Builder::SECURITY_24,
              With(kWpaSecurity, {"SCR_80211g_auth_type=Shared Key", "SCR_80211g_wep_status=Enable"}),
              {"wep_status=3", "key1=1111111111", "keysize=64 Bits", "auth_type=Shared Key", "wep_status=Enable"}},
    PruneCase{"no auth type", Builder::SECURITY_24, {"SCR_80211g_cipher_type=AES", "SCR_80211g_key1=k"},
              {"cipher_type=AES", "key1=k"}},
    PruneCase{"no access-list mode", Builder::FILTER_24,
              {"Flt_80211g_filter_mac_SID0_acl=Reject", "Flt_80211g_filter_mac_add1=m1",
               "Flt_80211g_filter_mac_Items=1"},
              {"filter_mac_SID0_acl=Reject", "filter_mac_add1=m1", "filter_mac_Items=1"}},
    PruneCase{"access list off", Builder::FILTER_24,
              {"Flt_80211g_filter_mac_acl=Disable", "Flt_80211g_filter_mac_add1=m1"}, {"filter_mac_acl=Disable"}},
    PruneCase{"access list rejecting", Builder::FILTER_24,
              {"Flt_80211g_filter_mac_acl=Reject", "Flt_80211g_filter_mac_add256=m", "Flt_80211g_filter_mac_Items=1"},
              {"filter_mac_acl=Reject", "filter_mac_add256=m"}},
    PruneCase{"multi-SSID off", Builder::MULTI_SSID_24,
              With({"MUL_80211g_Multi_Status=Disable", "MUL_80211g_SSID1_Status=Enable"}, kSsid1),
              {"Multi_Status=Disable"}},
    PruneCase{"SSID 1 WPA2 personal, manual key", Builder::MULTI_SSID_24,
              With({"MUL_80211g_Multi_Status=Enable", "MUL_80211g_SSID1_Status=Enable",
                    "MUL_80211g_SSID1_AutoRekey=Manual"}, kSsid1),
              {"Multi_Status=Enable", "SSID1_Status=Enable", "SSID1_AutoRekey=Manual", "SSID1_Ssid=guest",
               "SSID1_Security=WPA2-Personal", "SSID1_Cipher=AES", "SSID1_PassPhrase=pp"}},
    PruneCase{"SSID 7 802.1x", Builder::MULTI_SSID_24,
              {"MUL_80211g_Multi_Status=Enable", "MUL_80211g_SSID7_Status=Enable",
               "MUL_80211g_SSID7_Security=802.1x", "MUL_80211g_SSID7_8021x_Update_Key=300",
               "MUL_80211g_SSID7_Radius_Port=1812", "MUL_80211g_SSID7_Cipher=AES"},
              {"Multi_Status=Enable", "SSID7_Status=Enable", "SSID7_Security=802.1x", "SSID7_8021x_Update_Key=300",
               "SSID7_Radius_Port=1812"}}),
    [](const ::testing::TestParamInfo<PruneCase>& info) {
        // GoogleTest takes only letters, digits and underscores in parameter names and needs them
        // unique within the suite, so "SSID 7 802.1x" becomes SSID78021x. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string name;
        for (char c : std::string(info.param.name))
            if (isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

TEST_F(TemplateFileBuilderTest, TemplateHasNineHeadersAndTheSectionsInOrder) {
    Convert({"AWS_80211a_Wirelessmode=7", "AWS_80211a_SSID=lab", "AWS_80211a_Channel=Auto", "SYS_Username=admin"});
    ASSERT_EQ(1, m_builder.WriteTemplate(Path("template.txt")));
    EXPECT_EQ(ReadBytes(FsPath("template.txt")),
              "[System]\r\nUsername=admin\r\n"
              "[5GHz_WirelessSettings]\r\nSSID=lab\r\nChannel=Auto\r\n"
              "[2.4GHz_WirelessSettings]\r\n[5GHz_SecuritySettings]\r\n[2.4GHz_SecuritySettings]\r\n"
              "[5GHz_Filter]\r\n[2.4GHz_Filter]\r\n[5GHz_MultiSSIDSettings]\r\n[2.4GHz_MultiSSIDSettings]\r\n");
    EXPECT_EQ(Listing(), "flat.txt template.txt");

    // A builder that has read and converted nothing still writes all nine headers, and it replaces
    // the template written above without leaving any of its lines.
    Builder empty;
    ASSERT_EQ(1, empty.WriteTemplate(Path("template.txt")));
    EXPECT_EQ(ReadBytes(FsPath("template.txt")),
              "[System]\r\n[5GHz_WirelessSettings]\r\n[2.4GHz_WirelessSettings]\r\n[5GHz_SecuritySettings]\r\n"
              "[2.4GHz_SecuritySettings]\r\n[5GHz_Filter]\r\n[2.4GHz_Filter]\r\n[5GHz_MultiSSIDSettings]\r\n"
              "[2.4GHz_MultiSSIDSettings]\r\n");
}

TEST_F(TemplateFileBuilderTest, FileErrorsGiveZeroAndLeaveTheOldTemplate) {
    EXPECT_EQ(0, m_builder.ReadLines(Path("missing.txt")));
    EXPECT_EQ(0, m_builder.WriteTemplate(Path("no_folder/template.txt")));
    EXPECT_EQ(0, m_builder.WriteTemplate(""));

    WriteBytes(FsPath("template.txt"), "old");
    fs::create_directory(FsPath("template.txt__new.tmp"));  // the new file cannot be made
    // The new text goes to template.txt__new.tmp first and takes the template's place only once
    // finished, so failing to create it leaves the old content whole.
    EXPECT_EQ(0, m_builder.WriteTemplate(Path("template.txt")));
    EXPECT_EQ(ReadBytes(FsPath("template.txt")), "old");
    fs::remove(FsPath("template.txt__new.tmp"));

    // A folder in the template's place cannot be replaced: the finished
    // new file goes again.
    fs::create_directory(FsPath("folder.txt"));
    EXPECT_EQ(0, m_builder.WriteTemplate(Path("folder.txt")));
    EXPECT_TRUE(fs::is_directory(FsPath("folder.txt")));
    // Neither the failed writes nor the failed replacement may leave a temporary file or a new
    // folder behind.
    EXPECT_EQ(Listing(), "folder.txt template.txt");
}

// Lines are written as a text-mode file takes them: a lone CR stays, and a
// NUL ends the line's text and its line end.
TEST_F(TemplateFileBuilderTest, OddLinesAreWrittenAsTheTextFileWroteThem) {
    // The length is given because the text contains a NUL; built from the pointer alone, the
    // string would end after Password=c.
    m_builder.ReadLinesFromText(std::string("SYS_Username=a\rb\r\nSYS_Password=c\0d\r\nSYS_Username=e\r\n", 52));
    m_builder.Convert(Builder::CONVERT_TEMPLATE);
    ASSERT_EQ(1, m_builder.WriteTemplate(Path("template.txt")));
    EXPECT_EQ(ReadBytes(FsPath("template.txt")).substr(0, 52),
              "[System]\r\nUsername=a\rb\r\nPassword=cUsername=e\r\n[5GHz_");
}

TEST_F(TemplateFileBuilderTest, ReadLinesReplacesEarlierLinesAndConvertStartsAfresh) {
    Convert({"SYS_Username=one"});
    Convert({"SYS_Username=two", "SYS_Password=x"});
    EXPECT_EQ(m_builder.InputLines().GetCount(), 2);
    EXPECT_EQ(Section(Builder::SYSTEM), (Lines{"Username=two", "Password=x"}));
    // Type 1 fills no section, yet the lines sorted before are gone, so the sections are emptied
    // for this type too.
    m_builder.Convert(1);
    EXPECT_EQ(Section(Builder::SYSTEM), Lines{}) << "only conversion type 2 converts";
}

}  // namespace

namespace {

// The lines read from memory are those the text-mode file reader gives.
TEST_F(TemplateFileBuilderTest, LinesFromMemoryAreTheFileReadersLines) {
    // The samples cover CR LF, bare LF, a CR inside a line, a doubled CR, a CR at the very end,
    // blank lines, an empty text and a last line without a line end. The file reader's result
    // serves as the expected value.
    const char* const kTexts[] = {"a=1\r\nb=2\r\n", "a=1\nb=2", "a\rb=1\r\n", "a=1\r\r\nb=2\r", "\r\n\r\nx=\r\n",
                                  "", "\n", "last=no line end"};
    for (const char* text : kTexts) {
        WriteBytes(FsPath("flat.txt"), text);
        ASSERT_EQ(1, m_builder.ReadLines(Path("flat.txt")));
        // Copied out first, because ReadLinesFromText replaces the lines held by the same builder.
        Lines fromFile;
        for (POSITION p = m_builder.InputLines().GetHeadPosition(); p;)
            fromFile.push_back(m_builder.InputLines().GetNext(p).GetString());
        m_builder.ReadLinesFromText(text);
        Lines fromMemory;
        for (POSITION p = m_builder.InputLines().GetHeadPosition(); p;)
            fromMemory.push_back(m_builder.InputLines().GetNext(p).GetString());
        // PrintToString escapes control characters, so CR and LF can be told apart in a failure
        // message.
        EXPECT_EQ(fromFile, fromMemory) << testing::PrintToString(std::string(text));
    }
}

}  // namespace
