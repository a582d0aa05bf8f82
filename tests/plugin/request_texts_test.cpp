// Records, counted reads, mapping tables and the host's record forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DeviceRecords.h"
#include "HostRecordBuilders.h"
#include "RequestTexts.h"

namespace {

// Tests the pure conversions between the library's fixed-width records and the texts and
// structures handed to the host, and the two-step read that fetches records of unknown number.
// Test blocks are zeroed first and then given just the fields a case needs, so unset numbers are 0
// and unset texts empty. The built structures belong to a CCallbackArena and are valid until it
// ends, which is why each test keeps the arena alive across its checks. The helper here turns a
// null text into "(null)", so that a missing text can be compared and printed.
std::string Text(const char* text) { return text ? text : "(null)"; }

// Each part is cut out without touching the spaces around it. "Done (12) ampm" loses "(12)" and
// "ampm" and keeps both spaces, hence the two at the end of the result.
TEST(CleanLibraryMessageTest, RemovesTheParenthesisAndAmpmThatDoNotStartTheMessage) {
    struct Case {
        const char* message;
        const char* cleaned;
    };
    const Case cases[] = {
        {"Done (12) ampm", "Done  "},
        {"Done (12)", "Done "},
        {"(12) ampm", "(12) "},        // "(" at the start stays
        {"ampm Done (1)", "ampm Done "}, // "ampm" at the start stays
        {"Done (12", "Done (12"},       // no ")" after the "("
        {"Done ) (", "Done ) ("},
        {"Done (a) (b)", "Done  (b)"},  // only the first pair
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanLibraryMessage(c.message), c.cleaned) << c.message;
}

// The tables treat unknown numbers differently. Some give no text, such as AuthenticationText for
// 0 and 12, while others fall back to a default: "wep" in CipherTextNew, "auto" in
// MultiSsidCipherText and "Open System" in MultiSsidAuthenticationText. The same number can also
// differ between tables: 5 has no text in BasicModeText but is "AP Repeater" in BasicModeTextNew.
TEST(MappingTablesTest, NumbersToTexts) {
    struct Case {
        const char* (*map)(int);
        int number;
        const char* text;
    };
    const Case cases[] = {
        {AuthenticationText, 1, "Open System"},
        {AuthenticationText, 8, "WPA2-AUTO-Personal"},
        {AuthenticationText, 11, "Wep"},
        {AuthenticationText, 0, nullptr},
        {AuthenticationText, 12, nullptr},
        {BasicModeText, 4, "Wireless client"},
        {BasicModeText, 5, nullptr},
        {BasicModeTextNew, 5, "AP Repeater"},
        {BasicModeTextNew, 6, nullptr},
        {TransmitPowerText, 1, "full"},
        {TransmitPowerText, 5, "min"},
        {TransmitPowerText, 6, nullptr},
        {CipherTextNew, 1, "auto"},
        {CipherTextNew, 3, "tkip"},
        {CipherTextNew, 0, "wep"},
        {CipherTextNew, 4, "wep"},
        {CipherTextNew, 11, "wep"},
        {MultiSsidAuthenticationText, 10, "802.1x"},
        {MultiSsidAuthenticationText, 0, "Open System"},
        {MultiSsidAuthenticationText, 12, "Open System"},
        {MultiSsidCipherText, 4, "wep"},
        {MultiSsidCipherText, 5, "auto"},
        {MultiSsidCipherText, 0, "auto"},
    };
    // Both sides pass through Text, because building a std::string from a null pointer is
    // undefined.
    for (const Case& c : cases) EXPECT_EQ(Text(c.map(c.number)), Text(c.text)) << c.number;
}

TEST(FieldTextTest, AFieldWithoutNulEndsAtItsWidth) {
    // The two arrays lie directly behind each other, so a read that ran past mac would pick up
    // "NEXT" and fail the comparison.
    struct {
        char mac[20];
        char next[8];
    } record;
    // Fills all 20 characters and leaves no room for a terminator.
    std::memset(record.mac, 'A', sizeof record.mac);
    std::strcpy(record.next, "NEXT");
    EXPECT_EQ(FieldText(record.mac), CString(std::string(20, 'A').c_str()));
    char shortText[20] = "00AA";
    EXPECT_EQ(FieldText(shortText), "00AA");
}

// A library stand-in for the counted read: it reports `available` records
// and fills what the caller has room for.
template <class Header>
struct FakeQuery {
    int available;
    int calls = 0;
    int failAt = 0;  // call number that fails, 0 for none
    int reportAfterFill = -1;  // count the library reports after filling, -1: the filled number
    int operator()(Header* header) {
        // Counted before the failure check, so failAt 1 hits the count query and failAt 2 the
        // record query.
        ++calls;
        // Any result other than 0 stands for a library error.
        if (calls == failAt) return 7;
        // A null buffer marks the count query: it reports the number and writes no records.
        if (!header->records) {
            header->count = available;
            return 0;
        }
        // The count coming in is the caller's capacity. Filling the smaller of the two numbers
        // keeps the fake inside the caller's buffer.
        const int filled = header->count < available ? header->count : available;
        // The cast holds for buffers of MonitorStationRecord. A test that reads another record
        // type has to leave available at 0, so that nothing is written through it.
        auto* records = static_cast<MonitorStationRecord*>(header->records);
        for (int i = 0; i < filled; ++i) records[i].index = i + 1;
        // Lets a test make the reported count disagree with what was filled, in either direction.
        header->count = reportAfterFill >= 0 ? reportAfterFill : filled;
        return 0;
    }
};

TEST(CountedReadTest, CountThenZeroedRecords) {
    RecordCount header;
    FakeQuery<RecordCount> query{3};
    // The lambda refers to query itself. Passing the object by value could count the calls in a
    // copy and leave query.calls at 0.
    CountedRecords<MonitorStationRecord> records =
        ReadCountedRecords<MonitorStationRecord>(header, [&](RecordCount* h) { return query(h); });
    ASSERT_EQ(records.Count(), 3);
    EXPECT_EQ(query.calls, 2);
    EXPECT_EQ(records[2].index, 3);
    // The fake writes just the index, so a zero here comes from the allocation and not from the
    // query.
    EXPECT_EQ(records[2].mac[0], 0) << "zeroed before the library fills it";
    EXPECT_EQ(header.records, nullptr) << "the header does not keep the buffer";
}

// The count after filling is trusted downwards but not upwards. With two records allocated, a
// claim of 50 still gives 2, while a claim of 1 gives 1.
TEST(CountedReadTest, NothingOnFailureOrZeroAndNeverMoreThanAllocated) {
    struct Case {
        const char* what;
        int available;
        int failAt;
        int reportAfterFill;
        int expected;
    };
    const Case cases[] = {
        {"count 0", 0, 0, -1, 0},
        {"count query fails", 3, 1, -1, 0},
        {"record query fails", 3, 2, -1, 0},
        {"library claims more after filling", 2, 0, 50, 2},
        {"library fills fewer", 2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        RecordCount header;
        // The second initializer is calls, which starts at 0; the values after it are failAt and
        // reportAfterFill.
        FakeQuery<RecordCount> query{c.available, 0, c.failAt, c.reportAfterFill};
        auto records = ReadCountedRecords<MonitorStationRecord>(header, [&](RecordCount* h) { return query(h); });
        EXPECT_EQ(records.Count(), c.expected) << c.what;
    }
}

// The header type is a template parameter, so a larger result structure can carry count and
// records itself. Its other fields must survive the read, which would fail if the header were
// cleared first.
TEST(CountedReadTest, WdsQueryResultServesAsTheHeader) {
    WdsQueryResult header;
    std::memset(&header, 0, sizeof header);
    header.band1Channel = 6;
    FakeQuery<WdsQueryResult> query{2};
    auto records = ReadCountedRecords<MonitorStationRecord>(header, [&](WdsQueryResult* h) { return query(h); });
    EXPECT_EQ(records.Count(), 2);
    EXPECT_EQ(header.band1Channel, 6);
}

TEST(CountedReadTest, QueryWhenEmptyMakesTheSecondQueryAfterACountOfZero) {
    struct Case {
        CountedReadMode mode;
        int expectedCalls;
    };
    for (const Case& c : {Case{kSkipEmptyQuery, 1}, Case{kQueryWhenEmpty, 2}}) {
        WdsQueryResult header;
        std::memset(&header, 0, sizeof header);
        FakeQuery<WdsQueryResult> query{0};
        // Stays null in the mode that skips the second query, where there is no second buffer to
        // see.
        void* seen = nullptr;
        auto records = ReadCountedRecords<WdsLinkRecord>(
            header,
            [&](WdsQueryResult* h) {
                // The call counter grows inside query, so a value of 1 at this point means that
                // the second query is just about to run.
                if (query.calls == 1) seen = h->records;
                return query(h);
            },
            c.mode);
        EXPECT_EQ(records.Count(), 0);
        EXPECT_EQ(query.calls, c.expectedCalls) << c.mode;
        if (c.mode == kQueryWhenEmpty) {
            EXPECT_NE(seen, nullptr) << "the second query gets the spare byte";
        }
        EXPECT_EQ(header.records, nullptr);
    }
}

MonitorStationRecord Station(const char* mac) {
    MonitorStationRecord record;
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.mac, mac);
    return record;
}

// The placeholders are compared whole and by case: "DONTSET" is no station, but "dontset" and
// "DONTSET2" are listed.
TEST(StationFormTest, PlaceholdersAreNoStation) {
    for (const char* mac : {"(NOTDONE)", "", "000000000000", "DONTSET"})
        EXPECT_FALSE(IsListedStation(Station(mac))) << mac;
    for (const char* mac : {"001122334455", "dontset", "DONTSET2"}) EXPECT_TRUE(IsListedStation(Station(mac))) << mac;
}

// Most fields pass through as they are, but the power saving text arrives in capitals. The
// unterminated ssid must come out as a terminated text of exactly the field's width.
TEST(StationFormTest, FieldsOfTheHostForm) {
    MonitorStationRecord record = Station("001122334455");
    record.band = 2;
    std::strcpy(record.wirelessMode, "dot11a");
    std::strcpy(record.authentication, "WPA2");
    record.rssi = 61;
    std::strcpy(record.powerSaving, "Sleep-on");
    std::memset(record.ssid, 'S', sizeof record.ssid);  // no NUL: ends at the field
    std::strcpy(record.extraText, "x");
    record.extraValue = -4;
    CCallbackArena arena;
    PlugStationInfo* info = BuildStationInfo(arena, record);
    EXPECT_EQ(info->band, 2);
    EXPECT_STREQ(info->wirelessMode, "dot11a");
    EXPECT_STREQ(info->mac, "001122334455");
    EXPECT_EQ(info->zero12, 0);
    EXPECT_STREQ(info->authentication, "WPA2");
    EXPECT_EQ(info->rssi, 61);
    EXPECT_STREQ(info->powerSaving, "SLEEP-ON");
    EXPECT_EQ(std::strlen(info->ssid), sizeof record.ssid);
    EXPECT_EQ(info->zero32, 0);
    EXPECT_STREQ(info->extraText, "x");
    EXPECT_EQ(info->extraValue, -4);
}

// The second text is used for a count of exactly 2. A count of 3 falls back to the first text
// alone, just as 0 and 1 do.
TEST(BandTextsTest, CountTwoJoinsBothTexts) {
    BandTextsBlock block;
    std::memset(&block, 0, sizeof block);
    std::strcpy(block.first, "1,6,11");
    std::strcpy(block.second, "36,40");
    const std::pair<int, const char*> cases[] = {{2, "1,6,11/36,40"}, {1, "1,6,11"}, {0, "1,6,11"}, {3, "1,6,11"}};
    for (const auto& c : cases) {
        block.count = c.first;
        EXPECT_EQ(BandTextsPayload(block), c.second) << c.first;
    }
}

BasicConfigBlock BasicBlock() {
    BasicConfigBlock block;
    std::memset(&block, 0, sizeof block);
    std::strcpy(block.text2058, "ssid");
    std::strcpy(block.text4106, "11");
    std::strcpy(block.text6232, "name");
    return block;
}

TEST(BasicConfigFormTest, NewFormMapsEveryNumber) {
    // bandFlag counts from 0 and the host's band from 1, so flag 1 becomes band 2 with "5GHz" and
    // flag 0 becomes band 1 with "2.4GHz".
    BasicConfigBlock block = BasicBlock();
    block.bandFlag = 1;
    block.authentication = 6;
    block.mode = 6;
    block.power = 3;
    block.enableFlag = 1;
    block.cipher = 0;
    block.radioFlag = 0;
    CCallbackArena arena;
    PlugBasicConfigNew* c = BuildBasicConfigNew(arena, block);
    EXPECT_EQ(c->band, 2);
    EXPECT_STREQ(c->bandText, "5GHz");
    EXPECT_STREQ(c->authenticationText, "WPA2-Personal");
    // A mode outside the table keeps its number and has a null text, so a reader of modeText has
    // to allow for null.
    EXPECT_EQ(c->mode, 6);
    EXPECT_EQ(c->modeText, nullptr);
    EXPECT_STREQ(c->text2058, "ssid");
    EXPECT_STREQ(c->text4106, "11");
    EXPECT_STREQ(c->powerText, "quarter");
    EXPECT_EQ(c->power, 3);
    EXPECT_STREQ(c->enableText, "enabled");
    EXPECT_EQ(c->cipher, 0);
    EXPECT_STREQ(c->cipherText, "wep");
    EXPECT_STREQ(c->radioText, "off");
    EXPECT_STREQ(c->text6232, "name");
    EXPECT_EQ(c->zero68, 0);

    // The second build uses the same arena, so the first structure stays allocated while c moves
    // on to the new one.
    block.bandFlag = 0;
    block.cipher = 2;
    block.enableFlag = 0;
    // Any value other than 0 should mean on; 5 would fail a comparison with 1.
    block.radioFlag = 5;
    c = BuildBasicConfigNew(arena, block);
    EXPECT_EQ(c->band, 1);
    EXPECT_STREQ(c->bandText, "2.4GHz");
    EXPECT_STREQ(c->cipherText, "aes");
    EXPECT_STREQ(c->enableText, "disabled");
    EXPECT_STREQ(c->radioText, "on");
}

TEST(BasicConfigFormTest, OlderFormIsAlwaysTheFirstBand) {
    BasicConfigBlock block = BasicBlock();
    // Set to the second band on purpose: the older form must ignore it and still report 2.4GHz.
    block.bandFlag = 1;
    block.authentication = 12;
    block.mode = 5;
    block.power = 1;
    CCallbackArena arena;
    PlugBasicConfig* c = BuildBasicConfig(arena, block);
    EXPECT_EQ(c->one, 1);
    EXPECT_STREQ(c->band, "2.4GHz");
    EXPECT_EQ(c->authenticationText, nullptr);
    EXPECT_EQ(c->modeText, nullptr) << "the older form knows four modes";
    EXPECT_STREQ(c->powerText, "full");
    EXPECT_EQ(c->zero40, 0);
}

TEST(TrafficFormTest, BandTextAndDecimalValues) {
    TrafficBlock block;
    std::memset(&block, 0, sizeof block);
    // The numbers reach the host as decimal texts. The three values cover a plain number, a
    // negative one and the largest 32-bit int.
    block.value8 = 3;
    block.value104 = -12;
    block.value112 = 2147483647;
    std::strcpy(block.text120, "10.0.0.1");
    std::memset(block.text140, 'M', sizeof block.text140);
    CCallbackArena arena;
    PlugTrafficInfo* t = BuildTrafficInfo(arena, block);
    // Null and empty text are different results here: zero0 carries no pointer, while empty points
    // to a text of length 0.
    EXPECT_EQ(t->zero0, nullptr);
    EXPECT_STREQ(t->band, "2.4GHz");
    EXPECT_STREQ(t->empty, "");
    EXPECT_STREQ(t->text120, "10.0.0.1");
    EXPECT_EQ(std::strlen(t->text140), 20u);
    EXPECT_STREQ(t->value8, "3");
    EXPECT_STREQ(t->value104, "-12");
    EXPECT_STREQ(t->value112, "2147483647");
    block.band = 1;
    EXPECT_STREQ(BuildTrafficInfo(arena, block)->band, "5GHz");
}

// The numbers 99 and 9 are in neither table and give the defaults "Open System" and "auto".
// Incoming indexes 1 and 2 become 0 and 1, and the second group starts again at 0.
TEST(MultiSsidTest, EntriesCountFromZeroAndGetTheirTexts) {
    std::vector<MultiSsidEntry> entries(3);
    std::memset(entries.data(), 0, entries.size() * sizeof(MultiSsidEntry));
    MultiSsidData data;
    std::memset(&data, 0, sizeof data);
    data.count[0] = 2;
    // These pointers lead into the vector, so it must not grow while data is in use.
    data.entries[0][0] = &entries[0];
    data.entries[0][1] = &entries[1];
    data.count[1] = 12;  // more than there is room for
    // The other pointers of this group stay null from the memset, so a count of 12 must lead
    // neither past the table nor through a null entry.
    data.entries[1][0] = &entries[2];
    entries[0] = MultiSsidEntry{1, 1, "a", 6, "", 1, "", 2, ""};
    entries[1] = MultiSsidEntry{1, 2, "b", 99, "", 0, "", 9, ""};
    entries[2] = MultiSsidEntry{2, 1, "c", 0, "", 7, "", 4, ""};
    // Works in place: the texts and indexes are written into the entries that data points to.
    CompleteMultiSsidData(data);
    EXPECT_EQ(entries[0].index, 0);
    EXPECT_STREQ(entries[0].authenticationText, "WPA2-Personal");
    EXPECT_STREQ(entries[0].stateText, "enable");
    EXPECT_STREQ(entries[0].cipherText, "aes");
    EXPECT_EQ(entries[1].index, 1);
    EXPECT_STREQ(entries[1].authenticationText, "Open System");
    EXPECT_STREQ(entries[1].stateText, "disable");
    EXPECT_STREQ(entries[1].cipherText, "auto");
    EXPECT_EQ(entries[2].index, 0);
    EXPECT_STREQ(entries[2].cipherText, "wep");
    EXPECT_EQ(data.count[1], 12) << "the block reaches the host as it stands";
}

TEST(CallbackArenaTest, FreesEverythingItHandedOut) {
    // The counter is shared by all arenas, so the test compares with its starting value instead of
    // 0.
    const int before = CCallbackArena::LiveBlocks();
    {
        // The inner braces end the arena before the last check, which is when its blocks are
        // released.
        CCallbackArena arena;
        // A null text comes back as null and takes no block, which is why the count below grows by
        // 2 for three requests.
        EXPECT_EQ(arena.Copy(static_cast<const char*>(nullptr)), nullptr);
        EXPECT_STREQ(arena.Copy("text"), "text");
        auto* record = arena.New<PlugTrapLogInfo>();
        EXPECT_EQ(record->value, 0);
        EXPECT_EQ(CCallbackArena::LiveBlocks(), before + 2);
    }
    EXPECT_EQ(CCallbackArena::LiveBlocks(), before);
}

}  // namespace
