// The counted reads of the device library's lists and the host's record
// forms, on arbitrary record bytes and counts. The input plays the library:
// what each query answers (result, counts) and the bytes it writes into the
// records; the rest of the input is also the bytes of the blocks that the
// host's forms are built from. Built -m32: the forms hold 32-bit pointers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DeviceRecords.h"
#include "DhcpRecords.h"
#include "FuzzSupport.h"
#include "HostRecordBuilders.h"
#include "RequestTexts.h"
#include "TextPredicates.h"

using namespace fuzz;

namespace {

// The input read front to back; zeros past its end.
class Script {
public:
    Script(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int32_t Int() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(value);
    }
    // Mostly a small count (-128 to 127), else any 32-bit one: the cap
    // and the large counts are reached without most inputs allocating the
    // largest lists. wideAt, if given, is where a 32-bit count starts.
    int32_t Count(size_t* wideAt = nullptr) {
        const uint8_t form = Byte();
        if (form < 0xF0) return static_cast<int8_t>(Byte());
        if (wideAt) *wideAt = m_at;
        return Int();
    }
    std::string Rest() const {
        return m_at < m_size ? std::string(reinterpret_cast<const char*>(m_data) + m_at, m_size - m_at) : "";
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// One query of the library: its result and the count it reports back.
struct Answer {
    int result;
    int32_t count;
    int32_t secondCount;
};

Answer ReadAnswer(Script& script) {
    const uint8_t result = script.Byte();
    // Mostly success: a failure is one value of the byte's low bits.
    const int32_t count = script.Count();
    return Answer{(result & 7) == 7 ? -1 - (result >> 3) : 0, count, script.Count()};
}

// What a record of the list holds: the fill bytes, then zeros; record i
// starts at its own place in the bytes so that records differ. Record i
// and record i + fill.size() hold the same.
size_t FillFrom(int i, const std::string& fill) {
    return fill.empty() ? 0 : (static_cast<size_t>(i) * 7) % fill.size();
}
size_t FillWritten(int i, size_t recordSize, const std::string& fill) {
    return std::min(recordSize, fill.size() - FillFrom(i, fill));
}
// The records that differ: a list longer repeats them.
int DistinctRecords(int count, const std::string& fill) {
    return std::min<size_t>(count, std::max<size_t>(fill.size(), 1));
}

void FillRecords(void* records, int count, size_t recordSize, const std::string& fill) {
    if (fill.empty()) return;
    char* bytes = static_cast<char*>(records);
    for (int i = 0; i < count; ++i)
        std::memcpy(bytes + i * recordSize, fill.data() + FillFrom(i, fill), FillWritten(i, recordSize, fill));
}

// Every byte 0: the first, and each the same as the next.
bool IsZero(const void* bytes, size_t size) {
    const char* p = static_cast<const char*>(bytes);
    return size == 0 || (p[0] == 0 && std::memcmp(p, p + 1, size - 1) == 0);
}

// The records as the read hands them to the library, before the fill: the
// bytes the fill overwrites in the records kept, the whole records past
// those and the spare byte are zero. The rest of a kept record is checked
// with what it holds afterwards (CheckSameRecords), which reads it once.
bool ZeroBeforeFill(const void* records, int allocated, int kept, size_t recordSize, const std::string& fill) {
    const char* bytes = static_cast<const char*>(records);
    for (int i = 0; i < kept; ++i)
        if (!IsZero(bytes + i * recordSize, FillWritten(i, recordSize, fill))) return false;
    return IsZero(bytes + kept * recordSize, (allocated - kept) * recordSize + 1);
}

// The count a read keeps: the library's given count when it is a smaller
// one, else what was allocated.
int Kept(int32_t given, int allocated) { return given >= 0 && given < allocated ? given : allocated; }
int Capped(int32_t count) { return count <= 0 ? 0 : count < kMaxCountedRecords ? count : kMaxCountedRecords; }

template <class Record>
void CheckSameRecords(const CountedRecords<Record>& records, const std::string& fill) {
    for (int i = 0; i < records.Count(); ++i) {
        const char* record = reinterpret_cast<const char*>(&records[i]);
        const size_t written = FillWritten(i, sizeof(Record), fill);
        Check(std::memcmp(record, fill.data() + FillFrom(i, fill), written) == 0 &&
                  IsZero(record + written, sizeof(Record) - written),
              "a record holds what the library wrote");
    }
}

// A form's text: the field's text up to its NUL or its end, within it.
template <size_t N>
void CheckCopy(const char* copy, const char (&field)[N]) {
    Check(copy != nullptr, "a text of the form");
    Check(std::strlen(copy) < N + 1 && FieldText(field) == copy, "a form text is its field's text");
}

void CheckStationForm(const PlugStationInfo& form, const MonitorStationRecord& record) {
    Check(form.band == record.band && form.rssi == record.rssi && form.extraValue == record.extraValue,
          "the station's numbers");
    CheckCopy(form.wirelessMode, record.wirelessMode);
    CheckCopy(form.mac, record.mac);
    CheckCopy(form.authentication, record.authentication);
    CheckCopy(form.ssid, record.ssid);
    CheckCopy(form.extraText, record.extraText);
    CString upper = FieldText(record.powerSaving);
    upper.MakeUpper();
    Check(upper == form.powerSaving, "power saving in upper case");
}

// One counted read against the scripted library, checked for what every
// counted read promises; firstQuery may fill the rest of the header.
template <class Record, class Header, class FirstQuery>
CountedRecords<Record> CheckedRead(Script& script, CountedReadMode mode, const std::string& fill, Header& header,
                                   FirstQuery firstQuery) {
    const Answer first = ReadAnswer(script);
    const Answer second = ReadAnswer(script);
    int queries = 0;
    int allocated = -1;
    CountedRecords<Record> records = ReadCountedRecords<Record>(header, [&](Header* query) {
        Check(query == &header, "the query gets the header");
        if (++queries == 1) {
            Check(query->records == nullptr && query->count == 0, "the first query asks for the count");
            query->count = first.count;
            firstQuery(query);
            return first.result;
        }
        Check(queries == 2, "two queries at most");
        allocated = query->count;
        Check(allocated == Capped(first.count), "the records allocated are the count, capped");
        Check(query->records != nullptr, "the second query gets the records");
        const int kept = second.result == 0 ? Kept(second.count, allocated) : 0;
        Check(ZeroBeforeFill(query->records, allocated, kept, sizeof(Record), fill),
              "the records are zeroed, with the spare byte");
        FillRecords(query->records, allocated, sizeof(Record), fill);
        static_cast<char*>(query->records)[static_cast<size_t>(allocated) * sizeof(Record)] = 0;
        query->count = second.count;
        return second.result;
    }, mode);
    Check(header.records == nullptr, "no pointer to the records is left in the header");
    const bool asks = first.result == 0 && first.count >= 0 && (first.count > 0 || mode == kQueryWhenEmpty);
    Check(queries == (asks ? 2 : 1), "the records are asked for when there are any");
    const int expected = queries == 2 && second.result == 0 ? Kept(second.count, allocated) : 0;
    Check(records.Count() == expected, "the records kept");
    CheckSameRecords(records, fill);
    return records;
}

// The station list as the host gets it: the counted read, then a form for
// each station that is no placeholder. The stations past the distinct ones
// repeat them (CheckSameRecords has shown it), so their forms are the same.
void ReadStations(Script& script, CountedReadMode mode, const std::string& fill) {
    RecordCount header;
    const CountedRecords<MonitorStationRecord> stations =
        CheckedRead<MonitorStationRecord>(script, mode, fill, header, [](RecordCount*) {});
    const int before = CCallbackArena::LiveBlocks();
    {
        CCallbackArena arena;
        for (int i = 0; i < DistinctRecords(stations.Count(), fill); ++i) {
            if (!IsListedStation(stations[i])) {
                const CString mac = FieldText(stations[i].mac);
                Check(mac.IsEmpty() || mac == "(NOTDONE)" || mac == "000000000000" || mac == "DONTSET",
                      "only a placeholder MAC leaves a station out");
                continue;
            }
            CheckStationForm(*BuildStationInfo(arena, stations[i]), stations[i]);
        }
    }
    Check(CCallbackArena::LiveBlocks() == before, "the forms go with their arena");
}

// The WDS links: a header with more than the count, read when empty too.
void ReadWdsLinks(Script& script, CountedReadMode mode, const std::string& fill) {
    WdsQueryResult header;
    std::memset(&header, 0, sizeof header);
    CheckedRead<WdsLinkRecord>(script, mode, fill, header, [&](WdsQueryResult* query) {
        PutField(query->band1Frequency, CString(fill.substr(0, 2000).c_str()));
    });
    Check(FieldText(header.band1Frequency) == CString(fill.substr(0, 2000).c_str()).Left(1023),
          "the header's texts stay as the library wrote them");
}

// The DHCP leases: two counts and two lists in one query.
void ReadLeases(Script& script, const std::string& fill) {
    const Answer first = ReadAnswer(script);
    const Answer second = ReadAnswer(script);
    int queries = 0;
    int dynamicAllocated = -1, staticAllocated = -1;
    DhcpLeaseQuery header;
    DhcpLeases leases = ReadDhcpLeases(header, [&](DhcpLeaseQuery* query) {
        if (++queries == 1) {
            Check(!query->dynamicLeases && !query->staticLeases, "the first query asks for the counts");
            query->dynamicCount = first.count;
            query->staticCount = first.secondCount;
            return first.result;
        }
        Check(queries == 2, "two queries at most");
        dynamicAllocated = query->dynamicCount;
        staticAllocated = query->staticCount;
        Check(dynamicAllocated == Capped(first.count) && staticAllocated == Capped(first.secondCount),
              "each list allocated for its count, capped");
        Check(query->dynamicLeases && query->staticLeases, "the second query gets both lists");
        FillRecords(query->dynamicLeases, dynamicAllocated, sizeof(DhcpDynamicLease), fill);
        FillRecords(query->staticLeases, staticAllocated, sizeof(DhcpStaticLease), fill);
        query->dynamicCount = second.count;
        query->staticCount = second.secondCount;
        return second.result;
    });
    Check(!header.dynamicLeases && !header.staticLeases, "no pointer to the lists is left in the header");
    const bool asks = first.result == 0 && (Capped(first.count) > 0 || Capped(first.secondCount) > 0);
    Check(queries == (asks ? 2 : 1), "the lists are asked for when there are any");
    const bool kept = queries == 2 && second.result == 0;
    Check(leases.dynamicLeases.Count() == (kept ? Kept(second.count, dynamicAllocated) : 0), "the dynamic leases kept");
    Check(leases.staticLeases.Count() == (kept ? Kept(second.secondCount, staticAllocated) : 0),
          "the static leases kept");
    CheckSameRecords(leases.dynamicLeases, fill);
    CheckSameRecords(leases.staticLeases, fill);
}

template <class Block>
Block BlockOf(const std::string& fill) {
    Block block;
    std::memset(&block, 0, sizeof block);
    std::memcpy(&block, fill.data(), std::min(sizeof block, fill.size()));
    return block;
}

// Each host form from a block of the library: its texts are the fields'.
void BuildForms(const std::string& fill) {
    const int before = CCallbackArena::LiveBlocks();
    {
        CCallbackArena arena;
        const SystemInfoBlock system = BlockOf<SystemInfoBlock>(fill);
        const PlugSystemInfo* systemForm = BuildSystemInfo(arena, system);
        CheckCopy(systemForm->firmwareVersion, system.firmwareVersion);
        CheckCopy(systemForm->ethernetMac, system.ethernetMac);
        CheckCopy(systemForm->subnetMask, system.subnetMask);
        CheckCopy(systemForm->gateway, system.gateway);

        const BandTextsBlock bands = BlockOf<BandTextsBlock>(fill);
        const CString payload = BandTextsPayload(bands);
        Check(payload == (bands.count == 2 ? FieldText(bands.first) + "/" + FieldText(bands.second)
                                           : FieldText(bands.first)),
              "the band texts");

        const TrafficBlock traffic = BlockOf<TrafficBlock>(fill);
        const PlugTrafficInfo* trafficForm = BuildTrafficInfo(arena, traffic);
        CheckCopy(trafficForm->text120, traffic.text120);
        CheckCopy(trafficForm->text140, traffic.text140);
        Check(TextToInt(trafficForm->value104) == traffic.value104, "a traffic number as text");

        const BasicConfigBlock basic = BlockOf<BasicConfigBlock>(fill);
        const PlugBasicConfig* basicForm = BuildBasicConfig(arena, basic);
        CheckCopy(basicForm->text2058, basic.text2058);
        CheckCopy(basicForm->text4106, basic.text4106);
        Check(basicForm->power == basic.power && basicForm->mode == basic.mode, "the basic numbers");
        const PlugBasicConfigNew* newForm = BuildBasicConfigNew(arena, basic);
        CheckCopy(newForm->text6232, basic.text6232);
        Check(newForm->band == (basic.bandFlag ? 2 : 1) && newForm->cipherText != nullptr, "the band and cipher");

        const TrapLogBlock trap = BlockOf<TrapLogBlock>(fill);
        const PlugTrapLogInfo* trapForm = BuildTrapLogInfo(arena, trap);
        CheckCopy(trapForm->first, trap.first);
        CheckCopy(trapForm->second, trap.second);
    }
    Check(CCallbackArena::LiveBlocks() == before, "the forms go with their arena");
}

// The multi-SSID block: counts from the library, entries it points to (or
// not); only the entries counted (eight a band at most) are completed.
void CompleteMultiSsid(Script& script, const std::string& fill) {
    MultiSsidData data;
    std::memset(&data, 0, sizeof data);
    data.count[0] = script.Count();
    data.count[1] = script.Count();
    const uint16_t present = static_cast<uint16_t>(script.Byte() | script.Byte() << 8);
    std::vector<MultiSsidEntry> entries(2 * kMultiSsidEntriesPerBand, BlockOf<MultiSsidEntry>(fill));
    const std::vector<MultiSsidEntry> original = entries;
    for (int i = 0; i < 2 * kMultiSsidEntriesPerBand; ++i)
        if (present & (1u << i)) data.entries[i / kMultiSsidEntriesPerBand][i % kMultiSsidEntriesPerBand] = &entries[i];
    CompleteMultiSsidData(data);
    for (int i = 0; i < 2 * kMultiSsidEntriesPerBand; ++i) {
        const int band = i / kMultiSsidEntriesPerBand;
        const bool completed = (present & (1u << i)) && i % kMultiSsidEntriesPerBand < data.count[band];
        const MultiSsidEntry& entry = entries[i];
        if (!completed) {
            Check(std::memcmp(&entry, &original[i], sizeof entry) == 0, "an entry not counted stays as it was");
            continue;
        }
        Check(entry.index == static_cast<int32_t>(static_cast<uint32_t>(original[i].index) - 1), "the index from 0");
        Check(FieldText(entry.stateText) == (entry.state ? "enable" : "disable"), "the state text");
        Check(FieldText(entry.authenticationText) == MultiSsidAuthenticationText(entry.authentication),
              "the authentication text");
        Check(FieldText(entry.cipherText) == MultiSsidCipherText(entry.cipher), "the cipher text");
    }
}

}  // namespace

#ifdef ZRX_LIBFUZZER
// A list of a large count takes milliseconds (up to 29 MB mapped, zeroed,
// filled and checked), and the mutations of an input keep its counts: the
// inputs of large counts would set the pace. So one mutation in
// kLargeCountsKept keeps a large count that allocates a list; the others
// cut it to its low 7 bits, in place (the input keeps its layout).
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const unsigned kLargeCountsKept = 32;

// The first answer's counts size the lists (the multi-SSID counts size
// nothing); the second answer's only say how many records are kept.
void CutLargeCounts(uint8_t* data, size_t size) {
    Script script(data, size);
    if ((script.Byte() & 3) == 3) return;
    script.Byte();
    for (int field = 0; field < 2; ++field) {
        size_t at = size;
        if (script.Count(&at) <= 127) continue;
        for (size_t i = at; i < at + 4 && i < size; ++i) data[i] = i == at ? data[i] & 0x7F : 0;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % kLargeCountsKept != 0) CutLargeCounts(data, size);
    return size;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script(data, size);
    const uint8_t choice = script.Byte();
    const CountedReadMode mode = choice & 4 ? kQueryWhenEmpty : kSkipEmptyQuery;
    Script answers = script;
    for (int i = 0; i < 6 * 4; ++i) script.Byte();
    const std::string fill = script.Rest();
    switch (choice & 3) {
    case 0: ReadStations(answers, mode, fill); break;
    case 1: ReadWdsLinks(answers, mode, fill); break;
    case 2: ReadLeases(answers, fill); break;
    default: CompleteMultiSsid(answers, fill); break;
    }
    BuildForms(fill);
    return 0;
}
