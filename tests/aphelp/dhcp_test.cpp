// The emulated library's DHCP server object and DHCP monitor: gets from the
// last read, staged server control and pool, the static list's rows, the
// lease query with its two counts, and completions in start order.
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "TestSupport.h"

namespace {

const char kDevice[] = "127.0.0.44";
// Byte sizes of the library's records, which these tests build and read as raw char buffers at
// fixed offsets. The last field of the pool that is used here begins at 1168. A size that differs
// from the library's would shift each later record in an array.
const size_t kPoolSize = 1176;
const size_t kEntrySize = 2196;
const size_t kDynamicLeaseSize = 2092;
const size_t kStaticLeaseSize = 1068;
// Row number that makes a static pool add append. A smaller number replaces that row and must name
// one the list already has.
const int kNewEntry = 65535;

using Lines = std::vector<std::string>;

// Holds pointers only and owns no text. Entries built from literals stay valid throughout, while
// those from Rows() point into the fixture's rowTexts.
struct Entry {
    const char* name;
    const char* mac;
    const char* ip;
};

// Tests put values straight into the emulated device with Set, fetch them into the DHCP object
// with Read, and look at them through apAdvDHCPGetSetting. In the other direction, the add, delete
// and set calls only stage changes on the object, Write sends them, and Value or Journal shows
// what reached the device.
class DhcpTest : public StandInSessionTest {
protected:
    DhcpTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        // The base goes first because the DHCP object is opened on its session. The journals are
        // cleared last, so a test sees only the writes that come after its setup.
        StandInSessionTest::SetUp();
        dhcp = apAdvDHCPOpen(session, 0);
        ASSERT_NE(dhcp, nullptr);
        apEmuClearJournals();
    }
    // Changes the device's configuration and not the open object, so a get shows the value only
    // after another Read. The assertion is fatal to this helper alone; the calling test goes on.
    void Set(const std::string& path, const char* value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)) << path;
    }
    // The device's writes since the last clear, one string for each line and in the order they
    // were made. An empty journal gives no lines, which tests compare with Lines{}.
    Lines Journal() const {
        char buffer[8192] = {0};
        apEmuWriteJournal(kDevice, buffer, sizeof buffer);
        Lines lines;
        std::string text(buffer);
        for (size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
        }
        return lines;
    }
    // Runs synchronously without a callback, so the return value is the final result and the
    // fetched data is ready for the next get.
    int Read() { return apSnmpSendGetRequest(dhcp, nullptr, 0, AP_MODE_SYNC, 0); }
    // Sends what is staged and returns its result. Errors such as an unknown row come out here,
    // not from the call that staged the change.
    int Write() { return apSnmpSendSetRequest(dhcp, nullptr, 0, AP_MODE_SYNC, 0); }
    // Fills rows from 0 upward on the device. It sets no netmask and removes no rows beyond those
    // given.
    void SetEntries(const std::vector<Entry>& entries) {
        for (size_t row = 0; row < entries.size(); ++row) {
            const std::string path = "dhcpd/static/entry[row=" + std::to_string(row) + "]/";
            Set(path + "name", entries[row].name);
            Set(path + "mac", entries[row].mac);
            Set(path + "ip", entries[row].ip);
        }
    }
    // The static list as the get hands it out: the count call, then the rows.
    std::vector<std::vector<char>> StaticList() {
        // The count is used both ways: on the way in it is the room in the array, on the way out
        // the number of rows. With a null array the call only reports the count.
        struct {
            int32_t count;
            char* entries;
        } list = {0, nullptr};
        EXPECT_EQ(apAdvDHCPGetSetting(dhcp, nullptr, nullptr, nullptr, nullptr, &list), 0);
        // The extra byte keeps data() from being null when the list is empty; a null pointer would
        // turn the second call into another count call.
        std::vector<char> buffer(static_cast<size_t>(list.count) * kEntrySize + 1, 0);
        list.entries = buffer.data();
        EXPECT_EQ(apAdvDHCPGetSetting(dhcp, nullptr, nullptr, nullptr, nullptr, &list), 0);
        std::vector<std::vector<char>> rows;
        for (int32_t i = 0; i < list.count; ++i)
            rows.emplace_back(buffer.begin() + i * kEntrySize, buffer.begin() + (i + 1) * kEntrySize);
        return rows;
    }
    // The returned entries point into rowTexts, so they hold only until the next call of Rows(),
    // which clears it.
    std::vector<Entry> Rows() {
        rowTexts.clear();
        for (const auto& row : StaticList()) rowTexts.push_back(row);
        std::vector<Entry> out;
        // Pointers are taken in a second loop, once rowTexts has stopped growing. The name starts
        // after the 4-byte row number and takes 1024 bytes, which puts the MAC at 1028; its 20
        // bytes put the IP at 1048.
        for (const auto& row : rowTexts) out.push_back({row.data() + 4, row.data() + 1028, row.data() + 1048});
        return out;
    }
    static void ExpectRows(const std::vector<Entry>& rows, const std::vector<Entry>& expected) {
        // Fatal on purpose: the loop indexes both lists by the same i and would run past the
        // shorter one.
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(rows[i].name, expected[i].name);
            EXPECT_STREQ(rows[i].mac, expected[i].mac);
            EXPECT_STREQ(rows[i].ip, expected[i].ip);
        }
    }
    // Builds the record for a static pool add, where row is either kNewEntry or the row to
    // replace. The buffer starts zeroed and strcpy checks no bounds, so the texts must fit their
    // fields: under 1024 bytes for the name, under 20 for the MAC and the IP.
    static std::vector<char> NewEntry(int row, const Entry& e) {
        std::vector<char> entry(kEntrySize, 0);
        std::memcpy(entry.data(), &row, sizeof row);
        std::strcpy(entry.data() + 4, e.name);
        std::strcpy(entry.data() + 1028, e.mac);
        std::strcpy(entry.data() + 1048, e.ip);
        std::strcpy(entry.data() + 1068, "255.255.255.0");
        return entry;
    }
    // Copies the bytes instead of casting the pointer, so the offset needs no alignment. Offset
    // plus 4 must not pass the end of the record.
    static int32_t IntAt(const std::vector<char>& record, size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }

    AP_HANDLE dhcp = nullptr;
    // Backing store for the strings that the last Rows() call handed out.
    std::vector<std::vector<char>> rowTexts;
};

TEST_F(DhcpTest, GetReadsWhatTheLastReadFetched) {
    const struct {
        const char* path;
        const char* value;
    } state[] = {
        {"dhcpd/state", "4"},           {"dhcpd/enable", "1"},
        {"dhcpd/poolkind", "2"},        {"dhcpd/dynamic/start", "10.0.0.100"},
        {"dhcpd/dynamic/range", "55"},  {"dhcpd/dynamic/netmask", "255.255.255.0"},
        {"dhcpd/dynamic/gateway", "10.0.0.1"}, {"dhcpd/dynamic/wins", "10.0.0.2"},
        {"dhcpd/dynamic/dns", "10.0.0.3"}, {"dhcpd/dynamic/domain", "corp.example"},
        {"dhcpd/dynamic/lease", "3600"},
    };
    for (const auto& s : state) Set(s.path, s.value);
    ASSERT_EQ(Read(), 0);
    // A change after the read is not seen until the next one.
    Set("dhcpd/state", "1");

    // Starting from -1, which none of the expected values equals, shows an output that the call
    // failed to fill.
    int serverState = -1, enable = -1, kind = -1;
    std::vector<char> pool(kPoolSize, 0);
    ASSERT_EQ(apAdvDHCPGetSetting(dhcp, &serverState, &enable, &kind, pool.data(), nullptr), 0);
    EXPECT_EQ(serverState, 4);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(kind, 2);
    EXPECT_STREQ(pool.data(), "10.0.0.100");
    // The start address takes the first 20 bytes, so the range follows at 20. Likewise the
    // domain's 1024 bytes from 144 end where the lease time begins, at 1168.
    EXPECT_EQ(IntAt(pool, 20), 55);
    EXPECT_STREQ(pool.data() + 44, "255.255.255.0");
    EXPECT_STREQ(pool.data() + 64, "10.0.0.1");
    EXPECT_STREQ(pool.data() + 84, "10.0.0.2");
    EXPECT_STREQ(pool.data() + 104, "10.0.0.3");
    EXPECT_STREQ(pool.data() + 144, "corp.example");
    EXPECT_EQ(IntAt(pool, 1168), 3600);

    // Null outputs are skipped; the server state comes with every call.
    serverState = -1;
    EXPECT_EQ(apAdvDHCPGetSetting(dhcp, &serverState, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(serverState, 4);
    // Only this second read brings in the state 1 that was set after the first one.
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apAdvDHCPGetSetting(dhcp, &serverState, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(serverState, 1);
    // The handle is of another object kind, opened on the same session. The call has to check the
    // kind and not merely that a handle was given.
    EXPECT_EQ(apAdvDHCPGetSetting(apSysAdministratorOpen(session, 0), &serverState, nullptr, nullptr, nullptr,
                                  nullptr),
              AP_ERR_BAD_HANDLE);
}

TEST_F(DhcpTest, ServerControlAndDynamicPoolAreStagedUntilTheSetRequest) {
    std::vector<char> pool(kPoolSize, 0);
    std::strcpy(pool.data(), "192.168.5.10");
    const int32_t range = 20, lease = 7200;
    std::memcpy(pool.data() + 20, &range, sizeof range);
    std::strcpy(pool.data() + 44, "255.255.255.0");
    std::strcpy(pool.data() + 64, "0.0.0.0");
    std::strcpy(pool.data() + 84, "0.0.0.0");
    std::strcpy(pool.data() + 104, "192.168.5.1");
    // Fills the domain right up to the lease field at 1168. The library must stop at the field's
    // length, or the lease bytes would end up in the domain's value.
    std::memset(pool.data() + 144, 'd', 1024);  // no NUL within the field
    std::memcpy(pool.data() + 1168, &lease, sizeof lease);
    ASSERT_EQ(apAdvDHCPServerControl(dhcp, 1, 2), 0);
    ASSERT_EQ(apAdvDHCPDynamicSet(dhcp, pool.data()), 0);
    // Enable is 1 before and after the set request, so this line alone proves nothing about
    // staging. The start address does: it still has the device's earlier value.
    EXPECT_EQ(Value("dhcpd/enable"), "1");
    EXPECT_EQ(Value("dhcpd/dynamic/start"), "192.168.0.100");
    // A read between staging and sending neither writes the staged values nor drops them: the
    // journal stays empty here and the later Write still delivers them.
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Journal(), Lines{});

    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("dhcpd/enable"), "1");
    EXPECT_EQ(Value("dhcpd/poolkind"), "2");
    EXPECT_EQ(Value("dhcpd/dynamic/start"), "192.168.5.10");
    EXPECT_EQ(Value("dhcpd/dynamic/range"), "20");
    EXPECT_EQ(Value("dhcpd/dynamic/gateway"), "0.0.0.0");
    EXPECT_EQ(Value("dhcpd/dynamic/dns"), "192.168.5.1");
    EXPECT_EQ(Value("dhcpd/dynamic/domain"), std::string(1024, 'd'));
    EXPECT_EQ(Value("dhcpd/dynamic/lease"), "7200");
    // The enable value is journaled although it was 1 already, so a staged value is written even
    // when it changes nothing. It also comes ahead of the pool.
    EXPECT_EQ(Journal().front(), "dhcpd/enable=1");
    // Nothing stays staged.
    apEmuClearJournals();
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Journal(), Lines{});
}

TEST_F(DhcpTest, StaticListIsACountedRead) {
    SetEntries({{"printer", "00A0C5000001", "10.0.0.20"},
                {"camera", "00A0C5000002", "10.0.0.21"},
                {"nas", "00A0C5000003", "10.0.0.22"}});
    ASSERT_EQ(Read(), 0);
    struct {
        int32_t count;
        char* entries;
    } list = {0, nullptr};
    ASSERT_EQ(apAdvDHCPGetSetting(dhcp, nullptr, nullptr, nullptr, nullptr, &list), 0);
    EXPECT_EQ(list.count, 3);
    // An array of two gets two.
    std::vector<char> two(2 * kEntrySize, 0);
    // The count now states the room for two rows. The third row is left out without an error, and
    // the count that comes back is the number copied.
    list = {2, two.data()};
    ASSERT_EQ(apAdvDHCPGetSetting(dhcp, nullptr, nullptr, nullptr, nullptr, &list), 0);
    EXPECT_EQ(list.count, 2);
    // The second record begins at 2196 and carries row number 1, since rows are numbered from 0.
    EXPECT_EQ(IntAt(two, kEntrySize), 1);
    EXPECT_STREQ(two.data() + kEntrySize + 4, "camera");
    ExpectRows(Rows(), {{"printer", "00A0C5000001", "10.0.0.20"},
                        {"camera", "00A0C5000002", "10.0.0.21"},
                        {"nas", "00A0C5000003", "10.0.0.22"}});
}

// The steps share one object and one device, so each starts from the list the step before it left.
// Moving or removing a step changes the expected rows of those after it.
TEST_F(DhcpTest, StaticEntriesAreAppendedReplacedAndDeletedByRow) {
    SetEntries({{"a", "00A0C5000001", "10.0.0.1"}, {"b", "00A0C5000002", "10.0.0.2"}, {"c", "00A0C5000003", "10.0.0.3"}});
    const struct {
        const char* what;
        int addRow;  // -1: a delete of deleteRow
        int deleteRow;
        Entry entry;
        // Expected result of the set request. Staging a row the list lacks still succeeds, because
        // the row is checked when the change is applied.
        int writeCode;
        std::vector<Entry> rows;
    } steps[] = {
        {"append", kNewEntry, 0, {"d", "00A0C5000004", "10.0.0.4"}, 0,
         {{"a", "00A0C5000001", "10.0.0.1"}, {"b", "00A0C5000002", "10.0.0.2"}, {"c", "00A0C5000003", "10.0.0.3"},
          {"d", "00A0C5000004", "10.0.0.4"}}},
        {"replace row 1", 1, 0, {"B", "00A0C50000BB", "10.0.0.22"}, 0,
         {{"a", "00A0C5000001", "10.0.0.1"}, {"B", "00A0C50000BB", "10.0.0.22"}, {"c", "00A0C5000003", "10.0.0.3"},
          {"d", "00A0C5000004", "10.0.0.4"}}},
        {"delete row 0", -1, 0, {}, 0,
         {{"B", "00A0C50000BB", "10.0.0.22"}, {"c", "00A0C5000003", "10.0.0.3"}, {"d", "00A0C5000004", "10.0.0.4"}}},
        // The rows moved up: row 2 is now the last.
        {"replace row 2", 2, 0, {"D", "00A0C50000DD", "10.0.0.44"}, 0,
         {{"B", "00A0C50000BB", "10.0.0.22"}, {"c", "00A0C5000003", "10.0.0.3"}, {"D", "00A0C50000DD", "10.0.0.44"}}},
        {"replace a row the list lacks", 3, 0, {"x", "00A0C50000EE", "10.0.0.9"}, AP_ERR_BAD_VALUE,
         {{"B", "00A0C50000BB", "10.0.0.22"}, {"c", "00A0C5000003", "10.0.0.3"}, {"D", "00A0C50000DD", "10.0.0.44"}}},
        {"delete a row the list lacks", -1, 3, {}, AP_ERR_BAD_VALUE,
         {{"B", "00A0C50000BB", "10.0.0.22"}, {"c", "00A0C5000003", "10.0.0.3"}, {"D", "00A0C50000DD", "10.0.0.44"}}},
        {"append after a delete", kNewEntry, 0, {"e", "00A0C5000005", "10.0.0.5"}, 0,
         {{"B", "00A0C50000BB", "10.0.0.22"}, {"c", "00A0C5000003", "10.0.0.3"}, {"D", "00A0C50000DD", "10.0.0.44"},
          {"e", "00A0C5000005", "10.0.0.5"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Row 0 and above means an add, which covers kNewEntry as well; -1 selects the delete.
        if (step.addRow >= 0) {
            std::vector<char> entry = NewEntry(step.addRow, step.entry);
            ASSERT_EQ(apAdvDHCPStaticPoolAdd(dhcp, entry.data()), 0);
        } else {
            ASSERT_EQ(apAdvDHCPStaticPoolDelete(dhcp, step.deleteRow), 0);
        }
        EXPECT_EQ(Write(), step.writeCode);
        // The list is read back after a refused write too, which shows that the failed change left
        // the rows untouched.
        ASSERT_EQ(Read(), 0);
        ExpectRows(Rows(), step.rows);
    }
    // Row 3 is the last one appended. SetEntries gives no netmask, so this value can only have
    // come through the add record.
    EXPECT_EQ(Value("dhcpd/static/entry[row=3]/netmask"), "255.255.255.0");
}

TEST_F(DhcpTest, WriteJournalNamesTheRowsWritten) {
    SetEntries({{"a", "00A0C5000001", "10.0.0.1"}});
    std::vector<char> entry = NewEntry(kNewEntry, {"b", "00A0C5000002", "10.0.0.2"});
    ASSERT_EQ(apAdvDHCPStaticPoolAdd(dhcp, entry.data()), 0);
    // The add is staged before the delete and applied in that order: "b" first becomes row 1, then
    // deleting row 0 moves it up to row 0.
    ASSERT_EQ(apAdvDHCPStaticPoolDelete(dhcp, 0), 0);
    ASSERT_EQ(Write(), 0);
    const Lines journal = Journal();
    // Fatal, because the lines below index the journal up to 8.
    ASSERT_EQ(journal.size(), 9u);
    EXPECT_EQ(journal[0], "dhcpd/static/entry[row=1]/name=b");
    EXPECT_EQ(journal[2], "dhcpd/static/entry[row=1]/ip=10.0.0.2");
    // The deletion is recorded last and under the row number that was asked for, after the lines
    // for the row that was added.
    EXPECT_EQ(journal[8], "dhcpd/static/entry[row=0]=(deleted)");
    EXPECT_EQ(Value("dhcpd/static/entry[row=0]/name"), "b");
}

class DhcpMonitorTest : public DhcpTest {
protected:
    // Each list has its own count and array. As with the static list, a count is the array's room
    // going in and the number of leases coming out.
    struct LeaseQuery {
        int32_t dynamicCount;
        int32_t staticCount;
        char* dynamicLeases;
        char* staticLeases;
    };
    // Lease indexes start at 1. Index 1 of both lists is overwritten and a second dynamic lease is
    // added, which leaves two dynamic leases and one static.
    void SetLeases() {
        const struct {
            const char* path;
            const char* value;
        } leases[] = {
            {"dhcpd/leases/dynamic[index=1]/name", "laptop"},  {"dhcpd/leases/dynamic[index=1]/mac", "001122334455"},
            {"dhcpd/leases/dynamic[index=1]/ip", "10.0.0.100"}, {"dhcpd/leases/dynamic[index=1]/time", "01:00:00"},
            {"dhcpd/leases/dynamic[index=2]/name", "phone"},   {"dhcpd/leases/dynamic[index=2]/mac", "0011223344AA"},
            {"dhcpd/leases/dynamic[index=2]/ip", "10.0.0.101"}, {"dhcpd/leases/dynamic[index=2]/time", "00:30:00"},
            {"dhcpd/leases/static[index=1]/name", "printer"},  {"dhcpd/leases/static[index=1]/mac", "00A0C5000001"},
            {"dhcpd/leases/static[index=1]/ip", "10.0.0.20"},
        };
        // Over the default device's one dynamic and one static lease.
        for (const auto& l : leases) Set(l.path, l.value);
    }
};

TEST_F(DhcpMonitorTest, LeaseQueryGivesTwoCountsThenTwoLists) {
    SetLeases();
    AP_HANDLE monitor = apSysMonitorOpen(session, 5, 0);
    ASSERT_NE(monitor, nullptr);
    ASSERT_EQ(apSysMonitorRefresh(monitor, 3, nullptr, 0, AP_MODE_SYNC), 0);
    LeaseQuery query = {0, 0, nullptr, nullptr};
    ASSERT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.dynamicCount, 2);
    EXPECT_EQ(query.staticCount, 1);

    // Both arrays are exactly as long as the counts just reported: 2 * 2092 = 4184 bytes for the
    // dynamic leases and 1068 for the static one.
    std::vector<char> dynamicLeases(2 * kDynamicLeaseSize, 0), staticLeases(kStaticLeaseSize, 0);
    query = {2, 1, dynamicLeases.data(), staticLeases.data()};
    ASSERT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.dynamicCount, 2);
    EXPECT_EQ(query.staticCount, 1);
    EXPECT_EQ(IntAt(dynamicLeases, 0), 1);
    EXPECT_STREQ(dynamicLeases.data() + 4, "laptop");
    EXPECT_STREQ(dynamicLeases.data() + 1028, "001122334455");
    EXPECT_STREQ(dynamicLeases.data() + 1048, "10.0.0.100");
    EXPECT_STREQ(dynamicLeases.data() + 1068, "01:00:00");
    // The second record starts at 2092. A dynamic lease is laid out like a static one, with the
    // time text added from 1068 on.
    EXPECT_EQ(IntAt(dynamicLeases, kDynamicLeaseSize), 2);
    EXPECT_STREQ(dynamicLeases.data() + kDynamicLeaseSize + 1068, "00:30:00");
    EXPECT_EQ(IntAt(staticLeases, 0), 1);
    EXPECT_STREQ(staticLeases.data() + 4, "printer");
    EXPECT_STREQ(staticLeases.data() + 1048, "10.0.0.20");

    // An array smaller than the list gets its count.
    std::vector<char> one(kDynamicLeaseSize, 0);
    // The two lists are treated separately: the dynamic count is cut to the room of one, while the
    // null static array still gets the full count.
    query = {1, 0, one.data(), nullptr};
    ASSERT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.dynamicCount, 1);
    EXPECT_EQ(query.staticCount, 1);
    EXPECT_STREQ(one.data() + 4, "laptop");
    apHandleClose(monitor);
}

TEST_F(DhcpMonitorTest, LeasesAreThoseOfTheLastRefresh) {
    SetLeases();
    AP_HANDLE monitor = apSysMonitorOpen(session, 5, 0);
    LeaseQuery query = {0, 0, nullptr, nullptr};
    // A query before the first refresh is no error; it simply finds no leases.
    EXPECT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.dynamicCount, 0);
    ASSERT_EQ(apSysMonitorRefresh(monitor, 3, nullptr, 0, AP_MODE_SYNC), 0);
    // This lease arrives after the refresh, so the static count must stay at 1.
    Set("dhcpd/leases/static[index=8]/name", "scanner");
    EXPECT_EQ(apSysMonitorQueryInfor(monitor, &query), 0);
    EXPECT_EQ(query.staticCount, 1);
    apHandleClose(monitor);
}

// Completion order of asynchronous requests, and what each saw.
struct Completed {
    // Tags in the order their callbacks ran, with " failed" added when the request's code was not
    // 0.
    std::vector<std::string> order;
};

// The context carries the address of a tag pair as a DWORD, which works only where a pointer fits
// in 32 bits. The pair and the Completed it points to must live until the callback has run.
int AP_CALL RecordCompletion(DWORD, int code, const char*, DWORD context, const char*) {
    auto* log = reinterpret_cast<std::pair<Completed*, const char*>*>(context);
    log->first->order.push_back(std::string(log->second) + (code ? " failed" : ""));
    return 0;
}

TEST_F(DhcpTest, RequestsOfAnObjectCompleteInStartOrderWhateverTheirDelays) {
    const struct {
        const char* what;
        int setDelay;
        int getDelay;
    } cases[] = {
        {"no delay", 0, 0},
        {"the same delay", 120, 120},
        {"a shorter delay for the get", 250, 0},
        {"a shorter delay for the get, both delayed", 300, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Completed done;
        std::pair<Completed*, const char*> setTag(&done, "set"), getTag(&done, "get"), otherTag(&done, "other");
        AP_HANDLE other = apAdvDHCPOpen(session, 0);
        std::vector<char> entry = NewEntry(kNewEntry, {"late", "00A0C50000FF", "10.0.0.99"});
        ASSERT_EQ(apAdvDHCPStaticPoolAdd(dhcp, entry.data()), 0);
        // The delay is set anew before each start, so the three requests can have different ones.
        apEmuSetDelay(c.setDelay);
        ASSERT_EQ(apSnmpSendSetRequest(dhcp, &RecordCompletion, reinterpret_cast<DWORD>(&setTag), AP_MODE_ASYNC, 0),
                  0);
        apEmuSetDelay(c.getDelay);
        ASSERT_EQ(apSnmpSendGetRequest(dhcp, &RecordCompletion, reinterpret_cast<DWORD>(&getTag), AP_MODE_ASYNC, 0),
                  0);
        // Another object does not wait for this one's requests.
        apEmuSetDelay(0);
        ASSERT_EQ(
            apSnmpSendGetRequest(other, &RecordCompletion, reinterpret_cast<DWORD>(&otherTag), AP_MODE_ASYNC, 0), 0);
        // Waits until no request is pending, so all callbacks have run before the order is checked
        // and before the tags go out of scope.
        ASSERT_TRUE(testing_support::PumpUntil([] { return apEmuPendingCount() == 0; }));
        // With delays 300 and 40 the get would be due first, yet it waits for the set of its own
        // object, while the undelayed other object overtakes both. Without any delay the three
        // finish as they were started.
        const Lines expectedOrder = c.setDelay > 0 ? Lines{"other", "set", "get"} : Lines{"set", "get", "other"};
        EXPECT_EQ(done.order, expectedOrder);
        // The get fetched what the set wrote.
        const std::vector<Entry> rows = Rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_STREQ(rows.back().name, "late");
        apHandleClose(other);
        apEmuSetDelay(0);
    }
}

}  // namespace
