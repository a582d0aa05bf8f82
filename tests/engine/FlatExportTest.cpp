// The flat export with its special blocks, on small configuration XMLs.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestFiles.h"
#include "TemplateEngine.h"

using namespace enginetest;

namespace {

// A configuration with the given parts of sys and of the two bands.
std::string Config(const std::string& sys, const std::string& band24, const std::string& band5) {
    // The first inf element carries the settings exported under 80211g names and the second those
    // under 80211a names, so the argument order decides the band. The parts go in as raw XML; an
    // empty string leaves that element without content.
    return "<?xml version=\"1.0\"?>\n<cfg><sys>" + sys + "</sys><wlan><inf id=\"1\">" + band24 +
           "</inf><inf id=\"2\">" + band5 + "</inf></wlan></cfg>\n";
}

class ConfigExportTest : public ScratchTest {
protected:
    // Exports the XML text and returns the flat lines (without CR LF).
    std::vector<std::string> Export(const std::string& xml) {
        WriteBytes(FsPath("cfg.xml"), ToCrLf(xml));
        // This is an EXPECT because the ASSERT macros return without a value and so cannot be used
        // in a function that returns the lines.
        EXPECT_TRUE(CTemplateEngine::ExportConfigToFlatFile(Path("cfg.xml"), Path("flat.txt")));
        std::string flat = ReadBytes(FsPath("flat.txt"));
        std::vector<std::string> lines;
        size_t start = 0;
        // The start moves past the CR LF just found. For "a=1\r\nb=2\r\n" the breaks are found at
        // 3 and 8, and the start goes from 0 to 5 to 10, which is the size of the text.
        for (size_t end; (end = flat.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(flat.substr(start, end - start));
        // A tail without a line end would not be in the returned lines, so it is caught here. An
        // empty file passes with no lines.
        EXPECT_EQ(start, flat.size()) << "every line ends with CR LF";
        return lines;
    }
    // The lines whose key starts with the prefix, in file order.
    static std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& prefix) {
        std::vector<std::string> found;
        // A line shorter than the prefix compares unequal, so it needs no length check. Repeated
        // lines are kept, which lets a test see a key that is written twice.
        for (const std::string& line : lines)
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        return found;
    }
    // Compares whole lines and says nothing about their order or number; tests that care about
    // those use With() and compare the full list.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

typedef std::vector<std::string> Lines;

// Both bands get the same two elements, so a difference in the output can only come from the
// rules: the 80211g keys are written and the 80211a keys are not.
TEST_F(ConfigExportTest, MainRulesSkipRows26And46ButNotTheirTwins) {
    Lines flat = Export(Config("", "<ssid_charset>1</ssid_charset><wpa><acctport>1813</acctport></wpa>",
                               "<ssid_charset>1</ssid_charset><wpa><acctport>1813</acctport></wpa>"));
    EXPECT_EQ(With(flat, "AWS_80211a_CHARSET"), Lines{});
    EXPECT_EQ(With(flat, "SCR_80211a_radius_accport"), Lines{});
    EXPECT_EQ(With(flat, "AWS_80211g_CHARSET"), Lines{"AWS_80211g_CHARSET=1"});
    EXPECT_EQ(With(flat, "SCR_80211g_radius_accport"), Lines{"SCR_80211g_radius_accport=1813"});
}

struct ConsoleCase {
    const char* protocol;  // the element's content, or NULL without the element
    // Telnet lines come first and SSH lines after them, as the test gathers them in that order.
    Lines expected;
};

// Only the parameter interface is added, since ConfigExportTest already brings the test base
// class. TestWithParam would bring that base a second time.
class ConsoleProtocolTest : public ConfigExportTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleProtocolTest, WritesTelnetAndSshOptions) {
    const ConsoleCase& c = GetParam();
    // NULL leaves the whole consoleprotocol element out, while an empty string keeps it with
    // nothing inside. The two are separate cases because the export has to write no option line
    // for either.
    std::string sys = c.protocol ? std::string("<consoleprotocol><protocol>") + c.protocol +
                                       "</protocol></consoleprotocol>"
                                 : "";
    Lines flat = Export(Config(sys, "", ""));
    // The two key groups are picked out one after the other, so the comparison fixes their lines
    // and values but not which group comes first in the file.
    Lines options = With(flat, "SYS_Telnet_option");
    Lines ssh = With(flat, "SYS_IsSSH");
    options.insert(options.end(), ssh.begin(), ssh.end());
    EXPECT_EQ(options, c.expected) << (c.protocol ? c.protocol : "no element");
}

// Value 0 switches Telnet off and gives no SSH line. Values 1 and 2 both switch Telnet on and
// differ in the SSH line, while 3 switches Telnet on without saying anything about SSH.
INSTANTIATE_TEST_SUITE_P(Protocols, ConsoleProtocolTest, ::testing::Values(
    ConsoleCase{"0", {"SYS_Telnet_option=Disable"}},
    ConsoleCase{"1", {"SYS_Telnet_option=Enable", "SYS_IsSSH=Disable"}},
    ConsoleCase{"2", {"SYS_Telnet_option=Enable", "SYS_IsSSH=Enable"}},
    ConsoleCase{"3", {"SYS_Telnet_option=Enable"}},
    ConsoleCase{"", {}},  // an element without text
    ConsoleCase{nullptr, {}}));

// The XML goes into the second inf element, hence the 80211a key in the expected line.
struct ChannelCase {
    const char* band5;
    Lines expected;
};

class ChannelTest : public ConfigExportTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelTest, AutoChannelDecidesTheLine) {
    Lines flat = Export(Config("", "", GetParam().band5));
    EXPECT_EQ(With(flat, "AWS_80211a_Channel"), GetParam().expected) << GetParam().band5;
}

// With autochannel 1 the line says Auto, whether or not a channel is given. With 0 or no text the
// number from the channel element is written, and without that element there is no line. When
// autochannel itself is absent, a channel of 36 alone writes nothing.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelTest, ::testing::Values(
    ChannelCase{"<autochannel>1</autochannel><channel>36</channel>", {"AWS_80211a_Channel=Auto"}},
    ChannelCase{"<autochannel>1</autochannel>", {"AWS_80211a_Channel=Auto"}},
    ChannelCase{"<autochannel>0</autochannel><channel>36</channel>", {"AWS_80211a_Channel=36"}},
    ChannelCase{"<autochannel/><channel>40</channel>", {"AWS_80211a_Channel=40"}},
    ChannelCase{"<autochannel>0</autochannel>", {}},
    ChannelCase{"<channel>36</channel>", {}}));

TEST_F(ConfigExportTest, DefaultWepKeyWritesItsIndexAndTheSlotItNames) {
    // The two slots differ in text, format and length, so a read from the wrong slot would show in
    // the result. Format 1 is written as ASCII and 2 as HEX.
    const std::string keys =
        "<wepkey id=\"1\">1111111111<keyformat>2</keyformat><keylength>64</keylength></wepkey>"
        "<wepkey id=\"2\">abcde<keyformat>1</keyformat><keylength>128</keylength></wepkey>"
        "<wepkey_enc id=\"2\">D1GEST</wepkey_enc>";
    // Both bands hold the same keys and differ only in defkey: the first names slot 2, the second
    // has the element without a text.
    Lines flat = Export(Config("", "<defkey>2</defkey>" + keys, "<defkey/>" + keys));
    EXPECT_EQ(With(flat, "SCR_80211g_active_key_index"), Lines{"SCR_80211g_active_key_index=Second"});
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The prefix also matches keytype and keysize but not active_key_index, so the list
    // proves that slot 1 is not written.
    EXPECT_EQ(With(flat, "SCR_80211g_key"),
              (Lines{"SCR_80211g_key2=abcde", "SCR_80211g_keytype=ASCII", "SCR_80211g_keysize=128 Bits",
                     "SCR_80211g_key2_enc=D1GEST"}));
    // Without a text the index line is empty and no slot is read.
    EXPECT_EQ(With(flat, "SCR_80211a_active_key_index"), Lines{"SCR_80211a_active_key_index="});
    EXPECT_EQ(With(flat, "SCR_80211a_key"), Lines{});
}

// Entries are read by id from 1 upwards until one is missing. In the first band ids 1 and 2 are
// written and 4 is not reached, so the count is 2. In the second band id 1 is already missing, so
// the entry with id 2 is ignored and the count line still appears with 0.
TEST_F(ConfigExportTest, AccessListStopsAtTheFirstGap) {
    Lines flat = Export(Config("",
                               "<acl><mac id=\"1\">00:11:22:33:44:01</mac><mac id=\"2\">00:11:22:33:44:02</mac>"
                               "<mac id=\"4\">00:11:22:33:44:04</mac></acl>",
                               "<acl><mac id=\"2\">00:11:22:33:44:02</mac></acl>"));
    EXPECT_EQ(With(flat, "Flt_80211g_filter_mac_"),
              (Lines{"Flt_80211g_filter_mac_add1=00:11:22:33:44:01", "Flt_80211g_filter_mac_add2=00:11:22:33:44:02",
                     "Flt_80211g_filter_mac_Items=2"}));
    EXPECT_EQ(With(flat, "Flt_80211a_filter_mac_"), Lines{"Flt_80211a_filter_mac_Items=0"});
}

TEST_F(ConfigExportTest, AccessListCountsAtMost256Entries) {
    std::string macs;
    // The text repeats the id, so the last entry written can be told from its value. The 257th is
    // one more than the export takes.
    for (int j = 1; j <= 257; ++j) macs += "<mac id=\"" + std::to_string(j) + "\">m" + std::to_string(j) + "</mac>";
    Lines flat = Export(Config("", "<acl>" + macs + "</acl>", ""));
    Lines entries = With(flat, "Flt_80211g_filter_mac_add");
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries.back(), "Flt_80211g_filter_mac_add256=m256");
    EXPECT_TRUE(Has(flat, "Flt_80211g_filter_mac_Items=256"));
}

// Only the second band has a multi element, and in it only index 3. The first band therefore gives
// no MUL line, not even the defaults that the second band gets for SSIDs missing from its XML.
TEST_F(ConfigExportTest, MultiSsidOfABandWithoutMultiElementIsSkipped) {
    Lines flat = Export(Config("", "<ssid>g</ssid>",
                               "<multi><state>1</state><index id=\"3\"><state>1</state><ssid>third</ssid>"
                               "<auth>5</auth><embradius_state>1</embradius_state></index></multi>"));
    EXPECT_EQ(With(flat, "MUL_80211g_"), Lines{});
    EXPECT_TRUE(Has(flat, "MUL_80211a_Multi_Status=Enable"));
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID3_Status=Enable"));
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID3_Ssid=third"));
    // The auth number 5 is translated to its name.
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID3_Security=WPA2-Personal"));
    // The defaults are written as they stand, not through the rows' lists.
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID3_AutoRekey=Manual"));
    // An embradius_state of 1 gives Internal. SSID 1 has no index element at all and gets the
    // default External.
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID3_Radius_Mode=Internal"));
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID1_Radius_Mode=External"));
    // SSID 7 is not in the XML either, and these two defaults are the only lines it gets.
    EXPECT_EQ(With(flat, "MUL_80211a_SSID7_"),
              (Lines{"MUL_80211a_SSID7_AutoRekey=Manual", "MUL_80211a_SSID7_Radius_Mode=External"}));
}

// The state and the second enable are elements without a text, which the multi-SSID block handles
// as 0: Disable for the state, Manual for the rekey. The first enable is 1, which gives periodic
// key change.
TEST_F(ConfigExportTest, MultiSsidStatusAndRekeyTranslateFromTheXml) {
    Lines flat = Export(Config("",
                               "<multi><state/><index id=\"1\"><autorekey><enable>1</enable></autorekey>"
                               "<d_wep_rekey_interval>300</d_wep_rekey_interval></index>"
                               "<index id=\"2\"><autorekey><enable/></autorekey></index></multi>",
                               ""));
    // Row 93 of the main rules writes the empty text, the multi-SSID block "0" translated.
    EXPECT_EQ(With(flat, "MUL_80211g_Multi_Status"),
              (Lines{"MUL_80211g_Multi_Status=", "MUL_80211g_Multi_Status=Disable"}));
    EXPECT_TRUE(Has(flat, "MUL_80211g_SSID1_AutoRekey=Periodical_Key_Change"));
    EXPECT_TRUE(Has(flat, "MUL_80211g_SSID1_8021x_Update_Key=300"));
    EXPECT_TRUE(Has(flat, "MUL_80211g_SSID2_AutoRekey=Manual")) << "an element without text";
}

// SSID 2 names key 3, so type, size, text and encrypted text come from the band's wepkey elements
// with id 3 and not from id 2. In the other band cipher 0 turns WEP off.
TEST_F(ConfigExportTest, MultiSsidWepReadsTheKeySlotOfItsIndex) {
    Lines flat = Export(Config("",
                               "<multi><state>1</state><index id=\"2\"><cipher>1</cipher>"
                               "<wep_key_index>3</wep_key_index></index></multi>"
                               "<wepkey id=\"3\">k3<keyformat>2</keyformat><keylength>64</keylength></wepkey>"
                               "<wepkey_enc id=\"3\">E3</wepkey_enc>",
                               "<multi><state>1</state><index id=\"2\"><cipher>0</cipher></index></multi>"));
    // The full list also fixes the order: the cipher line and the two defaults stand before the
    // WEP lines.
    EXPECT_EQ(With(flat, "MUL_80211g_SSID2_"),
              (Lines{"MUL_80211g_SSID2_Cipher=Enable", "MUL_80211g_SSID2_AutoRekey=Manual",
                     "MUL_80211g_SSID2_Radius_Mode=External",
                     "MUL_80211g_SSID2_Wep_Status=Enable", "MUL_80211g_SSID2_KeyIndex=Third",
                     "MUL_80211g_SSID2_KeyType=HEX", "MUL_80211g_SSID2_KeySize=64 Bits", "MUL_80211g_SSID2_Key=k3",
                     "MUL_80211g_SSID2_Key_enc=E3"}));
    EXPECT_TRUE(Has(flat, "MUL_80211a_SSID2_Wep_Status=Disable"));
    // The prefix covers KeyIndex, KeyType, KeySize, Key and Key_enc at once, so none of them may
    // appear while WEP is off.
    EXPECT_EQ(With(flat, "MUL_80211a_SSID2_Key"), Lines{});
}

// Each special block gets input that makes it write at least one line. The expected keys show that
// the blocks do not share one band order: channel and multi-SSID state give 80211a first, key
// index and access list give 80211g first.
TEST_F(ConfigExportTest, SpecialBlocksFollowTheMainRulesInTheirOrder) {
    Lines flat = Export(Config("<consoleprotocol><protocol>0</protocol></consoleprotocol><next_ccode>1</next_ccode>",
                               "<autochannel>0</autochannel><channel>6</channel><defkey>1</defkey>"
                               "<multi><state>0</state></multi>",
                               "<autochannel>1</autochannel><defkey>1</defkey><multi><state>0</state></multi>"));
    Lines keys;
    for (const std::string& line : flat) {
        std::string key = line.substr(0, line.find('='));
        // Lines of the single SSIDs, such as the default rekey and radius lines, are left out so
        // that the list shows just the order of the blocks.
        if (key.find("_SSID") == std::string::npos) keys.push_back(key);
    }
    // Rows 58 and 93 of the main rules give the multi-SSID states once already.
    EXPECT_EQ(keys, (Lines{"MUL_80211a_Multi_Status", "MUL_80211g_Multi_Status", "SYS_CountryCode", "SYS_Telnet_option", "AWS_80211a_Channel", "AWS_80211g_Channel",
                           "SCR_80211g_active_key_index", "SCR_80211a_active_key_index",
                           "Flt_80211g_filter_mac_Items", "Flt_80211a_filter_mac_Items",
                           "MUL_80211a_Multi_Status", "MUL_80211g_Multi_Status"}));
}

// The value is cut at the line break. Written whole, its second half would stand in the flat file
// as a SYS_Password setting of its own.
TEST_F(ConfigExportTest, ValueWithLineBreakKeepsItsFirstLine) {
    Lines flat = Export(Config("", "<ssid>Lab\nSYS_Password=taken</ssid>", ""));
    EXPECT_TRUE(Has(flat, "AWS_80211g_SSID=Lab"));
    EXPECT_EQ(With(flat, "SYS_Password"), Lines{});
}

TEST_F(ConfigExportTest, XmlThatDoesNotLoadWritesNoFlatFile) {
    const char* const broken[] = {"", "<cfg><sys></cfg>", "no xml at all", "<cfg><sys>"};
    for (const char* xml : broken) {
        WriteBytes(FsPath("cfg.xml"), xml);
        EXPECT_FALSE(CTemplateEngine::ExportConfigToFlatFile(Path("cfg.xml"), Path("flat.txt"))) << xml;
        // The same target path is used for each text, so a file left by one of them would also
        // fail the checks after it.
        EXPECT_FALSE(fs::exists(FsPath("flat.txt"))) << xml;
    }
    EXPECT_FALSE(CTemplateEngine::ExportConfigToFlatFile(Path("missing.xml"), Path("flat.txt")));
    // The XML is good this time, but the target folder does not exist, so a failure to write must
    // be reported as well.
    WriteBytes(FsPath("cfg.xml"), Config("", "", ""));
    EXPECT_FALSE(CTemplateEngine::ExportConfigToFlatFile(Path("cfg.xml"), Path("no_folder/flat.txt")));
}

}  // namespace
