// The emulated library's status objects: the WDS monitor's counted read with
// its channel texts, the statistics records with their caller's clear flags,
// group reads and clears, and the wireless object's current band.
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "TestSupport.h"

using testing_support::PumpUntil;

namespace {

const char kDevice[] = "127.0.0.44";

// Byte layout of the WDS monitor's records. The status text at 2092 has 1024 bytes up to the end
// of a link at 3116; the header's two frequency texts at 12 and 1040 likewise run to 1036 and
// 2064.
const size_t kWdsLinkSize = 3116;
const size_t kWdsHeaderSize = 2064;
const size_t kWdsMacOffset = 8;
const size_t kWdsStatusOffset = 2092;

int32_t IntAt(const char* base, size_t offset) {
    int32_t value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

void PutInt(char* base, size_t offset, int32_t value) { std::memcpy(base + offset, &value, sizeof value); }
// Stores the pointer's own bytes. The header has four bytes for it, from offset 4 to the channel
// at 8, so the layout holds for 32-bit pointers.
void PutPointer(char* base, size_t offset, const void* p) { std::memcpy(base + offset, &p, sizeof p); }

// The callback is a plain function pointer and cannot capture the fixture, so its result passes
// through these globals.
bool g_done = false;
DWORD g_data = 0;
int g_code = -1;

// Records what the refresh reports; the calling convention has to match the library's callback
// type. The flag lets the waiting test go on.
int __stdcall Done(DWORD data, int code, const char*, DWORD, const char*) {
    g_done = true;
    g_data = data;
    g_code = code;
    return 0;
}

// Opens one object of each kind, so a test can also pass a handle of the wrong kind. Set changes
// the device directly, behind the objects' backs; they show the change after their next get or
// refresh. That gap is what many of these tests measure.
class StatusObjectsTest : public StandInSessionTest {
protected:
    StatusObjectsTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        // The base goes first because the three opens below use its session.
        StandInSessionTest::SetUp();
        wds = apSysMonitorOpen(session, 1, 0);
        statistic = apStatisticOpen(session, 0);
        wireless = apWirelessOpen(session, 0);
    }
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    // The handle a refresh of the WDS monitor gives (selector as given).
    AP_HANDLE RefreshWds(int selector) {
        // Cleared before the request, or a second refresh would see the flag of the first and
        // return too early.
        g_done = false;
        EXPECT_EQ(apSysMonitorRefresh(wds, selector, Done, 0, AP_MODE_ASYNC), 0);
        // The refresh is asynchronous, so the callback arrives while this pumps; the data and code
        // are read after that.
        EXPECT_TRUE(PumpUntil([] { return g_done; }));
        EXPECT_EQ(g_code, 0);
        // The callback's data word carries the handle that the later queries take.
        return reinterpret_cast<AP_HANDLE>(g_data);
    }
    int Read() { return apSnmpSendGetRequest(statistic, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(statistic, nullptr, 0, AP_MODE_SYNC, 0); }
    // The Ethernet record is the third argument of apStatisticInfor and the WLAN record the
    // second; passing null leaves that one out. The caller's clear flag is word 0 here but word 1
    // in the WLAN record.
    std::vector<int32_t> Ethernet(int32_t clearFlag = 0) {
        std::vector<int32_t> words(54, 0);
        words[0] = clearFlag;
        EXPECT_EQ(apStatisticInfor(statistic, nullptr, words.data()), 0);
        return words;
    }
    std::vector<int32_t> Wlan(int32_t clearFlag = 0) {
        std::vector<int32_t> words(292, 0);
        words[1] = clearFlag;
        EXPECT_EQ(apStatisticInfor(statistic, words.data(), nullptr), 0);
        return words;
    }

    AP_HANDLE wds = nullptr, statistic = nullptr, wireless = nullptr;
};

TEST_F(StatusObjectsTest, WdsQueryFillsNoMoreLinksThanItsCountAndTheChannelsOnEveryQuery) {
    Set("monitor/wds[band=1]/channel", "11");
    Set("monitor/wds[band=1]/frequency", "2.462");
    Set("monitor/wds[band=2]/channel", "44");
    Set("monitor/wds[band=2]/frequency", "5.220");
    const AP_HANDLE handle = RefreshWds(2);  // both bands whatever the selector

    struct Case {
        const char* what;
        int32_t count;
        bool records;
        int32_t expectedCount;
        size_t filled;
    };
    // A null record pointer asks for the total, so 0 becomes 3. With a buffer the count is a limit
    // instead: 0 stays 0 and 2 stays 2.
    const Case cases[] = {
        {"the count query", 0, false, 3, 0},
        {"a count of 0 with the spare byte", 0, true, 0, 0},
        {"fewer than the links", 2, true, 2, 2},
        {"all of them", 3, true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> header(kWdsHeaderSize, 0);
        std::vector<char> links(3 * kWdsLinkSize + 1, 0x5A);
        // Zeroes the room for the requested links plus one spare byte and leaves the rest at 0x5A.
        // For a count of 2 that is 2 * 3116 + 1 = 6233 bytes, so a third link written by mistake
        // would replace the pattern.
        if (c.records) std::memset(links.data(), 0, static_cast<size_t>(c.count) * kWdsLinkSize + 1);
        PutInt(header.data(), 0, c.count);
        PutPointer(header.data(), 4, c.records ? links.data() : nullptr);
        ASSERT_EQ(apSysMonitorQueryInfor(handle, header.data()), 0);
        EXPECT_EQ(IntAt(header.data(), 0), c.expectedCount);
        // The channels and frequencies of both bands are expected in every case, even where no
        // link is returned.
        EXPECT_EQ(IntAt(header.data(), 8), 11);
        EXPECT_STREQ(header.data() + 12, "2.462");
        EXPECT_EQ(IntAt(header.data(), 1036), 44);
        EXPECT_STREQ(header.data() + 1040, "5.220");
        if (!c.records) continue;
        // The integer at offset 4 numbers the links from 1 across both bands, which shows that
        // they arrive in order and without gaps.
        for (size_t i = 0; i < c.filled; ++i) EXPECT_EQ(IntAt(links.data(), i * kWdsLinkSize + 4), int(i + 1));
        if (c.filled < 3) {
            // Probes the status text of the first link not asked for; with a count of 2 that is
            // byte 2 * 3116 + 2092 = 8324.
            EXPECT_EQ(links[c.filled * kWdsLinkSize + kWdsStatusOffset], 0x5A) << "nothing beyond the count";
        } else {
            EXPECT_EQ(links[3 * kWdsLinkSize], 0) << "the spare byte";
        }
    }
}

TEST_F(StatusObjectsTest, WdsLinkFieldsAtTheirOffsets) {
    const AP_HANDLE handle = RefreshWds(1);
    std::vector<char> header(kWdsHeaderSize, 0), links(3 * kWdsLinkSize + 1, 0);
    PutInt(header.data(), 0, 3);
    PutPointer(header.data(), 4, links.data());
    ASSERT_EQ(apSysMonitorQueryInfor(handle, header.data()), 0);
    const char* first = links.data();
    EXPECT_EQ(IntAt(first, 0), 1);
    EXPECT_STREQ(first + kWdsMacOffset, "00A0C5449001");
    EXPECT_STREQ(first + 32, "WPA2-Personal");
    EXPECT_EQ(IntAt(first, 1056), 64);
    EXPECT_STREQ(first + 1060, "wds-east");
    EXPECT_STREQ(first + kWdsStatusOffset, "up");
    // An unused link still takes up a record, so the second of the three has the status "empty".
    EXPECT_STREQ(first + kWdsLinkSize + kWdsStatusOffset, "empty");
    // The third record starts at 2 * 3116, and its first integer is the band.
    EXPECT_EQ(IntAt(first, 2 * kWdsLinkSize), 2) << "the band-2 link";
}

TEST_F(StatusObjectsTest, StatisticsFillTheShownWordsAndLeaveTheClearFlags) {
    // Distinct values expose a word filled from the wrong counter. Most end in their word's index:
    // 115 belongs in word 15, 126 in word 26 and 225 in word 25.
    Set("monitor/ethernet/txpackets", "101");
    Set("monitor/ethernet/rxbroadcast", "115");
    Set("monitor/ethernet/len1519up", "126");
    Set("monitor/traffic[band=1]/txpackets", "202");
    Set("monitor/traffic[band=2]/rxcrc", "225");
    Set("monitor/traffic[band=2]/rxphy", "219");
    ASSERT_EQ(Read(), 0);
    // Changes the device after the get; the record must still give 101, since apStatisticInfor
    // copies what was fetched and does not ask the device.
    Set("monitor/ethernet/txpackets", "999");  // after the read

    // The flags 7 and 9 are arbitrary nonzero values, so a record zeroed or overwritten as a whole
    // would be noticed.
    const std::vector<int32_t> ethernet = Ethernet(7);
    EXPECT_EQ(ethernet[0], 7) << "the caller's clear flag";
    EXPECT_EQ(ethernet[3], 101) << "what the last get fetched";
    EXPECT_EQ(ethernet[15], 115);
    EXPECT_EQ(ethernet[26], 126);
    EXPECT_EQ(ethernet[1], 0) << "a word the library does not fill";

    const std::vector<int32_t> wlan = Wlan(9);
    EXPECT_EQ(wlan[1], 9) << "the caller's clear flag";
    EXPECT_EQ(wlan[2], 202);
    EXPECT_EQ(wlan[25], 225);
    EXPECT_EQ(wlan[19], 219);
    EXPECT_EQ(wlan[0], 0);

    // At least one record must be given, and the handle must be a statistics object: the monitor's
    // is refused even with a good buffer.
    EXPECT_EQ(apStatisticInfor(statistic, nullptr, nullptr), AP_ERR_BAD_VALUE);
    std::vector<int32_t> words(292, 0);
    EXPECT_EQ(apStatisticInfor(wds, words.data(), nullptr), AP_ERR_BAD_HANDLE);
}

TEST_F(StatusObjectsTest, AGetFetchesTheSelectedGroupOrBoth) {
    ASSERT_EQ(Read(), 0);  // the default counters: 1200 packets sent on 2.4 GHz
    struct Case {
        DWORD mask;
        const char* ethernet;
        const char* wlan;
        int32_t expectedEthernet;
        int32_t expectedWlan;
    };
    // The cases build on each other and must keep their order. Mask 1 fetches 31 and leaves WLAN
    // at 1200; mask 4 then fetches 42 while Ethernet stays at 31, which also shows that a new mask
    // replaces the previous one.
    const Case cases[] = {
        {1, "31", "32", 31, 1200},  // Ethernet only: WLAN stays as fetched before
        {4, "41", "42", 31, 42},  // WLAN only
        {0, "51", "52", 51, 52},  // none selected: both
    };
    for (const Case& c : cases) {
        Set("monitor/ethernet/txpackets", c.ethernet);
        Set("monitor/traffic[band=1]/txpackets", c.wlan);
        ASSERT_EQ(apStyleModify(statistic, c.mask, 0), 0);
        ASSERT_EQ(Read(), 0);
        EXPECT_EQ(Ethernet()[3], c.expectedEthernet) << c.mask;
        EXPECT_EQ(Wlan()[2], c.expectedWlan) << c.mask;
    }
}

TEST_F(StatusObjectsTest, AClearIsCarriedOutByTheNextSetRequestOfAMarkedGroup) {
    // Requests an Ethernet clear without marking the group. Neither a get nor a set request may
    // carry it out in that state.
    ASSERT_EQ(apStatisticInforClear(statistic, 0), 0);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Value("monitor/ethernet/txpackets"), "52310") << "a get does not clear";
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("monitor/ethernet/txpackets"), "52310") << "the group was not marked";

    // Asks again, so this part does not depend on whether the unmarked set request used up the
    // first clear.
    ASSERT_EQ(apStatisticInforClear(statistic, 0), 0);
    // The last argument 1 picks the groups for set requests, where the get test passes 0. Bit 2
    // marks Ethernet and bit 8 marks WLAN.
    ASSERT_EQ(apStyleModify(statistic, 2, 1), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("monitor/ethernet/txpackets"), "0");
    EXPECT_EQ(Value("monitor/ethernet/len64"), "0");
    EXPECT_EQ(Value("monitor/traffic[band=1]/txpackets"), "1200") << "WLAN untouched";

    ASSERT_EQ(apStatisticInforClear(statistic, 1), 0);
    ASSERT_EQ(apStyleModify(statistic, 8, 1), 0);
    ASSERT_EQ(Write(), 0);
    // One WLAN clear covers both bands, so a sample of counters is checked under each.
    for (const char* band : {"1", "2"})
        for (const char* leaf : {"txpackets", "rxbytes", "txerrors", "rxcrc"}) {
            const std::string path = std::string("monitor/traffic[band=") + band + "]/" + leaf;
            EXPECT_EQ(Value(path.c_str()), "0") << path;
        }
    // The station count sits beside the traffic counters but describes the present state, so a
    // clear must leave it alone.
    EXPECT_EQ(Value("monitor/traffic[band=1]/stations"), "1") << "not a counter";
    EXPECT_EQ(apStatisticInforClear(statistic, 2), AP_ERR_BAD_VALUE);
}

TEST_F(StatusObjectsTest, CurrentBandIsOneUnlessSetAndComesWithTheGet) {
    // Band 1 is the answer even before anything has been fetched, so callers get a usable band
    // from a new object.
    EXPECT_EQ(apWirelessGetCurBand(wireless), 1) << "before any get";
    ASSERT_EQ(apSnmpSendGetRequest(wireless, nullptr, 0, AP_MODE_SYNC, 0), 0);
    EXPECT_EQ(apWirelessGetCurBand(wireless), 1);
    Set("wlan/curband", "2");
    // Still 1, because the object answers from its last get; the next get brings the 2.
    EXPECT_EQ(apWirelessGetCurBand(wireless), 1) << "what the last get fetched";
    ASSERT_EQ(apSnmpSendGetRequest(wireless, nullptr, 0, AP_MODE_SYNC, 0), 0);
    EXPECT_EQ(apWirelessGetCurBand(wireless), 2);
    // A handle of the wrong kind gives 0, which is neither band, and not AP_ERR_BAD_HANDLE as in
    // the record calls.
    EXPECT_EQ(apWirelessGetCurBand(statistic), 0) << "not a wireless object";
}

}  // namespace
