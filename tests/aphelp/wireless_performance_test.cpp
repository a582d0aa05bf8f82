// The emulated library's radio performance on the wireless object: each
// band's record read from the device's settings and staged back into them in
// the configuration's value forms, the bytes no setting holds kept whole,
// what a device cannot take, and the band, AP mode and rate-list calls.
#include <cstring>
#include <string>

#include "StandInSessionTest.h"
#include "TestSupport.h"
#include "WirelessPerformanceRecord.h"

namespace {

const char kDevice[] = "127.0.0.48";

std::string Inf(int band, const char* leaf) { return "wlan/inf[id=" + std::to_string(band) + "]/" + leaf; }

// Three kinds of call meet in these tests. apEmuSetValue changes the device's tree at once, Read()
// fetches the tree for the Gets to answer from, and a Set stages values that reach the tree with
// the next Write(). A test that changes the tree and calls a Get without a Read() between them
// gets the earlier values.
class WirelessPerformanceTest : public WirelessObjectTest {
protected:
    WirelessPerformanceTest() : WirelessObjectTest(kDevice) {}
    void Put(int band, const char* leaf, const char* value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, Inf(band, leaf).c_str(), value)) << leaf;
    }
    // Answers from the last fetch, so callers run Read() first when the tree has changed. The 0xEE
    // fill makes a byte the library leaves unwritten differ from the zeros the tests look for in
    // the reserved areas. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    WirelessPerformanceRecord Get(int band) {
        WirelessPerformanceRecord record;
        std::memset(&record, 0xEE, sizeof record);
        EXPECT_EQ(apWirelessGetPerformance(wireless, band, 0, &record), AP_OK);
        return record;
    }
};

// A band's settings as the configuration holds them, and the record's
// values of them.
struct BandValues {
    int band;
    const char* ackLeaf;
    // There are sixteen texts here against fourteen numbers, because the two rates at the end are
    // compared as text instead. Text and number part at index 13: the tree's "3" is 4 in the
    // record, and its "6" is 10.
    const char* tree[16];  // beacon, dtim, txpower, ack, lock, coexistence, enable, wlmode,
                           // shortgi, wmm, igmp, limit, users, utilization, fixedrate, mcastrate
    int numbers[14];       // the record's numbers in the same order
    // The tree holds a code for this rate that counts from 0 along the band's own rate list after
    // "Auto". On band 1 code 11 is "54", the last of twelve rates; on band 2, whose list starts at
    // 6, code 2 is "12".
    const char* dataRate;
    // The multicast codes count from 1, as 0 is "Disable". Band 1's code 5 is "6", after 1, 2, 5.5
    // and 11; band 2's code 8 is "54", the eighth rate of its list.
    const char* multicastRate;
};

// Runs parallel to BandValues::tree, so an entry moved here must move there too. The null at index
// 3 stands for the acknowledgement timeout, whose leaf differs by band and comes from ackLeaf;
// code that walks this table has to replace it before building a path.
const char* const kLeaves[] = {"beaconinterval", "dtim",          "txpower",     nullptr,
                               "coexistence/lock", "coexistence/enable", "enable", "wlmode",
                               "shortgi",        "wmm/enable",    "igmpsnoop",   "assoc_limit/enable",
                               "assoc_limit/number", "wlan_bytes_lim", "fixedrate", "mcastrate"};

const BandValues kBands[] = {
    {1, "acktimeout_g",
     {"250", "7", "3", "120", "1", "0", "1", "3", "0", "1", "1", "1", "33", "3", "11", "5"},
     {250, 7, 3, 120, 1, 0, 1, 3, 0, 1, 1, 1, 33, 4},
     "54",
     "6"},
    {2, "acktimeout_a",
     {"60", "12", "4", "55", "0", "1", "0", "8", "1", "0", "0", "0", "5", "6", "2", "8"},
     {60, 12, 4, 55, 0, 1, 0, 8, 1, 0, 0, 0, 5, 10},
     "12",
     "54"},
};

// Writes straight into the device's tree, past the library's Sets, so that the Gets are tested on
// their own. A failed ASSERT leaves this helper but not the test that called it.
void PutBand(const BandValues& b) {
    for (size_t i = 0; i < 16; ++i) {
        const std::string path = Inf(b.band, kLeaves[i] ? kLeaves[i] : b.ackLeaf);
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), b.tree[i])) << path;
    }
}

// Lists the fields in the order of BandValues::numbers, so the index in a failure message
// identifies the setting in kLeaves as well. The checks are EXPECTs, so one wrong field does not
// hide the others.
void ExpectRecord(const WirelessPerformanceRecord& r, const BandValues& b) {
    const int32_t shown[] = {r.beaconInterval,  r.dtimInterval, r.transmitPower,      r.ackTimeout,
                             r.coexistenceLock, r.coexistence,  r.radio,              r.wirelessMode,
                             r.shortGuardInterval, r.wmm,       r.igmpSnooping,       r.connectionLimit,
                             r.userLimit,       r.networkUtilization};
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(shown[i], b.numbers[i]) << "field " << i;
    EXPECT_STREQ(r.dataRate, b.dataRate);
    EXPECT_STREQ(r.multicastRate, b.multicastRate);
}

TEST_F(WirelessPerformanceTest, TheRecordShowsEachBandsSettings) {
    for (const BandValues& b : kBands) PutBand(b);
    // One band alone gets an AP mode, and the two rows of kBands differ in every setting, so a Get
    // that read the wrong band would fail.
    ASSERT_TRUE(apEmuSetValue(kDevice, Inf(2, "ap_mode").c_str(), "4"));
    ASSERT_EQ(Read(), 0);
    for (const BandValues& b : kBands) {
        SCOPED_TRACE(b.band);
        const WirelessPerformanceRecord r = Get(b.band);
        EXPECT_EQ(r.bandCount, 2);
        EXPECT_EQ(r.apMode, b.band == 2 ? 4 : 0);
        ExpectRecord(r, b);
        // Bytes no setting holds: zero until a record was set.
        EXPECT_EQ(r.reserved108[0], 0);
        EXPECT_EQ(r.reserved45[0], 0);
    }
}

// Follows a record the whole way round for each band: staged, written, compared with the tree as
// text, fetched again and compared as a record. Comparing the tree as well matters, since two
// conversions that were wrong in matching ways would still give the same record back.
TEST_F(WirelessPerformanceTest, ASetRecordReachesTheSettingsInTheirFormsAndKeepsTheOtherBytes) {
    for (const BandValues& b : kBands) {
        SCOPED_TRACE(b.band);
        // Starting from a fetched record gives the fields not assigned below the values the device
        // holds, not the 0xEE fill.
        WirelessPerformanceRecord sent = Get(b.band);
        const int32_t numbers[] = {b.numbers[0], b.numbers[1], b.numbers[2], b.numbers[3]};
        sent.beaconInterval = numbers[0];
        sent.dtimInterval = numbers[1];
        sent.transmitPower = numbers[2];
        sent.ackTimeout = numbers[3];
        sent.coexistence = b.numbers[5];
        sent.radio = static_cast<uint8_t>(b.numbers[6]);
        sent.wirelessMode = b.numbers[7];
        sent.shortGuardInterval = b.numbers[8];
        sent.wmm = b.numbers[9];
        sent.igmpSnooping = b.numbers[10];
        sent.connectionLimit = b.numbers[11];
        sent.userLimit = b.numbers[12];
        sent.networkUtilization = b.numbers[13];
        std::strcpy(sent.dataRate, b.dataRate);
        std::strcpy(sent.multicastRate, b.multicastRate);
        // What the record holds beyond the settings, and values a Set does not take.
        for (size_t i = 0; i < sizeof sent.reserved108; ++i) sent.reserved108[i] = static_cast<char>(i + 1);
        std::memcpy(sent.reserved8, "\x01\x02\x03\x04", 4);
        sent.reserved45[1] = 0x5A;
        // The band count, the AP mode and the lock are given values that differ from the device's
        // 2, 0 and 0. The checks after the write expect the device's values, which shows that a
        // Set accepts such a record but leaves these three alone.
        sent.bandCount = 7;
        sent.apMode = 3;
        sent.coexistenceLock = 1;
        ASSERT_EQ(apWirelessSetPerformance(wireless, b.band, 0, &sent), AP_OK);
        ASSERT_EQ(Write(), 0);
        for (size_t i = 0; i < 16; ++i) {
            if (i == 4) continue;  // the lock is the device's own
            const char* leaf = kLeaves[i] ? kLeaves[i] : b.ackLeaf;
            EXPECT_EQ(Value(Inf(b.band, leaf)), b.tree[i]) << leaf;
        }
        EXPECT_EQ(Value(Inf(b.band, "coexistence/lock")), "0");
        EXPECT_EQ(Value(Inf(b.band, "ap_mode")), "0");
        ASSERT_EQ(Read(), 0);
        const WirelessPerformanceRecord back = Get(b.band);
        // The bytes sent rise by one from 1, so neighbours differ and a copy shifted by a single
        // byte would fail here.
        EXPECT_EQ(std::memcmp(back.reserved108, sent.reserved108, sizeof sent.reserved108), 0);
        EXPECT_EQ(std::memcmp(back.reserved8, sent.reserved8, sizeof sent.reserved8), 0);
        EXPECT_EQ(back.reserved45[1], 0x5A);
        EXPECT_EQ(back.bandCount, 2);
        EXPECT_EQ(back.apMode, 0);
        EXPECT_EQ(back.coexistenceLock, 0);
    }
    // The other band's record is its own.
    EXPECT_NE(Value(Inf(1, "performance")), Value(Inf(2, "performance")));
}

TEST_F(WirelessPerformanceTest, RatesOutsideTheConfigurationsCodesStayAsTheyStand) {
    // Each row pairs a rate as the record shows it with the text expected in the tree. "5.5" on
    // band 1 becomes code "2" and "9" on band 2 becomes "1", while "6.5", "13" and "Best(up t"
    // have no code and are stored as they are. That last text needs ten bytes with its terminator,
    // which the strcpy calls below rely on.
    const struct {
        int band;
        const char* dataRate;
        const char* fixedrate;
        const char* multicast;
        const char* mcastrate;
    } cases[] = {
        {1, "Auto", "31", "Disable", "0"},  {2, "Auto", "31", "Disable", "0"},
        {1, "5.5", "2", "6.5", "6.5"},      {2, "9", "1", "13", "13"},
        {1, "Best(up t", "Best(up t", "Best(up t", "Best(up t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dataRate) + " " + c.multicast);
        WirelessPerformanceRecord sent = Get(c.band);
        std::strcpy(sent.dataRate, c.dataRate);
        std::strcpy(sent.multicastRate, c.multicast);
        ASSERT_EQ(apWirelessSetPerformance(wireless, c.band, 0, &sent), AP_OK);
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(Value(Inf(c.band, "fixedrate")), c.fixedrate);
        EXPECT_EQ(Value(Inf(c.band, "mcastrate")), c.mcastrate);
        ASSERT_EQ(Read(), 0);
        const WirelessPerformanceRecord back = Get(c.band);
        EXPECT_STREQ(back.dataRate, c.dataRate);
        EXPECT_STREQ(back.multicastRate, c.multicast);
    }
}

TEST_F(WirelessPerformanceTest, ValuesTheDeviceCannotTakeStageNothing) {
    // A record the device accepts, so that each case below is refused for its one spoilt value or
    // its band number.
    const WirelessPerformanceRecord good = Get(1);
    const struct {
        const char* what;
        int band;
        // The lambdas capture nothing, which is what lets them convert to a plain function
        // pointer. The two band cases leave the record alone, because their fault is the band
        // number.
        void (*spoil)(WirelessPerformanceRecord&);
    } cases[] = {
        {"power level 0", 1, [](WirelessPerformanceRecord& r) { r.transmitPower = 0; }},
        {"power level 6", 1, [](WirelessPerformanceRecord& r) { r.transmitPower = 6; }},
        {"utilization 30%", 1, [](WirelessPerformanceRecord& r) { r.networkUtilization = 3; }},
        {"utilization 120%", 1, [](WirelessPerformanceRecord& r) { r.networkUtilization = 12; }},
        {"band 3", 3, [](WirelessPerformanceRecord&) {}},
        {"band 0", 0, [](WirelessPerformanceRecord&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WirelessPerformanceRecord bad = good;
        // An acceptable change beside the spoilt one. If a refused Set had staged part of its
        // record, this interval would turn up in the journal of the Write below.
        bad.beaconInterval = 333;
        c.spoil(bad);
        EXPECT_EQ(apWirelessSetPerformance(wireless, c.band, 0, &bad), AP_ERR_BAD_VALUE);
        // Cleared right before the Write so that the journal covers that one request. With nothing
        // staged the Write still succeeds and the journal stays empty.
        apEmuClearJournals();
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(WriteJournal(), "");
    }
    EXPECT_EQ(apWirelessSetPerformance(wireless, 1, 0, nullptr), AP_ERR_BAD_VALUE);
    WirelessPerformanceRecord record = good;
    EXPECT_EQ(apWirelessGetPerformance(wireless, 1, 0, nullptr), AP_ERR_BAD_VALUE);
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/bands", "1"));
    // The Set is refused although no Read() has followed the change of the band count. The Get for
    // the same band is tried after a Read(), since Gets answer from what was fetched.
    EXPECT_EQ(apWirelessSetPerformance(wireless, 2, 0, &record), AP_ERR_BAD_VALUE) << "a one-band device";
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetPerformance(wireless, 2, 0, &record), AP_ERR_BAD_VALUE);
    // A level the host's power request takes is one the record takes too.
    record.transmitPower = 5;
    EXPECT_EQ(apWirelessSetPerformance(wireless, 1, 0, &record), AP_OK);
}

TEST_F(WirelessPerformanceTest, AKeptRecordThatIsDamagedReadsAsZeros) {
    // Three kinds of damage: too short, the full length without hex digits, and hex digits up to a
    // bad last pair. 520 characters are two for each byte of a 260-byte record. The third text
    // would leave 0xAA bytes behind if a decoder kept what it had read before the bad pair.
    const std::string kept[] = {"00ff", std::string(520, 'g'), std::string(518, 'a') + "x1"};
    for (const std::string& text : kept) {
        SCOPED_TRACE(text.substr(0, 8));
        ASSERT_TRUE(apEmuSetValue(kDevice, Inf(1, "performance").c_str(), text.c_str()));
        ASSERT_EQ(Read(), 0);
        const WirelessPerformanceRecord r = Get(1);
        for (char byte : r.reserved108) ASSERT_EQ(byte, 0);
        EXPECT_EQ(r.beaconInterval, 100) << "the settings all the same";
    }
}

TEST_F(WirelessPerformanceTest, BandCountApModeAndCurrentBand) {
    EXPECT_EQ(apWirelessGetBandCount(wireless), 2);
    ASSERT_TRUE(apEmuSetValue(kDevice, Inf(1, "ap_mode").c_str(), "2"));
    ASSERT_TRUE(apEmuSetValue(kDevice, Inf(2, "ap_mode").c_str(), "3"));
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/bands", "1"));
    int mode = -1;
    EXPECT_EQ(apWirelessGetApMode(wireless, 1, 0, &mode, nullptr), AP_OK);
    EXPECT_EQ(mode, 0) << "what the last get fetched";
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetBandCount(wireless), 1);
    EXPECT_EQ(apWirelessGetApMode(wireless, 1, 0, &mode, nullptr), AP_OK);
    EXPECT_EQ(mode, 2);
    // Band 2 is refused while the device reports one band, but its AP mode stays in the tree: the
    // value 3 written earlier is read once the count is 2 again.
    EXPECT_EQ(apWirelessGetApMode(wireless, 2, 0, &mode, nullptr), AP_ERR_BAD_VALUE);
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/bands", "2"));
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetApMode(wireless, 2, 0, &mode, nullptr), AP_OK);
    EXPECT_EQ(mode, 3);

    // The device has no text at wlan/curband yet, as the empty value below shows, and the call
    // answers band 1 for it.
    EXPECT_EQ(apWirelessGetCurBand(wireless), 1);
    EXPECT_EQ(apWirelessSetCurBand(wireless, 2), AP_OK);
    // The refused band 3 does not disturb the band 2 staged before it, which is what the Write
    // then sends.
    EXPECT_EQ(apWirelessSetCurBand(wireless, 3), AP_ERR_BAD_VALUE);
    EXPECT_EQ(Value("wlan/curband"), "") << "staged for the set request";
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("wlan/curband"), "2");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetCurBand(wireless), 2);
}

TEST_F(WirelessPerformanceTest, RateListsAreTerminatedWithinTheirBuffers) {
    char rates[256], multicast[256];
    for (int band : {1, 2}) {
        SCOPED_TRACE(band);
        // With the buffers full of 'x', a list returned without its terminator could not compare
        // equal.
        std::memset(rates, 'x', sizeof rates);
        std::memset(multicast, 'x', sizeof multicast);
        EXPECT_EQ(apWirelessGetList(wireless, band, nullptr, nullptr, rates, multicast, nullptr, nullptr), AP_OK);
        EXPECT_STREQ(rates, band == 1 ? "Auto 1 2 5.5 11 6 9 12 18 24 36 48 54" : "Auto 6 9 12 18 24 36 48 54");
        // rfind with start position 0 can match at the beginning alone, so this asks whether the
        // list starts with "Disable ".
        EXPECT_EQ(std::string(multicast).rfind("Disable ", 0), 0u);
        // The spaces on both sides matter: they show that 6.5 follows 54 directly and that further
        // rates come after it.
        EXPECT_NE(std::string(multicast).find(" 54 6.5 "), std::string::npos);
    }
    // 400 characters for a buffer of 256: the expected result is the first 255 and a terminator in
    // the last byte. The null multicast buffer in the call below also shows that a caller may ask
    // for one list without the other.
    const std::string longList(400, '9');
    ASSERT_TRUE(apEmuSetValue(kDevice, Inf(1, "ratetable/rate").c_str(), longList.c_str()));
    ASSERT_EQ(Read(), 0);
    std::memset(rates, 'x', sizeof rates);
    EXPECT_EQ(apWirelessGetList(wireless, 1, nullptr, nullptr, rates, nullptr, nullptr, nullptr), AP_OK);
    EXPECT_EQ(std::string(rates), longList.substr(0, 255));
    EXPECT_EQ(apWirelessGetList(wireless, 3, nullptr, nullptr, rates, multicast, nullptr, nullptr), AP_ERR_BAD_VALUE);
}

// Uses a handle that is open in the same session but belongs to another kind of object. The two
// calls that return a number answer 0, while the others return the error code.
TEST_F(WirelessPerformanceTest, OtherHandlesAreRefused) {
    AP_HANDLE ipv6 = apAdvIPv6Open(session, 0);
    WirelessPerformanceRecord record = {};
    int mode = 0;
    char list[256] = {0};
    EXPECT_EQ(apWirelessGetBandCount(ipv6), 0);
    EXPECT_EQ(apWirelessGetCurBand(ipv6), 0);
    EXPECT_EQ(apWirelessSetCurBand(ipv6, 1), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apWirelessGetApMode(ipv6, 1, 0, &mode, nullptr), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apWirelessGetPerformance(ipv6, 1, 0, &record), AP_ERR_BAD_HANDLE);
    // The zeroed record has transmit power 0, which a wireless handle refuses with
    // AP_ERR_BAD_VALUE. Expecting AP_ERR_BAD_HANDLE here therefore also fixes the order of the
    // checks: the handle comes before the values.
    EXPECT_EQ(apWirelessSetPerformance(ipv6, 1, 0, &record), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apWirelessGetList(ipv6, 1, nullptr, nullptr, list, list, nullptr, nullptr), AP_ERR_BAD_HANDLE);
    apAdvIPv6Close(ipv6);
}

}  // namespace
