// PlugUpgradeFirmware and PlugUpFirCallBack through the real ZRX4410.plx:
// the host's own list-view with rows of this model and of others, emulated
// devices that take the image from the PC's transfer folder, and a host that
// acts from its own timers while the module waits.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DeviceList.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "apEmu.h"

namespace {

const char kRoot[] = "SoftWare\\Korvane\\Halvard II";
const char kFixedRoot[] = "SoftWare\\Korvane\\Halvard II v3.0";
const char kModel[] = "ZRX-4410";
const char kOtherModel[] = "ZRX-2200";
const char kImage[] = "ZRX-4410 firmware 2.20b01\r\nimage body";
const char kNewVersion[] = "2.20b01";
const char kOldVersion[] = "1.00";
const char kRejected[] = "The device rejected the file";

enum { kStep = 7, kProgress = 8, kVersionColumn = 5 };

// The host's numbers: b and c time-outs (ms), d and e timer lengths.
struct Timing {
    int b = 500, c = 500, d = 2, e = 1;
};

host::PluginHost* g_plugin = nullptr;

void CALLBACK AbortFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_plugin->exports.UpFirCallBack();
}

const int kQuitCode = 7;

void CALLBACK QuitFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostQuitMessage(kQuitCode);
}

// The host acting while the module waits: each action runs once, from a host
// timer, as soon as its cell of the host's list shows the text.
class CellWatch {
public:
    explicit CellWatch(host::HostDeviceList& list) : m_list(list) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 5, Tick);
    }
    ~CellWatch() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    CellWatch(const CellWatch&) = delete;
    CellWatch& operator=(const CellWatch&) = delete;

    void When(int row, int column, const std::string& text, std::function<void()> action) {
        m_rules.push_back(Rule{row, column, text, std::move(action), false});
    }
    bool AllDone() const {
        for (const Rule& rule : m_rules)
            if (!rule.done) return false;
        return true;
    }

private:
    struct Rule {
        int row, column;
        std::string text;
        std::function<void()> action;
        bool done;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!s_current) return;
        for (Rule& rule : s_current->m_rules) {
            if (rule.done || s_current->m_list.Text(rule.row, rule.column) != rule.text) continue;
            rule.done = true;
            rule.action();
        }
    }
    static CellWatch* s_current;
    host::HostDeviceList& m_list;
    UINT_PTR m_timer = 0;
    std::vector<Rule> m_rules;
};
CellWatch* CellWatch::s_current = nullptr;

class FirmwareUpgradeTest : public ::testing::Test {
public:
    void SetUp() override {
        apEmuReset();
        host::DeleteHostKey(kRoot);
        host::DeleteHostKey(kFixedRoot);
        host::WriteHostText(kRoot, "FtpUserName", "ftpuser");
        host::WriteHostText(kRoot, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
        folder = testing_support::MakeTempFolder("upgrade");
        apEmuSetTransferFolder(folder.c_str());
        windows.homeDir = folder;
        WriteImage(kImage);
        ASSERT_TRUE(plugin.Load(testing_support::ProgramFolder() + "ZRX4410.plx"));
        ASSERT_NE(plugin.exports.UpgradeFirmware, nullptr);
        ASSERT_NE(plugin.exports.UpFirCallBack, nullptr);
        g_plugin = &plugin;
        plugin.exports.ReplaceSnmpObject(nullptr);
        plugin.exports.SetSnmpParameter(host::AddressFromText("127.0.0.21"), "public", "private", 1, 2000, 0);
        apEmuClearJournals();
    }
    void TearDown() override {
        windows.onReport = nullptr;
        plugin.Unload();
        apEmuReset();
        host::DeleteHostKey(kRoot);
        host::DeleteHostKey(kFixedRoot);
        DeleteFileA(ImagePath().c_str());
        RemoveDirectoryA(folder.c_str());
    }

    std::string ImagePath() const { return folder + "\\fw.bin"; }
    void WriteImage(const char* text) { std::ofstream(ImagePath(), std::ios::binary | std::ios::trunc) << text; }

    // A row of the host's list; an emulated device behind every address.
    int AddRow(const char* address, const char* model, bool selected = true, const char* step = "") {
        EXPECT_TRUE(apEmuCreateDevice(address));
        host::DeviceRow row;
        row.address = address;
        row.model = model;
        row.mac = std::string("00:11:22:33:44:") + std::string(address).substr(std::string(address).size() - 2);
        row.netmask = "255.0.0.0";
        row.version = kOldVersion;
        row.selected = selected;
        row.step = step;
        return list.Add(row);
    }
    int Upgrade(int mode = 0, const Timing& t = Timing()) {
        const std::string path = ImagePath();
        return plugin.exports.UpgradeFirmware(mode, list.List(), nullptr, path.c_str(), t.b, t.c, t.d, t.e);
    }
    std::string DeviceVersion(const char* address) {
        char buffer[64] = {0};
        apEmuGetValue(address, "sys/fwver", buffer, sizeof buffer);
        return buffer;
    }
    std::string Mac(int row) { return list.Text(row, 3); }
    void Select(int row, bool selected) { list.List()->SetItemState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED); }
    // Lets every completion still to come arrive.
    static bool DrainCompletions() {
        return testing_support::PumpUntil([] { return apEmuPendingCount() == 0; }, 10000);
    }

    host::HostWindows windows;
    host::PluginHost plugin;
    host::HostDeviceList list{windows.Parent()};
    std::string folder;
};

}  // namespace

TEST_F(FirmwareUpgradeTest, RowsOfThisModelAreUpgradedOthersAreLeftAlone) {
    const int first = AddRow("127.0.0.21", kModel);
    const int other = AddRow("127.0.0.22", kOtherModel);
    const int unselected = AddRow("127.0.0.23", kModel, false);
    const int done = AddRow("127.0.0.24", kModel, true, "Update F/W");
    const int second = AddRow("127.0.0.25", kModel);

    EXPECT_EQ(Upgrade(), 0);

    for (int row : {first, second}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.Text(row, kStep), "Update F/W");
        EXPECT_EQ(list.Text(row, kProgress), "OK");
        EXPECT_EQ(list.Text(row, kVersionColumn), "UpdatedFW");
        EXPECT_EQ(DeviceVersion(list.Text(row, 0).c_str()), kNewVersion);
    }
    for (int row : {other, unselected, done}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.Text(row, kProgress), "");
        EXPECT_EQ(list.Text(row, kVersionColumn), kOldVersion);
        EXPECT_EQ(DeviceVersion(list.Text(row, 0).c_str()), kOldVersion);
    }
    EXPECT_EQ(windows.Reports(), (std::vector<std::string>{Mac(first) + " Update F/W OK.", Mac(second) + " Update F/W OK."}));
    const std::string journal = testing_support::Journal(apEmuCommandJournal);
    EXPECT_EQ(journal,
              "transfer action=7 pc=127.0.0.1 file=fw.bin timeout=500\ntransfer action=8 pc= file= timeout=500\n"
              "transfer action=7 pc=127.0.0.1 file=fw.bin timeout=500\ntransfer action=8 pc= file= timeout=500\n"
              "transfer action=9 pc= file= timeout=1\ntransfer action=9 pc= file= timeout=1\n");
    EXPECT_EQ(windows.homeDir, folder) << "the image's folder is the home directory";
    EXPECT_EQ(journal.find("ftpsecret"), std::string::npos);

    windows.ClearRecords();
    plugin.exports.UpFirCallBack();
    EXPECT_EQ(list.Text(first, kProgress), "OK") << "nothing to abort after the end";
    EXPECT_EQ(list.Text(other, kProgress), "");
}

TEST_F(FirmwareUpgradeTest, NoSelectedRowOfThisModel) {
    const int rows[] = {AddRow("127.0.0.22", kOtherModel), AddRow("127.0.0.23", kModel, false),
                        AddRow("127.0.0.24", kModel, true, "Update F/W")};
    EXPECT_EQ(Upgrade(), -1);
    for (int row : rows) EXPECT_EQ(list.Text(row, kProgress), "");
    EXPECT_EQ(testing_support::Journal(apEmuCommandJournal), "");
    plugin.exports.UpFirCallBack();
    for (int row : rows) EXPECT_EQ(list.Text(row, kProgress), "");
}

// A device that fails leaves its failure in the row and is not reported as
// upgraded; the other device goes on.
TEST_F(FirmwareUpgradeTest, FailuresStayInTheirRows) {
    struct Case {
        const char* name;
        void (*arrange)(FirmwareUpgradeTest& t);
        std::string progress;      // empty: the library's time-out text
        std::string fineProgress;  // of the other device
        bool reported;             // failure reports of the image transfer
        bool failingUpdated;       // the failing device took the image all the same
    };
    // The image and the PC address are the same for both devices; failures
    // of one action hit the first device, whose steps come first.
    const Case cases[] = {
        {"rejected image", [](FirmwareUpgradeTest& t) { t.WriteImage("ZRX-9999 firmware 9.9\r\n"); }, kRejected,
         kRejected, true, false},
        {"missing image", [](FirmwareUpgradeTest& t) { DeleteFileA(t.ImagePath().c_str()); }, kRejected, kRejected,
         true, false},
        {"silent device", [](FirmwareUpgradeTest&) { apEmuSetSilent("127.0.0.21", TRUE); }, "", "OK", true, false},
        {"no PC address", [](FirmwareUpgradeTest&) { host::WriteHostText(kRoot, "RemoteFtpIpAddress", ""); },
         "Invalid IP!", "Invalid IP!", false, false},
        {"update step fails", [](FirmwareUpgradeTest&) { apEmuFailTransferAction(8, 1, 21, "update failed"); },
         "update failed", "OK", false, false},
        {"reset fails", [](FirmwareUpgradeTest&) { apEmuFailTransferAction(9, 1, 21, "reset failed"); },
         "reset failed", "OK", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apEmuReset();
        apEmuSetTransferFolder(folder.c_str());
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
        WriteImage(kImage);
        ListView_DeleteAllItems(list.List()->m_hWnd);
        windows.ClearRecords();
        const int failing = AddRow("127.0.0.21", kModel);
        const int fine = AddRow("127.0.0.25", kModel);
        c.arrange(*this);
        Timing t;
        t.b = 50;
        EXPECT_EQ(Upgrade(0, t), 0);

        const std::string progress = list.Text(failing, kProgress);
        if (c.progress.empty())
            EXPECT_TRUE(progress != "OK" && progress != "....." && progress != "..") << progress;
        else
            EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(list.Text(failing, kVersionColumn), kOldVersion);
        EXPECT_EQ(DeviceVersion("127.0.0.21"), c.failingUpdated ? kNewVersion : kOldVersion);
        EXPECT_EQ(list.Text(fine, kProgress), c.fineProgress);
        EXPECT_EQ(DeviceVersion("127.0.0.25"), c.fineProgress == "OK" ? kNewVersion : kOldVersion);
        std::vector<std::string> reports;
        if (c.reported) reports.push_back("127.0.0.21 Snmp Ack: Firmware update " + progress);
        if (c.reported && c.fineProgress != "OK")
            reports.push_back("127.0.0.25 Snmp Ack: Firmware update " + c.fineProgress);
        if (c.fineProgress == "OK") reports.push_back(Mac(fine) + " Update F/W OK.");
        EXPECT_EQ(windows.Reports(), reports);
    }
}

TEST_F(FirmwareUpgradeTest, DeviceThatNeverAnswersShowsNoResponse) {
    const int first = AddRow("127.0.0.21", kModel);
    apEmuSetDelay(1500);  // longer than the step timer of (b + d) x 30 ms
    Timing t;
    t.b = 3;
    t.d = 0;
    EXPECT_EQ(Upgrade(0, t), 0);
    EXPECT_EQ(list.Text(first, kProgress), "No Response!");
    EXPECT_TRUE(windows.Reports().empty());

    ASSERT_TRUE(DrainCompletions());
    EXPECT_EQ(list.Text(first, kProgress), "No Response!") << "a completion after the end changes nothing";
    EXPECT_EQ(list.Text(first, kStep), "Write Config:1");
    EXPECT_TRUE(windows.Reports().empty());
}

// Mode 0 reads the account and the PC address from the host's key, or from
// the fixed key when the host's has no address; any other mode takes the
// host's account and the local address on the device's subnet.
TEST_F(FirmwareUpgradeTest, TheTransferAccountOfEachMode) {
    host::FakeHostSettings settings;
    settings.user = "plantuser";
    settings.password = "plantsecret";
    settings.homeDir = folder;
    const struct {
        const char* name;
        int mode;
        const char* hostAddress;  // RemoteFtpIpAddress of the host's key
        bool multiPlant;
        const char *pc, *user, *password;
    } cases[] = {
        {"host key", 0, "127.0.0.3", false, "127.0.0.3", "ftpuser", "ftpsecret"},
        {"fixed key", 0, "", false, "127.0.0.2", "fixeduser", "fixedsecret"},
        {"host settings and local address", 1, "127.0.0.3", true, "127.0.0.1", "plantuser", "plantsecret"},
    };
    host::WriteHostText(kFixedRoot, "FtpUserName", "fixeduser");
    host::WriteHostText(kFixedRoot, "FtpPasswordTmp", "fixedsecret");
    host::WriteHostText(kFixedRoot, "RemoteFtpIpAddress", "127.0.0.2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", c.hostAddress);
        if (c.multiPlant) plugin.exports.InitForMultiPlants(&settings);
        ListView_DeleteAllItems(list.List()->m_hWnd);
        apEmuClearJournals();
        const int row = AddRow("127.0.0.21", kModel);
        bool account = false;
        CellWatch watch(list);
        // Checked while the image transfer runs: later steps carry no account.
        watch.When(row, kStep, "Write Config:1",
                   [&account, &c] { account = apEmuLastTransferAccountIs(c.user, c.password) != FALSE; });
        Timing t;
        t.b = 20;  // the watch gets its turn during the image step
        EXPECT_EQ(Upgrade(c.mode, t), 0);
        EXPECT_EQ(list.Text(row, kProgress), "OK");
        EXPECT_TRUE(account);
        const std::string journal = testing_support::Journal(apEmuCommandJournal);
        EXPECT_EQ(journal.substr(0, journal.find('\n')),
                  "transfer action=7 pc=" + std::string(c.pc) + " file=fw.bin timeout=20");
    }
}

// The host aborts from its own message handling while the module waits.
TEST_F(FirmwareUpgradeTest, AbortDuringTheWait) {
    const int failing = AddRow("127.0.0.21", kModel);
    const int second = AddRow("127.0.0.25", kModel);
    const int other = AddRow("127.0.0.22", kOtherModel);
    const int unselected = AddRow("127.0.0.23", kModel, false);
    apEmuFailNext(500, "Wrong image", FALSE);
    bool posted = false;
    windows.onReport = [&posted](const std::string&) {
        if (!posted) SetTimer(nullptr, 0, 1, AbortFromTimer);
        posted = true;
    };
    EXPECT_EQ(Upgrade(), 0);
    ASSERT_TRUE(posted);
    for (int row : {failing, second, other}) EXPECT_EQ(list.Text(row, kProgress), "Aborted!") << row;
    EXPECT_EQ(list.Text(unselected, kProgress), "");
    EXPECT_EQ(windows.Reports(), (std::vector<std::string>{"127.0.0.21 Snmp Ack: Firmware update Wrong image"}));
}

// The host's clicks during the upgrade: the rows taken at the start are the
// rows of the upgrade, whatever is selected when their devices answer.
TEST_F(FirmwareUpgradeTest, TheRowsTakenAtTheStartAreTheRowsOfTheUpgrade) {
    const int answering = AddRow("127.0.0.25", kModel);
    const int late = AddRow("127.0.0.21", kModel);
    const int clicked = AddRow("127.0.0.22", kOtherModel, false);
    apEmuSetDelay(300);  // the host's clicks come before the answers
    CellWatch watch(list);
    watch.When(answering, kStep, "Write Config:1", [&] {
        Select(answering, false);
        Select(clicked, true);
    });
    // The second device answers the image, and its update step only after
    // the common wait of (c + d) x 30 ms.
    watch.When(late, kStep, "Write Config:1", [] { apEmuSetDelay(2000); });
    watch.When(late, kStep, "Update F/W:2", [&] { Select(late, false); });
    Timing t;
    t.b = 20;
    t.c = 5;
    EXPECT_EQ(Upgrade(0, t), 0);
    EXPECT_TRUE(watch.AllDone());

    EXPECT_EQ(list.Text(answering, kProgress), "OK");
    EXPECT_EQ(list.Text(answering, kVersionColumn), "UpdatedFW");
    EXPECT_EQ(DeviceVersion("127.0.0.25"), kNewVersion);
    EXPECT_EQ(list.Text(late, kProgress), "No Response!");
    EXPECT_EQ(list.Text(late, kVersionColumn), kOldVersion);
    EXPECT_EQ(list.Text(clicked, kProgress), "");
    EXPECT_EQ(windows.Reports(), std::vector<std::string>{Mac(answering) + " Update F/W OK."});

    ASSERT_TRUE(DrainCompletions());
    EXPECT_EQ(list.Text(late, kProgress), "No Response!") << "the late answer changes nothing";
    EXPECT_EQ(list.Text(answering, kProgress), "OK");
    EXPECT_EQ(windows.Reports().size(), 1u);
}

// The first device answers after its step timer ran out, while the second
// device's step timer runs: that timer goes on, and the second device gets
// its update step.
TEST_F(FirmwareUpgradeTest, ALateAnswerLeavesTheNextRowsStepTimerRunning) {
    const int late = AddRow("127.0.0.21", kModel);
    const int next = AddRow("127.0.0.25", kModel);
    apEmuSetDelay(2000);  // after the step timer of b x 30 = 1500 ms
    CellWatch watch(list);
    watch.When(late, kStep, "Write Config:1", [] { apEmuSetDelay(1000); });
    Timing t;
    t.b = 50;
    t.c = 50;
    t.d = 0;
    EXPECT_EQ(Upgrade(0, t), 0);
    EXPECT_EQ(list.Text(late, kProgress), "No Response!");
    EXPECT_EQ(list.Text(next, kProgress), "OK");
    EXPECT_EQ(DeviceVersion("127.0.0.25"), kNewVersion) << "the update step ran";
    EXPECT_EQ(windows.Reports(), std::vector<std::string>{Mac(next) + " Update F/W OK."});
}

// A WM_QUIT of the host during the upgrade's waits: the upgrade still runs
// its steps with their timers, and the quit reaches the host's own loop once
// the export has returned.
TEST_F(FirmwareUpgradeTest, AQuitDuringTheWaitsIsKeptForTheHost) {
    const struct {
        const char* name;
        void (*arrange)();
        std::string progress;  // empty: the library's time-out text
    } cases[] = {
        {"device answers after its step timer", [] { apEmuSetDelay(1500); }, "No Response!"},
        {"silent device", [] { apEmuSetSilent("127.0.0.21", TRUE); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        apEmuReset();
        apEmuSetTransferFolder(folder.c_str());
        ListView_DeleteAllItems(list.List()->m_hWnd);
        const int row = AddRow("127.0.0.21", kModel);
        c.arrange();
        SetTimer(nullptr, 0, 1, QuitFromTimer);
        Timing t;
        t.b = 3;
        t.d = 0;
        EXPECT_EQ(Upgrade(0, t), 0);
        const std::string progress = list.Text(row, kProgress);
        if (c.progress.empty())
            EXPECT_TRUE(progress != "OK" && progress != "....." && progress != ".." && progress != "No Response!")
                << progress;
        else
            EXPECT_EQ(progress, c.progress);

        MSG msg = {};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the host's next message";
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(kQuitCode));
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "posted once";
    }
}
