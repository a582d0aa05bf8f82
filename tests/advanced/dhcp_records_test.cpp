// The DHCP records: bounded copies into their fields, and the lease query's
// counted read with its two counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DhcpRecords.h"

namespace {

// A library stand-in for the lease query: it reports its leases and fills
// what the caller has room for.
struct FakeLeaseQuery {
    // The brace lists in the tests fill these members in this order: {3, 2, 1} has three dynamic
    // and two static leases and fails at its first call, {2, 1, 0, 50} never fails and reports 50
    // for both counts.
    int dynamicAvailable;
    int staticAvailable;
    int failAt = 0;             // call number that fails, 0 for none
    int reportAfterFill = -1;   // counts reported after filling, -1: those filled
    int calls = 0;
    int dynamicRoom = -1;       // the counts the caller gave with its arrays
    int staticRoom = -1;
    int operator()(DhcpLeaseQuery* q) {
        ++calls;
        // The counter has already gone up, so the first call is number 1 and a failAt of 0 never
        // matches. A failing call leaves the header as it was.
        if (calls == failAt) return 12;
        // Only a header with both arrays null counts as the count query. One array is enough for
        // the fill, which the case with only static leases needs.
        if (!q->dynamicLeases && !q->staticLeases) {
            q->dynamicCount = dynamicAvailable;
            q->staticCount = staticAvailable;
            return 0;
        }
        dynamicRoom = q->dynamicCount;
        staticRoom = q->staticCount;
        // The smaller of room and supply keeps the fake from writing past the caller's arrays.
        const int dynamicFilled = q->dynamicCount < dynamicAvailable ? q->dynamicCount : dynamicAvailable;
        const int staticFilled = q->staticCount < staticAvailable ? q->staticCount : staticAvailable;
        auto* dynamicLeases = static_cast<DhcpDynamicLease*>(q->dynamicLeases);
        auto* staticLeases = static_cast<DhcpStaticLease*>(q->staticLeases);
        // The bases 100 and 200 tell the two arrays apart and show each element's place. The other
        // members stay unwritten, so a zero found in them came from the caller.
        for (int i = 0; i < dynamicFilled; ++i) dynamicLeases[i].index = 100 + i;
        for (int i = 0; i < staticFilled; ++i) staticLeases[i].index = 200 + i;
        q->dynamicCount = reportAfterFill >= 0 ? reportAfterFill : dynamicFilled;
        q->staticCount = reportAfterFill >= 0 ? reportAfterFill : staticFilled;
        return 0;
    }
};

TEST(DhcpLeaseReadTest, CountsThenTwoZeroedArraysOfThoseCounts) {
    FakeLeaseQuery fake{3, 2};
    DhcpLeaseQuery header;
    const DhcpLeases leases = ReadDhcpLeases(header, [&](DhcpLeaseQuery* q) { return fake(q); });
    EXPECT_EQ(fake.calls, 2);
    EXPECT_EQ(fake.dynamicRoom, 3);
    EXPECT_EQ(fake.staticRoom, 2);
    ASSERT_EQ(leases.dynamicLeases.Count(), 3);
    ASSERT_EQ(leases.staticLeases.Count(), 2);
    // Element 2 is the last of three: 100 + 2.
    EXPECT_EQ(leases.dynamicLeases[2].index, 102);
    EXPECT_EQ(leases.staticLeases[1].index, 201);
    EXPECT_EQ(leases.dynamicLeases[2].hostName[0], 0) << "zeroed before the library fills it";
    EXPECT_EQ(header.dynamicLeases, nullptr) << "the header does not keep the buffers";
    EXPECT_EQ(header.staticLeases, nullptr);
}

TEST(DhcpLeaseReadTest, NothingOnFailureOrNoLeasesAndNeverMoreThanAllocated) {
    // The third number in a case's braces is the failing call, the fourth the count claimed after
    // filling. A claim of 50 for arrays of 2 and 1 has to end as 2 and 1, while a claim of 1
    // shortens both lists.
    const struct {
        const char* what;
        FakeLeaseQuery fake;
        int calls;
        int dynamicCount;
        int staticCount;
    } cases[] = {
        {"no leases", {0, 0}, 1, 0, 0},
        {"negative counts", {-4, -1}, 1, 0, 0},
        {"only static leases", {0, 2}, 2, 0, 2},
        {"count query fails", {3, 2, 1}, 1, 0, 0},
        {"lease query fails", {3, 2, 2}, 2, 0, 0},
        {"library claims more after filling", {2, 1, 0, 50}, 2, 2, 1},
        {"library fills fewer", {2, 2, 0, 1}, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const and the call changes its counters, so each case runs on a copy.
        FakeLeaseQuery fake = c.fake;
        DhcpLeaseQuery header;
        const DhcpLeases leases = ReadDhcpLeases(header, [&](DhcpLeaseQuery* q) { return fake(q); });
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(leases.dynamicLeases.Count(), c.dynamicCount);
        EXPECT_EQ(leases.staticLeases.Count(), c.staticCount);
    }
}

TEST(DhcpRecordsTest, TextsAreCutToTheirFieldAndTerminated) {
    DhcpStaticPoolEntry entry;
    // With every byte set to 'x', a missing terminator or a write into the next field becomes
    // visible.
    std::memset(&entry, 'x', sizeof entry);
    PutField(entry.macAddress, CString("00A0C5000001000000000000000"));
    // The 27 characters end up as the first 19, which leaves room for the NUL.
    EXPECT_EQ(std::string(entry.macAddress), std::string("00A0C5000001000000000000000").substr(0, 19));
    EXPECT_EQ(entry.ipAddress[0], 'x') << "the next field untouched";
    PutField(entry.ipAddress, CString("10.0.0.1"));
    EXPECT_EQ(FieldText(entry.ipAddress), "10.0.0.1");
    // A field that the library left without a NUL is read within its width.
    std::memset(entry.gateway, '9', sizeof entry.gateway);
    // All bytes hold '9', so only the field's width of 20 can end the read.
    EXPECT_EQ(FieldText(entry.gateway).GetLength(), 20);
}

}  // namespace
