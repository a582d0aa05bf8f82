// From a device configuration file to the template file, on the fixture
// (tests/data/engine/device.xml) and on broken configuration files.
#include <gtest/gtest.h>

#include <string>

#include "ConfigFile.h"
#include "EngineTestFiles.h"
#include "TemplateEngine.h"
#include "TemplateParsing.h"

using namespace enginetest;

namespace {

class TemplateParsingTest : public ScratchTest {
protected:
    void MakeFixtureQcf() {
        WriteBytes(FsPath("device.xml"), ToCrLf(ReadBytes(DataFile("engine/device.xml"))));
        ASSERT_EQ(1, CTemplateEngine::PackConfigFile(Path("device.xml"), Path("device.qcf")));
        fs::remove(FsPath("device.xml"));
    }
    // A .qcf whose body is the gzip of the given text.
    void MakeQcf(const char* name, const std::string& xml) {
        {
            CGzipFile gzip;
            ASSERT_TRUE(gzip.Open(Path("body.gz"), CCompressedFile::MODE_WRITE));
            ASSERT_TRUE(gzip.WriteString(xml.c_str()));
            ASSERT_TRUE(gzip.Close());
        }
        WriteBytes(FsPath(name), "cfg0" + ReadBytes(FsPath("body.gz")));
        fs::remove(FsPath("body.gz"));
    }
    // The section's lines of a template text, each followed by CR LF.
    static std::string SectionOf(const std::string& text, const std::string& header) {
        size_t start = text.find(header + "\r\n");
        if (start == std::string::npos) return "<no header>";
        start += header.size() + 2;
        size_t end = text.find("\r\n[", start - 2);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
    }
};

TEST_F(TemplateParsingTest, FixtureBecomesA5GHzTemplate) {
    MakeFixtureQcf();
    const std::string qcf = ReadBytes(FsPath("device.qcf"));
    ASSERT_EQ(1, ParseConfigToTemplate(Path("device.qcf"), Path("template.txt")));
    EXPECT_EQ(Listing(), "device.qcf template.txt") << "the work files are gone";
    EXPECT_EQ(ReadBytes(FsPath("device.qcf")), qcf);

    const std::string text = ReadBytes(FsPath("template.txt"));
    size_t at = 0;
    for (const char* header : {"[System]", "[5GHz_WirelessSettings]", "[2.4GHz_WirelessSettings]",
                               "[5GHz_SecuritySettings]", "[2.4GHz_SecuritySettings]", "[5GHz_Filter]",
                               "[2.4GHz_Filter]", "[5GHz_MultiSSIDSettings]", "[2.4GHz_MultiSSIDSettings]"}) {
        size_t found = text.find(std::string(header) + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << header << " in order\n" << text;
        at = found + 1;
    }
    // DHCP client off keeps mask and gateway; SSH drops nothing of the console.
    EXPECT_EQ(SectionOf(text, "[System]"),
              "DHCPclient=Disable\r\nMask=255.255.255.0\r\nGateway=192.168.0.254\r\nUsername=admin\r\n"
              "Password=p&ss<word\r\nTelnet_timeout=3 Mins\r\nTelnet_option=Enable\r\nIsSSH=Enable\r\n");
    const std::string wireless = SectionOf(text, "[5GHz_WirelessSettings]");
    for (const char* line : {"DataRate=48\r\n", "Ageout_RssiThred=30\r\n", "ACLRssiThred=20\r\n", "Channel=Auto\r\n",
                             "SSID=Lab\r\n", "Wireless=Off\r\n", "captivalportal=Local\r\n"})
        EXPECT_NE(wireless.find(line), std::string::npos) << line << wireless;
    EXPECT_EQ(wireless.find("Wirelessmode"), std::string::npos) << wireless;
    EXPECT_EQ(wireless.find("CHARSET"), std::string::npos) << "row 26 is not exported";
    // WPA2-Personal with a manual key: the WEP key lines go.
    EXPECT_EQ(SectionOf(text, "[5GHz_SecuritySettings]"),
              "auth_type=WPA2-Personal\r\ncipher_type=AES\r\nautorekey=Manual\r\n"
              "group_key_update_interval=3600\r\npassphrase=lab passphrase\r\n");
    EXPECT_EQ(SectionOf(text, "[5GHz_Filter]"), "filter_mac_Items=0\r\n");
    EXPECT_EQ(SectionOf(text, "[5GHz_MultiSSIDSettings]"), "Multi_Status=Disable\r\nMulti_Status=Disable\r\n");
    for (const char* header : {"[2.4GHz_WirelessSettings]", "[2.4GHz_SecuritySettings]", "[2.4GHz_Filter]",
                               "[2.4GHz_MultiSSIDSettings]"})
        EXPECT_EQ(SectionOf(text, header), "") << header;
}

struct BrokenCase {
    const char* name;
    std::string qcf;  // the bytes, or empty for a gzip body of xml
    std::string xml;
};

std::string Nested(int depth) {
    std::string xml = "<cfg>";
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml + "</cfg>";
}

class BrokenConfigTest : public TemplateParsingTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenConfigTest, GivesZeroAndNoFile) {
    const BrokenCase& c = GetParam();
    if (!c.xml.empty()) MakeQcf("bad.qcf", c.xml);
    else WriteBytes(FsPath("bad.qcf"), c.qcf);
    const std::string before = ReadBytes(FsPath("bad.qcf"));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("bad.qcf"), Path("template.txt"))) << c.name;
    EXPECT_EQ(Listing(), "bad.qcf") << c.name;
    EXPECT_EQ(ReadBytes(FsPath("bad.qcf")), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenConfigTest, ::testing::Values(
    BrokenCase{"empty", "", ""},
    BrokenCase{"short", "cfg0\x1f\x8b", ""},
    BrokenCase{"no gzip", "cfg0" + std::string(64, 'x'), ""},
    BrokenCase{"truncated gzip", "cfg0\x1f\x8b\x08" + std::string(40, '\0'), ""},
    BrokenCase{"unparsable xml", "", "<cfg><sys><name>x</sys></cfg>\n"},
    BrokenCase{"unfinished xml", "", "<cfg><wlan><inf id=\"1\"><ssid>x</ssid>"},
    BrokenCase{"not xml", "", "key=value\n"},
    // The parser must never read past the text: a multi-byte character cut
    // at the end, in a text and in an attribute value.
    BrokenCase{"utf8 cut in text", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg><sys><name>ab\xC3"},
    BrokenCase{"utf8 cut in attribute", "", "<?xml version=\"1.0\"?><cfg><sys name=\"\xE2\x82"},
    BrokenCase{"utf8 after byte order mark", "", "\xEF\xBB\xBF<cfg><sys><name>\xF0\x9F\x98"},
    BrokenCase{"latin1 byte in utf8 text", "",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg4410><sys><name>Caf\xE9xx</name></sys></cfg4410>"},
    BrokenCase{"latin1 byte in utf8 attribute", "",
               "<?xml version=\"1.0\"?><cfg4410><wlan><inf id=\"\xE9\"><ssid>x</ssid></inf></wlan></cfg4410>"},
    BrokenCase{"deep nesting", "", Nested(5000)},
    BrokenCase{"over the size limit", "", "<cfg><sys>" + std::string(17u << 20, ' ') + "</sys></cfg>"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        std::string name;
        for (char c : std::string(info.param.name))
            if (c != ' ') name += c;
        return name;
    });

TEST_F(TemplateParsingTest, NestingWithinTheLimitAndLegacyBytesStillParse) {
    MakeQcf("deep.qcf", "<cfg4410>" + Nested(200) + "</cfg4410>");
    EXPECT_EQ(1, ParseConfigToTemplate(Path("deep.qcf"), Path("deep.txt")));
    // Without a declaration of UTF-8 the bytes are the legacy encoding's.
    MakeQcf("legacy.qcf", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><cfg4410><sys><name>Caf\xE9</name></sys></cfg4410>");
    EXPECT_EQ(1, ParseConfigToTemplate(Path("legacy.qcf"), Path("legacy.txt")));
    EXPECT_EQ(Listing(), "deep.qcf deep.txt legacy.qcf legacy.txt");
}

TEST_F(TemplateParsingTest, PathsPastTheLimitAreRefusedWithNothingLeft) {
    MakeFixtureQcf();
    // A folder whose own path fits, a template name that takes the path to
    // 243 characters: its work files would not fit.
    std::string folder = "d";
    while (Path(folder.c_str()).GetLength() < 200) folder += "d";
    fs::create_directory(FsPath(folder.c_str()));
    std::string name = folder + "/";
    while (Path(name.c_str()).GetLength() < 243) name += "t";
    EXPECT_EQ(0, ParseConfigToTemplate(Path("device.qcf"), Path(name.c_str())));
    EXPECT_TRUE(fs::is_empty(FsPath(folder.c_str())));
    // The limit itself: a shorter template works there.
    EXPECT_EQ(1, ParseConfigToTemplate(Path("device.qcf"), Path((folder + "/t.txt").c_str())));
    // Packing and unpacking refuse such paths too.
    WriteBytes(FsPath("device.xml"), ToCrLf(ReadBytes(DataFile("engine/device.xml"))));
    EXPECT_EQ(0, CTemplateEngine::PackConfigFile(Path("device.xml"), Path(name.c_str())));
    EXPECT_EQ(0, CTemplateEngine::UnpackConfigFile(Path("device.qcf"), Path(name.c_str())));
    fs::remove(FsPath((folder + "/t.txt").c_str()));
    EXPECT_TRUE(fs::is_empty(FsPath(folder.c_str())));
}

TEST_F(TemplateParsingTest, FailureLeavesAnEarlierTemplateAsItWas) {
    WriteBytes(FsPath("bad.qcf"), "cfg0" + std::string(64, 'x'));
    WriteBytes(FsPath("template.txt"), "earlier");
    EXPECT_EQ(0, ParseConfigToTemplate(Path("bad.qcf"), Path("template.txt")));
    EXPECT_EQ(ReadBytes(FsPath("template.txt")), "earlier");
    EXPECT_EQ(Listing(), "bad.qcf template.txt");
}

// The unpacking writes its work file, named after the XML work path beside
// the template: where that name cannot be written the parsing fails.
TEST_F(TemplateParsingTest, UnpackingGoesThroughItsNamedWorkFile) {
    MakeFixtureQcf();
    fs::create_directory(FsPath("t.txt__xml__tmpFile.tmp"));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("device.qcf"), Path("t.txt")));
    EXPECT_EQ(Listing(), "device.qcf t.txt__xml__tmpFile.tmp");
    fs::remove(FsPath("t.txt__xml__tmpFile.tmp"));
    EXPECT_EQ(1, ParseConfigToTemplate(Path("device.qcf"), Path("t.txt")));
    EXPECT_EQ(Listing(), "device.qcf t.txt");
}

// Work files left by an earlier run are written over and go as new ones do.
TEST_F(TemplateParsingTest, LeftoverWorkFilesAreWrittenOverAndGo) {
    MakeFixtureQcf();
    ASSERT_EQ(1, ParseConfigToTemplate(Path("device.qcf"), Path("fresh.txt")));
    const std::string fresh = ReadBytes(FsPath("fresh.txt"));
    fs::remove(FsPath("fresh.txt"));
    const std::string leftover(100000, 'L');  // longer than what replaces it
    WriteBytes(FsPath("t.txt__xml__tmpFile.tmp"), leftover);
    WriteBytes(FsPath("t.txt__new.tmp"), leftover);
    WriteBytes(FsPath("t.txt"), leftover);
    ASSERT_EQ(1, ParseConfigToTemplate(Path("device.qcf"), Path("t.txt")));
    EXPECT_EQ(Listing(), "device.qcf t.txt");
    EXPECT_EQ(ReadBytes(FsPath("t.txt")), fresh);
}

TEST_F(TemplateParsingTest, ConfigurationFileIsNeverWritten) {
    MakeFixtureQcf();
    const std::string qcf = ReadBytes(FsPath("device.qcf"));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("device.qcf"), Path("device.qcf")));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("device.qcf"), Path("device.QCF")));
    EXPECT_EQ(ReadBytes(FsPath("device.qcf")), qcf);
    // A configuration file named like a work file of the template.
    fs::rename(FsPath("device.qcf"), FsPath("t.txt__xml.tmp"));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("t.txt__xml.tmp"), Path("t.txt")));
    EXPECT_EQ(ReadBytes(FsPath("t.txt__xml.tmp")), qcf);
    fs::rename(FsPath("t.txt__xml.tmp"), FsPath("device.qcf"));
    EXPECT_EQ(0, ParseConfigToTemplate(nullptr, Path("t.txt")));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("device.qcf"), ""));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("missing.qcf"), Path("t.txt")));
    EXPECT_EQ(0, ParseConfigToTemplate(Path("device.qcf"), Path("no_folder/t.txt")));
    EXPECT_EQ(Listing(), "device.qcf");
}

}  // namespace
