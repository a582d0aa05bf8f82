// The stand-in's LAN and IPv6 settings records: what a get fills, what a set
// stages, and when the staged settings reach the device.
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"

namespace {

// The fixture hands this loopback address to its base, so the session and the values read back by
// path belong to one emulated device.
const char kDevice[] = "127.0.0.21";
// The library gets a bare pointer and no length, so a buffer must span the whole record even
// though these tests touch nothing beyond byte 135.
const size_t kDeviceInfoSize = 39452;
const size_t kIpv6Size = 4132;

// The byte helpers build and read flat records by offset, so the tests pin the binary layout
// itself and not a struct declaration that could drift along with the library. Each round trip
// runs in one order: fill a record, stage it with a set, send the set request, check the device by
// path, send a get request, then read into a fresh record.
class SettingsRecordsTest : public StandInSessionTest {
protected:
    SettingsRecordsTest() : StandInSessionTest(kDevice) {}
    // Copies the characters without a terminator. The field ends correctly because the record
    // starts zeroed; writing a shorter text over a longer one would leave the old tail behind. The
    // offset is not checked against the record's size.
    static void PutText(std::vector<char>& record, size_t offset, const char* text) {
        std::memcpy(record.data() + offset, text, std::strlen(text));
    }
    static void PutInt(std::vector<char>& record, size_t offset, int32_t value) {
        // Copying bytes avoids an aligned int32_t access through a char buffer and keeps the
        // host's byte order.
        std::memcpy(record.data() + offset, &value, sizeof value);
    }
    static int32_t IntAt(const std::vector<char>& record, size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }
    // Reads up to the first NUL, so the field needs one; a completely filled field would run on
    // into its neighbour.
    static std::string TextAt(const std::vector<char>& record, size_t offset) { return record.data() + offset; }
};

TEST_F(SettingsRecordsTest, LanSettingsAreStagedUntilTheSetRequest) {
    AP_HANDLE object = apSysDeviceInforOpen(session, 0);
    ASSERT_NE(object, nullptr);
    std::vector<char> record(kDeviceInfoSize, 0);
    // The selector at offset 0 has to be 2 for this record; the next test shows 0, 1 and 3 being
    // refused.
    PutInt(record, 0, 2);
    // The record and the device code the mode differently: 1 here arrives in the tree as "2", and
    // the later get turns it back into 1.
    PutInt(record, 12, 1);
    PutText(record, 36, "10.2.3.4");
    PutText(record, 56, "10.2.3.53");
    PutText(record, 96, "255.255.0.0");
    PutText(record, 116, "10.2.0.1");
    ASSERT_EQ(apSysDeviceSetInfor(object, record.data()), 0);
    // The set has returned success, yet the device must still lack the new address. This fails if
    // staging ever writes through at once.
    EXPECT_NE(Value("wan/rg/inf[id=1]/static/ip"), "10.2.3.4");
    ASSERT_EQ(apSnmpSendSetRequest(object, nullptr, 0, AP_MODE_SYNC, 0), 0);
    const struct {
        const char* path;
        const char* value;
    } expected[] = {{"wan/rg/inf[id=1]/mode", "2"},  // DHCP
                    {"wan/rg/inf[id=1]/static/ip", "10.2.3.4"},
                    {"wan/rg/inf[id=1]/static/dns", "10.2.3.53"},
                    {"wan/rg/inf[id=1]/static/netmask", "255.255.0.0"},
                    {"wan/rg/inf[id=1]/static/gateway", "10.2.0.1"}};
    for (const auto& e : expected) EXPECT_EQ(Value(e.path), e.value) << e.path;

    // Read back through a get request.
    ASSERT_EQ(apSnmpSendGetRequest(object, nullptr, 0, AP_MODE_SYNC, 0), 0);
    // A second, zeroed buffer makes sure the values compared below come from the get and are not
    // left over from the record passed to the set.
    std::vector<char> read(kDeviceInfoSize, 0);
    // The selector is an input to the get as well, so it is written before the call.
    PutInt(read, 0, 2);
    ASSERT_EQ(apSysDeviceGetInfor(object, read.data()), 0);
    EXPECT_EQ(IntAt(read, 12), 1);
    EXPECT_EQ(TextAt(read, 36), "10.2.3.4");
    EXPECT_EQ(TextAt(read, 56), "10.2.3.53");
    EXPECT_EQ(TextAt(read, 96), "255.255.0.0");
    EXPECT_EQ(TextAt(read, 116), "10.2.0.1");
    apSysDeviceInforClose(object);
}

TEST_F(SettingsRecordsTest, LanSetRefusesOtherSelectorsAndReadsFieldsWithinTheirWidth) {
    AP_HANDLE object = apSysDeviceInforOpen(session, 0);
    std::vector<char> record(kDeviceInfoSize, 0);
    for (int32_t selector : {0, 1, 3}) {
        PutInt(record, 0, selector);
        EXPECT_EQ(apSysDeviceSetInfor(object, record.data()), AP_ERR_BAD_VALUE) << selector;
    }
    EXPECT_EQ(apSysDeviceSetInfor(object, nullptr), AP_ERR_BAD_VALUE);
    // A live handle of another object kind. The selector is set to 2 before it is used, so the
    // refusal can be put down to the handle and not to the record.
    AP_HANDLE other = apWirelessOpen(session, 0);
    PutInt(record, 0, 2);
    EXPECT_EQ(apSysDeviceSetInfor(other, record.data()), AP_ERR_BAD_HANDLE);
    // A field without its NUL ends at its last byte.
    std::memset(record.data() + 36, '1', 20);
    PutText(record, 56, "10.9.9.9");
    ASSERT_EQ(apSysDeviceSetInfor(object, record.data()), 0);
    ASSERT_EQ(apSnmpSendSetRequest(object, nullptr, 0, AP_MODE_SYNC, 0), 0);
    EXPECT_EQ(Value("wan/rg/inf[id=1]/static/ip"), std::string(20, '1'));
    EXPECT_EQ(Value("wan/rg/inf[id=1]/static/dns"), "10.9.9.9");
    apWirelessClose(other);
    apSysDeviceInforClose(object);
}

TEST_F(SettingsRecordsTest, Ipv6SettingsRoundTrip) {
    AP_HANDLE object = apAdvIPv6Open(session, 0);
    ASSERT_NE(object, nullptr);
    // Offsets used here: two integers at 0 and 4, the address at 8, the prefix at 1032 and the
    // gateway at 2060. Zeroing supplies the terminators for both texts.
    std::vector<char> record(kIpv6Size, 0);
    PutInt(record, 0, 1);
    PutInt(record, 4, 1);
    PutText(record, 8, "2001:db8::7");
    // The prefix is a binary integer in the record but text in the tree, so 48 must come back as
    // "48" there and as 48 from the get.
    PutInt(record, 1032, 48);
    PutText(record, 2060, "2001:db8::1");
    ASSERT_EQ(apAdvIPv6Set(object, record.data()), 0);
    EXPECT_NE(Value("ipv6/address"), "2001:db8::7");
    ASSERT_EQ(apSnmpSendSetRequest(object, nullptr, 0, AP_MODE_SYNC, 0), 0);
    EXPECT_EQ(Value("ipv6/enable"), "1");
    EXPECT_EQ(Value("ipv6/mode"), "1");
    EXPECT_EQ(Value("ipv6/address"), "2001:db8::7");
    EXPECT_EQ(Value("ipv6/prefix"), "48");
    EXPECT_EQ(Value("ipv6/gateway"), "2001:db8::1");

    // Refreshes the object from the device, so the read below covers the way back as well as the
    // values staged earlier.
    ASSERT_EQ(apSnmpSendGetRequest(object, nullptr, 0, AP_MODE_SYNC, 0), 0);
    std::vector<char> read(kIpv6Size, 0);
    ASSERT_EQ(apAdvIPv6Get(object, read.data()), 0);
    EXPECT_EQ(IntAt(read, 0), 1);
    EXPECT_EQ(IntAt(read, 4), 1);
    EXPECT_EQ(TextAt(read, 8), "2001:db8::7");
    EXPECT_EQ(IntAt(read, 1032), 48);
    EXPECT_EQ(TextAt(read, 2060), "2001:db8::1");

    // Both IPv6 calls must check the object's kind: an open LAN settings handle with a good record
    // is still refused.
    AP_HANDLE other = apSysDeviceInforOpen(session, 0);
    EXPECT_EQ(apAdvIPv6Get(other, read.data()), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apAdvIPv6Set(other, record.data()), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apAdvIPv6Get(object, nullptr), AP_ERR_BAD_VALUE);
    apSysDeviceInforClose(other);
    EXPECT_EQ(apAdvIPv6Close(object), 0);
}

}  // namespace
