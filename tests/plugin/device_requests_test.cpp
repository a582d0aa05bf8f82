// The device-list exports linked in, against the emulated library: sessions
// re-targeted with the request's parameters, and the host's data freed after
// each callback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CallbackArena.h"
#include "DeviceHandles.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "ZRX4410App.h"
#include "apEmu.h"

using testing_support::PumpUntil;

namespace {

const char kDevice[] = "127.0.0.50";

// Global, because the exports take plain function pointers. Tests reset it before each request.
int g_calls = 0;
int g_liveDuringCall = 0;

// Counts the live blocks inside the call, the only moment when the result is expected to exist.
void OnResult(PlugResult*, void*, void*) {
    ++g_calls;
    g_liveDuringCall = CCallbackArena::LiveBlocks();
}
// The form for exports that also pass an int32_t to the callback; it records the same two values.
void OnList(PlugResult*, int32_t, void*, void*) {
    ++g_calls;
    g_liveDuringCall = CCallbackArena::LiveBlocks();
}

class DeviceRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        g_calls = 0;
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        theApp.OpenDeviceObjects(nullptr);
        // The values 3, 700 and 9 come back in the table of requests and in the session checks.
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "pub", "priv", 3, 700, 9);
    }
    void TearDown() override {
        theApp.ExitInstance();
        apEmuReset();
    }
    // Returns at the first callback, so g_calls must be 0 before the request starts; a count left
    // over would end the wait at once.
    bool AwaitCall() {
        return PumpUntil([] { return g_calls > 0; });
    }
};

// One row per export: how to start it, which session it uses and what that session must hold
// afterwards. The callable hides the different argument lists, so one loop can drive them all.
struct Request {
    const char* name;
    std::function<int()> start;
    // The address of the handle variable, not its value: the table is built once, while each test
    // opens the device objects again.
    AP_HANDLE* session;
    // Either the 9 given in SetUp or 0. PlugGetTrafficInfor, PlugGetBasicConfigInfor and PlugSetIP
    // are the rows that expect 0.
    int param2;
    int timeoutMs;
};

const std::vector<Request>& Requests() {
    static const std::vector<Request> requests = {
        {"PlugGetDeviceInfo", [] { return PlugGetDeviceInfo(kDevice, OnResult, "t", nullptr); },
         &g_hDeviceInfoSession2, 9, 700},
        {"PlugGetSystemInfoNewAsy", [] { return PlugGetSystemInfoNewAsy(kDevice, OnResult, nullptr); },
         &g_hDeviceInfoSession, 9, 700},
        {"PlugGetClinetInfor", [] { return PlugGetClinetInfor(kDevice, OnList, 0, nullptr); }, &g_hMonitorSession, 9,
         700},
        {"PlugGetChannelList", [] { return PlugGetChannelList(kDevice, OnResult, 0, nullptr); }, &g_hCommandSession,
         9, 700},
        {"PlugGetTransPower", [] { return PlugGetTransPower(kDevice, OnResult, 0, nullptr); }, &g_hCommandSession, 9,
         700},
        {"PlugChangeChannel", [] { return PlugChangeChannel(kDevice, OnResult, 0, nullptr, 1); }, &g_hCommandSession,
         9, 700},
        {"PlugSetTransPower", [] { return PlugSetTransPower(kDevice, OnResult, 0, nullptr, 2); }, &g_hCommandSession,
         9, 700},
        {"PlugSetRogueAP", [] { return PlugSetRogueAP(kDevice, OnResult, "t", 1, 4, nullptr); }, &g_hIntrusionSession,
         9, 700},
        {"PlugGetTrafficStatsInfo", [] { return PlugGetTrafficStatsInfo(kDevice, OnResult, "t", nullptr, 1, 0); },
         &g_hStatisticSession, 9, 700},
        {"PlugGetTrafficInfor", [] { return PlugGetTrafficInfor(kDevice, OnList, 0, nullptr); }, &g_hStatisticSession,
         0, 700},
        {"PlugGetBasicConfigInfor", [] { return PlugGetBasicConfigInfor(kDevice, OnList, "x", nullptr); },
         &g_hDeviceInfoSession, 0, 700},
        {"PlugGetTrapLogInfo", [] { return PlugGetTrapLogInfo(kDevice, OnResult, 0, nullptr); }, &g_hDeviceInfoSession,
         9, 700},
        {"PlugSetTrapLogInfo", [] { return PlugSetTrapLogInfo(kDevice, OnResult, 0, nullptr, 1); },
         &g_hDeviceInfoSession, 9, 700},
        {"PlugSetIP", [] { return PlugSetIP(kDevice, OnResult, 0, nullptr, host::AddressFromText("10.1.1.1")); },
         &g_hDeviceInfoSession, 0, 700},
        {"PlugGetMULTISSIDInfor", [] { return PlugGetMULTISSIDInfor(kDevice, OnList, "t", nullptr); },
         &g_hDeviceInfoSession, 9, 700},
        {"PlugGetBasicConfigInforNew", [] { return PlugGetBasicConfigInforNew(kDevice, OnList, "t", nullptr); },
         &g_hDeviceInfoSession, 9, 700},
    };
    return requests;
}

TEST_F(DeviceRequestsTest, EachRequestRetargetsItsSession) {
    for (const Request& r : Requests()) {
        // Several rows share a session, so each one starts from another address and a param2 of
        // -1. Values left by the row before cannot pass as its own.
        apSnmpSetSession(*r.session, 0, "", "", 0, "127.0.0.1", 1, -1);
        g_calls = 0;
        ASSERT_EQ(r.start(), 0) << r.name;
        char address[32];
        int timeout = 0, param = 0, param2 = -1;
        ASSERT_TRUE(apEmuSessionInfo(*r.session, address, sizeof address, &timeout, &param, &param2)) << r.name;
        EXPECT_STREQ(address, kDevice) << r.name;
        EXPECT_EQ(param, 3) << r.name;
        EXPECT_EQ(param2, r.param2) << r.name;
        EXPECT_EQ(timeout, r.timeoutMs) << r.name;
        // Waits for the completion, so it cannot be counted for the next row.
        EXPECT_TRUE(AwaitCall()) << r.name;
    }
}

TEST_F(DeviceRequestsTest, TheHostsDataIsFreedWhenTheCallbackReturns) {
    const int baseline = CCallbackArena::LiveBlocks();
    // Runs the whole table twice, first with answers that succeed and then with refused ones,
    // because the data must be freed on both paths.
    for (bool fail : {false, true}) {
        for (const Request& r : Requests()) {
            g_calls = 0;
            // Starts at the baseline, so the check for more blocks fails unless the callback
            // really measured them.
            g_liveDuringCall = baseline;
            // With FALSE the request still starts and returns 0, and the error arrives through the
            // callback. The next test passes TRUE, which makes the start itself fail.
            if (fail) apEmuFailNext(33, "refused", FALSE);
            ASSERT_EQ(r.start(), 0) << r.name;
            ASSERT_TRUE(AwaitCall()) << r.name;
            EXPECT_GT(g_liveDuringCall, baseline) << r.name << ": the result exists during the call";
            EXPECT_EQ(CCallbackArena::LiveBlocks(), baseline) << r.name << (fail ? " (failed)" : "");
        }
    }
}

TEST_F(DeviceRequestsTest, AFailedStartFreesTheTagAndCallsNothing) {
    const int baseline = CCallbackArena::LiveBlocks();
    for (const Request& r : Requests()) {
        g_calls = 0;
        apEmuFailNext(1234, nullptr, TRUE);
        // The library's error code comes back unchanged. With no completion to follow, the copy of
        // the tag has to be freed before the export returns.
        EXPECT_EQ(r.start(), 1234) << r.name;
        EXPECT_EQ(CCallbackArena::LiveBlocks(), baseline) << r.name;
    }
    // Lets a stray callback arrive before the count is checked.
    testing_support::PumpFor(30);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(apEmuPendingCount(), 0);
}

TEST_F(DeviceRequestsTest, ANullCallbackIsNotCalled) {
    const int baseline = CCallbackArena::LiveBlocks();
    ASSERT_EQ(PlugGetDeviceInfo(kDevice, nullptr, "t", nullptr), 0);
    ASSERT_EQ(PlugGetClinetInfor(kDevice, nullptr, 0, nullptr), 0);
    // No callback can report the end, so the test waits until the library has no request pending.
    // The data must be freed even though nobody received it.
    EXPECT_TRUE(PumpUntil([] { return apEmuPendingCount() == 0; }));
    EXPECT_EQ(CCallbackArena::LiveBlocks(), baseline);
}

TEST_F(DeviceRequestsTest, SystemCommandUsesItsOwnTimeOut) {
    EXPECT_EQ(PlugSystemCmd(kDevice, 4), 0);
    char address[32];
    int timeout = 0, param = 0, param2 = 0;
    ASSERT_TRUE(apEmuSessionInfo(g_hCommandSession, address, sizeof address, &timeout, &param, &param2));
    EXPECT_STREQ(address, kDevice);
    // The time-out is 6000 and not the 700 from SetUp, while param2 still comes from there.
    EXPECT_EQ(timeout, 6000);
    EXPECT_EQ(param2, 9);
}

}  // namespace
