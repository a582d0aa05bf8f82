// The command interface linked in: the token helper, session targets, the
// callback slots, the time-out floor, transfers without local transfer, and
// the memory handed to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallbackArena.h"
#include "CommandInterface.h"
#include "DeviceHandles.h"
#include "HostSettings.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "TextFunctions.h"
#include "ZRX4410App.h"
#include "apEmu.h"

namespace {

// Takes five parts from texts of at most three, so the calls past the end are covered as well.
TEST(NextTokenTest, PartsThenEmptyTexts) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;  // the first five calls
    };
    // Empty parts count: "a||c" gives "a", "" and "c", where strtok would skip the middle one.
    const Case cases[] = {
        {"127.0.0.1|56|dev", {"127.0.0.1", "56", "dev", "", ""}},
        {"a||c", {"a", "", "c", "", ""}},
        {"a|", {"a", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
        {"whole", {"whole", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // Passed by reference and carried from call to call. It has reached -1 once the text is
        // used up, and starting at -1 gives an empty text at once.
        int position = 0;
        std::vector<std::string> parts;
        for (int i = 0; i < 5; ++i) parts.emplace_back(NextToken(c.text, "|", position).GetString());
        EXPECT_EQ(parts, c.parts) << c.text;
        EXPECT_EQ(position, -1);
    }
    int negative = -1;
    EXPECT_EQ(NextToken("a|b", "|", negative), "");
}

// A copy of one callback, taken while the result is valid, because the host's data is freed
// afterwards.
struct Received {
    int status;
    std::string message;
    void* callback;
};
// Global, because the callbacks are plain functions and cannot capture the fixture. SetUp empties
// it.
std::vector<Received> g_received;

void Record(void* which, const PlugResult* result) {
    // A null message is stored as "(null)", since a std::string cannot be built from a null
    // pointer.
    g_received.push_back({result->status, result->message ? result->message : "(null)", which});
}
// Each callback passes its own address as a tag, so a test can tell which of them was called.
void ResultA(PlugResult* result, void*, void*) { Record(reinterpret_cast<void*>(ResultA), result); }
void ResultB(PlugResult* result, void*, void*) { Record(reinterpret_cast<void*>(ResultB), result); }
// The form with five arguments, given here to commands 0 and 3; the others get the form with
// three. Callbacks travel as void*, so the compiler cannot catch a mix-up.
void HostForm(int32_t, PlugResult* result, int32_t, void**, void*) { Record(reinterpret_cast<void*>(HostForm), result); }

const char kDevice[] = "127.0.0.12";

class CommandInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        g_received.clear();
        // The process id keeps test runs at the same time apart. The key is deleted first in case
        // an earlier process with the same id left one.
        root = "Software\\ZrxTests\\Commands" + std::to_string(GetCurrentProcessId());
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
        windows.registryRoot = root;
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        PlugReplaceSnmpObject(nullptr);
        // The values 3, 800 and 5 are the ones the session checks look for.
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 3, 800, 5);
    }
    void TearDown() override {
        theApp.ExitInstance();
        // LoadFtpMethod acts on a setting that outlives the test, so 0 is written and loaded again
        // before the key goes. Otherwise the external server chosen by one test would carry over
        // into the next.
        host::WriteHostDword(root, "FtpMethod", 0);
        LoadFtpMethod();
        host::DeleteHostKey(root);
        apEmuReset();
    }
    void Command(unsigned command, const char* text1, const char* text2, void* callback) {
        args = {kDevice, text1, text2};
        PlugCmdAPI(command, &args, callback, nullptr);
    }
    std::string root;
    host::HostWindows windows;
    // A member, so the block given to PlugCmdAPI stays valid while completions are awaited. The
    // next Command overwrites it.
    PlugCmdArgs args = {};
};

TEST_F(CommandInterfaceTest, EachCommandRetargetsItsSession) {
    struct Case {
        unsigned command;
        AP_HANDLE* session;
    };
    const Case cases[] = {{0, &g_hClientSession}, {1, &g_hFilterSession}, {5, &g_hCommandSession},
                          {8, &g_hCommandSession}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Wipes the session first. Commands 5 and 8 share one, so without this the second could
        // pass on what the first had set.
        apSnmpSetSession(*c.session, 0, "", "", 0, "", 1, 0);
        void* callback = c.command == 0 ? reinterpret_cast<void*>(HostForm) : reinterpret_cast<void*>(ResultA);
        Command(c.command, "", "", callback);
        char address[32] = {0};
        int timeout = 0, param = 0, param2 = 0;
        ASSERT_TRUE(apEmuSessionInfo(*c.session, address, sizeof address, &timeout, &param, &param2));
        EXPECT_STREQ(address, kDevice);
        EXPECT_EQ(timeout, 800);
        EXPECT_EQ(param, 3);
        EXPECT_EQ(param2, 5);
    }
    // All four completions are taken in before the test ends, so none is left over for TearDown.
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_received.size() >= 4; }));
}

TEST_F(CommandInterfaceTest, AliveProbeRaisesTheTimeOutForGoodAndLeavesTheSessions) {
    // 50 ms lies below the floor of 200 that command 2 enforces.
    PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 3, 50, 5);
    // A marker address: if command 2 pointed this session at the device, the check below would
    // find kDevice instead.
    apSnmpSetSession(g_hDeviceInfoSession, 0, "", "", 0, "127.0.0.99", 1, 0);
    Command(2, "", "", reinterpret_cast<void*>(ResultA));
    EXPECT_EQ(g_nSnmpTimeout, 200);
    char address[32] = {0};
    apEmuSessionInfo(g_hDeviceInfoSession, address, sizeof address, nullptr, nullptr, nullptr);
    EXPECT_STREQ(address, "127.0.0.99") << "command 2 targets the device through its request";
    ASSERT_TRUE(testing_support::PumpUntil([] { return !g_received.empty(); }));
    EXPECT_EQ(g_received[0].status, 0);
    // Setting the parameters stores 50 as given; the floor is applied by the command, not here.
    PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 3, 50, 5);
    EXPECT_EQ(g_nSnmpTimeout, 50) << "until the next parameters";
}

TEST_F(CommandInterfaceTest, ACompletionCallsWhatItsSlotHoldsWhenItArrives) {
    Command(5, "", "", reinterpret_cast<void*>(ResultA));
    // No messages are pumped between the two calls, so the slot of command 5 already holds ResultB
    // when the first completion arrives. Both completions therefore go to ResultB, while command 8
    // keeps ResultA.
    Command(5, "", "", reinterpret_cast<void*>(ResultB));
    Command(8, "", "", reinterpret_cast<void*>(ResultA));
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_received.size() >= 3; }));
    EXPECT_EQ(g_received[0].callback, reinterpret_cast<void*>(ResultB));
    EXPECT_EQ(g_received[1].callback, reinterpret_cast<void*>(ResultB));
    EXPECT_EQ(g_received[2].callback, reinterpret_cast<void*>(ResultA)) << "each command has its own slot";
}

TEST_F(CommandInterfaceTest, WithAnExternalServerTransfersCarryNoFiles) {
    host::WriteHostDword(root, "FtpMethod", 1);
    LoadFtpMethod();
    ASSERT_FALSE(IsLocalTransfer());
    windows.homeDir = "C:\\old";
    // The text names a folder and a file, yet the journal below shows both fields empty. Command 6
    // also runs with 6000 ms instead of the 800 set in SetUp.
    Command(3, "x|backup|C:\\cfg\\", "", reinterpret_cast<void*>(HostForm));
    Command(6, "x|C:\\ssl\\cert.pem", "", reinterpret_cast<void*>(ResultA));
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_received.size() >= 2; }));
    EXPECT_EQ(testing_support::Journal(apEmuCommandJournal),
              "transfer action=3 pc= file= timeout=800\ntransfer action=18 pc= file= timeout=6000\n");
    // The home directory is neither announced nor written, because no local server would use it.
    EXPECT_EQ(windows.HomeDirChangedNotices(), 0);
    EXPECT_EQ(windows.HomeDirWriteRequests(), 0);
    for (const Received& r : g_received) {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.message, "No transfer server");
    }
}

TEST_F(CommandInterfaceTest, WhatIsHandedToTheHostIsFreedAfterwards) {
    host::FakeHostSettings settings;  // the newer client list with its text copy
    PlugInitForMultiPlants(&settings);
    ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/neighbor[index=1]/ssid", "cafe"));
    // Compared as a difference, so blocks that are already alive do not matter.
    const int before = CCallbackArena::LiveBlocks();
    Command(0, "tag", "", reinterpret_cast<void*>(HostForm));
    EXPECT_EQ(CCallbackArena::LiveBlocks(), before + 1) << "the copy of the text waits for the completion";
    ASSERT_TRUE(testing_support::PumpUntil([] { return !g_received.empty(); }));
    EXPECT_EQ(CCallbackArena::LiveBlocks(), before);

    apEmuFailNext(13, nullptr, TRUE);  // the refresh does not start
    Command(0, "tag", "", reinterpret_cast<void*>(HostForm));
    EXPECT_EQ(CCallbackArena::LiveBlocks(), before);
    // Gives a wrongly queued completion time to arrive; checking at once would prove nothing.
    testing_support::PumpFor(30);
    EXPECT_EQ(g_received.size(), 1u) << "a command that fails to start calls nothing";
    // The settings object is local and is gone before TearDown runs ExitInstance, so the
    // application must let go of its pointer here.
    theApp.m_pHostSettings = nullptr;
    theApp.m_hostBlock.context = 0;
}

}  // namespace
