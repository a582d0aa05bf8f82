// The emulated library's AP Array object and AP array scan: gets from the
// last read in the object's numbers, staged sets with the Limit
// Administrator switched off, the parameters, the bands' modes, and the
// scan's query with its two counts.
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"

namespace {

// Each test works on one AP Array object over a session to an emulated device, and the last one
// also on a monitor object that scans for arrays. Set puts text straight into the device's tree,
// Read copies the tree into the object, and Get, Params and Mode return that copy as numbers and
// texts. In the other direction the library's sets stage values that Write sends, and Value shows
// what arrived. Scan results come as packed records, which the test reads by byte offset.
const char kDevice[] = "127.0.0.45";
// The array record ends with its total, a four-byte number at offset 1080, which gives 1084. The
// member record's last text starts at 48 and has 1024 bytes, which gives 1072. A wrong size would
// shift each record after the first.
const size_t kArraySize = 1084;
const size_t kMemberSize = 1072;

// The numbers start at -1, which none of the expected results use, so an output the library leaves
// unset is noticed.
struct ApArrayState {
    int enable = -1, role = -1, scanAllowed = -1, limitAdmin = -1, reserved = -1;
    std::string name, password, version;
};

class ApArrayTest : public StandInSessionTest {
protected:
    ApArrayTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        StandInSessionTest::SetUp();
        array = apAdvAPArrayOpen(session, 0);
        ASSERT_NE(array, nullptr);
        // Clearing here keeps anything logged during set-up out of the journal that a test
        // inspects.
        apEmuClearJournals();
    }
    // Changes the device behind the object's back, so gets do not show the value before the next
    // Read.
    void Set(const std::string& path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value.c_str())) << path;
    }
    int Read() { return apSnmpSendGetRequest(array, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(array, nullptr, 0, AP_MODE_SYNC, 0); }
    // The text buffers are filled with x instead of zeros, so the library has to end each text
    // itself for the comparison to hold.
    ApArrayState Get() {
        ApArrayState s;
        char name[256], password[256], version[256];
        std::memset(name, 'x', sizeof name);
        std::memset(password, 'x', sizeof password);
        std::memset(version, 'x', sizeof version);
        EXPECT_EQ(apAdvAPArrayGet(array, &s.enable, &s.role, &s.scanAllowed, name, password, &s.limitAdmin,
                                  &s.reserved, version),
                  0);
        s.name = name;
        s.password = password;
        s.version = version;
        return s;
    }
    // The call takes no length, so the array must have room for all 33 numbers.
    std::vector<int> Params() {
        std::vector<int> values(33, -1);
        EXPECT_EQ(apAdvAPArrayParamatersGet(array, values.data()), 0);
        return values;
    }
    int Mode(int band) {
        int mode = -1;
        EXPECT_EQ(apAdvAPArrayApModeGet(array, band, &mode), 0);
        return mode;
    }

    AP_HANDLE array = nullptr;
};

TEST_F(ApArrayTest, GetGivesTheLastReadInTheObjectsNumbers) {
    // Both spellings of each state are accepted, and unknown words read as 0. The limit is a flag
    // and not the relation itself: "vlanID", "ipaddress" and "both" all give 1.
    const struct {
        const char* state;
        const char* role;
        const char* relation;
        int enable, roleNumber, limitAdmin;
    } cases[] = {
        {"Enable", "Master", "disable", 1, 1, 0},      {"Enabled", "Backup Master", "vlanID", 1, 2, 1},
        {"Disable", "Slave", "ipaddress", 0, 3, 1},    {"Disabled", "N/A", "both", 0, 0, 1},
        {"unknown", "unknown", "unknown", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Set("aparray/state", c.state);
        Set("aparray/role", c.role);
        Set("limitadmin/relation", c.relation);
        ASSERT_EQ(Read(), 0);
        const ApArrayState s = Get();
        EXPECT_EQ(s.enable, c.enable);
        EXPECT_EQ(s.role, c.roleNumber);
        EXPECT_EQ(s.limitAdmin, c.limitAdmin);
        EXPECT_EQ(s.reserved, 0);
    }
    Set("aparray/name", "office");
    Set("aparray/password", "secret");
    Set("aparray/version", "2.1.0");
    Set("aparray/scanallowed", "0");
    ASSERT_EQ(Read(), 0);
    Set("aparray/name", "later");
    ApArrayState s = Get();
    EXPECT_EQ(s.name, "office") << "what the last read fetched";
    EXPECT_EQ(s.password, "secret");
    EXPECT_EQ(s.version, "2.1.0");
    EXPECT_EQ(s.scanAllowed, 0);
    // A text longer than the buffer ends within it.
    Set("aparray/name", std::string(300, 'n'));
    ASSERT_EQ(Read(), 0);
    // Of 300 letters, 255 fit in the 256-byte buffer beside the ending zero.
    EXPECT_EQ(Get().name, std::string(255, 'n'));
    // Null outputs are skipped.
    EXPECT_EQ(apAdvAPArrayGet(array, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // The handle is checked even when there is no output to fill.
    EXPECT_EQ(apAdvAPArrayGet(reinterpret_cast<AP_HANDLE>(0x7000), nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr),
              AP_ERR_BAD_HANDLE);
}

TEST_F(ApArrayTest, SetIsStagedAndSwitchingOnEndsTheLimitAdministrator) {
    // Starting from "both" makes the two cases differ: the write that switches the array off keeps
    // it, the one that switches it on turns it into "disable".
    Set("limitadmin/relation", "both");
    ASSERT_EQ(apAdvAPArraySet(array, 0, 3, "lab", "pw1"), 0);
    EXPECT_EQ(Value("aparray/name"), "");
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("aparray/state"), "Disable");
    EXPECT_EQ(Value("aparray/role"), "Slave");
    EXPECT_EQ(Value("aparray/name"), "lab");
    EXPECT_EQ(Value("aparray/password"), "pw1");
    EXPECT_EQ(Value("limitadmin/relation"), "both") << "switching off leaves it";

    ASSERT_EQ(apAdvAPArraySet(array, 1, 1, "lab", "pw1"), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("aparray/state"), "Enable");
    EXPECT_EQ(Value("aparray/role"), "Master");
    EXPECT_EQ(Value("limitadmin/relation"), "disable");
    const std::string journal = WriteJournal();
    EXPECT_NE(journal.find("aparray/password=(changed)"), std::string::npos) << journal;
    // The second write sends the same password again, which is logged as unchanged.
    EXPECT_NE(journal.find("aparray/password=(unchanged)"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("pw1"), std::string::npos) << "no secret in the journal";

    // Role 0 is none; others are refused at once.
    EXPECT_EQ(apAdvAPArraySet(array, 0, 0, "", ""), 0);
    for (int role : {-1, 4}) EXPECT_EQ(apAdvAPArraySet(array, 1, role, "a", "b"), AP_ERR_BAD_VALUE) << role;
    EXPECT_EQ(apAdvAPArraySet(array, 2, 1, "a", "b"), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvAPArraySet(array, 1, 1, nullptr, "b"), AP_ERR_BAD_VALUE);
    // The refused sets leave the earlier one staged, so this write sends role 0, which the device
    // stores as "N/A".
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("aparray/role"), "N/A");
}

TEST_F(ApArrayTest, TheThirtyThreeParameters) {
    std::vector<int> values(33, 0);
    // A one in every third place, at 0, 3 and so on up to 30, makes a shifted or reversed list
    // visible.
    for (int i = 0; i < 33; i += 3) values[i] = 1;
    ASSERT_EQ(apAdvAPArrayParamatersSet(array, values.data()), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("aparray/syncparams"), "1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,0,0");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Params(), values);
    // Values the device lacks are 0.
    Set("aparray/syncparams", "1,1");
    ASSERT_EQ(Read(), 0);
    std::vector<int> two(33, 0);
    two[0] = two[1] = 1;
    EXPECT_EQ(Params(), two);
    Set("aparray/syncparams", "");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Params(), std::vector<int>(33, 0));
    EXPECT_EQ(apAdvAPArrayParamatersGet(array, nullptr), AP_ERR_BAD_VALUE);
}

TEST_F(ApArrayTest, TheBandsModesAreTheirApModeNumbers) {
    Set("wlan/inf[id=1]/ap_mode", "3");
    Set("wlan/inf[id=2]/ap_mode", "1");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Mode(1), 3);
    EXPECT_EQ(Mode(2), 1);
    // The tree still holds mode 1 for band 2, but with one band on the device the object reports
    // 0.
    Set("sys/bands", "1");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Mode(2), 0) << "a band the device lacks";
    int mode = 0;
    // Band 3 is outside the object's range and is an error, unlike a band in range that the device
    // lacks.
    EXPECT_EQ(apAdvAPArrayApModeGet(array, 3, &mode), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvAPArrayApModeGet(array, 1, nullptr), AP_ERR_BAD_VALUE);
}

TEST_F(ApArrayTest, TheScanGivesTwoCountsThenTheArraysAndMembers) {
    // The single member sits at index 4, so the scan has to find entries by their index and not
    // stop at the first gap.
    const struct {
        const char* path;
        const char* value;
    } found[] = {
        {"monitor/aparray[index=1]/name", "office"}, {"monitor/aparray[index=1]/masterip", "10.0.0.2"},
        {"monitor/aparray[index=1]/mac", "00A0C5000002"}, {"monitor/aparray[index=1]/masters", "1"},
        {"monitor/aparray[index=1]/backups", "2"},   {"monitor/aparray[index=1]/slaves", "3"},
        {"monitor/aparray[index=1]/total", "6"},     {"monitor/aparray[index=2]/name", "lab"},
        {"monitor/apmember[index=4]/role", "2"},     {"monitor/apmember[index=4]/ip", "10.0.0.4"},
        {"monitor/apmember[index=4]/mac", "00A0C5000004"}, {"monitor/apmember[index=4]/location", "Hall"},
    };
    for (const auto& f : found) Set(f.path, f.value);
    AP_HANDLE monitor = apSysMonitorOpen(session, 6, 0);
    ASSERT_NE(monitor, nullptr);
    // The library gets this by address alone, so the order of counts and pointers is part of the
    // interface. With null pointers a query returns just the counts.
    struct {
        int32_t arrays;
        int32_t members;
        char* arrayRecords;
        char* memberRecords;
    } query = {0, 0, nullptr, nullptr};
    EXPECT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.arrays, 0) << "nothing before a scan";
    ASSERT_EQ(apSysMonitorRefresh(monitor, 1, nullptr, 0, AP_MODE_SYNC), 0);
    ASSERT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.arrays, 2);
    EXPECT_EQ(query.members, 1);

    std::vector<char> arrays(2 * kArraySize, 0), members(kMemberSize, 0);
    // The counts now tell the library how many records each buffer can take.
    query = {2, 1, arrays.data(), members.data()};
    ASSERT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    // Copying the bytes avoids reading a number through a pointer that may not be aligned for it.
    auto intAt = [](const std::vector<char>& record, size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    };
    EXPECT_STREQ(arrays.data() + 4, "office");
    EXPECT_STREQ(arrays.data() + 1028, "10.0.0.2");
    EXPECT_STREQ(arrays.data() + 1048, "00A0C5000002");
    EXPECT_EQ(intAt(arrays, 1068), 1);
    EXPECT_EQ(intAt(arrays, 1072), 2);
    EXPECT_EQ(intAt(arrays, 1076), 3);
    EXPECT_EQ(intAt(arrays, 1080), 6);
    EXPECT_STREQ(arrays.data() + kArraySize + 4, "lab");
    // No total was set for "lab", so its number is 0.
    EXPECT_EQ(intAt(arrays, kArraySize + 1080), 0);
    // The record carries the device's index 4, not its position in the list.
    EXPECT_EQ(intAt(members, 0), 4);
    EXPECT_EQ(intAt(members, 4), 2);
    EXPECT_STREQ(members.data() + 8, "10.0.0.4");
    EXPECT_STREQ(members.data() + 28, "00A0C5000004");
    EXPECT_STREQ(members.data() + 48, "Hall");
    EXPECT_EQ(apSysMonitorQueryInfor(monitor, nullptr), AP_ERR_BAD_VALUE);
    apHandleClose(monitor);
}

}  // namespace
