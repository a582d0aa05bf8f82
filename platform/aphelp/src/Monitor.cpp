// Monitors: a refresh takes the device's current lists, the query hands them
// out as records in a counted read. The WDS monitor's count record also
// carries each band's WDS channel.
#include "Blocks.h"

#include <cstdlib>
#include <memory>

using namespace aphelp;

namespace {

// One value of a record: the text of the list element's child named leaf goes to offset.
struct ListField {
    size_t offset;
    size_t width;  // 0 for an integer
    const char* leaf;
};

// Where a record takes its element's band child and "index" attribute.
struct RecordKeys {
    int bandOffset;  // -1: the record has no band
    size_t indexOffset;
};
// Band at 0 and index at 4 take the first eight bytes, which is why those tables start at 8 or
// later. With kIndexOnly the index is at 0 and the fields start at 4.
const RecordKeys kBandThenIndex = {0, 4};
const RecordKeys kIndexOnly = {-1, 0};

// Describes one list so that FillRecord can serve them all. The record size must reach the end of
// the last field, because CountedRead steps from record to record by it.
struct ListLayout {
    const char* setting;  // the repeated element of the list
    size_t recordSize;
    const ListField* fields;
    size_t fieldCount;
    // Fills the rest of the caller's count record on every query, or null.
    void (*fillHeader)(const TiXmlDocument& state, void* query);
    RecordKeys keys = kBandThenIndex;
};

// An integer takes four bytes: rssi at 2076 is followed by psm at 2080. The last one, value at
// 7200, ends the record at 7204, the size given in LayoutOf.
const ListField kStationFields[] = {
    {8, 20, "mac"},       {28, 1024, "mode"},  {1052, 1024, "auth"}, {2076, 0, "rssi"},
    {2080, 1024, "psm"},  {3104, 3072, "ssid"}, {6176, 1024, "info"}, {7200, 0, "value"},
};

const ListField kNeighbourFields[] = {
    {8, 2304, "channel"},    {2312, 20, "bssid"},   {2332, 256, "bandtext"}, {2588, 1024, "ssid"},
    {3612, 1024, "lastseen"}, {4636, 256, "type"},  {4892, 256, "status"},
};

// WDS links; "empty" as the status marks a free entry.
const ListField kWdsFields[] = {
    {8, 24, "mac"}, {32, 1024, "auth"}, {1056, 0, "signal"}, {1060, 1032, "name"}, {2092, 1024, "status"},
};

// Access points that a scan found: the client scan's records and the site
// survey's hold the same fields at different places.
const ListField kClientSurveyFields[] = {
    {1032, 0, "channel"}, {1036, 0, "rssi"}, {1040, 20, "bssid"}, {1060, 1024, "security"}, {2084, 1032, "ssid"},
};
// These fields start right after the index, while the client scan's start at 1032; its table has
// no field for bytes 8 to 1031.
const ListField kSiteSurveyFields[] = {
    {8, 0, "channel"}, {12, 0, "rssi"}, {16, 20, "bssid"}, {36, 1024, "security"}, {1060, 1024, "ssid"},
};
const ListField kCloneMacFields[] = {{4, 20, "mac"}};

// The WDS count record: count, pointer, then per band the channel and its
// frequency text.
const size_t kWdsHeaderSize = 2064;
// Indexed by band - 1. Band 1's text runs from 12 to 12 + 1024 = 1036, where band 2's channel
// starts; band 2's text ends at 1040 + 1024 = 2064, the header size.
const size_t kWdsChannelOffset[] = {8, 1036};
const size_t kWdsFrequencyOffset[] = {12, 1040};
const size_t kWdsFrequencyWidth = 1024;

// Writes from offset 8 on, so the count and pointer that CountedRead uses stay as they are. Both
// bands are written whatever number of bands the device has.
void FillWdsChannels(const TiXmlDocument& state, void* query) {
    BlockWriter out(query, kWdsHeaderSize);
    for (int band = 1; band <= 2; ++band) {
        out.Int(kWdsChannelOffset[band - 1], ReadSettingInt(state, "wds.channel", band));
        out.Text(kWdsFrequencyOffset[band - 1], kWdsFrequencyWidth, ReadSetting(state, "wds.frequency", band));
    }
}

// The layouts are static, so the returned pointer stays valid. Both surveys read the same
// "monitor.survey" elements and differ in fields and record size. A kind without a layout gives
// null, which QueryListRecords turns into AP_ERR_NOT_SUPPORTED.
const ListLayout* LayoutOf(int kind) {
    static const ListLayout kStations = {"monitor.stations", 7204, kStationFields,
                                         sizeof kStationFields / sizeof kStationFields[0], nullptr};
    static const ListLayout kWdsLinks = {"monitor.wdslinks", 3116, kWdsFields,
                                         sizeof kWdsFields / sizeof kWdsFields[0], &FillWdsChannels};
    static const ListLayout kNeighbours = {"monitor.neighbours", 5148, kNeighbourFields,
                                           sizeof kNeighbourFields / sizeof kNeighbourFields[0], nullptr};
    static const ListLayout kClientSurvey = {"monitor.survey", 3116, kClientSurveyFields,
                                             sizeof kClientSurveyFields / sizeof kClientSurveyFields[0], nullptr};
    static const ListLayout kSiteSurvey = {"monitor.survey", 2084, kSiteSurveyFields,
                                           sizeof kSiteSurveyFields / sizeof kSiteSurveyFields[0], nullptr};
    static const ListLayout kCloneMacs = {"monitor.clonemacs", 24, kCloneMacFields,
                                          sizeof kCloneMacFields / sizeof kCloneMacFields[0], nullptr, kIndexOnly};
    switch (kind) {
    case kStationMonitor: return &kStations;
    case kWdsMonitor: return &kWdsLinks;
    case kNeighbourMonitor: return &kNeighbours;
    case kClientSurveyMonitor: return &kClientSurvey;
    case kSiteSurveyMonitor: return &kSiteSurvey;
    case kMacCloneMonitor: return &kCloneMacs;
    default: return nullptr;
    }
}

std::string ChildText(const TiXmlElement* element, const char* leaf) {
    return ElementText(element->FirstChildElement(leaf));
}

// Writes the keys first, then the table's fields. With kBandThenIndex, an element of band 2 and
// index 3 gives 2 at offset 0 and 3 at offset 4.
void FillRecord(const ListLayout& layout, const TiXmlElement* element, char* record) {
    BlockWriter out(record, layout.recordSize);
    if (layout.keys.bandOffset >= 0)
        out.Int(static_cast<size_t>(layout.keys.bandOffset), std::atoi(ChildText(element, "band").c_str()));
    const char* index = element->Attribute("index");
    // The index is an attribute, not a child like the band, and counts as 0 when absent.
    out.Int(layout.keys.indexOffset, index ? std::atoi(index) : 0);
    for (size_t i = 0; i < layout.fieldCount; ++i) {
        const ListField& field = layout.fields[i];
        std::string text = ChildText(element, field.leaf);
        // A width of 0 selects the integer form. atoi stops at the first character that is no
        // digit, so "-47 dBm" is stored as -47 and text without a leading number as 0.
        if (field.width) out.Text(field.offset, field.width, text);
        else out.Int(field.offset, std::atoi(text.c_str()));
    }
}

// A scan: the neighbour list becomes what the test queued for it.
void ApplyQueuedScan(Device& device) {
    if (!device.queuedScan) return;
    // Moving the scan out empties the queue, so it is applied once and later refreshes keep the
    // resulting list.
    std::unique_ptr<TiXmlDocument> found = std::move(device.queuedScan);
    for (TiXmlElement* old : SettingElements(device.state, "monitor.neighbours")) old->Parent()->RemoveChild(old);
    TiXmlElement* root = device.state.RootElement();
    TiXmlElement* monitor = root ? FindPath(root, SettingPath("monitor"), true) : nullptr;
    if (!monitor) return;
    // InsertEndChild adds a copy of the element, so the scan's own tree can be freed when this
    // function returns.
    for (const TiXmlElement* e : SettingElements(*found, "monitor.neighbours")) monitor->InsertEndChild(*e);
}

}  // namespace

namespace aphelp {

// The query starts with a 32-bit count and, at offset 4, a pointer to the records. With a null
// pointer the call reports how many records there are, so a caller can allocate and call again
// with the count as its room.
int CountedRead(void* query, size_t count, size_t recordSize, const std::function<void(size_t, char*)>& fill) {
    if (!query) return AP_ERR_BAD_VALUE;
    int32_t room = 0;
    char* records = nullptr;
    // Copied byte by byte because query is an untyped pointer that promises no alignment.
    std::memcpy(&room, query, sizeof room);
    std::memcpy(&records, static_cast<char*>(query) + sizeof room, sizeof records);
    int32_t filled = static_cast<int32_t>(count);
    if (records) {
        // Room limits the fill: with five records and room for three, three are filled and 3 is
        // written back. Negative room counts as none.
        if (room < filled) filled = room < 0 ? 0 : room;
        for (int32_t i = 0; i < filled; ++i) fill(static_cast<size_t>(i), records + i * recordSize);
    }
    std::memcpy(query, &filled, sizeof filled);
    return AP_OK;
}

int QueryListRecords(const TiXmlDocument& fetched, int kind, void* query) {
    if (!query) return AP_ERR_BAD_VALUE;
    const ListLayout* layout = LayoutOf(kind);
    if (!layout) return AP_ERR_NOT_SUPPORTED;
    std::vector<TiXmlElement*> list = SettingElements(fetched, layout->setting);
    // The lambda may capture by reference because CountedRead calls it before returning and does
    // not keep it.
    const int code = CountedRead(query, list.size(), layout->recordSize,
                                 [&](size_t i, char* record) { FillRecord(*layout, list[i], record); });
    // Runs on the counting call as well, so a WDS query needs the full 2064 bytes even when its
    // record pointer is null.
    if (layout->fillHeader) layout->fillHeader(fetched, query);
    return code;
}

}  // namespace aphelp

AP_API int AP_CALL apSysMonitorRefresh(AP_HANDLE monitor, int, DeviceAccessCallback callback, DWORD context,
                                       int mode) {
    Journal("apSysMonitorRefresh");
    return StartFamilyRequest(monitor, Family::Monitor, callback, context, mode, [monitor](Device& device) {
        // Looked up again when the request runs, because the handle may have been closed since the
        // call. The request then completes without storing anything.
        Object* object = LookupObject(monitor);
        if (object) {
            // The scan goes in before the copy below, so this same refresh shows it. Refreshing
            // another kind of monitor leaves the scan queued.
            if (object->kind == kNeighbourMonitor) ApplyQueuedScan(device);
            // A copy of the whole state: queries answer from it, and later changes to the device
            // appear after the next refresh.
            object->fetched = device.state;
        }
        Completion done;
        done.data = reinterpret_cast<DWORD>(monitor);
        return done;
    });
}

AP_API int AP_CALL apSysMonitorQueryInfor(AP_HANDLE handle, void* query) {
    Journal("apSysMonitorQueryInfor");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::Monitor) return AP_ERR_BAD_HANDLE;
    // The kinds with record forms of their own branch off here; the rest go through the layout
    // tables, where QueryListRecords checks the query for null itself.
    if (object->kind == kDhcpMonitor) return query ? QueryDhcpLeases(object->fetched, query) : AP_ERR_BAD_VALUE;
    if (object->kind == kApArrayMonitor) return query ? QueryApArrayScan(object->fetched, query) : AP_ERR_BAD_VALUE;
    if (object->kind == kVlanPortMonitor) return QueryVlanPorts(object->fetched, query);
    return QueryListRecords(object->fetched, object->kind, query);
}

AP_API BOOL AP_CALL apEmuQueueScan(const char* address, const char* neighbours) {
    Device* device = address ? FindDevice(address) : nullptr;
    if (!device || !neighbours) return FALSE;
    // The found elements at the list's place in a tree of their own; they
    // are taken only when nothing else stands there.
    auto found = std::make_unique<TiXmlDocument>();
    // Wrapped so that the elements stand at the path where the device's state keeps them, which
    // lets SettingElements find them in either tree.
    const std::string text = "<scan><monitor>" + std::string(neighbours) + "</monitor></scan>";
    found->Parse(text.c_str());
    if (found->Error()) return FALSE;
    // Counts the element children of the monitor node and compares them with the neighbours found
    // there. One neighbour and one other element give 2 against 1, and the text is refused.
    size_t elements = 0;
    const TiXmlElement* monitor = FindPath(found->RootElement(), SettingPath("monitor"), false);
    for (const TiXmlElement* e = monitor ? monitor->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        ++elements;
    if (elements != SettingElements(*found, "monitor.neighbours").size()) return FALSE;
    // Replaces a scan still waiting. The refusals above return before this, so they leave an
    // earlier scan queued.
    device->queuedScan = std::move(found);
    return TRUE;
}
