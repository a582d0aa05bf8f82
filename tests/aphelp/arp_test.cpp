// The emulated library's ARP spoofing prevention object: the switch, the
// gateway list as a counted read, and additions, replacements and
// deletions staged for the set request.
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"

namespace {

// Checks how changes to the ARP settings travel between a library object and the emulated device.
// Setters only stage a change, Write sends it to the device, and Read refreshes the object's copy,
// which the getters then return. A test that wants to see its own change therefore has to write,
// then read, then get; List does the reading part itself. Some bad input is refused when it is
// staged, while errors that depend on the device's current list appear only from Write.
const char kDevice[] = "127.0.0.46";
// A record is a 4-byte index, the address text at offset 4 and the MAC text at offset 24, which
// leaves 20 bytes for each text with its null.
const size_t kEntrySize = 44;

struct Gateway {
    int index;
    std::string ip;
    std::string mac;
    bool operator==(const Gateway& o) const { return index == o.index && ip == o.ip && mac == o.mac; }
};
using Gateways = std::vector<Gateway>;

// Lives in Gateway's namespace so that googletest finds it by argument-dependent lookup and prints
// readable rows when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Gateway& g) { return out << g.index << " " << g.ip << " " << g.mac; }

class ArpTest : public StandInSessionTest {
protected:
    ArpTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        // The base class goes first because the object below is opened on its session.
        StandInSessionTest::SetUp();
        arp = apAdvARPOpen(session, 0);
        ASSERT_NE(arp, nullptr);
        for (int i = 1; i <= 3; ++i) {
            const std::string path = "arp/gateway[index=" + std::to_string(i) + "]/";
            ASSERT_TRUE(apEmuSetValue(kDevice, (path + "ip").c_str(), ("10.0.0." + std::to_string(i)).c_str()));
            ASSERT_TRUE(apEmuSetValue(kDevice, (path + "mac").c_str(), ("00A0C500000" + std::to_string(i)).c_str()));
        }
        apEmuClearJournals();
    }
    // Synchronous mode with no callback: the outcome, including an error from the device, is the
    // return value.
    int Read() { return apSnmpSendGetRequest(arp, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(arp, nullptr, 0, AP_MODE_SYNC, 0); }
    // The list as the page reads it: the count, then the records.
    Gateways List() {
        EXPECT_EQ(Read(), 0);
        struct {
            int32_t count;
            char* records;
        } query = {0, nullptr};
        // With a null record pointer the call only fills in the count; the second call, given a
        // buffer of that size, copies the records.
        EXPECT_EQ(apAdvARPGetList(arp, &query), 0);
        // The extra byte keeps the buffer non-empty for a count of 0, so the second call still
        // gets a real pointer. Three rows take 3 * 44 + 1 = 133 bytes.
        std::vector<char> records(static_cast<size_t>(query.count) * kEntrySize + 1, 0);
        query.records = records.data();
        EXPECT_EQ(apAdvARPGetList(arp, &query), 0);
        Gateways gateways;
        for (int32_t i = 0; i < query.count; ++i) {
            const char* record = records.data() + i * kEntrySize;
            int32_t index = 0;
            // Copied rather than read through a cast pointer, since the buffer holds plain chars.
            std::memcpy(&index, record, sizeof index);
            gateways.push_back({index, record + 4, record + 24});
        }
        return gateways;
    }

    AP_HANDLE arp = nullptr;
};

TEST_F(ArpTest, TheSwitchIsStagedAndReadBack) {
    int enable = -1;
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apAdvARPGetParam(arp, &enable), 0);
    EXPECT_EQ(enable, 0) << "off on a new device";
    ASSERT_EQ(apAdvARPSetParam(arp, 1), 0);
    EXPECT_EQ(Value("arp/enable"), "0");
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("arp/enable"), "1");
    EXPECT_EQ(apAdvARPGetParam(arp, &enable), 0);
    EXPECT_EQ(enable, 0) << "until the next read";
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apAdvARPGetParam(arp, &enable), 0);
    EXPECT_EQ(enable, 1);
    // A switch value other than 0 or 1 is already refused at staging.
    EXPECT_EQ(apAdvARPSetParam(arp, 2), AP_ERR_BAD_VALUE);
}

TEST_F(ArpTest, AddAppendsUpToEightGateways) {
    // Three seeded rows plus these five make eight. Each addition is written before the next is
    // staged, and the repeated MAC is accepted.
    for (int i = 4; i <= 8; ++i) {
        ASSERT_EQ(apAdvARPAdd(arp, ("10.0.1." + std::to_string(i)).c_str(), "00a0c5aabbcc"), 0);
        ASSERT_EQ(Write(), 0);
    }
    const Gateways list = List();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[3], (Gateway{4, "10.0.1.4", "00a0c5aabbcc"})) << "texts as sent";
    EXPECT_EQ(list[7].index, 8);
    // Staging succeeds because the limit is checked only when the set request reaches the list.
    ASSERT_EQ(apAdvARPAdd(arp, "10.0.1.9", "00A0C5000009"), 0);
    EXPECT_EQ(Write(), AP_ERR_BAD_VALUE) << "a ninth";
    EXPECT_EQ(List().size(), 8u);
    EXPECT_EQ(apAdvARPAdd(arp, nullptr, "00A0C5000009"), AP_ERR_BAD_VALUE);
}

TEST_F(ArpTest, EditReplacesARowAndDeleteRemovesTheGatewayWithBothTexts) {
    // The position counts from 0 while the stored index counts from 1, so position 1 changes the
    // row with index 2. With three rows, position 3 below is one past the end.
    ASSERT_EQ(apAdvARPEdit(arp, 1, "10.0.0.22", "00A0C5000022"), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(List(), (Gateways{{1, "10.0.0.1", "00A0C5000001"},
                                {2, "10.0.0.22", "00A0C5000022"},
                                {3, "10.0.0.3", "00A0C5000003"}}));
    ASSERT_EQ(apAdvARPEdit(arp, 3, "10.0.0.4", "00A0C5000004"), 0);
    EXPECT_EQ(Write(), AP_ERR_BAD_VALUE) << "a row the list lacks";

    // The edits above were writes too; clearing leaves the deletion alone in the journal. It is
    // logged under the index the row had, and moving up the later rows adds no entries.
    apEmuClearJournals();
    ASSERT_EQ(apAdvARPDel(arp, "10.0.0.1", "00A0C5000001"), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(List(), (Gateways{{1, "10.0.0.22", "00A0C5000022"}, {2, "10.0.0.3", "00A0C5000003"}}))
        << "the ones after it move up";
    EXPECT_EQ(WriteJournal(), "arp/gateway[index=1]=(deleted)\n");
    const struct {
        const char* ip;
        const char* mac;
    } unknown[] = {{"10.0.0.3", "00A0C5000022"}, {"10.0.0.9", "00A0C5000003"}, {"10.0.0.3", "00a0c5000003"}};
    // In turn: texts from two different rows, an address not in the list, and a matching pair
    // whose MAC differs only in letter case. Both texts must match exactly within one row.
    for (const auto& u : unknown) {
        SCOPED_TRACE(std::string(u.ip) + " " + u.mac);
        ASSERT_EQ(apAdvARPDel(arp, u.ip, u.mac), 0);
        EXPECT_EQ(Write(), AP_ERR_BAD_VALUE);
    }
    EXPECT_EQ(List().size(), 2u);
}

}  // namespace
