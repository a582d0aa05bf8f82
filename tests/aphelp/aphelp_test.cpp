// The emulated device access library: sessions, requests and completions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "apEmu.h"

using testing_support::PumpUntil;

namespace {

// Sends requests to an emulated device and checks when, on which thread and with what values their
// completions arrive. The fixture opens a session and one object on it; its tests start a request
// with Record as the callback, pump this thread's messages until g_completed fills, then check the
// first entry. That list is shared by the fixture's tests, so it is cleared before each of them
// and again where a test has to wait anew. The last test needs no fixture and covers device
// addresses, stored values and saved state.
struct Completed {
    DWORD data;
    int code;
    std::string message;
    DWORD context;
    std::string address;
    DWORD thread;
};
std::vector<Completed> g_completed;

// Copies both texts into strings, null becoming empty, so an entry does not depend on how long the
// caller's pointers last. The thread id is taken here because the tests ask which thread runs the
// callback, not which one started the request.
int __stdcall Record(DWORD data, int code, const char* message, DWORD context, const char* address) {
    g_completed.push_back({data, code, message ? message : "", context, address ? address : "",
                           GetCurrentThreadId()});
    return 0;
}

class ApHelpTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, but TearDown still runs.
    void SetUp() override {
        apEmuReset();
        g_completed.clear();
        ASSERT_EQ(apInitSnmpLibrary(nullptr), 0);
        ASSERT_TRUE(apEmuCreateDevice("127.0.0.20"));
        session = apSnmpOpenSession(56, "ZRX4410");
        ASSERT_EQ(apSnmpSetSession(session, 1, "public", "private", 300, "127.0.0.20", 1, 0), 0);
        object = apWirelessOpen(session, 0);
        ASSERT_NE(object, nullptr);
    }
    void TearDown() override {
        apSnmpCloseSession(session);
        apUninitSnmpLibrary();
        apEmuReset();
    }
    AP_HANDLE session = nullptr;
    AP_HANDLE object = nullptr;
};

TEST_F(ApHelpTest, AsynchronousRequestCompletesInTheSetUpThreadsLoop) {
    ASSERT_EQ(apSnmpSendGetRequest(object, Record, 77, AP_MODE_ASYNC, 0), 0);
    EXPECT_TRUE(g_completed.empty()) << "an asynchronous request never completes before it returns";
    EXPECT_EQ(apEmuPendingCount(), 1);
    // Delivery needs this thread to pump its messages, which nothing before this line has done.
    ASSERT_TRUE(PumpUntil([] { return !g_completed.empty(); }));
    ASSERT_EQ(g_completed.size(), 1u);
    EXPECT_EQ(g_completed[0].code, 0);
    EXPECT_EQ(g_completed[0].context, 77u);
    EXPECT_EQ(g_completed[0].address, "127.0.0.20");
    // For this request the data is the object's handle itself. A DWORD holds it whole only where
    // pointers are 32 bits wide.
    EXPECT_EQ(g_completed[0].data, reinterpret_cast<DWORD>(object));
    EXPECT_EQ(g_completed[0].thread, GetCurrentThreadId());
}

struct WorkerArgs {
    AP_HANDLE object;
    int start;
};

DWORD WINAPI StartFromWorker(LPVOID p) {
    auto* a = static_cast<WorkerArgs*>(p);
    a->start = apSnmpSendGetRequest(a->object, Record, 5, AP_MODE_ASYNC, 0);
    return 0;
}

TEST_F(ApHelpTest, RequestFromAnotherThreadCompletesOnTheSetUpThread) {
    // The result starts at -1, so a worker that never ran cannot pass for one whose request
    // returned 0.
    WorkerArgs args{object, -1};
    HANDLE worker = CreateThread(nullptr, 0, &StartFromWorker, &args, 0, nullptr);
    // This wait dispatches no messages, so the completion is left for PumpUntil below to deliver.
    WaitForSingleObject(worker, 5000);
    CloseHandle(worker);
    ASSERT_EQ(args.start, 0);
    ASSERT_TRUE(PumpUntil([] { return !g_completed.empty(); }));
    EXPECT_EQ(g_completed[0].thread, GetCurrentThreadId());
}

TEST_F(ApHelpTest, SynchronousRequestCompletesBeforeItReturns) {
    ASSERT_EQ(apSnmpSendGetRequest(object, Record, 1, AP_MODE_SYNC, 0), 0);
    // The entry must be there without any pumping, and nothing may stay pending for later.
    ASSERT_EQ(g_completed.size(), 1u);
    EXPECT_EQ(apEmuPendingCount(), 0);
}

TEST_F(ApHelpTest, ClosingTheObjectCancelsItsPendingCompletions) {
    ASSERT_EQ(apSnmpSendGetRequest(object, Record, 1, AP_MODE_ASYNC, 0), 0);
    EXPECT_EQ(apWirelessClose(object), 0);
    EXPECT_EQ(apEmuPendingCount(), 0);
    // Pumping gives a completion that survived the close the chance to show itself; without it the
    // empty list would prove little.
    testing_support::PumpFor(50);
    EXPECT_TRUE(g_completed.empty());
    EXPECT_NE(apSnmpSendGetRequest(object, Record, 1, AP_MODE_ASYNC, 0), 0) << "a closed handle is refused";
}

TEST_F(ApHelpTest, InjectedFailuresAtStartAndInCompletion) {
    // TRUE makes the start itself return 1234 and leaves nothing pending. FALSE, used below, lets
    // the start return 0 and puts the code and text into the completion instead.
    apEmuFailNext(1234, nullptr, TRUE);
    EXPECT_EQ(apSnmpSendGetRequest(object, Record, 1, AP_MODE_ASYNC, 0), 1234);
    EXPECT_EQ(apEmuPendingCount(), 0);

    apEmuFailNext(77, "device busy", FALSE);
    ASSERT_EQ(apSnmpSendSetRequest(object, Record, 2, AP_MODE_ASYNC, 0), 0);
    ASSERT_TRUE(PumpUntil([] { return !g_completed.empty(); }));
    EXPECT_EQ(g_completed[0].code, 77);
    EXPECT_EQ(g_completed[0].message, "device busy");

    // An entry left from the previous request would end the next wait at once and be checked as
    // entry 0.
    g_completed.clear();
    ASSERT_EQ(apSnmpSendGetRequest(object, Record, 3, AP_MODE_ASYNC, 0), 0);
    ASSERT_TRUE(PumpUntil([] { return !g_completed.empty(); }));
    EXPECT_EQ(g_completed[0].code, 0) << "only the next request fails";
}

TEST_F(ApHelpTest, SilentOrMissingDeviceTimesOut) {
    // Silence is not a start error: the request still returns 0, and the timeout arrives as a
    // completion carrying the library's own text for that code.
    apEmuSetSilent("127.0.0.20", TRUE);
    ASSERT_EQ(apSnmpSendGetRequest(object, Record, 1, AP_MODE_ASYNC, 0), 0);
    ASSERT_TRUE(PumpUntil([] { return !g_completed.empty(); }));
    EXPECT_EQ(g_completed[0].code, AP_ERR_TIMEOUT);
    char text[256];
    apSnmpGetErrorMsg(AP_ERR_TIMEOUT, text);
    EXPECT_EQ(g_completed[0].message, text);

    g_completed.clear();
    apSnmpSetSession(session, 1, "public", "private", 100, "127.0.0.99", 1, 0);
    ASSERT_EQ(apSnmpSendGetRequest(object, Record, 1, AP_MODE_ASYNC, 0), 0);
    ASSERT_TRUE(PumpUntil([] { return !g_completed.empty(); }));
    EXPECT_EQ(g_completed[0].code, AP_ERR_TIMEOUT);
}

TEST_F(ApHelpTest, SessionKeepsWhatWasSet) {
    char address[64];
    int timeout = 0, param = 0, param2 = 0;
    ASSERT_TRUE(apEmuSessionInfo(session, address, sizeof address, &timeout, &param, &param2));
    EXPECT_STREQ(address, "127.0.0.20");
    EXPECT_EQ(timeout, 300);
    EXPECT_EQ(param, 1);
    // The handle of an object opened on the session is not accepted in place of the session's own.
    EXPECT_FALSE(apEmuSessionInfo(object, address, sizeof address, &timeout, &param, &param2));
}

TEST(ApHelpDevices, OnlyLoopbackAddressesAndStateFiles) {
    apEmuReset();
    EXPECT_FALSE(apEmuCreateDevice("192.168.0.1"));
    EXPECT_FALSE(apEmuCreateDevice("127.0.0"));
    ASSERT_TRUE(apEmuCreateDevice("127.0.0.30"));
    // XML needs the ampersand escaped, so saving and loading this value below also checks that it
    // survives the round trip. The 11 returned by the reads is the text length without the
    // terminating null (4 + 1 + 1 + 1 + 4).
    ASSERT_TRUE(apEmuSetValue("127.0.0.30", "wlan/inf[id=2]/ssid", "five & more"));
    char value[64];
    EXPECT_EQ(apEmuGetValue("127.0.0.30", "wlan/inf[id=2]/ssid", value, sizeof value), 11);
    EXPECT_STREQ(value, "five & more");
    EXPECT_EQ(apEmuGetValue("127.0.0.30", "wlan/inf[id=7]/ssid", value, sizeof value), -1);

    std::string folder = testing_support::MakeTempFolder("state");
    std::string file = folder + "\\device.xml";
    ASSERT_TRUE(apEmuSaveState("127.0.0.30", file.c_str()));
    ASSERT_TRUE(apEmuCreateDevice("127.0.0.31"));
    ASSERT_TRUE(apEmuLoadState("127.0.0.31", file.c_str()));
    EXPECT_EQ(apEmuGetValue("127.0.0.31", "wlan/inf[id=2]/ssid", value, sizeof value), 11);
    EXPECT_STREQ(value, "five & more");

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. Both elements stay open, so the text is not well-formed XML.
    std::ofstream(folder + "\\broken.xml") << "<cfg4410><sys>";
    EXPECT_FALSE(apEmuLoadState("127.0.0.31", (folder + "\\broken.xml").c_str()));
    EXPECT_STREQ(value, "five & more");
    apEmuReset();
}

}  // namespace
