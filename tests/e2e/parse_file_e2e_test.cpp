// PlugParseFile through the real ZRX4410.plx, on a .qcf made from the
// engine's fixture (tests/data/engine/device.xml).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ConfigFile.h"
#include "HeldOutputs.h"
#include "PluginHost.h"
#include "TemplateEngine.h"
#include "TestSupport.h"

namespace {

// Binary mode keeps \r\n as it is, which the exact comparisons depend on. A file that cannot be
// opened reads as an empty string, so callers check the content where that matters.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces an existing file, which lets a loop reuse one name for all its cases.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names in a folder, sorted and joined by blanks.
std::string Listing(const std::string& folder) {
    // Sorted, because the expected strings are fixed while the order of a folder's entries is not.
    // An empty folder gives an empty string.
    std::vector<std::string> all = testing_support::FolderNames(folder);
    std::sort(all.begin(), all.end());
    std::string names;
    for (const std::string& name : all) names += (names.empty() ? "" : " ") + name;
    return names;
}

// Works in one folder of its own with a fixed set of file names. The tests compare the whole
// listing of that folder, so a forgotten work file fails them as surely as a wrong result.
class ParseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.Load(testing_support::ProgramFolder() + "ZRX4410.plx")) << "error " << GetLastError();
        // Checked once here, so that no test calls through a null pointer.
        ASSERT_NE(plugin.exports.ParseFile, nullptr);
        folder = testing_support::MakeTempFolder("parse");
    }
    void TearDown() override {
        plugin.Unload();
        // RemoveDirectoryA removes only an empty folder, so a new file name used by a test must be
        // added here or be deleted by the test itself, as the test of long paths does.
        for (const char* name : {"device.xml", "device.qcf", "bad.qcf", "template.txt"})
            DeleteFileA(In(name).c_str());
        RemoveDirectoryA(folder.c_str());
    }
    std::string In(const std::string& name) const { return folder + "\\" + name; }
    // Packs the XML by calling the template engine directly, so the module under test is used only
    // for parsing. A failed assertion here ends just this helper and not the test that called it.
    void MakeFixtureQcf() {
        const char* data = std::getenv("ZRX_TEST_DATA");
        std::string xml = ReadBytes(std::string(data ? data : "tests/data") + "/engine/device.xml");
        ASSERT_NE(xml.find("<cfg4410"), std::string::npos) << "fixture not found";
        std::string crlf;
        // Turns each \n into \r\n before packing, so the fixture is expected to have bare \n line
        // ends.
        for (char c : xml) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteBytes(In("device.xml"), crlf);
        ASSERT_EQ(1, CTemplateEngine::PackConfigFile(In("device.xml").c_str(), In("device.qcf").c_str()));
        // Removed so that the listing after the parse holds only the input and the template.
        DeleteFileA(In("device.xml").c_str());
    }

    host::PluginHost plugin;
    std::string folder;
};

TEST_F(ParseFileTest, ConfigurationBecomesTheHostsTemplate) {
    MakeFixtureQcf();
    // Kept to show below that parsing leaves its input untouched.
    const std::string qcf = ReadBytes(In("device.qcf"));
    ASSERT_EQ(1, plugin.exports.ParseFile(In("device.qcf").c_str(), In("template.txt").c_str()));
    EXPECT_EQ(Listing(folder), "device.qcf template.txt");
    EXPECT_EQ(ReadBytes(In("device.qcf")), qcf);

    const std::string text = "\n" + ReadBytes(In("template.txt"));  // every line follows a "\n"
    // Each search starts just behind the start of the header found before, so the headers must
    // come in this order. Moving on by one only keeps the line end of that header, which an empty
    // section shares with the next header.
    size_t at = 0;
    for (const char* header : {"[System]", "[5GHz_WirelessSettings]", "[2.4GHz_WirelessSettings]",
                               "[5GHz_SecuritySettings]", "[2.4GHz_SecuritySettings]", "[5GHz_Filter]",
                               "[2.4GHz_Filter]", "[5GHz_MultiSSIDSettings]", "[2.4GHz_MultiSSIDSettings]"}) {
        size_t found = text.find(std::string("\n") + header + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << header << " in order\n" << text;
        at = found + 1;
    }
    // One band (5 GHz, wireless mode 7), values as the device holds them.
    for (const char* line : {"\n[5GHz_WirelessSettings]\r\nWireless=Off\r\nSSID=Lab\r\nDataRate=48\r\n",
                             "\r\nAgeout_RssiThred=30\r\n", "\r\nChannel=Auto\r\n[2.4GHz_WirelessSettings]\r\n"
                             "[5GHz_SecuritySettings]\r\nauth_type=WPA2-Personal\r\n",
                             "\r\npassphrase=lab passphrase\r\n[2.4GHz_SecuritySettings]\r\n[5GHz_Filter]\r\n",
                             "\r\n[2.4GHz_Filter]\r\n[5GHz_MultiSSIDSettings]\r\nMulti_Status=Disable\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Pruned: the WEP keys of the WPA band, the version and the multi-SSID defaults.
    for (const char* gone : {"key1=", "TPLVERSION", "AutoRekey", "Office & Guests"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone << "\n" << text;
}

// A .qcf whose body is the gzip of the text.
void WriteQcf(const std::string& path, const std::string& xml) {
    // The compressed text goes through a work file beside the target and is deleted again, so it
    // does not show up in the listings.
    const std::string body = path + ".gz";
    {
        // The block closes and destroys the gzip file before it is read back, so all of its data
        // is on disk by then.
        CGzipFile gzip;
        ASSERT_TRUE(gzip.Open(body.c_str(), CCompressedFile::MODE_WRITE));
        ASSERT_TRUE(gzip.Write(xml.data(), static_cast<int>(xml.size())));
        ASSERT_TRUE(gzip.Close());
    }
    WriteBytes(path, "cfg44100" + ReadBytes(body));
    DeleteFileA(body.c_str());
}

// A depth of 2 gives <cfg4410><a><a></a></a></cfg4410>. The tags balance, so the depth is the only
// thing that can be refused.
std::string Nested(int depth) {
    std::string xml = "<cfg4410>";
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml + "</cfg4410>";
}

TEST_F(ParseFileTest, HostileConfigurationsGiveZeroAndLeaveTheFolderAsItWas) {
    struct Case {
        const char* name;
        std::string xml;
    };
    // \xC3 opens a two-byte UTF-8 sequence that the end of the text cuts off. \xE9 would need two
    // continuation bytes, but x follows, and XML without a declared encoding is read as UTF-8. The
    // last text holds 17 x 1,048,576 = 17,825,792 blanks, which gzip shrinks to a small file, so
    // the limit has to apply to the unpacked size.
    const Case cases[] = {
        {"utf8 cut at the end", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg4410><sys><name>ab\xC3"},
        {"latin1 byte in utf8", "<?xml version=\"1.0\"?><cfg4410><sys><name>Caf\xE9xx</name></sys></cfg4410>"},
        {"deep nesting", Nested(5000)},
        {"over the size limit", "<cfg4410><sys>" + std::string(17u << 20, ' ') + "</sys></cfg4410>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteQcf(In("bad.qcf"), c.xml);
        const std::string before = ReadBytes(In("bad.qcf"));
        EXPECT_EQ(0, plugin.exports.ParseFile(In("bad.qcf").c_str(), In("template.txt").c_str()));
        // Neither a template nor a work file may be left behind.
        EXPECT_EQ(Listing(folder), "bad.qcf");
        EXPECT_EQ(ReadBytes(In("bad.qcf")), before);
    }
}

TEST_F(ParseFileTest, TemplatePathsPastTheLimitLeaveNothing) {
    MakeFixtureQcf();
    // The folder's path is padded to 200 characters, which CreateDirectoryA still accepts, and the
    // file's path to 243. That is below MAX_PATH (260), yet the export has to refuse it.
    std::string sub = In("d");
    while (sub.size() < 200) sub += "d";
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    std::string longName = sub + "\\";
    while (longName.size() < 243) longName += "t";
    EXPECT_EQ(0, plugin.exports.ParseFile(In("device.qcf").c_str(), longName.c_str()));
    EXPECT_EQ(Listing(sub), "") << "no work file left beside the template";
    // The same folder with a path of 206 characters works, so the refusal above was due to the
    // length and not to the folder.
    EXPECT_EQ(1, plugin.exports.ParseFile(In("device.qcf").c_str(), (sub + "\\t.txt").c_str()));
    EXPECT_EQ(Listing(sub), "t.txt");
    // TearDown does not know this subfolder, and while it exists the test's own folder cannot be
    // removed.
    DeleteFileA((sub + "\\t.txt").c_str());
    RemoveDirectoryA(sub.c_str());
}

// The shipped module's export writes, byte for byte, the templates that the
// pipeline wrote before it was made faster.
TEST_F(ParseFileTest, TemplatesAreTheStoredOnes) {
    const std::string fixture = ReadBytes(held::DataFolder() + "/engine/device.xml");
    for (const held::HeldCase& heldCase : held::kHeldCases) {
        SCOPED_TRACE(heldCase.name);
        const std::string xml = held::CaseXml(fixture, heldCase);
        // An empty text means that the case could not be built from the fixture.
        ASSERT_FALSE(xml.empty());
        // Written exactly as CaseXml returns it, without the line-end conversion of
        // MakeFixtureQcf.
        WriteBytes(In("device.xml"), xml);
        ASSERT_EQ(1, CTemplateEngine::PackConfigFile(In("device.xml").c_str(), In("device.qcf").c_str()));
        DeleteFileA(In("device.xml").c_str());
        // From the second case on template.txt already exists, so this also requires the export to
        // replace an older template completely.
        ASSERT_EQ(1, plugin.exports.ParseFile(In("device.qcf").c_str(), In("template.txt").c_str()));
        // Compared inside EXPECT_TRUE, so a difference prints the file's name and not two whole
        // templates.
        EXPECT_TRUE(ReadBytes(In("template.txt")) == ReadBytes(held::TemplatePath(heldCase)))
            << "the template differs from " << held::TemplatePath(heldCase);
        EXPECT_EQ(Listing(folder), "device.qcf template.txt");
    }
}

TEST_F(ParseFileTest, CorruptConfigurationGivesZeroAndNoFile) {
    // The lead is the same as in WriteQcf, but the body is no gzip stream: that would start with
    // 1F 8B, and here the second byte is 1F again.
    WriteBytes(In("bad.qcf"), "cfg44100" + std::string(64, '\x1f'));
    EXPECT_EQ(0, plugin.exports.ParseFile(In("bad.qcf").c_str(), In("template.txt").c_str()));
    EXPECT_FALSE(Exists(In("template.txt")));
    EXPECT_EQ(Listing(folder), "bad.qcf");
}

}  // namespace
