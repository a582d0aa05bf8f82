// A device's configuration, turned into a template by the parsing pipeline,
// written back in the host's form (full key prefixes) and applied to a second
// device, gives that device the first one's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigGrowth.h"
#include "TemplateParsing.h"
#include "TemplateTestSupport.h"

using namespace enginetest;

namespace {

#define W5 "<wlan><inf[id=2]>"
#define W24 "<wlan><inf[id=1]>"

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The host's form of a template (each section's keys with the section's
// prefix), with its settings.
std::string HostForm(const std::string& builderTemplate, std::vector<std::string>& settings) {
    const std::string text = bench::HostFormTemplate(builderTemplate);
    EXPECT_FALSE(text.empty()) << "a section header that is none of the nine\n" << builderTemplate;
    for (const std::string& line : Lines(text))
        if (!line.empty() && line[0] != '[') settings.push_back(line);
    return text;
}

struct RoundTripCase {
    const char* name;
    std::vector<const char*> firstDevice;   // edits of the fixture for the first device
    std::vector<const char*> secondDevice;  // edits of the fixture for the second device
    std::set<std::string> notCarried;       // keys the checks change or the application has no rule for
    std::vector<std::string> reports;
    std::vector<std::string> changed;       // settings the second device had otherwise
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public TemplateTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    std::set<std::string> FlatLines(const char* xml) {
        EXPECT_TRUE(CTemplateEngine::ExportConfigToFlatFile(Path(xml), Path("flat.txt")));
        std::vector<std::string> lines = Lines(ReadBytes(FsPath("flat.txt")));
        return std::set<std::string>(lines.begin(), lines.end());
    }
};

TEST_P(RoundTripTest, SecondDeviceTakesTheFirstDevicesSettings) {
    const RoundTripCase& c = GetParam();
    // The first device through the parsing pipeline.
    EditDevice(c.firstDevice);
    ASSERT_EQ(1, CTemplateEngine::PackConfigFile(Path("device.xml"), Path("first.qcf")));
    ASSERT_EQ(1, ParseConfigToTemplate(Path("first.qcf"), Path("parsed.txt")));
    std::vector<std::string> settings;
    WriteTemplate(HostForm(ReadBytes(FsPath("parsed.txt")), settings));
    ASSERT_GT(settings.size(), 20u);

    // The second device: the fixture configured otherwise.
    WriteBytes(FsPath("device.xml"), ReadBytes(DataFile("engine/device.xml")));
    EditDevice(c.secondDevice);
    std::set<std::string> before = FlatLines("device.xml");
    for (const std::string& setting : c.changed) {
        EXPECT_NE(settings.end(), std::find(settings.begin(), settings.end(), setting)) << "template lacks " << setting;
        EXPECT_EQ(0u, before.count(setting)) << "second device already has " << setting;
    }

    ASSERT_EQ(1, m_engine.ApplyTemplate(Path("device.xml"), Path("template.txt"), nullptr));
    EXPECT_EQ(c.reports, m_platform.reports);
    std::set<std::string> after = FlatLines("device.xml");
    for (const std::string& setting : settings) {
        std::string key = setting.substr(0, setting.find('='));
        if (c.notCarried.count(key)) {
            EXPECT_EQ(0u, after.count(setting)) << "expected to differ: " << setting;
        } else {
            EXPECT_EQ(1u, after.count(setting)) << "not carried over: " << setting;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, RoundTripTest, ::testing::Values(
    RoundTripCase{"5 GHz template", {},
                  {"m:[VAL=2]:<wan><rg><inf[id=1]><mode>", "m:[VAL=255.0.0.0]:<wan><rg><inf[id=1]><static><netmask>",
                   "m:[VAL=10.9.9.9]:<wan><rg><inf[id=1]><static><gateway>", "m:[VAL=root]:<sys><user[id=1]><name>",
                   "m:[VAL=old]:<sys><user[id=1]><password>", "m:[VAL=600]:<sys><consoleprotocol><timeout>",
                   "m:[VAL=1]:<sys><consoleprotocol><protocol>", "m:[VAL=1]:" W5 "<enable>",
                   "m:[VAL=Other]:" W5 "<ssid>", "m:[VAL=0]:" W5 "<fixedrate>",
                   "m:[VAL=0]:<captival><ssid[id=9]><state>", "m:[VAL=0]:<sys><wlan><preferred5g>",
                   "m:[VAL=50]:" W5 "<agingbyrssithreshhold>", "m:[VAL=60]:" W5 "<aclbyrssithreshhold>",
                   "m:[VAL=0]:" W5 "<autochannel>", "m:[VAL=3]:" W5 "<authentication>", "m:[VAL=2]:" W5 "<wpa><wepmode>",
                   "m:[VAL=1]:" W5 "<autorekey><ssid><enable>", "m:[VAL=100]:" W5 "<wpa><grp_rekey_interval>",
                   "m:[VAL=other pass]:" W5 "<wpa><wpapsk>", "m:[VAL=1]:" W5 "<multi><state>"},
                  {},
                  {"|autoSetChannelWidth|AP-7|2.4G|WEP"},  // the second device's own 2.4 GHz band
                  {"SYS_DHCPclient=Disable", "SYS_Mask=255.255.255.0", "SYS_Username=admin", "SYS_Password=p&ss<word",
                   "SYS_IsSSH=Enable", "AWS_80211a_SSID=Lab", "AWS_80211a_DataRate=48", "AWS_80211a_Channel=Auto",
                   "AWS_80211a_captivalportal=Local", "SCR_80211a_auth_type=WPA2-Personal",
                   "SCR_80211a_cipher_type=AES", "SCR_80211a_passphrase=lab passphrase",
                   "MUL_80211a_Multi_Status=Disable"}},
    RoundTripCase{"2.4 GHz template", {"m:[VAL=5]:" W5 "<wlmode>"},
                  {"m:[VAL=0]:" W24 "<enable>", "m:[VAL=Other24]:" W24 "<ssid>", "m:[VAL=1]:" W24 "<ssid_charset>",
                   "m:[VAL=0]:" W24 "<cwmmode>", "m:[VAL=3]:" W24 "<fixedrate>", "m:[VAL=2]:<captival><ssid[id=1]><state>",
                   "m:[VAL=0]:" W24 "<multi><index[id=1]><w_partition>", "m:[VAL=11]:" W24 "<channel>",
                   "m:[VAL=0]:" W24 "<wpa><wepmode>", "m:[VAL=1]:" W24 "<defkey>",
                   "m:[VAL=zzzzz]:" W24 "<wepkey[id=2]>", "m:[VAL=2]:" W24 "<wepkey[id=2]><keyformat>",
                   "m:[VAL=0]:" W24 "<multi><state>"},
                  // Mode 5 takes no fixed rate; WEP needs 20 MHz; the template's multi-SSID opens the
                  // shared key; the application has no rule for the exported list entries and count.
                  {"AWS_80211g_DataRate", "AWS_80211g_11nChannel_Width", "SCR_80211g_auth_type",
                   "Flt_80211g_filter_mac_add1", "Flt_80211g_filter_mac_add2", "Flt_80211g_filter_mac_Items"},
                  {"|nodataRateFor11nWls|AP-7|2.4GHz", "|MSSIDTempSetShareKey|AP-7|2.4GHz",
                   "|WEPChanWidthSetFor24GHz|AP-7"},
                  {"AWS_80211g_Wireless=On", "AWS_80211g_SSID=Office & Guests", "AWS_80211g_CHARSET=0",
                   "AWS_80211g_captivalportal=Disable", "AWS_80211g_WPISCSSID1=Guest", "AWS_80211g_Channel=6",
                   "SCR_80211g_wep_status=Enable", "SCR_80211g_active_key_index=Second", "SCR_80211g_key2=abcde",
                   "SCR_80211g_keytype=ASCII", "MUL_80211g_Multi_Status=Enable"}}));

}  // namespace
