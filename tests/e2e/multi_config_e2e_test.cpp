// PlugCmdAPI command 9 through the real ZRX4410.plx: a device configured from
// a template, its progress lines, problem codes and summaries, and failures
// that leave the device as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "TarArchive.h"
#include "TestSupport.h"
#include "apEmu.h"

namespace {

const char kDevice[] = "127.0.0.11";
const char kRoot[] = "SoftWare\\Korvane\\Halvard II";
const char kTemplateText[] =
    "[System]\r\nSYS_NTPServer=ntp.batch\r\n"
    "[2.4GHz_WirelessSettings]\r\nAWS_80211g_SSID=Batch Office\r\nAWS_80211g_Channel=11\r\n"
    "AWS_80211g_DTIM=16\r\n";

struct Summary {
    int status = -1;
    std::string message, address, payload;
    void* context = nullptr;
};
std::vector<Summary> g_summaries;

void JobCallback(PlugResult* result, void* payload, void* context) {
    Summary s;
    s.status = result->status;
    s.message = result->message ? result->message : "(null)";
    s.address = result->address ? result->address : "(null)";
    s.payload = payload ? static_cast<const char*>(payload) : "(null)";
    s.context = context;
    g_summaries.push_back(s);
}

class MultiConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        g_summaries.clear();
        host::DeleteHostKey(kRoot);
        host::WriteHostText(kRoot, "FtpUserName", "ftpuser");
        host::WriteHostText(kRoot, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
        // The install folder is the parent of the current directory at load.
        root = testing_support::MakeTempFolder("multi");
        for (const char* sub : {"\\run", "\\tpl"}) CreateDirectoryA((root + sub).c_str(), nullptr);
        ASSERT_TRUE(CopyFileA((testing_support::ProgramFolder() + "7z.exe").c_str(), (root + "\\7z.exe").c_str(), FALSE));
        templatePath = root + "\\tpl\\batch.txt";
        ASSERT_TRUE(tar::WriteFile(templatePath, kTemplateText));

        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        const char* data = std::getenv("ZRX_TEST_DATA");
        ASSERT_TRUE(apEmuLoadState(kDevice, (std::string(data ? data : "tests/data") + "/engine/device.xml").c_str()));
        ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/channeltable/channel", "1 2 3 4 5 6 7 8 9 10 11"));
        ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=2]/channeltable/channel", "36 40 44 48"));

        char previous[MAX_PATH] = {0};
        GetCurrentDirectoryA(MAX_PATH, previous);
        SetCurrentDirectoryA((root + "\\run").c_str());
        const bool loaded = plugin.Load(testing_support::ProgramFolder() + "ZRX4410.plx");
        SetCurrentDirectoryA(previous);
        ASSERT_TRUE(loaded);
        plugin.exports.ReplaceSnmpObject(nullptr);
        plugin.exports.SetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 1000, 0);
    }
    void TearDown() override {
        plugin.Unload();
        apEmuReset();
        host::DeleteHostKey(kRoot);
    }
    std::string Value(const char* path) {
        char buffer[512] = {0};
        return apEmuGetValue(kDevice, path, buffer, sizeof buffer) < 0 ? "(none)" : buffer;
    }
    std::string JobA() const { return std::string(kDevice) + "|5|dev1|passA"; }
    std::string JobB() const { return "passB|" + templatePath + "|" + root + "\\task.log"; }
    // Runs command 9 and waits for its summary.
    bool RunJob(const std::string& a, const std::string& b) {
        PlugCmdArgs args = {a.c_str(), b.c_str(), ""};
        EXPECT_EQ(plugin.exports.CmdAPI(9, &args, reinterpret_cast<void*>(JobCallback), reinterpret_cast<void*>(0x99)), 0);
        return testing_support::PumpUntil([] { return !g_summaries.empty(); });
    }
    bool RunJob() { return RunJob(JobA(), JobB()); }
    std::string SummaryHead(const char* outcome) const {
        return std::string(outcome) + "|" + kDevice + "|dev1|passA|passB|" + templatePath;
    }
    bool Reported(const std::string& line) const {
        const auto& r = windows.Reports();
        return std::find(r.begin(), r.end(), line) != r.end();
    }
    std::string AllReports() const {
        std::string all;
        for (const std::string& line : windows.Reports()) all += line + "\n";
        return all;
    }
    std::string Temp(const char* name) const { return root + "\\Temp\\" + name; }
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    host::HostWindows windows;
    host::PluginHost plugin;
    std::string root, templatePath;
};

TEST_F(MultiConfigTest, TemplateSettingsReachTheDeviceAndTheHostHearsEveryStep) {
    ASSERT_TRUE(RunJob());
    const Summary& s = g_summaries[0];
    EXPECT_EQ(s.status, 0) << s.message << "\n" << AllReports();
    EXPECT_EQ(s.message, "OK");
    EXPECT_EQ(s.address, kDevice);
    EXPECT_EQ(s.payload, SummaryHead("OVER"));
    EXPECT_EQ(s.context, reinterpret_cast<void*>(0x99));

    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Batch Office");
    EXPECT_EQ(Value("wlan/inf[id=1]/channel"), "11");
    EXPECT_EQ(Value("time/ntpserver/ip"), "ntp.batch");

    const std::string a = kDevice;
    for (const std::string& line : std::vector<std::string>{
             "DoAction CTaskMultiConfig::InitInstance() +" + a + " dev1 5 " + templatePath,
             "DoAction SYS_PLANT_CFDOWNLOAD +127.0.0.1 ftpuser  dev1_.qcf",
             "Device " + a + " dev1, Put File...",
             "Device(" + a + "),Download config file sucess,start to GetChannelList.",
             "|flowDTIMRange|dev1|16|2.4GHz",
             "Device(" + a + "), Update XML file by template file Success.",
             "Device(" + a + "), Create new Configuration file Success, Prepare for update file to device.",
             "Device " + a + " dev1, start to UpgradeConfigfileToDevice.",
             "Device(" + a + "), Server connected sucess,start to upgrade configuration file.",
         })
        EXPECT_TRUE(Reported(line)) << line << "\n" << AllReports();
    EXPECT_EQ(AllReports().find("ftpsecret"), std::string::npos) << "no password in any line";

    const std::string journal = testing_support::Journal(apEmuCommandJournal);
    const size_t at10 = journal.find("action=10 "), at11 = journal.find("action=11 "),
                 at19 = journal.find("action=19 pc=127.0.0.1 file=udev1_.tar"), at12 = journal.find("action=12 ");
    ASSERT_TRUE(at10 < at11 && at11 < at19 && at19 < at12) << journal;

    EXPECT_TRUE(Exists(Temp("dev1_.qcf")));
    EXPECT_TRUE(Exists(Temp("udev1_.qcf")));
    EXPECT_FALSE(Exists(Temp("dev1_.xml")));
    std::string archive;
    std::vector<tar::Member> members;
    ASSERT_TRUE(tar::ReadFile(Temp("udev1_.tar"), archive));
    ASSERT_TRUE(tar::ParseArchive(archive, members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, "udev1_.qcf");
}

TEST_F(MultiConfigTest, DownloadRetriedTwiceThenTheTaskGoesOn) {
    apEmuFailTransferAction(11, 2, 21, "put failed");
    ASSERT_TRUE(RunJob());
    EXPECT_EQ(g_summaries[0].payload, SummaryHead("OVER")) << AllReports();
    const std::string a = kDevice;
    EXPECT_TRUE(Reported("Device " + a + " dev1,Download config file fail,retry put file... 1."));
    EXPECT_TRUE(Reported("Device " + a + " dev1,Download config file fail,retry put file... 2."));
    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Batch Office");
}

TEST_F(MultiConfigTest, FailuresReportFailAndLeaveTheDeviceAsItWas) {
    const std::string a = kDevice;
    const std::string badTemplate = root + "\\tpl\\missing.txt";
    struct Case {
        const char* name;
        int action, times, code;    // an injected transfer failure, action 0 for none
        std::string templatePath;   // empty: the good template
        bool removeArchiver;
        std::string message, reason;  // reason empty: the summary has none
    };
    const std::string putReason = "Device " + a + " dev1 put failed,so download config file fail.";
    const std::string fetchReason = "Device " + a + " dev1 The device cannot use the file,so upgrade configuration file fail.";
    const std::string updateReason = "Device(" + a + "), Update XML file by template file Fail.";
    const std::string packReason = "Device(" + a + "), Convert XML file to Configuration file Fail.";
    const Case cases[] = {
        {"upload refused", 10, 1, 21, "", false, "|connFtpFailDlCfg|" + a + "|dev1|no server", ""},
        {"upload fails three times", 11, 3, 21, "", false, "ERROR, Because of the " + putReason, putReason},
        {"file rejected", 19, 1, 500, "", false, "ERROR, Because of the " + fetchReason, fetchReason},
        {"apply fails three times", 12, 3, 21, "", false, "Device " + a + " dev1 apply failed Upgrade config file fail!", ""},
        {"bad template", 0, 0, 0, badTemplate, false, "ERROR, Because of the " + updateReason, updateReason},
        {"no archiver", 0, 0, 0, "", true, "ERROR, Because of the " + packReason, packReason},
    };
    const char* messages[] = {"", "", "", "", "", "", "", "", "", "", "no server", "put failed", "apply failed"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_summaries.clear();
        windows.ClearRecords();
        const char* message = c.action == 19 ? "The device cannot use the file" : messages[c.action];
        if (c.action) apEmuFailTransferAction(c.action, c.times, c.code, message);
        if (c.removeArchiver) DeleteFileA((root + "\\7z.exe").c_str());
        const std::string path = c.templatePath.empty() ? templatePath : c.templatePath;
        ASSERT_TRUE(RunJob(JobA(), "passB|" + path + "|" + root + "\\task.log"));
        const Summary& s = g_summaries[0];
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.message, c.message) << AllReports();
        const std::string head = "FAIL|" + a + "|dev1|passA|passB|" + path;
        EXPECT_EQ(s.payload, c.reason.empty() ? head : head + "|" + c.reason);
        EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Office & Guests");
        EXPECT_EQ(Value("time/ntpserver/ip"), "ntp.example.net");
    }
}

TEST_F(MultiConfigTest, JobsThatCannotBeRunAreRefusedWithoutTouchingTheDevice) {
    const std::string a = kDevice;
    const struct {
        std::string jobA;
        const char* message;
    } cases[] = {
        {a + "|5|..\\..\\escape|passA", "Invalid job text!"},
        {a + "|5|" + std::string(400, 'n') + "|passA", "Invalid job text!"},
    };
    for (const auto& c : cases) {
        g_summaries.clear();
        ASSERT_TRUE(RunJob(c.jobA, JobB()));
        EXPECT_EQ(g_summaries[0].status, 1);
        EXPECT_EQ(g_summaries[0].message, c.message);
        EXPECT_EQ(g_summaries[0].payload.compare(0, 5, "FAIL|"), 0);
    }
    EXPECT_EQ(testing_support::Journal(apEmuCommandJournal), "");
}

}  // namespace
