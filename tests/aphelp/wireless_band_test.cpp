// The emulated library's band settings of the wireless object on both bands:
// function states, country and application, channel and WDS channel lists,
// the second mode value, channel and width, WDS peers, MAC clone, the
// multi-SSIDs' authentication, and the scans of the Basic Wireless page
// (client survey, site survey, MAC clone monitors).
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"

namespace {

// Two fixtures share this emulated device. The first reads a wireless object, checks its gets,
// stages sets and writes them, then compares the device's values or a second read; refused sets
// are mixed in before the write to show that they leave earlier staged values intact. The second
// opens a monitor for each scan, refreshes it, and cuts the returned bytes into records that are
// checked by offset. Values put on the device reach the wireless object's gets only after a Read.
const char kDevice[] = "127.0.0.49";

// Inf(2, "channel") gives "wlan/inf[id=2]/channel".
std::string Inf(int band, const std::string& leaf) { return "wlan/inf[id=" + std::to_string(band) + "]/" + leaf; }

// Copies the bytes instead of casting the pointer, so the offset into the character data need not
// be aligned for an int.
int32_t IntAt(const char* base, size_t offset) {
    int32_t value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

class WirelessBandTest : public WirelessObjectTest {
protected:
    WirelessBandTest() : WirelessObjectTest(kDevice) {}
    // Changes the device only. Several of these can be followed by one PutAndRead, whose read
    // picks up all of them.
    void Put(const std::string& path, const char* value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)) << path;
    }
    // Values put after the last read: read again.
    void PutAndRead(const std::string& path, const char* value) {
        Put(path, value);
        ASSERT_EQ(Read(), 0);
    }
    // The read is needed for the wireless object to learn that band 2 is gone.
    void MakeOneBand() { PutAndRead("sys/bands", "1"); }
};

TEST_F(WirelessBandTest, FunctionStatesFollowTheirFunctions) {
    const struct {
        const char* vlan;
        const char* webRedirect;
        const char* apArray;
        const char* relation;
        // The outputs come in another order than the stored values above: AP Array is second here
        // but third there. A relation other than disable counts as Limit Administrator on,
        // whichever limit it names.
        int expected[4];  // VLAN, AP Array, Web Redirection, Limit Administrator
    } cases[] = {
        {"0", "0", "Disable", "disable", {0, 0, 0, 0}},
        {"1", "0", "Enable", "vlanID", {1, 1, 0, 1}},
        {"0", "1", "Disable", "ipaddress", {0, 0, 1, 1}},
        {"1", "1", "Enable", "both", {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        Put("sys/vlan_state", c.vlan);
        Put("limitadmin/function/webredirect", c.webRedirect);
        Put("aparray/state", c.apArray);
        PutAndRead("limitadmin/relation", c.relation);
        // These functions belong to the whole device, so both bands have to report the same
        // states.
        for (int band = 1; band <= 2; ++band) {
            int states[4] = {-1, -1, -1, -1};
            ASSERT_EQ(apWirelessGetFunctionState(wireless, band, &states[0], &states[1], &states[2], &states[3]), 0);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(states[i], c.expected[i]) << "band " << band << " state " << i;
        }
    }
    EXPECT_EQ(apWirelessGetFunctionState(wireless, 1, nullptr, nullptr, nullptr, nullptr), 0) << "no outputs";
    // The band and the handle are checked even when no output is asked for.
    EXPECT_EQ(apWirelessGetFunctionState(wireless, 3, nullptr, nullptr, nullptr, nullptr), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessGetFunctionState(session, 1, nullptr, nullptr, nullptr, nullptr), AP_ERR_BAD_HANDLE);
}

TEST_F(WirelessBandTest, CountryAndApplicationAreTheDevices) {
    Put("sys/country_name", "JP");
    PutAndRead("wlan/application", "1");
    char country[256];
    std::memset(country, 'x', sizeof country);
    int application = -1;
    ASSERT_EQ(apWirelessGetApplication(wireless, country, &application), 0);
    EXPECT_STREQ(country, "JP");
    EXPECT_EQ(application, 1);

    ASSERT_EQ(apWirelessSetApplication(wireless, 2, 0, 0), 0);
    // 0 is accepted above, while -1 and 2 are refused. The refusals do not disturb the 0 already
    // staged, which the write below still sends.
    for (int refused : {-1, 2}) EXPECT_EQ(apWirelessSetApplication(wireless, 1, refused, 0), AP_ERR_BAD_VALUE);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("wlan/application"), "0");
    // The application is the only value written; the country stays out of the set.
    EXPECT_EQ(WriteJournal(), "wlan/application=0\n");
}

TEST_F(WirelessBandTest, ChannelListsComeBlankSeparatedAndCut) {
    Put(Inf(1, "channeltable/channel"), "1,2,3,4,5,6,7,8,9,10,11,12,13");
    Put(Inf(2, "channeltable/channel"), "36,40,44,48,52,56,60,64,100,165");
    // Band 1 gets no WDS channel list, so its text is expected to be empty rather than left as it
    // was filled.
    PutAndRead(Inf(2, "channeltable/wdschannel"), "36,40,44,48");
    const struct {
        int band;
        const char* channels;
        const char* wds;
    } bands[] = {{1, "1 2 3 4 5 6 7 8 9 10 11 12 13", ""}, {2, "36 40 44 48 52 56 60 64 100 165", "36 40 44 48"}};
    for (const auto& b : bands) {
        char channels[256], wds[256];
        std::memset(channels, 'x', sizeof channels);
        std::memset(wds, 'x', sizeof wds);
        ASSERT_EQ(apWirelessGetList(wireless, b.band, channels, wds, nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_STREQ(channels, b.channels);
        EXPECT_STREQ(wds, b.wds);
    }
    // A list longer than the room: 255 characters and the end.
    std::string list;
    // A hundred numbers of three digits with 99 commas make 399 characters, well over the room of
    // 256 bytes.
    for (int i = 0; i < 100; ++i) list += (i ? "," : "") + std::to_string(100 + i);
    PutAndRead(Inf(1, "channeltable/channel"), list.c_str());
    // One byte more than the call may use: characters fill 0 to 254, the NUL goes to 255, and byte
    // 256 must keep its x.
    char channels[257];
    std::memset(channels, 'x', sizeof channels);
    ASSERT_EQ(apWirelessGetList(wireless, 1, channels, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(std::strlen(channels), 255u);
    EXPECT_EQ(channels[256], 'x') << "nothing past the room";
}

TEST_F(WirelessBandTest, TheSecondModeValueIsTheBandsOwn) {
    Put(Inf(1, "ap_mode"), "3");
    Put(Inf(2, "ap_mode"), "1");
    PutAndRead(Inf(2, "ap_mode_second"), "1");
    // Band 1 has no second value stored and gives 0, although its first mode is 3; the first mode
    // is not used as a substitute.
    int expected[][2] = {{3, 0}, {1, 1}};
    for (int band = 1; band <= 2; ++band) {
        int mode = -1, second = -1;
        ASSERT_EQ(apWirelessGetApMode(wireless, band, 0, &mode, &second), 0);
        EXPECT_EQ(mode, expected[band - 1][0]);
        EXPECT_EQ(second, expected[band - 1][1]) << "0 unless the device says";
    }
    EXPECT_EQ(apWirelessGetApMode(wireless, 1, 0, nullptr, nullptr), 0) << "no outputs";
}

TEST_F(WirelessBandTest, ChannelAndWidthInTheConfigurationsForms) {
    Put(Inf(2, "autochannel"), "1");
    PutAndRead(Inf(2, "cwmmode"), "2");
    // The width is one more than the stored cwmmode: 2 on band 2 reads as 3. Band 1 is read as the
    // emulated device starts, on channel 6 with width 2.
    const struct {
        int band;
        int channel, automatic, width;
    } reads[] = {{1, 6, 0, 2}, {2, 36, 1, 3}};
    for (const auto& r : reads) {
        int channel = -1, automatic = -1, width = -1;
        ASSERT_EQ(apWirelessGetChannel(wireless, r.band, 0, &channel, &automatic, &width), 0);
        EXPECT_EQ(channel, r.channel);
        EXPECT_EQ(automatic, r.automatic);
        EXPECT_EQ(width, r.width);
    }
    const struct {
        int band, channel, automatic, width;
        const char* cwmmode;
    } writes[] = {{1, 11, 1, 1, "0"}, {2, 165, 0, 2, "1"}};
    for (const auto& w : writes) ASSERT_EQ(apWirelessSetChannel(wireless, w.band, 0, w.channel, w.automatic, w.width), 0);
    // One value is wrong in each row: channel 0, automatic 2, then the widths 0 and 4 on either
    // side of the accepted 1 to 3. They aim at band 1, whose staged channel 11 must survive them.
    const int refused[][3] = {{0, 0, 1}, {6, 2, 1}, {6, 0, 0}, {6, 0, 4}};
    for (const auto& r : refused)
        EXPECT_EQ(apWirelessSetChannel(wireless, 1, 0, r[0], r[1], r[2]), AP_ERR_BAD_VALUE) << r[0] << r[1] << r[2];
    ASSERT_EQ(Write(), 0);
    for (const auto& w : writes) {
        EXPECT_EQ(Value(Inf(w.band, "channel")), std::to_string(w.channel));
        EXPECT_EQ(Value(Inf(w.band, "autochannel")), std::to_string(w.automatic));
        EXPECT_EQ(Value(Inf(w.band, "cwmmode")), w.cwmmode);
    }
}

TEST_F(WirelessBandTest, WdsPeersAreKeptAsSentFourPerBand) {
    // A full list takes 4 addresses of 12 digits and 3 blanks, 51 characters and the NUL.
    char list[256];
    int count = -1;
    ASSERT_EQ(apWirelessGetWDSList(wireless, 1, 0, &count, list), 0);
    EXPECT_STREQ(list, "000000000000 000000000000 000000000000 000000000000") << "free ones";
    EXPECT_EQ(count, 0);

    // The 8 is an upper limit on the entries, not their exact number; four are sent here and one
    // on the next call. Upper and lower case digits both pass and come back unchanged.
    ASSERT_EQ(apWirelessSetWDSList(wireless, 1, 0, 8, "00A0C5000001 000000000000 00a0c5000003 000000000000"), 0);
    ASSERT_EQ(apWirelessSetWDSList(wireless, 2, 0, 8, "00A0C5000011"), 0) << "the rest free";
    // An address of 11 digits, one with letters that are not hexadecimal, and one with colons.
    const char* refused[] = {"00A0C500001 000000000000", "00A0C50000GG", "00:A0:C5:00:00:11"};
    for (const char* text : refused) EXPECT_EQ(apWirelessSetWDSList(wireless, 1, 0, 8, text), AP_ERR_BAD_VALUE) << text;
    EXPECT_EQ(apWirelessSetWDSList(wireless, 1, 0, 1, "00A0C5000001 00A0C5000002"), AP_ERR_BAD_VALUE)
        << "more entries than the count";
    ASSERT_EQ(Write(), 0);
    ASSERT_EQ(Read(), 0);
    const struct {
        int band;
        const char* list;
        int count;
    } peers[] = {{1, "00A0C5000001 000000000000 00a0c5000003 000000000000", 2},
                 {2, "00A0C5000011 000000000000 000000000000 000000000000", 1}};
    for (const auto& p : peers) {
        ASSERT_EQ(apWirelessGetWDSList(wireless, p.band, 0, &count, list), 0);
        EXPECT_STREQ(list, p.list);
        EXPECT_EQ(count, p.count);
    }

    // Of eight entries the device keeps four.
    ASSERT_EQ(apWirelessSetWDSList(wireless, 1, 0, 8,
                                   "000000000001 000000000002 000000000003 000000000004 zz 000000000006 x y"),
              0);
    ASSERT_EQ(Write(), 0);
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(apWirelessGetWDSList(wireless, 1, 0, nullptr, list), 0);
    EXPECT_STREQ(list, "000000000001 000000000002 000000000003 000000000004");
}

TEST_F(WirelessBandTest, MacCloneTakesTheEnableArgumentsLowByte) {
    char mac[20];
    int enable = -1, source = -1;
    // Before anything is set the clone is off, yet the source reads as 1 and the address as twelve
    // zeros.
    ASSERT_EQ(apWirelessGetMacClone(wireless, 2, &enable, &source, mac, 0), 0);
    EXPECT_EQ(enable, 0);
    EXPECT_EQ(source, 1);
    EXPECT_STREQ(mac, "000000000000") << "none";

    // 0x7F00 is not zero as a whole, but its low byte is, so the clone is off. The source and
    // address sent along are still stored, as the read below shows. 0x5501 on the next line has
    // low byte 1 and turns it on.
    ASSERT_EQ(apWirelessSetMacClone(wireless, 1, 0x7F00, 2, "001122AABBCC"), 0) << "low byte 0: off";
    ASSERT_EQ(apWirelessSetMacClone(wireless, 2, 0x5501, 2, "001122AABBDD"), 0) << "low byte 1: on";
    const struct {
        int source;
        const char* mac;
    } refused[] = {{0, "001122AABBCC"}, {3, "001122AABBCC"}, {1, "001122AABB"}, {1, "hello-world!"}};
    for (const auto& r : refused) EXPECT_EQ(apWirelessSetMacClone(wireless, 1, 1, r.source, r.mac), AP_ERR_BAD_VALUE);
    ASSERT_EQ(Write(), 0);
    ASSERT_EQ(Read(), 0);
    const struct {
        int band, enable, source;
        const char* mac;
    } expected[] = {{1, 0, 2, "001122AABBCC"}, {2, 1, 2, "001122AABBDD"}};
    for (const auto& e : expected) {
        ASSERT_EQ(apWirelessGetMacClone(wireless, e.band, &enable, &source, mac, 0), 0);
        EXPECT_EQ(enable, e.enable) << e.band;
        EXPECT_EQ(source, e.source);
        EXPECT_STREQ(mac, e.mac);
    }
}

TEST_F(WirelessBandTest, MultiSsidAuthenticationAsTheSecurityGivesItAndItsReset) {
    // Band 1: the primary WPA2-Personal (6) as it starts, SSID 1 Open System
    // with WEP, SSID 2 WPA2-Enterprise, SSID 5 802.1x, the others without
    // WEP (0); band 2 as it starts.
    Put(Inf(1, "multi/index[id=2]/auth"), "4");
    Put(Inf(1, "multi/index[id=1]/cipher"), "1");
    PutAndRead(Inf(1, "multi/index[id=5]/auth"), "9");
    // Element 0 is the primary SSID and 1 to 7 are the multi-SSIDs. The stored auth 4 of SSID 2
    // comes out as 7 and the 9 of SSID 5 as 10; cipher 1 alone makes SSID 1 read as 1.
    const int expected[2][8] = {{6, 1, 7, 0, 0, 10, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
    for (int band = 1; band <= 2; ++band) {
        int types[8];
        // Many expected values are 0, so the array starts with a pattern that an unwritten element
        // would show.
        std::memset(types, 0x5A, sizeof types);
        ASSERT_EQ(apWirelessGetMultiSsidAuthentication(wireless, types, band), 0);
        for (int ssid = 0; ssid < 8; ++ssid) {
            int kind = 0;
            EXPECT_EQ(types[ssid], expected[band - 1][ssid]) << "band " << band << " SSID " << ssid;
            // The list and the single get have to agree for every SSID, since callers may use
            // either one.
            EXPECT_EQ(types[ssid], apWirelessGetSecurity(wireless, band, ssid, &kind, nullptr)) << "as the Get gives it";
        }
    }
    // Entry 0 is not looked at; flagged SSIDs become Open System without WEP.
    const int flags[8] = {1, 1, 1, 0, 0, 1, 0, 0};
    ASSERT_EQ(apWirelessSetMultiSsidAuthentication(wireless, flags, 1), 0);
    EXPECT_EQ(apWirelessSetMultiSsidAuthentication(wireless, nullptr, 1), AP_ERR_BAD_VALUE);
    ASSERT_EQ(Write(), 0);
    ASSERT_EQ(Read(), 0);
    int types[8];
    ASSERT_EQ(apWirelessGetMultiSsidAuthentication(wireless, types, 1), 0);
    const int reset[8] = {6, 0, 0, 0, 0, 0, 0, 0};
    for (int ssid = 0; ssid < 8; ++ssid) EXPECT_EQ(types[ssid], reset[ssid]) << "SSID " << ssid;
    EXPECT_EQ(Value(Inf(1, "authentication")), "5") << "the primary kept";
    // The reset clears the cipher as well as the authentication; a cipher of 1 would make the SSID
    // read as Open System with WEP.
    EXPECT_EQ(Value(Inf(1, "multi/index[id=5]/cipher")), "0");
}

TEST_F(WirelessBandTest, BandSettingsOfABandTheDeviceLacks) {
    MakeOneBand();
    char text[256];
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(apWirelessGetChannel(wireless, 2, 0, &a, &b, &c), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessSetChannel(wireless, 2, 0, 36, 0, 1), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessGetWDSList(wireless, 2, 0, &a, text), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessSetMacClone(wireless, 2, 1, 1, "001122334455"), AP_ERR_BAD_VALUE);
    // A single int is enough only because the call is refused; for a band the device has, the call
    // fills eight.
    EXPECT_EQ(apWirelessGetMultiSsidAuthentication(wireless, &a, 2), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessGetChannel(session, 1, 0, &a, &b, &c), AP_ERR_BAD_HANDLE);
    ASSERT_EQ(Write(), 0);
    // Calls refused for a missing band stage nothing for the band that is there either.
    EXPECT_EQ(WriteJournal(), "") << "nothing staged";
}

// The scans of the Basic Wireless page: each kind's records at its offsets,
// both bands whatever band the refresh names.
class WirelessScanTest : public StandInSessionTest {
protected:
    WirelessScanTest() : StandInSessionTest(kDevice) {}
    // The records of a refresh of a monitor of the kind, each its size.
    std::vector<std::vector<char>> Scan(int kind, size_t size, int selector) {
        AP_HANDLE monitor = apSysMonitorOpen(session, kind, 0);
        EXPECT_EQ(apSysMonitorRefresh(monitor, selector, &Done, 0, AP_MODE_SYNC), 0);
        struct {
            int32_t count;
            char* records;
        } query = {0, nullptr};
        EXPECT_EQ(apSysMonitorQueryInfor(s_data, &query), 0);
        // The extra byte keeps the buffer pointer non-null for an empty result, so the second
        // query is not mistaken for another count query. Three records of 3116 bytes make 9349
        // bytes.
        std::vector<char> bytes(static_cast<size_t>(query.count) * size + 1, 0);
        query.records = bytes.data();
        EXPECT_EQ(apSysMonitorQueryInfor(s_data, &query), 0);
        std::vector<std::vector<char>> records;
        // Each slice has exactly the record's size, so record 2 of a 24-byte kind covers bytes 48
        // to 71.
        for (int i = 0; i < query.count; ++i) records.emplace_back(bytes.begin() + i * size, bytes.begin() + (i + 1) * size);
        apSysMonitorClose(monitor);
        return records;
    }
    // It is passed as a plain function pointer and has no object to store into, which is why
    // s_data is static. The handle arrives as a DWORD, so the cast gives a whole pointer only
    // where pointers have 32 bits.
    static int __stdcall Done(DWORD data, int, const char*, DWORD, const char*) {
        s_data = reinterpret_cast<AP_HANDLE>(data);
        return 0;
    }
    static AP_HANDLE s_data;
};
AP_HANDLE WirelessScanTest::s_data = nullptr;

TEST_F(WirelessScanTest, SurveysGiveTheAccessPointsOfBothBandsAtTheirKindsOffsets) {
    struct Layout {
        int kind;
        size_t size;
        size_t channel, rssi, bssid, security, ssid;
    };
    // Both kinds carry the same fields in the same order, with kind 3's lying 1024 bytes further
    // on: the channel is at 1032 instead of 8, the SSID at 2084 instead of 1060. The record sizes
    // differ by 1032, so one cannot be worked out from the other by that shift.
    const Layout layouts[] = {{3, 3116, 1032, 1036, 1040, 1060, 2084}, {4, 2084, 8, 12, 16, 36, 1060}};
    for (const Layout& l : layouts) {
        // Both selectors must give the same three records, since a refresh for one band lists the
        // other band too.
        for (int selector : {1, 2}) {
            SCOPED_TRACE(std::to_string(l.kind) + "/" + std::to_string(selector));
            const auto records = Scan(l.kind, l.size, selector);
            ASSERT_EQ(records.size(), 3u);
            const char* first = records[0].data();
            // The number at the start of a record is the band; the third record below has 2 there
            // and a channel of 44.
            EXPECT_EQ(IntAt(first, 0), 1);
            EXPECT_EQ(IntAt(first, l.channel), 1);
            EXPECT_EQ(IntAt(first, l.rssi), 62);
            EXPECT_STREQ(first + l.bssid, "0050F2A10001");
            EXPECT_STREQ(first + l.security, "WPA2-Personal");
            EXPECT_STREQ(first + l.ssid, "cafe");
            const char* third = records[2].data();
            EXPECT_EQ(IntAt(third, 0), 2) << "the other band's too";
            EXPECT_EQ(IntAt(third, l.channel), 44);
            EXPECT_STREQ(third + l.ssid, "lab");
        }
    }
}

TEST_F(WirelessScanTest, MacCloneScanGivesIndexAndAddress) {
    // Two addresses are already on the device, and this adds a third to show that the scan follows
    // what the device holds.
    ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/clonemac[index=3]/mac", "00AABBCCDDEE"));
    const auto records = Scan(8, 24, 2);
    ASSERT_EQ(records.size(), 3u);
    const char* expected[] = {"001122334455", "0011223344AA", "00AABBCCDDEE"};
    for (int i = 0; i < 3; ++i) {
        // The index counts from 1 while the records count from 0; the address text follows
        // directly after it at offset 4.
        EXPECT_EQ(IntAt(records[i].data(), 0), i + 1);
        EXPECT_STREQ(records[i].data() + 4, expected[i]);
    }
}

}  // namespace
