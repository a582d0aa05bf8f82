// The emulated library's device-list requests: records and blocks at the
// offsets the module reads, counted reads, and changes kept in the device.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "apEmu.h"

using testing_support::PumpUntil;

namespace {

// The tests start library requests on objects of several families and check what comes back.
// Complete starts an asynchronous request and waits until Capture has stored the code, message and
// data in g_answer. The data is either a block, which Capture copies, or a handle that the test
// passes to a counted query. Records and blocks are then read by byte offset with IntAt and
// TextAt, while changes are checked through a later query or directly in the device's tree.
const char kDevice[] = "127.0.0.40";

// The code starts at -1, so an answer that never arrived cannot pass for success.
struct Answer {
    bool called = false;
    DWORD data = 0;
    int code = -1;
    std::string message;
    std::vector<char> block;  // copy of the data block
};
// The library calls a plain function, which cannot hold a test's variables, so the result goes
// through globals. Complete replaces it for each request.
Answer g_answer;
// How many bytes Capture copies from the data. It must be 0 when the data is a handle, as after a
// monitor refresh, because a handle is not a block to read from.
size_t g_blockSize = 0;
std::function<void(const char* data)> g_inspect;  // runs inside the callback

// Data is looked at only on code 0. The block is copied at once, so the tests do not depend on how
// long the library keeps it. The pointer travels in a DWORD, which works only where pointers have
// 32 bits.
int __stdcall Capture(DWORD data, int code, const char* message, DWORD, const char*) {
    g_answer.called = true;
    g_answer.data = data;
    g_answer.code = code;
    g_answer.message = message ? message : "";
    if (code == 0 && data && g_blockSize)
        g_answer.block.assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + g_blockSize);
    if (code == 0 && data && g_inspect) g_inspect(reinterpret_cast<const char*>(data));
    return 0;
}

// A record is plain bytes, so the number is copied out and needs no alignment.
int32_t IntAt(const char* base, size_t offset) {
    int32_t value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// Reads up to the first zero byte, so there must be one inside the buffer. This is why several
// buffers below have one byte more than their records.
std::string TextAt(const char* base, size_t offset) { return std::string(base + offset); }

std::string Value(const char* path) {
    char buffer[256] = {0};
    apEmuGetValue(kDevice, path, buffer, sizeof buffer);
    return buffer;
}

class ApRequestsTest : public ::testing::Test {
protected:
    // The globals outlive a test, so they are reset here. A leftover g_inspect would still refer
    // to local variables of the test that set it.
    void SetUp() override {
        apEmuReset();
        g_answer = Answer();
        g_blockSize = 0;
        g_inspect = nullptr;
        ASSERT_EQ(apInitSnmpLibrary(nullptr), 0);
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        session = apSnmpOpenSession(56, "ZRX4410");
        ASSERT_EQ(apSnmpSetSession(session, 1, "public", "private", 300, kDevice, 1, 0), 0);
        command = apSysCommandObjOpen(session, 0);
        info = apSysDeviceInforOpen(session, 0);
        statistic = apStatisticOpen(session, 0);
        // The second argument picks what a monitor lists: 0 stations, 1 WDS, 2 neighbours.
        stations = apSysMonitorOpen(session, 0, 0);
        wds = apSysMonitorOpen(session, 1, 0);
        neighbours = apSysMonitorOpen(session, 2, 0);
        intrusion = apAdvInstrusionOpen(session, 0);
    }
    void TearDown() override {
        apSnmpCloseSession(session);
        apUninitSnmpLibrary();
        apEmuReset();
    }
    // Starts a request (start code 0 expected) and waits for its completion.
    template <class Start>
    void Complete(size_t blockSize, Start start) {
        // Clearing comes before the start, or the previous request's completion would satisfy the
        // wait at once.
        g_answer = Answer();
        g_blockSize = blockSize;
        // A start code other than 0 ends the helper here, since waiting for a completion would
        // make no sense.
        ASSERT_EQ(start(), 0);
        ASSERT_TRUE(PumpUntil([] { return g_answer.called; }));
    }
    // The first four bytes tell the library which record to fill: 0 for the device information, 2
    // for the LAN settings. The synchronous get comes first, so the record shows the device as it
    // is now. Starting from zeros makes a field that is not filled read as an empty text.
    std::vector<char> DeviceInfoRecord(int selector) {
        std::vector<char> record(39452, 0);
        std::memcpy(record.data(), &selector, 4);
        EXPECT_EQ(apSnmpSendGetRequest(info, nullptr, 0, AP_MODE_SYNC, 0), 0);
        EXPECT_EQ(apSysDeviceGetInfor(info, record.data()), 0);
        return record;
    }
    AP_HANDLE session = nullptr, command = nullptr, info = nullptr, statistic = nullptr, stations = nullptr,
              wds = nullptr, neighbours = nullptr, intrusion = nullptr;
};

TEST_F(ApRequestsTest, DeviceInformationRecordAtItsOffsets) {
    apEmuSetValue(kDevice, "sys/fwver", "2.10r05");
    apEmuSetValue(kDevice, "sys/cpu", "17");
    std::vector<char> r = DeviceInfoRecord(0);
    const char* p = r.data();
    // The number of bands. Most fields below come in pairs, the second band 1024 bytes after the
    // first, as with the network names at 7668 and 8692.
    EXPECT_EQ(IntAt(p, 4), 2);
    EXPECT_EQ(TextAt(p, 136), "192.168.0.50");
    EXPECT_EQ(TextAt(p, 156), "255.255.255.0");
    EXPECT_EQ(TextAt(p, 176), "192.168.0.1");
    EXPECT_EQ(TextAt(p, 196), "2.10r05");
    EXPECT_EQ(IntAt(p, 7400), 17);
    EXPECT_EQ(TextAt(p, 7408), "00A0C5441000");
    EXPECT_EQ(TextAt(p, 7668), "zrx-2.4");
    EXPECT_EQ(TextAt(p, 8692), "zrx-5");
    EXPECT_EQ(TextAt(p, 9716), "6");
    EXPECT_EQ(TextAt(p, 10740), "36");
    EXPECT_EQ(TextAt(p, 13812), "Access Point");
    EXPECT_EQ(TextAt(p, 15860), "on");
    EXPECT_EQ(TextAt(p, 22004), "WPA2-Personal");
    EXPECT_EQ(TextAt(p, 28148), "ZRX-4410");
    EXPECT_EQ(TextAt(p, 34292), "enabled");
    EXPECT_EQ(TextAt(p, 19956), "") << "only a single-band device names its band";
}

TEST_F(ApRequestsTest, SingleBandDeviceLeavesTheSecondBandEmpty) {
    apEmuSetValue(kDevice, "sys/bands", "1");
    std::vector<char> r = DeviceInfoRecord(0);
    EXPECT_EQ(IntAt(r.data(), 4), 1);
    EXPECT_EQ(TextAt(r.data(), 7668), "zrx-2.4");
    // These are the second-band halves of the pairs: 8692 is 7668 + 1024 and 14836 is 13812 +
    // 1024. The first one, 7448, lies 40 bytes after the MAC address at 7408.
    for (size_t offset : {7448u, 8692u, 10740u, 14836u, 16884u, 23028u, 35316u})
        EXPECT_EQ(TextAt(r.data(), offset), "") << offset;
    EXPECT_EQ(TextAt(r.data(), 19956), "band2dot4gHz");
}

TEST_F(ApRequestsTest, LanSettingsRecordAndUnknownSelector) {
    apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/gateway", "");
    std::vector<char> r = DeviceInfoRecord(2);
    EXPECT_EQ(TextAt(r.data(), 36), "192.168.0.50");
    EXPECT_EQ(TextAt(r.data(), 56), "0.0.0.0");
    EXPECT_EQ(TextAt(r.data(), 96), "255.255.255.0");
    EXPECT_EQ(TextAt(r.data(), 116), "N/A");
    // With selector 0 the same offset holds the device's address.
    EXPECT_EQ(TextAt(r.data(), 136), "") << "the device information is not part of the LAN settings";

    std::vector<char> other(39452, 0);
    // Setting the lowest byte makes the selector 5, which names no record.
    other[0] = 5;
    EXPECT_EQ(apSysDeviceGetInfor(info, other.data()), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apSysDeviceGetInfor(command, other.data()), AP_ERR_BAD_HANDLE) << "not a device-information object";
}

// The count works both ways: going in it is the room in records, coming out the number written.
// With a null pointer it comes out as the number available, so it has to be set again before a
// query with a different buffer.
struct CountRecord {
    int32_t count;
    char* records;
};

TEST_F(ApRequestsTest, CountedReadOfStationsAndNeighbours) {
    struct Case {
        AP_HANDLE* monitor;
        size_t size;
        size_t textOffset;  // MAC of a station, BSSID of a neighbour
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {&stations, 7204, 8, "001122334455", "00AABBCCDDEE"},
        {&neighbours, 5148, 2312, "0050F2000001", "0050F2000002"},
    };
    for (const Case& c : cases) {
        AP_HANDLE monitor = *c.monitor;
        Complete(0, [&] { return apSysMonitorRefresh(monitor, 1, Capture, 0, AP_MODE_ASYNC); });
        ASSERT_EQ(g_answer.code, 0);
        // A refresh completes with a monitor handle as its data, and the query is made on that.
        AP_HANDLE handle = reinterpret_cast<AP_HANDLE>(g_answer.data);

        CountRecord query = {0, nullptr};
        ASSERT_EQ(apSysMonitorQueryInfor(handle, &query), 0);
        ASSERT_EQ(query.count, 2);
        // The extra byte stays zero, which ends a text that runs to the edge of the last record.
        std::vector<char> buffer(2 * c.size + 1, 0);
        query.records = buffer.data();
        ASSERT_EQ(apSysMonitorQueryInfor(handle, &query), 0);
        EXPECT_EQ(query.count, 2);
        // Each record starts with its own number, counted from 1, so the second record holds 2 at
        // this place.
        EXPECT_EQ(IntAt(buffer.data(), 0), 1);
        EXPECT_EQ(IntAt(buffer.data(), 4), 1);
        EXPECT_EQ(TextAt(buffer.data(), c.textOffset), c.first);
        EXPECT_EQ(IntAt(buffer.data(), c.size), 2);
        EXPECT_EQ(TextAt(buffer.data(), c.size + c.textOffset), c.second);

        // Two records exist but there is room for one. The zero behind it shows that the library
        // did not write past the buffer.
        std::vector<char> one(c.size + 1, 0);
        query = {1, one.data()};
        ASSERT_EQ(apSysMonitorQueryInfor(handle, &query), 0);
        EXPECT_EQ(query.count, 1) << "never more than the caller has room for";
        EXPECT_EQ(one[c.size], 0);
    }
    CountRecord query = {0, nullptr};
    // The refusal comes from the query and is not a bad handle: the monitor itself exists.
    AP_HANDLE unknown = apSysMonitorOpen(session, 9, 0);
    EXPECT_EQ(apSysMonitorQueryInfor(unknown, &query), AP_ERR_NOT_SUPPORTED) << "a kind without records";
}

TEST_F(ApRequestsTest, StationFieldsAtTheirOffsets) {
    Complete(0, [&] { return apSysMonitorRefresh(stations, 1, Capture, 0, AP_MODE_ASYNC); });
    // Room for one record is enough, since all the fields checked are those of the first station.
    CountRecord query = {1, nullptr};
    std::vector<char> r(7204 + 1, 0);
    query.records = r.data();
    ASSERT_EQ(apSysMonitorQueryInfor(reinterpret_cast<AP_HANDLE>(g_answer.data), &query), 0);
    EXPECT_EQ(TextAt(r.data(), 28), "dot11n");
    EXPECT_EQ(TextAt(r.data(), 1052), "WPA2-Personal");
    EXPECT_EQ(IntAt(r.data(), 2076), 72);
    EXPECT_EQ(TextAt(r.data(), 2080), "off");
    EXPECT_EQ(TextAt(r.data(), 3104), "zrx-2.4");
    EXPECT_EQ(TextAt(r.data(), 6176), "up 00:12:40");
    EXPECT_EQ(IntAt(r.data(), 7200), 300);
}

TEST_F(ApRequestsTest, ChangesAreWhatTheNextQueryReturns) {
    Complete(0, [&] { return apSysChangeChannel(command, Capture, 40, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(g_answer.code, 0);
    Complete(0, [&] { return apPlugSetTransPower(command, Capture, 3, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(g_answer.code, 0);
    // The bytes of this address read the same in both directions, so this case says nothing about
    // their order.
    Complete(0, [&] { return apPlugSetIP(info, 0x0A00000A, Capture, 0, AP_MODE_ASYNC); });  // 10.0.0.10
    EXPECT_EQ(g_answer.code, 0);
    Complete(0, [&] { return apPlugSetTrapLogInfo(info, 0, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(g_answer.code, 0);

    std::vector<char> r = DeviceInfoRecord(0);
    EXPECT_EQ(TextAt(r.data(), 10740), "40") << "channel 40 belongs to the 5 GHz list";
    EXPECT_EQ(TextAt(r.data(), 9716), "6");
    EXPECT_EQ(TextAt(r.data(), 136), "10.0.0.10");

    // The block is a count and two texts of 1024 bytes, 4 + 2 * 1024 = 2052. Level 3 was set once
    // and shows as "quarter" for both bands.
    Complete(2052, [&] { return apPlugGetTransPower(command, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(IntAt(g_answer.block.data(), 0), 2);
    EXPECT_EQ(TextAt(g_answer.block.data(), 4), "quarter");
    EXPECT_EQ(TextAt(g_answer.block.data(), 1028), "quarter");

    Complete(2052, [&] { return apPlugGetTrapLogInfo(info, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(IntAt(g_answer.block.data(), 0), 0);

    // This only stages the mark for neighbour 2 with classification 4, and the set request after
    // it sends it.
    ASSERT_EQ(apPlugSetRogueAPforSingleBand(intrusion, 0, 2, 4, 0, AP_MODE_ASYNC), 0);
    Complete(0, [&] { return apSnmpSendSetRequest(intrusion, Capture, 0, AP_MODE_ASYNC, 0); });
    EXPECT_EQ(g_answer.code, 0);
    // The neighbour list has to be fetched again before the query can show the mark.
    Complete(0, [&] { return apSysMonitorRefresh(neighbours, 2, Capture, 0, AP_MODE_ASYNC); });
    std::vector<char> aps(2 * 5148 + 1, 0);
    CountRecord query = {2, aps.data()};
    ASSERT_EQ(apSysMonitorQueryInfor(reinterpret_cast<AP_HANDLE>(g_answer.data), &query), 0);
    // The first neighbour keeps "New", so the mark went to neighbour 2 alone.
    EXPECT_EQ(TextAt(aps.data(), 4636), "New");
    EXPECT_EQ(TextAt(aps.data(), 5148 + 4636), "Rogue");
}

// The calls start with code 0, and the error arrives only through the callback.
TEST_F(ApRequestsTest, ValuesTheDeviceCannotTakeFailInTheCompletion) {
    struct Case {
        const char* what;
        std::function<int()> start;
    };
    const Case cases[] = {
        {"channel in no list", [&] { return apSysChangeChannel(command, Capture, 14, 0, AP_MODE_ASYNC); }},
        {"power level 6", [&] { return apPlugSetTransPower(command, Capture, 6, 0, AP_MODE_ASYNC); }},
        {"address 0.0.0.0", [&] { return apPlugSetIP(info, 0, Capture, 0, AP_MODE_ASYNC); }},
        {"multicast address", [&] { return apPlugSetIP(info, 0x010000E0, Capture, 0, AP_MODE_ASYNC); }},
        {"trap state 2", [&] { return apPlugSetTrapLogInfo(info, 2, Capture, 0, AP_MODE_ASYNC); }},
        {"mark of a missing neighbour",
         [&] {
             // Staging accepts neighbour 9, because it is the set request that finds no such
             // entry.
             apPlugSetRogueAPforSingleBand(intrusion, 0, 9, 4, 0, AP_MODE_ASYNC);
             return apSnmpSendSetRequest(intrusion, Capture, 0, AP_MODE_ASYNC, 0);
         }},
    };
    for (const Case& c : cases) {
        // With the journals emptied before each case, a length of 0 afterwards proves that this
        // case wrote nothing.
        apEmuClearJournals();
        Complete(0, c.start);
        EXPECT_EQ(g_answer.code, AP_ERR_BAD_VALUE) << c.what;
        EXPECT_EQ(g_answer.message, "Invalid value") << c.what;
        char journal[256];
        EXPECT_EQ(apEmuWriteJournal(kDevice, journal, sizeof journal), 0) << c.what << ": nothing written";
    }
    EXPECT_EQ(Value("wlan/inf[id=1]/channel"), "6");
    EXPECT_EQ(Value("wan/rg/inf[id=1]/static/ip"), "192.168.0.50");
    // A classification outside the range is refused by the call itself, unlike a missing
    // neighbour.
    EXPECT_EQ(apPlugSetRogueAPforSingleBand(intrusion, 0, 1, 5, 0, AP_MODE_ASYNC), AP_ERR_BAD_VALUE)
        << "classification codes are 1 to 4";
}

TEST_F(ApRequestsTest, RequestsCheckTheirObjectsFamily) {
    // These handles are valid, but each belongs to a family that the call does not serve.
    EXPECT_EQ(apPlugGetChannelList(info, Capture, 0, AP_MODE_ASYNC), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apPlugGetBasicConfig(command, Capture, 0, AP_MODE_ASYNC), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apPlugGetTriffic(info, Capture, 0, AP_MODE_ASYNC), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysMonitorRefresh(info, 1, Capture, 0, AP_MODE_ASYNC), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysCommand(info, 0, 6000), AP_ERR_BAD_HANDLE);
    // A refused call must leave no request behind, or Capture would be called later for something
    // the caller believes never started.
    EXPECT_EQ(apEmuPendingCount(), 0);
}

TEST_F(ApRequestsTest, SummaryBlocksAtTheirOffsets) {
    // The version has 1024 bytes and three fields of 20 bytes follow at 1024, 1044 and 1064, which
    // ends at 1084.
    Complete(1084, [&] { return apPlugGetDeviceInfo(info, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(TextAt(g_answer.block.data(), 0), "1.00");
    EXPECT_EQ(TextAt(g_answer.block.data(), 1024), "00A0C5441000");
    EXPECT_EQ(TextAt(g_answer.block.data(), 1044), "255.255.255.0");
    EXPECT_EQ(TextAt(g_answer.block.data(), 1064), "192.168.0.1");

    Complete(160, [&] { return apPlugGetTriffic(statistic, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(IntAt(g_answer.block.data(), 0), 0);
    EXPECT_EQ(IntAt(g_answer.block.data(), 104), 1200);
    EXPECT_EQ(TextAt(g_answer.block.data(), 120), "192.168.0.50");

    Complete(7256, [&] { return apPlugGetBasicConfig(info, Capture, 0, AP_MODE_ASYNC); });
    // Points into g_answer, so it is good only until the next Complete replaces the block.
    const char* b = g_answer.block.data();
    EXPECT_EQ(TextAt(b, 2058), "zrx-2.4");
    EXPECT_EQ(IntAt(b, 6164), 6) << "WPA2-Personal";
    EXPECT_EQ(IntAt(b, 6172), 1) << "Access Point";
    EXPECT_EQ(IntAt(b, 6180), 1);
    EXPECT_EQ(IntAt(b, 6224), 2) << "AES";

    std::vector<std::string> entries;
    // The block holds two counts, then a table of eight pointers for each band, at offsets 8 and
    // 40, which makes 72 bytes. The entries lie outside the block and a copy would keep only their
    // addresses, so they are followed while the callback runs.
    g_inspect = [&](const char* m) {
        for (size_t band = 0; band < 2; ++band)
            for (int i = 0; i < IntAt(m, 4 * band); ++i) {
                const char* e = reinterpret_cast<const char*>(static_cast<uintptr_t>(IntAt(m, 8 + 32 * band + 4 * i)));
                entries.push_back(std::to_string(IntAt(e, 0)) + " " + std::to_string(IntAt(e, 4)) + " " +
                                  TextAt(e, 8) + " " + std::to_string(IntAt(e, 1040)) + " " +
                                  std::to_string(IntAt(e, 2068)) + " " + std::to_string(IntAt(e, 3096)));
            }
    };
    Complete(72, [&] { return apPlugGetMULTISSIDConfig(info, Capture, 0, AP_MODE_ASYNC); });
    // The first number is the band, so the counts were 2 and 1. The second is the entry's place
    // within its band.
    EXPECT_EQ(entries, (std::vector<std::string>{"1 1 zrx-guest 1 1 1", "1 2 zrx-office 6 0 2",
                                                 "2 1 zrx-guest-5 1 1 0"}));
}

TEST_F(ApRequestsTest, StatisticsFillTheCallersRecord) {
    std::vector<char> record(152, 0);
    const int32_t band = 2;
    std::memcpy(record.data(), &band, 4);
    // The request is passed by address, and the library fills the record it points to. Both must
    // stay alive until the completion, which Complete waits for.
    struct {
        const char* tag;
        DWORD context;
        char* record;
    } request = {"tag", 7, record.data()};
    Complete(0, [&] {
        return apPlugGetTrifficStatsInfo(statistic, Capture, reinterpret_cast<DWORD>(&request), AP_MODE_ASYNC);
    });
    EXPECT_EQ(g_answer.code, 0);
    EXPECT_EQ(IntAt(record.data(), 16), 300);
    EXPECT_EQ(IntAt(record.data(), 20), 250);
    EXPECT_EQ(IntAt(record.data(), 0), 2) << "the band stays";

    const int32_t noBand = 3;
    // Band 3 does not exist. The request still starts, and the failure comes with the completion.
    std::memcpy(record.data(), &noBand, 4);
    Complete(0, [&] {
        return apPlugGetTrifficStatsInfo(statistic, Capture, reinterpret_cast<DWORD>(&request), AP_MODE_ASYNC);
    });
    EXPECT_EQ(g_answer.code, AP_ERR_BAD_VALUE);
}

TEST_F(ApRequestsTest, SystemCommandsWaitForTheSetRequest) {
    ASSERT_EQ(apSysCommand(command, 2, 6000), 0);
    EXPECT_EQ(apSnmpSendGetRequest(command, nullptr, 0, AP_MODE_SYNC, 0), 0);
    char journal[256] = {0};
    apEmuWriteJournal(kDevice, journal, sizeof journal);
    EXPECT_STREQ(journal, "") << "a read sends nothing staged";
    EXPECT_EQ(apSnmpSendSetRequest(command, nullptr, 0, AP_MODE_SYNC, 0), 0);
    apEmuWriteJournal(kDevice, journal, sizeof journal);
    // The whole journal is this one line, so the command was sent once and by the set request
    // alone.
    EXPECT_STREQ(journal, "command=save and activate\n");
    // Commands run from 0 to 4, and others are refused before anything is staged.
    EXPECT_EQ(apSysCommand(command, 5, 6000), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apSysCommand(command, -1, 6000), AP_ERR_BAD_VALUE);
}

// What each command does to the running state and the stored configurations.
TEST_F(ApRequestsTest, SystemCommandsActOnTheStoredConfigurations) {
    const char kSsid[] = "wlan/inf[id=1]/ssid";
    struct Case {
        int command;
        const char* ssid;       // the running state's afterwards
        const char* savedSsid;  // the saved configuration's afterwards
        bool languagePackKept;
    };
    // Before each command: saved "saved-ssid", factory "factory-ssid", running
    // "running-ssid", and a language pack that is the device's own, not
    // configuration.
    const Case cases[] = {
        {0, "running-ssid", "saved-ssid", true},    // restart
        {1, "factory-ssid", "factory-ssid", true},  // factory reset
        {2, "running-ssid", "running-ssid", true},  // save and activate
        {3, "saved-ssid", "saved-ssid", true},      // discard changes
        {4, "running-ssid", "saved-ssid", false},   // clear the language pack
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Creating the device again undoes what the previous command did, so each case starts from
        // the same three configurations.
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        ASSERT_TRUE(apEmuSetStoredValue(kDevice, AP_EMU_SAVED_STATE, kSsid, "saved-ssid"));
        ASSERT_TRUE(apEmuSetStoredValue(kDevice, AP_EMU_FACTORY_STATE, kSsid, "factory-ssid"));
        ASSERT_TRUE(apEmuSetValue(kDevice, kSsid, "running-ssid"));
        ASSERT_TRUE(apEmuSetValue(kDevice, "sys/langpack", "french.lng"));
        ASSERT_EQ(apSysCommand(command, c.command, 3000), 0);
        ASSERT_EQ(apSnmpSendSetRequest(command, nullptr, 0, AP_MODE_SYNC, 0), 0);
        EXPECT_EQ(Value(kSsid), c.ssid);
        char saved[64] = {0};
        apEmuGetStoredValue(kDevice, AP_EMU_SAVED_STATE, kSsid, saved, sizeof saved);
        EXPECT_STREQ(saved, c.savedSsid);
        // Without a buffer the call only tells whether the value exists: a length of 0 or more, or
        // -1 when it is missing.
        EXPECT_EQ(apEmuGetValue(kDevice, "sys/langpack", nullptr, 0) >= 0, c.languagePackKept);
    }
    // A cleared pack does not come back with the saved configuration.
    ASSERT_EQ(apSysCommand(command, 3, 3000), 0);
    ASSERT_EQ(apSnmpSendSetRequest(command, nullptr, 0, AP_MODE_SYNC, 0), 0);
    EXPECT_EQ(apEmuGetValue(kDevice, "sys/langpack", nullptr, 0), -1);

    // A new device runs what it keeps; a changed value differs from both.
    ASSERT_TRUE(apEmuCreateDevice(kDevice));
    EXPECT_TRUE(apEmuStateMatches(kDevice, AP_EMU_SAVED_STATE));
    EXPECT_TRUE(apEmuStateMatches(kDevice, AP_EMU_FACTORY_STATE));
    ASSERT_TRUE(apEmuSetValue(kDevice, kSsid, "running-ssid"));
    EXPECT_FALSE(apEmuStateMatches(kDevice, AP_EMU_SAVED_STATE));
    EXPECT_FALSE(apEmuStateMatches(kDevice, AP_EMU_FACTORY_STATE));
    // 3 names neither of the two stored configurations.
    EXPECT_EQ(apEmuSetStoredValue(kDevice, 3, kSsid, "x"), FALSE);
    // No device was created at this address, so there is nothing to compare.
    EXPECT_EQ(apEmuStateMatches("127.0.0.99", AP_EMU_SAVED_STATE), FALSE);
}

TEST_F(ApRequestsTest, SynchronousFailureReturnsItsCodeAndMessagesCanBeSet) {
    // The planned failure hits the next request. A synchronous one has no callback here, so the
    // code comes back as its return value.
    apEmuFailNext(61, "refused", FALSE);
    EXPECT_EQ(apSnmpSendGetRequest(info, nullptr, 0, AP_MODE_SYNC, 0), 61);

    // Only the text changes and the code stays 0, so a caller has to judge success by the code.
    apEmuMessageNext("Done (3) ampm");
    Complete(0, [&] { return apSysMonitorRefresh(stations, 1, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(g_answer.code, 0);
    EXPECT_EQ(g_answer.message, "Done (3) ampm");
    Complete(0, [&] { return apSysMonitorRefresh(stations, 1, Capture, 0, AP_MODE_ASYNC); });
    EXPECT_EQ(g_answer.message, "Success") << "only the next request";
}

}  // namespace
