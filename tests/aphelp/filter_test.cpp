// The emulated library's filter object: the filter band, the access control
// list and mode, the WLAN partition, all in the configuration's own places
// and value forms; and the ACL file transfers of the system command object.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "TestSupport.h"

namespace {

const char kDevice[] = "127.0.0.44";
const char kBand1Acl[] = "wlan/inf[id=1]/acl";
// First line of an access list file, including its line end. A file sent to the device needs it,
// and a file the device writes begins with it.
const char kFileHead[] = "ZRX-4410 acl\r\n";

#pragma pack(push, 1)
// Packed to match the record the library fills: 4 + 4 + 1024 = 1032 bytes. The array is passed as
// an untyped pointer, so the compiler cannot notice a mismatch.
struct Entry {
    int32_t band;
    int32_t number;
    char mac[1024];
};
// One header serves two kinds of array: Entry records for the access list and int32_t states for
// the partition. The callee decides the type, so the array must fit the call.
struct Counted {
    int32_t count;
    void* records;
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 1032, "entry layout");

// Copies at most 1023 characters into a zeroed record, so the text is always terminated. Band and
// number stay 0, which add and delete accept because the band is an argument of its own.
Entry EntryOf(const char* digits) {
    Entry entry = {};
    std::strncpy(entry.mac, digits, sizeof entry.mac - 1);
    return entry;
}

// Works with two objects on one session: filter for settings, which are read, staged and written
// by requests, and command for file transfers, which act on the device directly. Results are
// checked through the filter's gets, the device's own values, or the written file.
class FilterTest : public StandInSessionTest {
protected:
    FilterTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        StandInSessionTest::SetUp();
        filter = apAdvFilterOpen(session, 0);
        command = apSysCommandObjOpen(session, 0);
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(command, nullptr);
    }
    void TearDown() override {
        // The base is torn down before the folder is removed, so the files go only after the
        // session's own cleanup. An empty folder name means the test made none.
        StandInSessionTest::TearDown();
        if (!folder.empty()) testing_support::RemoveTree(folder);
    }
    int Read() { return apSnmpSendGetRequest(filter, nullptr, 0, AP_MODE_SYNC, 0); }
    // Sends the staged changes. Bad arguments are refused by the staging calls themselves, but
    // what depends on the current list, such as a missing address or a full list, fails here.
    int Write() { return apSnmpSendSetRequest(filter, nullptr, 0, AP_MODE_SYNC, 0); }
    static void Set(const std::string& path, const char* value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)) << path;
    }
    // The band's list as the last read fetched it, "number=digits" a line.
    std::string Listed(int band, int* mode = nullptr) {
        int shownMode = 0;
        // The first call has no array and only yields the count; the second one fills an array of
        // that size. The mode comes with both.
        Counted header = {0, nullptr};
        EXPECT_EQ(apAdvFilterACLGet(filter, band, &shownMode, &header), 0);
        std::vector<Entry> entries(static_cast<size_t>(header.count));
        header.records = entries.data();
        EXPECT_EQ(apAdvFilterACLGet(filter, band, &shownMode, &header), 0);
        if (mode) *mode = shownMode;
        std::string text;
        for (int i = 0; i < header.count; ++i) {
            EXPECT_EQ(entries[i].band, band);
            text += std::to_string(entries[i].number) + "=" + entries[i].mac + "\n";
        }
        return text;
    }
    // Called only by the transfer tests. It creates the folder and makes it the place where the
    // emulated server finds and stores files.
    void MakeTransferFolder() {
        folder = testing_support::MakeTempFolder("filter");
        apEmuSetTransferFolder(folder.c_str());
    }
    std::string FileIn(const char* name) const { return folder + "\\" + name; }
    void WriteFile(const char* name, const std::string& text) {
        // Binary mode keeps the line ends exactly as given, which matters because the tests mix
        // CRLF and LF on purpose.
        FILE* file = std::fopen(FileIn(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    std::string ReadFile(const char* name) {
        FILE* file = std::fopen(FileIn(name).c_str(), "rb");
        // A missing file gives a text of its own, so it can be told from an empty one.
        if (!file) return "(none)";
        std::string text;
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
        return text;
    }
    // Synchronous, so the return value is the transfer's final result. The kind gives the
    // direction, and the name is looked up in the transfer folder.
    int Transfer(int kind, const char* name) {
        return apSysUpGradeFTP(command, kind, "127.0.0.1", "user", "secret", name, 4000, nullptr, 0, AP_MODE_SYNC);
    }

    AP_HANDLE filter = nullptr;
    AP_HANDLE command = nullptr;
    std::string folder;
};

TEST_F(FilterTest, TheListComesAsDigitsNumberedInOrderFromTheLastRead) {
    Set(std::string(kBand1Acl) + "/mode", "2");
    Set(std::string(kBand1Acl) + "/mac[id=1]", "00:11:22:33:44:01");
    // Id 2 is left out on purpose. The get numbers entries by position, so id 3 is listed as 2,
    // and its lower-case digits stay as they are with the colons removed.
    Set(std::string(kBand1Acl) + "/mac[id=3]", "00:11:22:33:44:aa");
    ASSERT_EQ(Read(), 0);
    Set(std::string(kBand1Acl) + "/mac[id=4]", "00:11:22:33:44:04");  // after the read
    int mode = 0;
    EXPECT_EQ(Listed(1, &mode), "1=001122334401\n2=0011223344aa\n");
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(Listed(2, &mode), "");
    EXPECT_EQ(mode, 3) << "the default mode 0 is Disable";

    // A smaller array than the list takes what fits.
    Entry one = {};
    // Room for one entry: the second is dropped without an error and the count stays 1. The null
    // mode pointer is allowed here, unlike the null header further down.
    Counted header = {1, &one};
    EXPECT_EQ(apAdvFilterACLGet(filter, 1, nullptr, &header), 0);
    EXPECT_EQ(header.count, 1);
    EXPECT_STREQ(one.mac, "001122334401");

    EXPECT_EQ(apAdvFilterACLGet(filter, 3, &mode, &header), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvFilterACLGet(filter, 1, &mode, nullptr), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvFilterACLGet(command, 1, &mode, &header), AP_ERR_BAD_HANDLE);
}

TEST_F(FilterTest, ModesTakeTheConfigurationsValues) {
    const struct {
        int mode;
        const char* tree;
    } cases[] = {{1, "1"}, {2, "2"}, {3, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(apAdvFilterACLSet(filter, 2, c.mode), 0);
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(Value("wlan/inf[id=2]/acl/mode"), c.tree);
        int mode = 0;
        ASSERT_EQ(Read(), 0);
        Listed(2, &mode);
        EXPECT_EQ(mode, c.mode);
    }
    // Modes run from 1 to 3. Values outside are refused at once, so even 0, which the
    // configuration uses itself, is not accepted from a caller.
    EXPECT_EQ(apAdvFilterACLSet(filter, 1, 0), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvFilterACLSet(filter, 1, 4), AP_ERR_BAD_VALUE);
    EXPECT_EQ(Value("wlan/inf[id=1]/acl/mode"), "0");
}

TEST_F(FilterTest, AddAppendsInTheColonFormAndDeleteClosesTheGap) {
    const Entry added[] = {EntryOf("001122334401"), EntryOf("0011223344AA"), EntryOf("001122334403")};
    for (const Entry& entry : added) ASSERT_EQ(apAdvFilterACLAdd(filter, 1, 0, &entry), 0);
    EXPECT_EQ(Value(std::string(kBand1Acl) + "/mac[id=1]"), "") << "staged until the set request";
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value(std::string(kBand1Acl) + "/mac[id=2]"), "00:11:22:33:44:AA");

    // Cleared so that the journal compared below holds the delete's writes alone.
    apEmuClearJournals();
    // The entry was added with upper-case AA; deleting it by lower-case digits shows that case
    // does not matter in the match.
    const Entry lower = EntryOf("0011223344aa");
    ASSERT_EQ(apAdvFilterACLDetete(filter, 1, &lower), 0);
    ASSERT_EQ(Write(), 0);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Listed(1), "1=001122334401\n2=001122334403\n");
    // The remaining addresses are written again from id 1, and then the id left over at the end is
    // removed. Of three entries the second goes, so the third moves to id 2 and id 3 disappears.
    EXPECT_EQ(WriteJournal(),
              "wlan/inf[id=1]/acl/mac[id=1]=00:11:22:33:44:01\n"
              "wlan/inf[id=1]/acl/mac[id=2]=00:11:22:33:44:03\n"
              "wlan/inf[id=1]/acl/mac[id=3]=(removed)\n");

    // An address the list does not hold fails the set request.
    const Entry absent = EntryOf("00AABBCCDDEE");
    ASSERT_EQ(apAdvFilterACLDetete(filter, 1, &absent), 0);
    EXPECT_EQ(Write(), AP_ERR_BAD_VALUE);
}

TEST_F(FilterTest, AddRefusesWhatIsNoAddressAndTheEntryAfterTheLast) {
    // One sample for each way to be wrong: colons, only 10 digits, a letter that is not
    // hexadecimal, and no text. Exactly 12 hexadecimal digits are wanted, and delete checks this
    // as add does.
    for (const char* text : {"00:11:22:33:44:55", "0011223344", "00112233445G", ""}) {
        SCOPED_TRACE(text);
        const Entry entry = EntryOf(text);
        EXPECT_EQ(apAdvFilterACLAdd(filter, 1, 0, &entry), AP_ERR_BAD_VALUE);
        EXPECT_EQ(apAdvFilterACLDetete(filter, 1, &entry), AP_ERR_BAD_VALUE);
    }
    const Entry valid = EntryOf("001122334455");
    EXPECT_EQ(apAdvFilterACLAdd(filter, 0, 0, &valid), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvFilterACLAdd(filter, 1, 0, nullptr), AP_ERR_BAD_VALUE);

    // Fills band 2 to its limit of 256 with distinct addresses. For i = 256, %05X gives 00100, so
    // the digits are 001122300100, stored as 00:11:22:30:01:00.
    for (int i = 1; i <= 256; ++i) {
        char digits[13];
        std::snprintf(digits, sizeof digits, "0011223%05X", i);
        const Entry entry = EntryOf(digits);
        ASSERT_EQ(apAdvFilterACLAdd(filter, 2, 0, &entry), 0);
    }
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("wlan/inf[id=2]/acl/mac[id=256]"), "00:11:22:30:01:00");
    apEmuClearJournals();
    // The 257th address can still be staged; the limit is applied when the request is written, and
    // the empty journal shows that nothing was written before it failed.
    ASSERT_EQ(apAdvFilterACLAdd(filter, 2, 0, &valid), 0);
    EXPECT_EQ(Write(), AP_ERR_BAD_VALUE);
    EXPECT_EQ(WriteJournal(), "") << "a full list stays as it is";
}

TEST_F(FilterTest, PartitionReadsTheBandsSettingsAndItsOperatingMode) {
    Set("wlan/inf[id=1]/ethlink", "1");
    Set("wlan/inf[id=1]/e_partition", "1");  // Ethernet to WLAN access blocked
    Set("wlan/inf[id=1]/w_partition", "2");
    Set("wlan/inf[id=1]/multi/index[id=2]/w_partition", "1");
    Set("wlan/inf[id=1]/multi/state", "0");
    // Pairs of stored and reported operating mode; in these samples the reported one is higher by
    // 1.
    const struct {
        const char* apMode;
        int operatingMode;
    } modes[] = {{"0", 1}, {"3", 4}, {"4", 5}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.apMode);
        Set("wlan/inf[id=1]/ap_mode", m.apMode);
        ASSERT_EQ(Read(), 0);
        int link = -1, ethernet = -1, mode = -1, multi = -1;
        int32_t values[8];
        // Fills the array with a value no state has, so a slot the call leaves alone cannot pass
        // for a 0.
        std::memset(values, 0x7F, sizeof values);
        Counted states = {8, values};
        ASSERT_EQ(apAdvFilterWLANPartitionGet(filter, 1, &link, &ethernet, &mode, &multi, &states), 0);
        EXPECT_EQ(link, 1);
        // The stored value means blocked and the reported one means allowed, so a stored 1 reads
        // as 0.
        EXPECT_EQ(ethernet, 0);
        EXPECT_EQ(mode, m.operatingMode);
        EXPECT_EQ(multi, 0);
        // Slot 0 is the band's own w_partition, here 2. Slot n is that of multi index n, so the 1
        // set for index 2 appears in slot 2.
        const int32_t expected[8] = {2, 0, 1, 0, 0, 0, 0, 0};  // slots the device lacks read as Enable
        for (int i = 0; i < 8; ++i) EXPECT_EQ(values[i], expected[i]) << i;
    }
    int link = -1, ethernet = -1, mode = -1, multi = -1;
    ASSERT_EQ(apAdvFilterWLANPartitionGet(filter, 2, &link, &ethernet, &mode, &multi, nullptr), 0);
    EXPECT_EQ(ethernet, 1);
    EXPECT_EQ(mode, 1);
}

TEST_F(FilterTest, PartitionWritesTheConfigurationsValuesAndNoEmptySlots) {
    // Slot 0 goes to the band itself and the others to the multi index of the same number. Slot 5
    // holds 2 and so creates index 5, while the zeros in slots 3 and 4 are for indexes the device
    // does not have.
    int32_t values[8] = {1, 2, 0, 0, 0, 2, 0, 0};
    Counted states = {8, values};
    ASSERT_EQ(apAdvFilterWLANPartitionSet(filter, 1, 1, 0, &states), 0);
    EXPECT_EQ(Value("wlan/inf[id=1]/ethlink"), "0") << "staged until the set request";
    ASSERT_EQ(Write(), 0);
    const struct {
        const char* path;
        const char* value;
    } expected[] = {
        {"wlan/inf[id=1]/ethlink", "1"},
        {"wlan/inf[id=1]/e_partition", "1"},
        {"wlan/inf[id=1]/w_partition", "1"},
        {"wlan/inf[id=1]/multi/index[id=1]/w_partition", "2"},
        {"wlan/inf[id=1]/multi/index[id=2]/w_partition", "0"},
        {"wlan/inf[id=1]/multi/index[id=5]/w_partition", "2"},
    };
    for (const auto& e : expected) EXPECT_EQ(Value(e.path), e.value) << e.path;
    char buffer[8];
    // Asks for the value directly because -1 tells a path that does not exist from one whose value
    // is empty.
    EXPECT_EQ(apEmuGetValue(kDevice, "wlan/inf[id=1]/multi/index[id=3]", buffer, sizeof buffer), -1)
        << "an Enable state of a slot the device lacks makes none";

    const struct {
        int link, ethernet;
        int32_t first;
        int32_t count;
    } refused[] = {{2, 0, 0, 8}, {0, -1, 0, 8}, {0, 0, 3, 8}, {0, 0, 0, 7}};
    for (const auto& r : refused) {
        values[0] = r.first;
        states.count = r.count;
        EXPECT_EQ(apAdvFilterWLANPartitionSet(filter, 1, r.link, r.ethernet, &states), AP_ERR_BAD_VALUE);
    }
    // Setting needs the states, although the get accepts null for them.
    EXPECT_EQ(apAdvFilterWLANPartitionSet(filter, 1, 0, 0, nullptr), AP_ERR_BAD_VALUE);
}

TEST_F(FilterTest, TheFilterBandIsTheDevicesOwn) {
    int band = 0;
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(apFilterBandGet(filter, &band), 0);
    EXPECT_EQ(band, 1) << "this model's device reports band 1";
    ASSERT_EQ(apFilterBandSet(filter, 2), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("filter/band"), "2");
    // Only bands 1 and 2 exist; the numbers on either side are refused when staging, before any
    // request.
    EXPECT_EQ(apFilterBandSet(filter, 0), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apFilterBandSet(filter, 3), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apFilterBandGet(filter, nullptr), AP_ERR_BAD_VALUE);
}

TEST_F(FilterTest, AListFileReplacesTheFilterBandsList) {
    MakeTransferFolder();
    Set(std::string(kBand1Acl) + "/mac[id=1]", "00:11:22:33:44:01");
    // The file names no band, so the filter band decides which list is replaced. Band 1 has an
    // entry of its own to show that it is left alone.
    Set("filter/band", "2");
    // The two addresses end in CRLF and in a bare LF, and both are accepted. The case of the
    // digits is kept when the colons are put in.
    WriteFile("new.acl", std::string(kFileHead) + "0011223344AA\r\n00aabbccddee\n");
    ASSERT_EQ(Transfer(AP_KIND_ACL_TO_DEVICE, "new.acl"), 0);
    EXPECT_EQ(Value("wlan/inf[id=2]/acl/mac[id=1]"), "00:11:22:33:44:AA");
    EXPECT_EQ(Value("wlan/inf[id=2]/acl/mac[id=2]"), "00:aa:bb:cc:dd:ee");
    EXPECT_EQ(Value(std::string(kBand1Acl) + "/mac[id=1]"), "00:11:22:33:44:01") << "the other band keeps its own";

    // What is not such a file leaves the list as it was.
    std::string full = kFileHead;
    // 257 lines, one more than a list may hold.
    for (int i = 0; i < 257; ++i) full += "001122334455\r\n";
    const struct {
        const char* name;
        std::string text;
    } rejected[] = {
        {"empty.acl", ""},
        {"nohead.acl", "001122334455\r\n"},
        {"colons.acl", std::string(kFileHead) + "00:11:22:33:44:55\r\n"},
        {"blank.acl", std::string(kFileHead) + "001122334455\r\n\r\n"},
        {"full.acl", full},
    };
    for (const auto& r : rejected) {
        SCOPED_TRACE(r.name);
        WriteFile(r.name, r.text);
        EXPECT_EQ(Transfer(AP_KIND_ACL_TO_DEVICE, r.name), AP_ERR_FILE_REJECTED);
        // The first address is still the earlier one and there is no third, so a rejected file has
        // not replaced or extended the list, even where its first lines were well formed.
        EXPECT_EQ(Value("wlan/inf[id=2]/acl/mac[id=1]"), "00:11:22:33:44:AA");
        EXPECT_EQ(Value("wlan/inf[id=2]/acl/mac[id=3]"), "");
    }
    EXPECT_EQ(Transfer(AP_KIND_ACL_TO_DEVICE, "missing.acl"), AP_ERR_FILE_NOT_FOUND);

    // A file holding only the head empties the list.
    WriteFile("none.acl", kFileHead);
    ASSERT_EQ(Transfer(AP_KIND_ACL_TO_DEVICE, "none.acl"), 0);
    char buffer[8];
    // The entry itself is gone, not just its text: -1 means the path no longer exists.
    EXPECT_EQ(apEmuGetValue(kDevice, "wlan/inf[id=2]/acl/mac[id=1]", buffer, sizeof buffer), -1);
}

TEST_F(FilterTest, TheFilterBandsListGoesIntoAListFile) {
    MakeTransferFolder();
    Set(std::string(kBand1Acl) + "/mac[id=1]", "00:11:22:33:44:01");
    Set(std::string(kBand1Acl) + "/mac[id=2]", "00:11:22:33:44:aa");
    // Belongs to the other band and must not turn up in the file, since the filter band is still
    // 1.
    Set("wlan/inf[id=2]/acl/mac[id=1]", "00:AA:BB:CC:DD:EE");
    // The file already exists, so the exact comparison below also shows that its content is
    // replaced and not added to.
    WriteFile("saved.acl", "old content");
    ASSERT_EQ(Transfer(AP_KIND_ACL_FROM_DEVICE, "saved.acl"), 0);
    EXPECT_EQ(ReadFile("saved.acl"), std::string(kFileHead) + "001122334401\r\n0011223344aa\r\n");

    // What the device writes it takes back.
    Set("filter/band", "2");
    // Band 2 held one address before; loading the saved file gives it both of band 1's, which
    // shows that the written form is also a valid input.
    ASSERT_EQ(Transfer(AP_KIND_ACL_TO_DEVICE, "saved.acl"), 0);
    EXPECT_EQ(Value("wlan/inf[id=2]/acl/mac[id=2]"), "00:11:22:33:44:aa");

    // A name that leads out of the transfer folder is refused with an error of its own.
    EXPECT_EQ(Transfer(AP_KIND_ACL_FROM_DEVICE, "..\\up.acl"), AP_ERR_BAD_FILE_NAME);
    apEmuSetTransferFolder("");
    EXPECT_EQ(Transfer(AP_KIND_ACL_FROM_DEVICE, "other.acl"), AP_ERR_NO_SERVER);
    // Still looks in this test's folder, since the folder member keeps its path, and finds that
    // the refused transfer created no file there.
    EXPECT_EQ(ReadFile("other.acl"), "(none)");
}

}  // namespace
