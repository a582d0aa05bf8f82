// The emulated library's intrusion object: the neighbour records of the last
// read, marks by index list and of every new neighbour, queued scans and the
// journal of style calls.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "TestSupport.h"

namespace {

// Tests how the library hands out, marks and rescans a device's neighbour records. Data takes two
// steps each way: a get request copies the device's neighbours into the intrusion object, from
// which the records are then taken, while a mark is staged in the object and reaches the device
// with the next set request. The fixture's helpers wrap those steps and also write device values
// directly, so a test can tell the object's copy from the device's state. Journals are cleared
// before the calls under test, so that they can be compared as exact text.
const char kDevice[] = "127.0.0.44";
// Record i starts at byte i * 5148, so the type text of the second record, at offset 4636, is at
// byte 9784 of the block.
const size_t kRecordSize = 5148;

// Serves both directions: with null records the library fills in the count, with a buffer it fills
// the records, and for a mark it carries the caller's index list.
struct CountRecord {
    int32_t count;
    void* records;
};

struct Neighbour {
    int index;
    const char* band;
    const char* type;
};

// Copies the bytes, since a char block may not be read through an int32_t pointer. The offset is
// not checked, so tests assert the block's size first.
int32_t IntAt(const std::vector<char>& block, size_t offset) {
    int32_t value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

// Reads up to the first zero byte, so the field must be terminated inside the block.
std::string TextAt(const std::vector<char>& block, size_t offset) { return std::string(block.data() + offset); }

class IntrusionTest : public StandInSessionTest {
protected:
    IntrusionTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        StandInSessionTest::SetUp();
        intrusion = apAdvInstrusionOpen(session, 0);
        neighbours = apSysMonitorOpen(session, 2, 0);
        stations = apSysMonitorOpen(session, 0, 0);
        ASSERT_NE(intrusion, nullptr);
    }
    std::string TypeOf(int index) const {
        return Value("monitor/neighbor[index=" + std::to_string(index) + "]/type");
    }
    // Writes to the device itself, bypassing the object's staging. A failed ASSERT here leaves
    // only this helper, and the test goes on.
    void SetNeighbour(const Neighbour& n) {
        const std::string at = "monitor/neighbor[index=" + std::to_string(n.index) + "]/";
        ASSERT_TRUE(apEmuSetValue(kDevice, (at + "band").c_str(), n.band));
        ASSERT_TRUE(apEmuSetValue(kDevice, (at + "type").c_str(), n.type));
    }
    int Read() { return apSnmpSendGetRequest(intrusion, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(intrusion, nullptr, 0, AP_MODE_SYNC, 0); }
    int Refresh(AP_HANDLE monitor) { return apSysMonitorRefresh(monitor, 1, nullptr, 0, AP_MODE_SYNC); }
    // The two-call read of apAdvInstrusionInfoGet; the band it reports.
    std::vector<char> Records(int* band = nullptr) {
        int reported = -1;
        CountRecord query = {0, nullptr};
        EXPECT_EQ(apAdvInstrusionInfoGet(intrusion, &reported, &query), 0);
        // The extra byte keeps data() from being null when the count is 0; a null pointer would
        // turn the second call into another count query.
        std::vector<char> block(static_cast<size_t>(query.count) * kRecordSize + 1, 0);
        query.records = block.data();
        EXPECT_EQ(apAdvInstrusionInfoGet(intrusion, &reported, &query), 0);
        // Drops the extra byte and follows the count of the second call, so that size() /
        // kRecordSize is the number of records.
        block.resize(static_cast<size_t>(query.count) * kRecordSize);
        if (band) *band = reported;
        return block;
    }
    // Taken by value because the list needs a non-const pointer. The vector is gone when this
    // returns, so the later Write depends on the library having taken the indexes over during the
    // call.
    int Mark(std::vector<int32_t> indexes, int code) {
        CountRecord list = {static_cast<int32_t>(indexes.size()), indexes.data()};
        return apAdvInstrusionInfoAdd(intrusion, 1, &list, code);
    }

    AP_HANDLE intrusion = nullptr;
    AP_HANDLE neighbours = nullptr;
    AP_HANDLE stations = nullptr;
};

TEST_F(IntrusionTest, GetGivesTheNeighboursAndBandOfTheLastRead) {
    std::vector<char> before = Records();
    EXPECT_TRUE(before.empty()) << "nothing fetched yet";

    ASSERT_EQ(Read(), 0);
    // Changed after the read, so the SSID checked below shows whether the records come from the
    // object or from the device.
    ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/neighbor[index=1]/ssid", "changed later"));
    int band = 0;
    std::vector<char> r = Records(&band);
    // Must stop the test on failure, as the offsets below reach into the second record.
    ASSERT_EQ(r.size(), 2 * kRecordSize);
    EXPECT_EQ(band, 1) << "the detect band when the device does not tell";
    EXPECT_EQ(IntAt(r, 0), 1);
    EXPECT_EQ(IntAt(r, 4), 1);
    EXPECT_EQ(TextAt(r, 8), "1");
    EXPECT_EQ(TextAt(r, 2312), "0050F2000001");
    EXPECT_EQ(TextAt(r, 2332), "2.4GHz");
    EXPECT_EQ(TextAt(r, 2588), "cafe") << "what the read fetched, not the device's newer value";
    EXPECT_EQ(TextAt(r, 3612), "2016/05/30 11:58:00");
    EXPECT_EQ(TextAt(r, 4636), "New");
    EXPECT_EQ(TextAt(r, 4892), "up");
    EXPECT_EQ(IntAt(r, kRecordSize + 0), 2);
    EXPECT_EQ(IntAt(r, kRecordSize + 4), 2);
    EXPECT_EQ(TextAt(r, kRecordSize + 4636), "Neighborhood");

    for (const char* value : {"2", "0"}) {
        ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/intrusionband", value));
        ASSERT_EQ(Read(), 0);
        Records(&band);
        EXPECT_EQ(band, std::stoi(value));
    }
    EXPECT_EQ(apAdvInstrusionInfoGet(neighbours, &band, nullptr), AP_ERR_BAD_HANDLE) << "not an intrusion object";
    CountRecord query = {0, nullptr};
    EXPECT_EQ(apAdvInstrusionInfoGet(intrusion, nullptr, &query), 0) << "the band is optional";
    EXPECT_EQ(query.count, 2);
}

TEST_F(IntrusionTest, AddStagesTheClassOfEveryListedIndexForTheNextSet) {
    // Neighbour 3 starts as Valid and neighbour 4 is left out of the table's lists, to show that
    // the old class does not matter and that unlisted neighbours stay.
    for (const Neighbour& n : {Neighbour{1, "1", "New"}, Neighbour{2, "1", "New"}, Neighbour{3, "1", "Valid"},
                               Neighbour{4, "1", "New"}})
        SetNeighbour(n);
    // The cases build on each other: 1 and 3 become Rogue, 2 becomes Valid, then all three
    // Neighborhood and at last New. Reordering them can make a case start at its own target, which
    // the ASSERT_NE below catches.
    const struct {
        std::vector<int32_t> indexes;
        int code;
        const char* type;
    } cases[] = {{{1, 3}, 4, "Rogue"}, {{2}, 2, "Valid"}, {{1, 2, 3}, 3, "Neighborhood"}, {{1, 2, 3}, 1, "New"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        apEmuClearJournals();
        const std::string before = TypeOf(c.indexes[0]);
        ASSERT_NE(before, c.type);
        ASSERT_EQ(Mark(c.indexes, c.code), 0);
        EXPECT_EQ(TypeOf(c.indexes[0]), before) << "staged only";
        ASSERT_EQ(Write(), 0);
        std::string expected;
        // The journal is expected in the order of the list, one line per index.
        for (int32_t index : c.indexes) {
            EXPECT_EQ(TypeOf(index), c.type);
            expected += "monitor/neighbor[index=" + std::to_string(index) + "]/type=" + c.type + "\n";
        }
        EXPECT_EQ(WriteJournal(), expected);
    }
    EXPECT_EQ(TypeOf(4), "New") << "never listed";

    // Staging accepts index 9, and only the set request fails. It is not undone as a whole:
    // neighbour 4 is marked all the same.
    ASSERT_EQ(Mark({4, 9}, 4), 0);
    EXPECT_EQ(Write(), AP_ERR_BAD_VALUE) << "the device has no neighbour 9";
    EXPECT_EQ(TypeOf(4), "Rogue") << "the known neighbour is marked";
    ASSERT_EQ(Mark({}, 2), 0);
    EXPECT_EQ(Write(), 0) << "an empty list marks nothing";

    int32_t one = 1;
    // The pointer is valid here, so the count alone causes the refusal.
    CountRecord negative = {-1, &one};
    CountRecord noList = {1, nullptr};
    EXPECT_EQ(apAdvInstrusionInfoAdd(intrusion, 1, &negative, 2), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvInstrusionInfoAdd(intrusion, 1, &noList, 2), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvInstrusionInfoAdd(intrusion, 1, nullptr, 2), AP_ERR_BAD_VALUE);
    EXPECT_EQ(Mark({1}, 0), AP_ERR_BAD_VALUE) << "classification codes are 1 to 4";
    EXPECT_EQ(Mark({1}, 5), AP_ERR_BAD_VALUE);
    // The same list gives AP_ERR_BAD_VALUE on the intrusion object, so the handle is judged before
    // the list.
    EXPECT_EQ(apAdvInstrusionInfoAdd(neighbours, 1, &noList, 2), AP_ERR_BAD_HANDLE);
    apEmuClearJournals();
    EXPECT_EQ(Write(), 0);
    EXPECT_EQ(WriteJournal(), "") << "refused calls staged nothing";
}

TEST_F(IntrusionTest, MarkAllTurnsTheNewNeighboursOfTheBandValid) {
    // Only 1 and 3 are both on band 1 and new; "NEW" shows that the comparison ignores case.
    // Neighbour 2 is on the other band, and 4 and 5 already have a class.
    for (const Neighbour& n : {Neighbour{1, "1", "New"}, Neighbour{2, "2", "New"}, Neighbour{3, "1", "NEW"},
                               Neighbour{4, "1", "Rogue"}, Neighbour{5, "1", "Neighborhood"}})
        SetNeighbour(n);
    // The second argument picks the band and the last is the class code, 2 for Valid as in the
    // marking test.
    ASSERT_EQ(apAdvInstrusionInfoMarlAll(intrusion, 1, 0, 2), 0);
    EXPECT_EQ(TypeOf(1), "New") << "staged only";
    apEmuClearJournals();
    ASSERT_EQ(Write(), 0);
    const char* const expected[] = {"Valid", "New", "Valid", "Rogue", "Neighborhood"};
    for (int index = 1; index <= 5; ++index) EXPECT_EQ(TypeOf(index), expected[index - 1]) << index;
    EXPECT_EQ(WriteJournal(), "monitor/neighbor[index=1]/type=Valid\nmonitor/neighbor[index=3]/type=Valid\n");

    ASSERT_EQ(apAdvInstrusionInfoMarlAll(intrusion, 2, 0, 2), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(TypeOf(2), "Valid");
    EXPECT_EQ(apAdvInstrusionInfoMarlAll(intrusion, 1, 0, 7), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apAdvInstrusionInfoMarlAll(stations, 1, 0, 2), AP_ERR_BAD_HANDLE);
}

TEST_F(IntrusionTest, TheNextNeighbourScanFindsWhatWasQueued) {
    const char kFound[] =
        "<neighbor index=\"7\"><band>1</band><ssid>found-7</ssid><type>New</type></neighbor>"
        "<neighbor index=\"8\"><band>2</band><ssid>found-8</ssid><type>Rogue</type></neighbor>";
    ASSERT_TRUE(apEmuQueueScan(kDevice, kFound));
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Records().size(), 2 * kRecordSize) << "queued, not yet scanned";
    ASSERT_EQ(Refresh(stations), 0);
    EXPECT_EQ(TypeOf(1), "New") << "a station refresh does not scan";

    ASSERT_EQ(Refresh(neighbours), 0);
    // The scan replaces the whole list, so the neighbours known before are gone.
    EXPECT_EQ(Value("monitor/neighbor[index=1]/type"), "");
    ASSERT_EQ(Read(), 0);
    std::vector<char> r = Records();
    ASSERT_EQ(r.size(), 2 * kRecordSize);
    // Offset 0 holds the position in the list and offset 4 the device's index: the first record
    // has 7 here, and the second has position 2 although its neighbour is 8.
    EXPECT_EQ(IntAt(r, 4), 7);
    EXPECT_EQ(TextAt(r, 2588), "found-7");
    EXPECT_EQ(IntAt(r, kRecordSize + 0), 2);
    EXPECT_EQ(TextAt(r, kRecordSize + 4636), "Rogue");

    // The queued result was used up by the refresh before, so this one has nothing to apply.
    ASSERT_EQ(Refresh(neighbours), 0);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Records().size(), 2 * kRecordSize) << "a scan without a queued result keeps the list";
    ASSERT_TRUE(apEmuQueueScan(kDevice, ""));
    ASSERT_EQ(Refresh(neighbours), 0);
    ASSERT_EQ(Read(), 0);
    EXPECT_TRUE(Records().empty()) << "a scan that finds nothing";

    EXPECT_FALSE(apEmuQueueScan("127.0.0.45", kFound)) << "no such device";
    EXPECT_FALSE(apEmuQueueScan(kDevice, "<neighbor index=\"1\">")) << "not well formed";
    EXPECT_FALSE(apEmuQueueScan(kDevice, "<station index=\"1\"/>")) << "not a neighbour";
    EXPECT_FALSE(apEmuQueueScan(kDevice, nullptr));
}

TEST_F(IntrusionTest, StyleCallsAreJournalledWithObjectMaskAndMode) {
    apEmuClearJournals();
    ASSERT_EQ(apStyleModify(intrusion, 3, 0), 0);
    ASSERT_EQ(apStyleModify(intrusion, 68, 1), 0);
    // The journal writes the handle as a decimal number.
    const std::string object = std::to_string(reinterpret_cast<UINT_PTR>(intrusion));
    EXPECT_EQ(testing_support::Journal(apEmuStyleJournal), object + " 3 0\n" + object + " 68 1\n");
    apEmuClearJournals();
    EXPECT_EQ(testing_support::Journal(apEmuStyleJournal), "");
}

}  // namespace
