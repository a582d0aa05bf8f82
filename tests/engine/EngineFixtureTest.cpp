// The engine pieces on a device configuration of our own
// (tests/data/engine/device.xml) and the .qcf made from it.
#include <gtest/gtest.h>

#include "ConfigRuleTable.h"
#include "EngineTestFiles.h"
#include "TemplateEngine.h"
#include "XmlRuleDocument.h"

using namespace enginetest;

namespace {

// Each test starts with device.qcf packed from the fixture and a device.xml unpacked from it, so
// the rule tests also depend on a working round trip.
class DeviceFixtureTest : public ScratchTest {
protected:
    void SetUp() override {
        // The base class creates the scratch folder and must run before the first file is written.
        ScratchTest::SetUp();
        // The data file must have LF ends; one that already had CR LF would get a second CR here.
        m_xml = ToCrLf(ReadBytes(DataFile("engine/device.xml")));
        // ReadBytes gives an empty text for a file it cannot open, so a wrong data folder is
        // reported here and not as a packing failure.
        ASSERT_NE(std::string::npos, m_xml.find("<cfg4410")) << "fixture not found";
        WriteBytes(FsPath("device.xml"), m_xml);
        ASSERT_EQ(1, CTemplateEngine::PackConfigFile(Path("device.xml"), Path("device.qcf")));
        // Deletes the source so that the device.xml used by the tests can come only from
        // unpacking.
        fs::remove(FsPath("device.xml"));
        ASSERT_EQ(1, CTemplateEngine::UnpackConfigFile(Path("device.qcf"), Path("device.xml")));
    }
    // The marker for a failed lookup keeps a missing element apart from one with an empty value.
    std::string Read(CXmlRuleDocument& doc, const char* rule) {
        CString name, value;
        return doc.GetRuleValue(rule, name, value) ? std::string(value) : "<none>";
    }

    std::string m_xml;  // the fixture with CR LF line ends
};

TEST_F(DeviceFixtureTest, QcfGivesBackTheFixture) {
    EXPECT_EQ("cfg44100\x1f\x8b", ReadBytes(FsPath("device.qcf")).substr(0, 10));
    EXPECT_EQ(m_xml, ReadBytes(FsPath("device.xml")));
}

TEST_F(DeviceFixtureTest, ReachesEveryRootElementAndBothBands) {
    CXmlRuleDocument doc;
    ASSERT_TRUE(doc.LoadXmlFile(Path("device.xml")));
    const char* const paths[] = {
        "e:<wlan>", "e:<captival>", "e:<sys>", "e:<schedule>", "e:<tc_monitor>", "e:<security>",
        "e:<time>", "e:<wan>", "e:<lan>", "e:<wlan><inf[id=1]>", "e:<wlan><inf[id=2]>",
        "e:<wlan><inf[id=1]><multi><index[id=1]>", "e:<wlan><inf[id=1]><acl><mac[id=1]>"};
    for (const char* path : paths) EXPECT_NE(nullptr, doc.FindPath(path)) << path;
    // Values come back with their entities decoded. The country name spans two lines and is read
    // with a bare LF, although the file has CR LF ends.
    EXPECT_EQ("Office & Guests", Read(doc, "e:<wlan><inf[id=1]><ssid>"));
    EXPECT_EQ("Guest <1>", Read(doc, "e:<wlan><inf[id=1]><multi><index[id=1]><ssid>"));
    EXPECT_EQ("North\nRegion", Read(doc, "e:<sys><country_name>"));
}

TEST_F(DeviceFixtureTest, MainRulesExportTranslatedValues) {
    {
        CXmlRuleDocument doc;  // its end closes the flat file
        // Exports rows 0 to 175. The rows with placeholders start at 176 and would first have to
        // be filled.
        ASSERT_EQ(1, doc.ExportRules(Path("device.xml"), Path("flat.txt"), ConfigRuleTable, 176));
    }
    // The added line break lets the first line be found like the others. Searching with a break on
    // both sides compares whole lines, so a value of 60 does not match 600.
    std::string flat = "\r\n" + ReadBytes(FsPath("flat.txt"));
    const char* const expected[] = {
        "SYS_DHCPclient=Disable", "SYS_Mask=255.255.255.0", "SYS_Password=p&ss<word",
        "SYS_Telnet_timeout=3 Mins", "SYS_SYSLOGSTATUS=1", "SYS_NTPEnable=Enable",
        "SYS_Daylight=Disable", "AWS_80211a_Wireless=Off", "AWS_80211a_DataRate=48",
        "AWS_80211g_DataRate=Auto", "AWS_80211g_SSID=Office & Guests", "AWS_80211g_CHARSET=0",
        "AWS_80211g_11nChannel_Width=Auto 20/40 MHz", "SCR_80211g_auth_type=Shared Key",
        "SCR_80211a_cipher_type=AES", "SCR_80211g_radius_port=1812", "Flt_80211g_filter_mac_SID0_acl=Reject",
        "MUL_80211g_Multi_Status=Enable", "MUL_80211a_Multi_Status=Disable",
        "AWS_80211a_captivalportal=Local", "AWS_80211g_captivalportal=Disable", "CPL_Timeout=60",
        "Arf_Autorf=Enable", "Arf_RSSIThresold=30%", "BW_FirTime=Enable", "AWS_80211a_BandSteer=Enable",
        "AWS_80211g_WPISCSSID1=Guest", "SCH_Enable=Enable", "SYS_CountryCode=840"};
    for (const char* line : expected)
        EXPECT_NE(std::string::npos, flat.find(std::string("\r\n") + line + "\r\n")) << line;
    EXPECT_EQ(std::string::npos, flat.find("AWS_80211a_CHARSET=")) << "row 26 is not exported";
    EXPECT_EQ(std::string::npos, flat.find("SCR_80211a_radius_accport=")) << "row 46 is not exported";
    EXPECT_EQ(std::string::npos, flat.find("SCR_80211a_radius_port=")) << "missing element, no line";
}

TEST_F(DeviceFixtureTest, SavedFixtureKeepsEscapedValuesAndFirstLines) {
    {
        CXmlRuleDocument doc;
        ASSERT_TRUE(doc.LoadXmlFile(Path("device.xml")));
        // Has to run before the rule is applied: the new value is already escaped, and escaping it
        // afterwards would turn its ampersands into entities once more. The last search in the
        // saved text looks for such doubling.
        ASSERT_EQ(0, doc.EscapeXmlValues());
        ASSERT_TRUE(doc.ApplyRule("m:[VAL=Lab &lt;2&gt;]:<wlan><inf[id=2]><ssid>", true));
        ASSERT_TRUE(doc.SaveXmlFile());
    }
    std::string saved = ReadBytes(FsPath("device.xml"));
    EXPECT_NE(std::string::npos, saved.find("<password>p&amp;ss&lt;word</password>"));
    EXPECT_NE(std::string::npos, saved.find("<ssid>Lab &lt;2&gt;</ssid>"));
    // The name was read as two lines above; after escaping and saving just the first is left.
    EXPECT_NE(std::string::npos, saved.find("<country_name>North</country_name>"));
    EXPECT_EQ(std::string::npos, saved.find("&amp;amp;"));

    CXmlRuleDocument again;
    ASSERT_TRUE(again.LoadXmlFile(Path("device.xml")));
    EXPECT_EQ("p&ss<word", Read(again, "e:<sys><user[id=1]><password>"));
    EXPECT_EQ("Lab <2>", Read(again, "e:<wlan><inf[id=2]><ssid>"));
    // This element holds a text and a child element at once, and both must survive the save.
    EXPECT_EQ("1234567890", Read(again, "e:<wlan><inf[id=1]><wepkey[id=1]>"));
    EXPECT_EQ("64", Read(again, "e:<wlan><inf[id=1]><wepkey[id=1]><keylength>"));

    // The saved text packs into a .qcf again.
    EXPECT_EQ(1, CTemplateEngine::PackConfigFile(Path("device.xml"), Path("new.qcf")));
}

}  // namespace
