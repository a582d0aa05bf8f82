// PlugCmdAPI command 9 through the real ZRX4410.plx: a device configured from
// a template, its progress lines, problem codes and summaries, failures that
// leave the device as it was, jobs that never share files and leave none in
// the transfer folder, and the archiver of the module's own installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "TarArchive.h"
#include "TestSupport.h"
#include "apEmu.h"

namespace {

// Address of the emulated device that JobA, SummaryHead, FetchedMembers and Value use unless told
// otherwise. Only the test with two jobs at once adds a second one.
const char kDevice[] = "127.0.0.11";
const char kRoot[] = "SoftWare\\Korvane\\Halvard II";
// Channel 11 is in the 2.4 GHz list that AddDevice sets, so it is applied once the channel lists
// have been fetched and dropped when they have not. The DTIM value 16 is what brings up the
// |flowDTIMRange|dev1|16|2.4GHz line. The text ends inside the 2.4 GHz section, so keys appended
// without a header of their own land there.
const char kTemplateText[] =
    "[System]\r\nSYS_NTPServer=ntp.batch\r\n"
    "[2.4GHz_WirelessSettings]\r\nAWS_80211g_SSID=Batch Office\r\nAWS_80211g_Channel=11\r\n"
    "AWS_80211g_DTIM=16\r\n";
const char kDecoyMark[] = "decoy_ran.txt";

// Holds copies of the callback's texts, so a test can read them long after the callback has
// returned. The status starts at -1, which neither a success (0) nor a failure (1) reports.
struct Summary {
    int status = -1;
    std::string message, address, payload;
    void* context = nullptr;
};
// Global because JobCallback is a plain function that gets no fixture. RunJob waits for this list
// to be non-empty, so it must be cleared before a further job in the same test.
std::vector<Summary> g_summaries;

// Called by the module while the host's messages are pumped. It only records; the tests judge the
// summary afterwards.
void JobCallback(PlugResult* result, void* payload, void* context) {
    Summary s;
    s.status = result->status;
    // A null text is stored as "(null)", because building a std::string from a null pointer is
    // undefined. A missing text then shows up as a plain mismatch.
    s.message = result->message ? result->message : "(null)";
    s.address = result->address ? result->address : "(null)";
    s.payload = payload ? static_cast<const char*>(payload) : "(null)";
    s.context = context;
    g_summaries.push_back(s);
}

// True for folders as well as files. Whatever makes the attribute query fail counts as absent.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> FilesIn(const std::string& folder) { return testing_support::FolderNames(folder, true); }

// Binds kDevice, which gives the function the buffer-and-size form that testing_support::Journal
// takes, like apEmuCommandJournal. It tells nothing about what a second device fetched.
int __stdcall FetchedMembers(char* buffer, int size) { return apEmuFetchedArchiveMembers(kDevice, buffer, size); }

// Where the module is loaded from: the build's own installation (bin, with
// the archiver stand-in in its parent), or a copy of the module in an
// installation without an archiver or with the decoy as its archiver.
enum class Installation { Build, NoArchiver, DecoyArchiver };

// The members are public because the lambdas in the last test's table reach the plugin through a
// MultiConfigTest reference.
class MultiConfigTest : public ::testing::Test {
public:
    void SetUp() override {
        // The emulator's state, the summaries and the host's key all outlive a fixture object, so
        // they are put back before each test and not only after it.
        apEmuReset();
        g_summaries.clear();
        host::DeleteHostKey(kRoot);
        host::WriteHostText(kRoot, "FtpUserName", "ftpuser");
        host::WriteHostText(kRoot, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
        root = testing_support::MakeTempFolder("multi");
        // CreateDirectoryA makes one level at a time, so \tpl must come before \tpl\batch. The
        // batch folder belongs to batch.txt: same path without the extension.
        for (const char* sub : {"\\run", "\\tpl", "\\tpl\\batch"}) CreateDirectoryA((root + sub).c_str(), nullptr);
        // A 7z.exe in the parent of the current directory, where the module once looked.
        ASSERT_TRUE(CopyFileA(Program("decoy7z.exe").c_str(), (root + "\\7z.exe").c_str(), FALSE));
        templatePath = root + "\\tpl\\batch.txt";
        ASSERT_TRUE(tar::WriteFile(templatePath, kTemplateText));
        ASSERT_TRUE(AddDevice(kDevice));
        // A failed assertion in SetUp keeps the test body from running, so the bodies can rely on
        // a loaded module, a device and a template.
        ASSERT_TRUE(LoadModule(Installation::Build));
    }
    void TearDown() override {
        // Cleared before the module goes, so a line reported while it unloads cannot arm another
        // failure in the emulator.
        windows.onReport = nullptr;
        // Must come before RemoveTree: Windows does not delete the file of a loaded module, and
        // the copied installations lie under root.
        plugin.Unload();
        apEmuReset();
        host::DeleteHostKey(kRoot);
        testing_support::RemoveTree(root);
    }

    static std::string Program(const char* name) { return testing_support::ProgramFolder() + name; }
    // The steps are chained, so the first one that fails ends the setup and gives false. Without
    // ZRX_TEST_DATA the fixture is looked up relative to the current directory, which is why
    // LoadModule has to restore that directory. The two channel lists decide which fixed channels
    // of a template can be kept.
    static bool AddDevice(const char* address) {
        const char* data = std::getenv("ZRX_TEST_DATA");
        return apEmuCreateDevice(address) &&
               apEmuLoadState(address, (std::string(data ? data : "tests/data") + "/engine/device.xml").c_str()) &&
               apEmuSetValue(address, "wlan/inf[id=1]/channeltable/channel", "1 2 3 4 5 6 7 8 9 10 11") &&
               apEmuSetValue(address, "wlan/inf[id=2]/channeltable/channel", "36 40 44 48");
    }
    // The bin folder of the installation, made when it is a copy.
    std::string InstallationBin(Installation installation) {
        // The build's own folder is used in place and nothing is copied there.
        if (installation == Installation::Build) return testing_support::ProgramFolder();
        const std::string folder = root + (installation == Installation::NoArchiver ? "\\bare" : "\\decoyed");
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA((folder + "\\bin").c_str(), nullptr);
        // A failed copy is not reported here; it shows when LoadModule cannot load the module.
        // Existing files are overwritten, so the same installation can be asked for again within
        // one test.
        CopyFileA(Program("ZRX4410.plx").c_str(), (folder + "\\bin\\ZRX4410.plx").c_str(), FALSE);
        // The archiver goes into the parent of bin, the same place it has in the build's
        // installation. With NoArchiver that place stays empty.
        if (installation == Installation::DecoyArchiver)
            CopyFileA(Program("decoy7z.exe").c_str(), (folder + "\\7z.exe").c_str(), FALSE);
        return folder + "\\bin\\";
    }
    // The module is loaded with the current directory in root\run.
    bool LoadModule(Installation installation) {
        // Unloaded before InstallationBin copies, since Windows refuses to overwrite a module file
        // in use. The failures test asks for DecoyArchiver twice in a row and so copies to the
        // same path again.
        plugin.Unload();
        const std::string bin = InstallationBin(installation);
        char previous[MAX_PATH] = {0};
        // The current directory belongs to the whole process, so it is saved here and put back
        // whether or not the load succeeds.
        GetCurrentDirectoryA(MAX_PATH, previous);
        // From here the parent of the current directory is root, where SetUp has put the decoy
        // 7z.exe.
        SetCurrentDirectoryA((root + "\\run").c_str());
        const bool loaded = plugin.Load(bin + "ZRX4410.plx");
        SetCurrentDirectoryA(previous);
        if (!loaded) return false;
        // Repeated on each load rather than once in SetUp, because a module loaded afresh has lost
        // what was set in the one before.
        plugin.exports.ReplaceSnmpObject(nullptr);
        plugin.exports.SetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 1000, 0);
        return true;
    }
    // Looks in both folders that hold a decoy: root, and the decoyed installation. Nothing deletes
    // the mark before TearDown, so once this is true it stays true for the rest of the test.
    bool DecoyRan() const {
        return Exists(root + "\\" + kDecoyMark) || Exists(root + "\\decoyed\\" + kDecoyMark);
    }

    // A negative result becomes "(none)", which keeps a failed lookup apart from a value that is
    // present but empty.
    std::string Value(const char* path, const char* device = kDevice) {
        char buffer[512] = {0};
        return apEmuGetValue(device, path, buffer, sizeof buffer) < 0 ? "(none)" : buffer;
    }
    std::string JobA(const char* name = "dev1") const { return std::string(kDevice) + "|5|" + name + "|passA"; }
    // The fields are passB, the template's path and a log file. The log lies under root, so it
    // goes when the tree is removed.
    std::string JobB(const std::string& path) const { return "passB|" + path + "|" + root + "\\task.log"; }
    std::string JobB() const { return JobB(templatePath); }
    // Starts command 9; nothing is reported before it returns.
    void StartJob(const std::string& a, const std::string& b, void* context = reinterpret_cast<void*>(0x99)) {
        // Compared with the earlier count instead of zero, so a second job can be started while
        // summaries are already in the list.
        const size_t before = g_summaries.size();
        // These pointers are good only during the call: args dies with this function while the job
        // goes on, so the module has to take over what it needs before it returns.
        PlugCmdArgs args = {a.c_str(), b.c_str(), ""};
        // The 0 means that the command was taken, not that the job will succeed. Even a job text
        // that is refused returns 0 here and fails later through the callback.
        EXPECT_EQ(plugin.exports.CmdAPI(9, &args, reinterpret_cast<void*>(JobCallback), context), 0);
        EXPECT_EQ(g_summaries.size(), before) << "answered inside PlugCmdAPI";
    }
    // Runs command 9 and waits for its summary.
    bool RunJob(const std::string& a, const std::string& b) {
        // Returns false if no summary came before PumpUntil gave up. With an old summary still in
        // the list it would return at once and the test would read the wrong one.
        StartJob(a, b);
        return testing_support::PumpUntil([] { return !g_summaries.empty(); });
    }
    bool RunJob() { return RunJob(JobA(), JobB()); }
    std::string SummaryHead(const char* outcome, const std::string& path) const {
        return std::string(outcome) + "|" + kDevice + "|dev1|passA|passB|" + path;
    }
    std::string SummaryHead(const char* outcome) const { return SummaryHead(outcome, templatePath); }
    // Compares whole lines and ignores both their position and how often they occur. The order is
    // checked only in the first test.
    bool Reported(const std::string& line) const {
        const auto& r = windows.Reports();
        return std::find(r.begin(), r.end(), line) != r.end();
    }
    std::string AllReports() const {
        std::string all;
        for (const std::string& line : windows.Reports()) all += line + "\n";
        return all;
    }
    // Where leftovers of a job are looked for: a sibling of run, the folder that was current
    // during the load.
    std::string TempFolder() const { return root + "\\Temp"; }
    // Before the line reaches the host, the next request is made to fail.
    void FailNextRequestAfter(const std::string& line, int code, const char* message, bool atStart) {
        // The captures are copies because the hook runs long after this function has returned. Of
        // the message only the pointer is copied, so it must stay valid until then; string
        // literals do. With atStart the request does not start at all, otherwise it starts and
        // ends in the error. The hook fires each time the line is reported, until onReport is
        // replaced or cleared.
        windows.onReport = [line, code, message, atStart](const std::string& report) {
            if (report == line) apEmuFailNext(code, message, atStart ? TRUE : FALSE);
        };
    }

    // Declared before plugin and therefore destroyed after it, as members go in reverse order.
    host::HostWindows windows;
    host::PluginHost plugin;
    std::string root, templatePath;
};

// Follows one successful job from both sides: what the host was told, and what the device
// received, in which order.
TEST_F(MultiConfigTest, TemplateSettingsReachTheDeviceAndTheHostHearsEveryStepInOrder) {
    ASSERT_TRUE(RunJob());
    const Summary& s = g_summaries[0];
    EXPECT_EQ(s.status, 0) << s.message << "\n" << AllReports();
    EXPECT_EQ(s.message, "OK");
    EXPECT_EQ(s.address, kDevice);
    // A success ends with the template's path and has no tail.
    EXPECT_EQ(s.payload, SummaryHead("OVER"));
    EXPECT_EQ(s.context, reinterpret_cast<void*>(0x99));

    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Batch Office");
    EXPECT_EQ(Value("wlan/inf[id=1]/channel"), "11");
    EXPECT_EQ(Value("time/ntpserver/ip"), "ntp.batch");

    const std::string a = kDevice;
    // The comparison covers the complete list, so an extra, missing or moved line fails the test.
    // The two blanks after ftpuser are part of the expected text.
    const std::vector<std::string> lines = {
        "DoAction CTaskMultiConfig::InitInstance() +" + a + " dev1 5 " + templatePath,
        "DoAction SYS_PLANT_CFDOWNLOAD +127.0.0.1 ftpuser  dev1_1_.qcf",
        "Device " + a + " dev1, Put File...",
        "Device(" + a + "),Download config file sucess,start to GetChannelList.",
        "Device " + a + " dev1 Success GetChannelList OK!",
        "Device(" + a + "), Download Configuration file Success.",
        "Device(" + a + "), Convert Configuration file to XML file Success.",
        "|flowDTIMRange|dev1|16|2.4GHz",
        "|autoSetChannelWidth|dev1|2.4G|WEP",
        "Device(" + a + "), Update XML file by template file Success.",
        "Device(" + a + "), Convert XML file to Configuration file Success.",
        "Device(" + a + "), Create new Configuration file Success, Prepare for update file to device.",
        "Device " + a + " dev1, start to UpgradeConfigfileToDevice.",
        "Device(" + a + "), Server connected sucess,start to upgrade configuration file.",
    };
    EXPECT_EQ(windows.Reports(), lines) << AllReports();
    EXPECT_EQ(AllReports().find("ftpsecret"), std::string::npos) << "no password in any line";

    // The journal shows the device's side: action 10 names the server and the file, 11 sends the
    // configuration, 19 fetches the changed one as an archive, and 12 applies it.
    const std::string journal = testing_support::Journal(apEmuCommandJournal);
    const size_t at10 = journal.find("action=10 pc=127.0.0.1 file=dev1_1_.qcf"), at11 = journal.find("action=11 "),
                 at19 = journal.find("action=19 pc=127.0.0.1 file=udev1_1_.tar"), at12 = journal.find("action=12 ");
    ASSERT_TRUE(at10 < at11 && at11 < at19 && at19 < at12) << journal;

    // The archive is a .tar, but its single member is the .qcf of the same name. The leading u
    // tells the new file from the one the device sent.
    EXPECT_EQ(testing_support::Journal(FetchedMembers), "udev1_1_.qcf\n") << "what the device fetched";
    EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{}) << "nothing of the job is left";
    EXPECT_FALSE(DecoyRan());
}

// The template folder (the template path without ".txt") holds the HTML
// archives; one that is missing is left out, as the archiver does.
TEST_F(MultiConfigTest, HtmlArchivesTravelWithTheConfiguration) {
    // The contents need not be real archives, since only the member names are compared.
    ASSERT_TRUE(tar::WriteFile(root + "\\tpl\\batch\\portal.tar", "portal pages"));
    ASSERT_TRUE(tar::WriteFile(root + "\\tpl\\batch\\guest.tar", "guest pages"));
    const struct {
        const char* name;
        const char* lines;
        // The @ stands for the device name and job number, which are filled in inside the loop.
        std::string members;
    } cases[] = {
        {"no HTML", "CPL_80211g_SID1_HTMLfile=\r\n", "u@.qcf\n"},
        {"two archives", "CPL_80211g_SID1_HTMLfile=portal\r\nCPL_80211g_SID2_HTMLfile=guest\r\n",
         "portal.tar\nguest.tar\nu@.qcf\n"},
        {"one missing", "CPL_80211g_SID1_HTMLfile=absent\r\nCPL_80211g_SID2_HTMLfile=guest\r\n",
         "guest.tar\nu@.qcf\n"},
    };
    // SetUp loads the module once for all three cases, so the number in the file names runs on: 1,
    // 2, 3.
    int job = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_summaries.clear();
        // The template is rewritten from kTemplateText each time, so no HTML line of an earlier
        // case remains.
        ASSERT_TRUE(tar::WriteFile(templatePath, std::string(kTemplateText) + "[Captive]\r\n" + c.lines));
        ASSERT_TRUE(RunJob());
        EXPECT_EQ(g_summaries[0].payload, SummaryHead("OVER")) << AllReports();
        std::string members = c.members;
        // In the third case u@.qcf becomes udev1_3_.qcf, so the device must have fetched guest.tar
        // and udev1_3_.qcf.
        members.replace(members.find('@'), 1, "dev1_" + std::to_string(++job) + "_");
        EXPECT_EQ(testing_support::Journal(FetchedMembers), members);
        EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{});
        EXPECT_EQ(FilesIn(root + "\\tpl\\batch").size(), 2u) << "the template's archives stay";
    }
}

TEST_F(MultiConfigTest, TheArchiverOfTheModulesInstallationRunsNotOneBesideTheCurrentFolder) {
    ASSERT_TRUE(RunJob());
    EXPECT_EQ(g_summaries[0].payload, SummaryHead("OVER")) << AllReports();
    // Has to be checked before the decoyed installation is used, because the mark stays once it
    // has been written.
    EXPECT_FALSE(DecoyRan()) << "the 7z.exe in the parent of the current folder";

    // Installed beside a module, the decoy is the archiver that runs.
    g_summaries.clear();
    ASSERT_TRUE(LoadModule(Installation::DecoyArchiver));
    ASSERT_TRUE(RunJob());
    // Also proves that the decoy does leave its mark, without which the checks that it did not run
    // would mean nothing.
    EXPECT_TRUE(DecoyRan());
    EXPECT_EQ(g_summaries[0].message,
              "ERROR, Because of the Device(" + std::string(kDevice) + "), Create new Configuration file Fail.")
        << "the decoy makes no archive";
}

TEST_F(MultiConfigTest, DownloadRetriedTwiceThenTheTaskGoesOn) {
    // Action 11 fails twice with code 21. The third attempt is the last one, as the failures table
    // shows, so two failures are the most that a job survives.
    apEmuFailTransferAction(11, 2, 21, "put failed");
    ASSERT_TRUE(RunJob());
    EXPECT_EQ(g_summaries[0].payload, SummaryHead("OVER")) << AllReports();
    const std::string a = kDevice;
    EXPECT_TRUE(Reported("Device " + a + " dev1,Download config file fail,retry put file... 1."));
    EXPECT_TRUE(Reported("Device " + a + " dev1,Download config file fail,retry put file... 2."));
    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Batch Office");
}

// Without channel lists every fixed channel of the template is dropped; the
// rest is applied.
TEST_F(MultiConfigTest, AFailedChannelListIsReportedAndTheTaskGoesOn) {
    const std::string a = kDevice;
    // Armed from the progress line because the failure hits the next request, whichever it is.
    // Armed before the job, it would strike the upload instead of the channel list.
    FailNextRequestAfter("Device(" + a + "),Download config file sucess,start to GetChannelList.", 21, "no list",
                         false);
    ASSERT_TRUE(RunJob());
    EXPECT_EQ(g_summaries[0].payload, SummaryHead("OVER")) << AllReports();
    EXPECT_TRUE(Reported("Device " + a + " dev1 no list GetChannelList fail!")) << AllReports();
    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Batch Office");
    // 6 is the channel from the device's own state; the template asks for 11.
    EXPECT_EQ(Value("wlan/inf[id=1]/channel"), "6") << "the template's channel is dropped";
}

// Each row breaks the job at another stage, and the same checks follow: status 1, the exact texts,
// the device's old values, and an empty transfer folder.
TEST_F(MultiConfigTest, FailuresReportFailLeaveTheDeviceAsItWasAndNothingOfTheJob) {
    const std::string a = kDevice;
    // This file is deliberately not created.
    const std::string badTemplate = root + "\\tpl\\missing.txt";
    const std::string unsafeTemplate = root + "\\tpl\\unsafe.txt";
    const std::string redirectTemplate = root + "\\tpl\\redirect.txt";
    ASSERT_TRUE(tar::WriteFile(unsafeTemplate, std::string(kTemplateText) + "CPL_80211g_SID1_HTMLfile=..\\..\\secret\r\n"));
    // In a command line the > would redirect output to a file instead of being part of a name.
    ASSERT_TRUE(tar::WriteFile(redirectTemplate, std::string(kTemplateText) + "CPL_80211g_SID1_HTMLfile=a>b\r\n"));
    struct Case {
        const char* name;
        int action, times, code;  // an injected transfer failure, action 0 for none
        const char* message;      // of the injected failure
        int withheld;             // files of action 11 that never arrive
        std::string templatePath; // empty: the good template
        Installation installation;
        std::string startFailsAfter;  // the next request after this line does not start
        std::string resultMessage;
        std::string summaryTail;  // after the summary's head: "" or "|" and the reason
    };
    // These texts appear twice in a row's result: after the "because" opening in the message, and
    // after a "|" at the end of the summary.
    const std::string putReason = "Device " + a + " dev1 put failed,so download config file fail.";
    const std::string fetchReason = "Device " + a + " dev1 The device cannot use the file,so upgrade configuration file fail.";
    const std::string updateReason = "Device(" + a + "), Update XML file by template file Fail.";
    const std::string packReason = "Device(" + a + "), Convert XML file to Configuration file Fail.";
    const std::string because = "ERROR, Because of the ";
    // Actions 11 and 12 must fail three times to end a job, while one failure of 10 or 19 is
    // enough. A file withheld three times leaves the reason empty, so the message stops after
    // "because" and the tail is a bare "|". The two HTML rows use the decoyed installation, so
    // that an archiver started by mistake would leave its mark.
    const Case cases[] = {
        {"upload refused", 10, 1, 21, "no server", 0, "", Installation::Build, "",
         "|connFtpFailDlCfg|" + a + "|dev1|no server", ""},
        {"upload fails three times", 11, 3, 21, "put failed", 0, "", Installation::Build, "", because + putReason,
         "|" + putReason},
        {"file never arrives", 0, 0, 0, "", 3, "", Installation::Build, "", because, "|"},
        {"file rejected", 19, 1, 500, "The device cannot use the file", 0, "", Installation::Build, "",
         because + fetchReason, "|" + fetchReason},
        {"fetch does not start", 0, 0, 0, "", 0, "", Installation::Build,
         "Device " + a + " dev1, start to UpgradeConfigfileToDevice.", "Error 21", ""},
        {"apply fails three times", 12, 3, 21, "apply failed", 0, "", Installation::Build, "",
         "Device " + a + " dev1 apply failed Upgrade config file fail!", ""},
        {"bad template", 0, 0, 0, "", 0, badTemplate, Installation::Build, "", because + updateReason,
         "|" + updateReason},
        {"no archiver", 0, 0, 0, "", 0, "", Installation::NoArchiver, "", because + packReason, "|" + packReason},
        {"HTML archive outside the template folder", 0, 0, 0, "", 0, unsafeTemplate, Installation::DecoyArchiver, "",
         because + packReason, "|" + packReason},
        {"HTML archive with a redirection", 0, 0, 0, "", 0, redirectTemplate, Installation::DecoyArchiver, "",
         because + packReason, "|" + packReason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_summaries.clear();
        // Keeps the lines printed with a failed check to those of the current row.
        windows.ClearRecords();
        ASSERT_TRUE(LoadModule(c.installation));
        if (c.action) apEmuFailTransferAction(c.action, c.times, c.code, c.message);
        if (c.withheld) apEmuWithholdTransferFile(11, c.withheld);
        // The hook of "fetch does not start" must not outlive its row: the next row reaches the
        // same progress line and would fail at the wrong step.
        windows.onReport = nullptr;
        if (!c.startFailsAfter.empty()) FailNextRequestAfter(c.startFailsAfter, 21, "", true);
        const std::string path = c.templatePath.empty() ? templatePath : c.templatePath;
        ASSERT_TRUE(RunJob(JobA(), JobB(path)));
        const Summary& s = g_summaries[0];
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.message, c.resultMessage) << AllReports();
        EXPECT_EQ(s.payload, SummaryHead("FAIL", path) + c.summaryTail);
        // Both values come from the fixture. The good template would have changed them to Batch
        // Office and ntp.batch.
        EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Office & Guests");
        EXPECT_EQ(Value("time/ntpserver/ip"), "ntp.example.net");
        EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{}) << "nothing of the job is left";
        // The mark is not removed between rows, so after one wrong run all later rows fail too;
        // the first row that fails is the one to look at.
        EXPECT_FALSE(DecoyRan()) << "no archiver runs for an unsafe template";
    }
}

// Two jobs at once for devices of the same name: each device gets its own
// configuration with its own template applied.
TEST_F(MultiConfigTest, JobsForDevicesOfTheSameNameNeverShareFiles) {
    const char other[] = "127.0.0.12";
    ASSERT_TRUE(AddDevice(other));
    // If one device were given the other's file, its log server would change along with it.
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/log/logserver", "10.0.0.91"));
    ASSERT_TRUE(apEmuSetValue(other, "sys/log/logserver", "10.0.0.92"));
    const std::string otherTemplate = root + "\\tpl\\other.txt";
    ASSERT_TRUE(tar::WriteFile(otherTemplate, "[2.4GHz_WirelessSettings]\r\nAWS_80211g_SSID=Other Office\r\n"));

    StartJob(JobA(), JobB(), reinterpret_cast<void*>(1));
    // Started before messages are pumped for the first, so both jobs are open at once. JobA has
    // kDevice built in, so this text is written out.
    StartJob(std::string(other) + "|5|dev1|passA", JobB(otherTemplate), reinterpret_cast<void*>(2));
    // RunJob's wait would end at the first summary. The order of the two is left open, and the
    // loop below treats them alike.
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_summaries.size() == 2; }));
    for (const Summary& s : g_summaries) EXPECT_EQ(s.status, 0) << s.message << "\n" << AllReports();

    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Batch Office");
    EXPECT_EQ(Value("sys/log/logserver"), "10.0.0.91");
    EXPECT_EQ(Value("wlan/inf[id=1]/ssid", other), "Other Office");
    EXPECT_EQ(Value("sys/log/logserver", other), "10.0.0.92");
    const std::string journal = testing_support::Journal(apEmuCommandJournal);
    // Both devices are called dev1, so only the job numbers 1 and 2 keep their files apart.
    EXPECT_NE(journal.find("file=dev1_1_.qcf"), std::string::npos) << journal;
    EXPECT_NE(journal.find("file=dev1_2_.qcf"), std::string::npos) << journal;
    EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{});
}

// Characters a file name cannot hold become "_"; the texts for the host keep
// the name as it was given.
TEST_F(MultiConfigTest, DeviceNamesAreMadeFitForFileNames) {
    const struct {
        const char* name;
        const char* stem;
    } cases[] = {
        {"..\\..\\escape", ".._.._escape_1_"},
        {"", "_2_"},
        {"a:b*c?\"d<e>f/g\th", "a_b_c__d_e_f_g_h_3_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_summaries.clear();
        // Without this the searches below could find the requests of an earlier name.
        apEmuClearJournals();
        ASSERT_TRUE(RunJob(JobA(c.name), JobB()));
        const std::string head = "OVER|" + std::string(kDevice) + "|" + c.name + "|passA|passB|" + templatePath;
        EXPECT_EQ(g_summaries[0].payload, head) << AllReports();
        const std::string journal = testing_support::Journal(apEmuCommandJournal);
        // The blank after .qcf makes the match cover the whole file name and not just its
        // beginning.
        EXPECT_NE(journal.find("action=10 pc=127.0.0.1 file=" + std::string(c.stem) + ".qcf "), std::string::npos)
            << journal;
        EXPECT_NE(journal.find("action=19 pc=127.0.0.1 file=u" + std::string(c.stem) + ".tar "), std::string::npos);
        EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{});
    }
    // Seen from root\Temp, one ".." leads to root and two lead to its parent, so these are the
    // places where an uncleaned name would have put its files.
    for (const std::string& folder : {root, root + "\\.."})
        for (const std::string& name : FilesIn(folder)) EXPECT_NE(name.compare(0, 6, "escape"), 0) << "outside: " << name;
}

// Jobs that start no request are answered from the host's message loop too.
TEST_F(MultiConfigTest, JobsThatStartNoRequestAreAnsweredAfterTheCommandReturns) {
    const std::string a = kDevice;
    const struct {
        const char* name;
        // Runs just before the job starts and gets the fixture, so a case can prepare the
        // emulator, the host's settings or the module.
        std::function<void(MultiConfigTest&)> arrange;
        std::string jobA;
        const char* message;
        bool requested;  // the first request was asked for (and did not start)
    } cases[] = {
        {"name too long", [](MultiConfigTest&) {}, a + "|5|" + std::string(400, 'n') + "|passA", "Invalid job text!",
         false},
        {"first request does not start", [](MultiConfigTest&) { apEmuFailNext(21, "", TRUE); }, JobA(), "Error 21",
         true},
        // The host's transfer method is read when the window opens.
        {"no local transfer",
         [](MultiConfigTest& t) {
             // The setting stays in the host's key until TearDown, so this case has to remain the
             // last in the table.
             host::WriteHostDword(kRoot, "FtpMethod", 1);
             t.plugin.exports.Init();
             t.plugin.exports.Exit();
             // Opening the window may have made requests of its own, and they must not be taken
             // for the job's.
             apEmuClearJournals();
         },
         JobA(), "No local FTP transfer is selected.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_summaries.clear();
        c.arrange(*this);
        // StartJob already checks that no summary came during the call; the pump after it must
        // then bring exactly one.
        StartJob(c.jobA, JobB());
        ASSERT_TRUE(testing_support::PumpUntil([] { return !g_summaries.empty(); }));
        EXPECT_EQ(g_summaries[0].status, 1);
        EXPECT_EQ(g_summaries[0].message, c.message);
        EXPECT_EQ(g_summaries[0].payload.compare(0, 5, "FAIL|"), 0);
        EXPECT_EQ(g_summaries[0].payload.find("||"), std::string::npos) << "no reason";
        const std::string journal = testing_support::Journal(apEmuCommandJournal);
        // A request that was asked for but did not start is still in the journal, so an empty
        // journal means the job ended before asking for one.
        EXPECT_EQ(journal.empty(), !c.requested) << journal;
        apEmuClearJournals();
        // Keeps pumping for a while, so that a second answer to the same job would have time to
        // arrive.
        testing_support::PumpFor(20);
        EXPECT_EQ(g_summaries.size(), 1u) << "answered once";
    }
    EXPECT_EQ(Value("wlan/inf[id=1]/ssid"), "Office & Guests");
}

}  // namespace
