// The emulated library's VLAN object: status and mode with the AP modes that
// VLAN turns into Access Point, the Limit Administrator relation, the VLAN
// groups, the PVIDs of both bands and the VLAN port monitor.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "VlanGroups.h"

namespace {

// The tests run the VLAN object against an emulated device and check it from both sides: through
// its own gets, and through the device's values and write journal. Setters stage a change, Write
// sends it, and several tests then use the object's gets without a Read to show that it follows
// its own writes. An administrator object and a port monitor on the same session show the same
// device state from elsewhere. Values put with Set reach an object's gets only after a Read or,
// for the monitor, a refresh.
const char kDevice[] = "127.0.0.45";
// As an entry's index this asks for a new VLAN; other indexes name a row of the list.
const int32_t kNewEntry = 0xFFFF;

// Argument of the two-step queries: with null records the call gives the count, and with a buffer
// of that many records it fills them in.
struct CountRecord {
    int32_t count;
    void* records;
};

// The order matters: a port's place here is its letter's place in the egress strings and its
// record number in the port monitor. In "uu--------tt------" places 0 and 1 are Mgmt and LAN,
// untagged, and places 10 and 11 are W-1 and W-2, tagged.
const char* const kPorts[] = {"Mgmt", "LAN", "Primary", "S-1", "S-2", "S-3", "S-4", "S-5", "S-6",
                              "S-7",  "W-1", "W-2",     "W-3", "W-4", "W-5", "W-6", "W-7", "W-8"};
std::string Group(int id) { return testing_support::VlanGroupPath(id); }

VlanEntry Entry(int32_t index, int32_t vid, const char* name, const char* untagged, const char* tagged) {
    // Zeroed first so that the bytes behind each text are defined. The copies below check no
    // lengths, so the texts must fit their fields.
    VlanEntry entry = {};
    entry.index = index;
    entry.vid = vid;
    std::strcpy(entry.name, name);
    std::strcpy(entry.untaggedPorts, untagged);
    std::strcpy(entry.taggedPorts, tagged);
    return entry;
}

class VlanObjectTest : public StandInSessionTest {
protected:
    VlanObjectTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        StandInSessionTest::SetUp();
        vlan = apAdvVlanOpen(session, 0);
        admin = apSysAdministratorOpen(session, 0);
        ports = apSysMonitorOpen(session, 7, 0);
        ASSERT_NE(vlan, nullptr);
    }
    void Set(const std::string& path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)); }
    int Read(AP_HANDLE object) { return apSnmpSendGetRequest(object, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write(AP_HANDLE object) { return apSnmpSendSetRequest(object, nullptr, 0, AP_MODE_SYNC, 0); }
    // Asks for the count, makes room, then asks again for the entries. The final resize follows
    // the count of the second call, which is the one that describes the filled records.
    std::vector<VlanEntry> List() {
        CountRecord query = {0, nullptr};
        EXPECT_EQ(apAdvVlanGetVlanList(vlan, &query), 0);
        std::vector<VlanEntry> entries(static_cast<size_t>(query.count));
        query.records = entries.data();
        EXPECT_EQ(apAdvVlanGetVlanList(vlan, &query), 0);
        entries.resize(static_cast<size_t>(query.count));
        return entries;
    }
    // A group with every port's egress given by a letter: u, t or - (none).
    void SetGroup(int id, const char* vid, const char* name, const char* egress) {
        ASSERT_TRUE(testing_support::SetVlanGroup(kDevice, id, vid, name, egress));
    }
    // Reads the groups from the device, not through the VLAN object, so it shows what a write
    // really stored.
    std::string Egress(int id) const { return testing_support::VlanGroupEgress(kDevice, id); }

    AP_HANDLE vlan = nullptr;
    AP_HANDLE admin = nullptr;
    AP_HANDLE ports = nullptr;
};

TEST_F(VlanObjectTest, StatusIsTheAdministratorsVlanStateAndSwitchesClientModesToAccessPoint) {
    Set("sys/vlan_mode", "2");
    ASSERT_EQ(Read(vlan), 0);
    int status = -1, mode = -1;
    ASSERT_EQ(apAdvVlanVlanGetParameter(vlan, &status, &mode), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(mode, 2);
    // Status takes only 0 and 1; 2 is refused when staged, before any write.
    EXPECT_EQ(apAdvVlanVlanSetParameter(vlan, 2, 0), AP_ERR_BAD_VALUE);

    const struct {
        const char* apMode24;
        int status;
        const char* apMode24After;
    } cases[] = {{"3", 1, "0"}, {"2", 1, "0"}, {"1", 1, "1"}, {"4", 1, "4"}, {"3", 0, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.apMode24) + " status " + std::to_string(c.status));
        Set("wlan/inf[id=1]/ap_mode", c.apMode24);
        // Mode 3 would be switched on band 1, which makes it the telling value for a band that
        // must not change.
        Set("wlan/inf[id=2]/ap_mode", "3");
        ASSERT_EQ(apAdvVlanVlanSetParameter(vlan, c.status, 0), 0);
        // No Read comes between putting the modes and this write, so the switch has to go by the
        // mode the device holds at the write.
        ASSERT_EQ(Write(vlan), 0);
        EXPECT_EQ(Value("sys/vlan_state"), std::to_string(c.status));
        EXPECT_EQ(Value("wlan/inf[id=1]/ap_mode"), c.apMode24After);
        EXPECT_EQ(Value("wlan/inf[id=2]/ap_mode"), "3") << "the 5 GHz band keeps its mode";
        // The object gives what the write left, without a read.
        ASSERT_EQ(apAdvVlanVlanGetParameter(vlan, &status, &mode), 0);
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(Read(admin), 0);
        // All five outputs are passed, but only the first, the VLAN state, is compared.
        int states[5] = {-1, -1, -1, -1, -1};
        ASSERT_EQ(apSysLimitAdminFunctionStatusGet(admin, &states[0], &states[1], &states[2], &states[3], &states[4]),
                  0);
        EXPECT_EQ(states[0], c.status) << "the administrator object's VLAN state";
    }
}

TEST_F(VlanObjectTest, RelationIsTheLimitAdministratorStateAndAStagedOneSetsOnlyIt) {
    Set("wlan/inf[id=1]/ap_mode", "3");
    Set("wlan/inf[id=2]/ap_mode", "2");
    Set("limitadmin/relation", "both");
    ASSERT_EQ(Read(vlan), 0);
    // Three text fields of 1024 bytes at 0, 1024 and 2048, followed by 4 more bytes. The first two
    // are the AP modes of bands 1 and 2, the third is the relation.
    char record[3076];
    // Leaves no NUL in the record, so each text compared below must have been ended by the call.
    std::memset(record, 'x', sizeof record);
    ASSERT_EQ(apAdvVlanGetRelationParam(vlan, record), 0);
    EXPECT_EQ(std::string(record), "Wireless Client");
    EXPECT_EQ(std::string(record + 1024), "WDS");
    EXPECT_EQ(std::string(record + 2048), "both");

    const struct {
        const char* relation;
        int vlanLimit;
        int ipLimit;
    } cases[] = {{"ipaddress", 0, 1}, {"disable", 0, 0}, {"vlanID", 1, 0}, {"both", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        apEmuClearJournals();
        // A fresh zeroed record each round keeps the two AP-mode texts empty; only the relation at
        // 2048 is filled in.
        char staged[3076] = {0};
        std::strcpy(staged + 2048, c.relation);
        ASSERT_EQ(apAdvVlanSetRelationParam(vlan, staged), 0);
        ASSERT_EQ(Write(vlan), 0);
        EXPECT_EQ(WriteJournal(), std::string("limitadmin/relation=") + c.relation + "\n")
            << "the empty AP-mode texts leave the AP modes alone";
        ASSERT_EQ(Read(admin), 0);
        int vlanLimit = -1, vlanId = 0, ipLimit = -1, reserved = 0;
        char ranges[512] = {0};
        ASSERT_EQ(apSysLimitAdministratorGet(admin, &vlanLimit, &vlanId, &ipLimit, ranges, &reserved), 0);
        EXPECT_EQ(vlanLimit, c.vlanLimit);
        EXPECT_EQ(ipLimit, c.ipLimit);
    }
    // The text must match exactly, case included: VLANID is refused although vlanID is accepted
    // above.
    for (const char* refused : {"", "VLANID", "none"}) {
        char staged[3076] = {0};
        std::strcpy(staged + 2048, refused);
        EXPECT_EQ(apAdvVlanSetRelationParam(vlan, staged), AP_ERR_BAD_VALUE) << refused;
    }
    // A relation text without its NUL is read within its field.
    char unterminated[3076];
    std::memset(unterminated, 'b', sizeof unterminated);
    EXPECT_EQ(apAdvVlanSetRelationParam(vlan, unterminated), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvVlanSetRelationParam(vlan, nullptr), AP_ERR_BAD_VALUE);
}

TEST_F(VlanObjectTest, VlansAreAddedReplacedAndDeletedByListRow) {
    // Groups 2 and 5 leave group 1 free for the addition below, and make group numbers differ from
    // list rows.
    SetGroup(2, "10", "office", "uu--------tt------");
    SetGroup(5, "20", "lab", "-t--u-------------");
    ASSERT_EQ(Read(vlan), 0);
    std::vector<VlanEntry> entries = List();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].vid, 10);
    EXPECT_EQ(std::string(entries[0].name), "office");
    EXPECT_EQ(std::string(entries[0].untaggedPorts), "Mgmt, LAN");
    EXPECT_EQ(std::string(entries[0].taggedPorts), "W-1, W-2");
    // The index is the row in the list, counted from 0, not the group number 5.
    EXPECT_EQ(entries[1].index, 1);
    EXPECT_EQ(std::string(entries[1].untaggedPorts), "S-2");
    EXPECT_EQ(std::string(entries[1].taggedPorts), "LAN");

    // A new VLAN takes the first free group; the texts name the ports.
    ASSERT_EQ(apAdvVlanAddVlan(vlan, Entry(kNewEntry, 30, "guest", "Primary, S-7,W-8", "Mgmt")), 0);
    ASSERT_EQ(Write(vlan), 0);
    EXPECT_EQ(Value(Group(1) + "/group_vid"), "30");
    EXPECT_EQ(Value(Group(1) + "/group_name"), "guest");
    EXPECT_EQ(Egress(1), "t-u------u-------u");
    entries = List();  // what the write left
    ASSERT_EQ(entries.size(), 3u);
    // The new VLAN sits in group 1 but is listed last. The rows now stand for groups 2, 5 and 1,
    // and the calls below count on that order.
    EXPECT_EQ(std::string(entries[2].name), "guest") << "listed in the tree's order";

    // The entry at a row is replaced whole.
    ASSERT_EQ(apAdvVlanAddVlan(vlan, Entry(1, 21, "lab-2", "", "W-3")), 0);
    ASSERT_EQ(Write(vlan), 0);
    EXPECT_EQ(Value(Group(5) + "/group_vid"), "21");
    EXPECT_EQ(Value(Group(5) + "/group_name"), "lab-2");
    EXPECT_EQ(Egress(5), "------------t-----");

    apEmuClearJournals();
    ASSERT_EQ(apAdvVlanDelVlan(vlan, 0), 0);
    ASSERT_EQ(Write(vlan), 0);
    // The group goes as one deletion, without separate writes for its values.
    EXPECT_EQ(WriteJournal(), Group(2) + "=(deleted)\n");
    // With no buffer the call serves as a test for existence; -1 means the group is gone.
    EXPECT_EQ(apEmuGetValue(kDevice, Group(2).c_str(), nullptr, 0), -1);
    entries = List();
    ASSERT_EQ(entries.size(), 2u);
    // The later rows move up by one after a deletion: VID 21 was at row 1 and is now at row 0. A
    // row number kept from before a delete names another VLAN.
    EXPECT_EQ(entries[0].vid, 21);
    EXPECT_EQ(entries[1].vid, 30);

    // Rows the device does not have fail the set request.
    ASSERT_EQ(apAdvVlanDelVlan(vlan, 2), 0);
    EXPECT_EQ(Write(vlan), AP_ERR_BAD_VALUE);
    ASSERT_EQ(apAdvVlanAddVlan(vlan, Entry(7, 40, "x", "LAN", "")), 0);
    EXPECT_EQ(Write(vlan), AP_ERR_BAD_VALUE);
    // Neither failed write added or removed a VLAN.
    EXPECT_EQ(List().size(), 2u);
    EXPECT_EQ(apAdvVlanDelVlan(vlan, -1), AP_ERR_BAD_VALUE);
}

TEST_F(VlanObjectTest, EntriesTheDeviceCannotTakeAreRefused) {
    const struct {
        const char* what;
        VlanEntry entry;
    } cases[] = {
        {"VID 0", Entry(kNewEntry, 0, "a", "LAN", "")},
        {"VID 4095", Entry(kNewEntry, 4095, "a", "LAN", "")},
        {"no name", Entry(kNewEntry, 5, "", "LAN", "")},
        {"unknown port", Entry(kNewEntry, 5, "a", "LAN, S-8", "")},
        {"a port twice", Entry(kNewEntry, 5, "a", "LAN", "W-1, LAN")},
        {"an empty name between commas", Entry(kNewEntry, 5, "a", "LAN,,Mgmt", "")},
    };
    // VIDs run from 1 to 4094. A port may stand in only one of the two lists, so LAN untagged and
    // tagged at once is refused. All of this is checked while staging, without a write.
    for (const auto& c : cases) EXPECT_EQ(apAdvVlanAddVlan(vlan, c.entry), AP_ERR_BAD_VALUE) << c.what;
    // Both port lists are empty, which is allowed: the group is made with no port in it.
    VlanEntry full = Entry(kNewEntry, 5, "a", "", "");
    std::memset(full.name, 'n', sizeof full.name);  // no NUL: read within the field
    ASSERT_EQ(apAdvVlanAddVlan(vlan, full), 0);
    ASSERT_EQ(Write(vlan), 0);
    // All 1024 bytes of the field are taken as the name, and reading stops there rather than
    // running on into the next field.
    EXPECT_EQ(Value(Group(1) + "/group_name"), std::string(1024, 'n'));
    EXPECT_EQ(Egress(1), "------------------");
}

TEST_F(VlanObjectTest, PvidsOfBothBandsWithOneAutomaticAssignmentFlag) {
    // Nearly every place gets a number of its own, so a value taken from the wrong port or band
    // shows up in the comparisons.
    Set("sys/vlan_id", "7");
    Set("lan/ethernet/vlan_id", "8");
    Set("wlan/inf[id=1]/vlan_id", "11");
    Set("wlan/inf[id=1]/multi/index[id=3]/vlan_id", "13");
    Set("wlan/inf[id=1]/wds/index[id=4]/vlan_id", "14");
    Set("wlan/inf[id=2]/vlan_id", "21");
    // A stored 0 is not the same as an unset PVID: it is read back as 0, where an unset one reads
    // as 1.
    Set("wlan/inf[id=2]/wds/index[id=1]/vlan_id", "0");
    Set("sys/auto_set_pvid", "1");
    ASSERT_EQ(Read(vlan), 0);
    int32_t portValues[2], ssid[4], wds[4];
    // After the flag come three pairs of a count and an array: 2 wired ports, 4 SSIDs and 4 WDS
    // links. The caller provides the arrays and the get fills them.
    PvidBlock block = {-1, 2, portValues, 4, ssid, 4, wds, {0}};
    ASSERT_EQ(apAdvVlanGetPVID(vlan, 1, &block), 0);
    EXPECT_EQ(block.autoAssign, 1);
    EXPECT_EQ(std::vector<int32_t>(portValues, portValues + 2), (std::vector<int32_t>{7, 8}));
    // Element 0 is the band's own vlan_id and the elements after it are the multi-SSIDs by id, so
    // id 3 lands in element 3. The WDS ids start at 1, so id 4 lands in element 3 of that array.
    EXPECT_EQ(std::vector<int32_t>(ssid, ssid + 4), (std::vector<int32_t>{11, 1, 1, 13})) << "unset PVIDs are 1";
    EXPECT_EQ(std::vector<int32_t>(wds, wds + 4), (std::vector<int32_t>{1, 1, 1, 14}));
    // Reset so that the 1 left by the first get cannot satisfy the next check.
    block.autoAssign = -1;
    ASSERT_EQ(apAdvVlanGetPVID(vlan, 2, &block), 0);
    EXPECT_EQ(block.autoAssign, 1) << "both bands report the one flag";
    EXPECT_EQ(std::vector<int32_t>(portValues, portValues + 2), (std::vector<int32_t>{7, 8})) << "the wired ports";
    EXPECT_EQ(ssid[0], 21);
    EXPECT_EQ(wds[0], 0);
    EXPECT_EQ(apAdvVlanGetPVID(vlan, 0, &block), AP_ERR_BAD_VALUE);
    // A count of 2 needs an array; null is accepted below only together with a count of 0.
    PvidBlock noArray = {0, 2, nullptr, 0, nullptr, 0, nullptr, {0}};
    EXPECT_EQ(apAdvVlanGetPVID(vlan, 1, &noArray), AP_ERR_BAD_VALUE);

    // Band 1 sets its PVIDs and the flag; band 2 stays.
    int32_t newPorts[2] = {100, 4094};
    int32_t newSsid[4] = {1, 2, 3, 4};
    int32_t newWds[4] = {5, 6, 7, 8};
    apEmuClearJournals();
    ASSERT_EQ(apAdvVlanSetPVID(vlan, 1, PvidBlock{0, 2, newPorts, 4, newSsid, 4, newWds, {0}}), 0);
    ASSERT_EQ(Write(vlan), 0);
    EXPECT_EQ(Value("sys/auto_set_pvid"), "0");
    EXPECT_EQ(Value("sys/vlan_id"), "100");
    EXPECT_EQ(Value("lan/ethernet/vlan_id"), "4094");
    EXPECT_EQ(Value("wlan/inf[id=1]/vlan_id"), "1");
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=3]/vlan_id"), "4");
    EXPECT_EQ(Value("wlan/inf[id=1]/wds/index[id=4]/vlan_id"), "8");
    EXPECT_EQ(Value("wlan/inf[id=2]/vlan_id"), "21");
    // Band 2 is not written at all, not even with its old values.
    EXPECT_EQ(WriteJournal().find("inf[id=2]"), std::string::npos);

    // Band 0 sets the flag only; values outside 1 to 4094 are refused.
    apEmuClearJournals();
    ASSERT_EQ(apAdvVlanSetPVID(vlan, 0, PvidBlock{1, 0, nullptr, 0, nullptr, 0, nullptr, {0}}), 0);
    ASSERT_EQ(Write(vlan), 0);
    EXPECT_EQ(WriteJournal(), "sys/auto_set_pvid=1\n");
    for (int32_t bad : {0, 4095}) {
        // Only the last of ten values is bad, and that refuses the whole block. 0 can be read from
        // a device, as above, but not set.
        newWds[3] = bad;
        EXPECT_EQ(apAdvVlanSetPVID(vlan, 1, PvidBlock{0, 2, newPorts, 4, newSsid, 4, newWds, {0}}), AP_ERR_BAD_VALUE)
            << bad;
    }
    // Bands end at 2 and the flag takes only 0 and 1; both are checked even when no arrays are
    // given.
    EXPECT_EQ(apAdvVlanSetPVID(vlan, 3, PvidBlock{0, 0, nullptr, 0, nullptr, 0, nullptr, {0}}), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvVlanSetPVID(vlan, 0, PvidBlock{2, 0, nullptr, 0, nullptr, 0, nullptr, {0}}), AP_ERR_BAD_VALUE);
}

TEST_F(VlanObjectTest, ThePortMonitorGivesTheEighteenPortsWithTheirVlansAndPvids) {
    SetGroup(1, "10", "office", "uu--------tt------");
    SetGroup(2, "20", "lab", "-u--------t-------");
    Set("lan/ethernet/vlan_id", "20");
    Set("wlan/inf[id=1]/wds/index[id=2]/vlan_id", "10");
    ASSERT_EQ(apSysMonitorRefresh(ports, 3, nullptr, 0, AP_MODE_SYNC), 0);
    CountRecord query = {0, nullptr};
    ASSERT_EQ(apSysMonitorQueryInfor(ports, &query), 0);
    ASSERT_EQ(query.count, 18);
    // One zero byte more than the records need, so that a text in the last record ends inside the
    // vector whatever the call wrote.
    std::vector<char> records(18 * 4104 + 1, 0);
    query.records = records.data();
    ASSERT_EQ(apSysMonitorQueryInfor(ports, &query), 0);
    // Records are 4104 bytes, with the port's name at 4, the tagged VIDs at 1028, the untagged
    // VIDs at 2052 and the PVID at 3076. LAN is port 1, so its untagged text starts at 4104 + 2052
    // = 6156.
    auto text = [&](int port, size_t offset) { return std::string(records.data() + port * 4104 + offset); };
    for (int port = 0; port < 18; ++port) EXPECT_EQ(text(port, 4), kPorts[port]);
    // LAN is untagged in both groups, and the VIDs are joined with a comma and a blank.
    EXPECT_EQ(text(1, 2052), "10, 20") << "LAN untagged";
    EXPECT_EQ(text(1, 3076), "20");
    EXPECT_EQ(text(10, 1028), "10, 20") << "W-1 tagged";
    EXPECT_EQ(text(11, 1028), "10");
    // W-2 takes its PVID from the second WDS link of band 1.
    EXPECT_EQ(text(11, 3076), "10");
    EXPECT_EQ(text(2, 1028), "");
    // Primary is in no group and has no PVID stored, so its lists are empty and the PVID reads as
    // 1.
    EXPECT_EQ(text(2, 3076), "1");
}

}  // namespace
