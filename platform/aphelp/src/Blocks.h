// Data blocks and records that the library fills field by field, at the
// offsets its callers read; values read from a device's state.
#pragma once

#include <cstdint>
#include <cstring>

#include "Settings.h"

namespace aphelp {

class BlockWriter {
public:
    BlockWriter(void* base, size_t size) : m_base(static_cast<char*>(base)), m_size(size) {}
    void Int(size_t offset, int32_t value) const;
    // A NUL-terminated text within its field.
    void Text(size_t offset, size_t width, const std::string& text) const;
    void Pointer(size_t offset, const void* pointer) const;
    void Byte(size_t offset, uint8_t value) const;

private:
    char* m_base;
    size_t m_size;
};

// A field of a library record: a text of its width, or an int32 when the
// width is 0; the name of its value in the tree (a setting, or a child of a
// list's element).
struct TreeField {
    size_t offset;
    size_t width;
    const char* name;
};

// Puts a value as the tree keeps it into the record's field: a number field
// takes a decimal text, anything else gives 0.
void PutTreeValue(const BlockWriter& out, const TreeField& field, const std::string& text);
// A field's value as the tree keeps it: the int32 in decimal, the text read
// within its width.
std::string TreeFieldValue(const void* record, const TreeField& field);

using Block = std::shared_ptr<std::vector<char>>;

// A zeroed block of the given size.
Block NewBlock(size_t size);
// A successful completion whose data points at the block.
Completion BlockCompletion(const Block& block);
Completion Failure(int code);

// Number of bands the device reports: 1 or 2.
int BandCount(const TiXmlDocument& doc);

// A repeated element of the tree handed out as records: each element's
// "index" attribute as the int32 at offset 0, its children as the fields.
struct RecordList {
    const char* setting;  // the repeated element
    size_t recordSize;
    const TreeField* fields;  // children of the element
    size_t fieldCount;
};

// One list of a query record: the int32 count at countOffset and the pointer
// to the caller's records at pointerOffset. A null pointer gets the count;
// an array at most its count of records, the count then those filled.
void QueryRecordList(const TiXmlDocument& fetched, const RecordList& list, void* query, size_t countOffset,
                     size_t pointerOffset);
// A query of two lists: {int32 first count, int32 second count, first
// records, second records}.
int QueryTwoRecordLists(const TiXmlDocument& fetched, const RecordList& first, const RecordList& second, void* query);

// Monitor kinds with a list of records, the DHCP monitor and the AP array
// scan.
enum MonitorKind {
    kStationMonitor = 0,
    kWdsMonitor = 1,
    kNeighbourMonitor = 2,
    kClientSurveyMonitor = 3,
    kSiteSurveyMonitor = 4,
    kDhcpMonitor = 5,
    kApArrayMonitor = 6,
    kVlanPortMonitor = 7,
    kMacCloneMonitor = 8,
};
// The counted read of the kind's list in a fetched state: query points at
// {int32 count, pointer}; a null pointer gives the count, a zeroed array of
// count records is filled and the count set to those filled.
int QueryListRecords(const TiXmlDocument& fetched, int kind, void* query);
// The DHCP monitor's query: the leases in a fetched state, with two counts
// and two pointers (DhcpMonitor.cpp).
int QueryDhcpLeases(const TiXmlDocument& fetched, void* query);
// The AP array scan's query: the arrays and members that the last refresh
// found, with two counts and two pointers (ApArray.cpp).
int QueryApArrayScan(const TiXmlDocument& fetched, void* query);
// The counted read over count records of the size; fill(i, record) fills
// the i-th record.
int CountedRead(void* query, size_t count, size_t recordSize, const std::function<void(size_t, char*)>& fill);
// The counted read of the VLAN port records (kind 7) of a fetched state.
int QueryVlanPorts(const TiXmlDocument& fetched, void* query);

}  // namespace aphelp
