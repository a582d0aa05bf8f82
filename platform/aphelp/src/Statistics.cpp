// The statistics object's counter records: the Ethernet counters and the
// WLAN counters of both bands (the same packets and bytes as the host's
// traffic requests report), fetched by group and cleared by a set request.
#include "Blocks.h"

using namespace aphelp;

namespace {

// Groups of apStyleModify: 1 and 4 select a read, 2 and 8 mark a clear.
enum StatisticGroup { kEthernetGroup = 0, kWlanGroup = 1 };
const DWORD kReadMasks[] = {1, 4};
const DWORD kClearMasks[] = {2, 8};

const char kEthernetPath[] = "monitor/ethernet";
const char kTrafficElement[] = "traffic";
const int kBands = 2;

// The words the library fills, and the counter of the tree behind each.
struct CounterWord {
    int word;
    const char* leaf;
};

const size_t kEthernetWords = 54;
const CounterWord kEthernetCounters[] = {
    {3, "txpackets"},    {4, "txbytes"},       {5, "txdropped"},      {10, "rxpackets"},
    {11, "rxbytes"},     {12, "rxdropped"},    {14, "rxmulticast"},   {15, "rxbroadcast"},
    {20, "len64"},       {21, "len65to127"},   {22, "len128to255"},   {23, "len256to511"},
    {24, "len512to1023"}, {25, "len1024to1518"}, {26, "len1519up"},
};

// WLAN words: band 1's word; band 2's is the next one.
const size_t kWlanWords = 292;
const CounterWord kWlanCounters[] = {
    {2, "txpackets"}, {4, "txbytes"},  {6, "txdropped"}, {8, "txretry"},  {12, "rxpackets"}, {14, "rxbytes"},
    {16, "rxdropped"}, {18, "rxphy"},  {20, "rxmic"},    {22, "rxdecrypt"}, {24, "rxcrc"},
};
// Counters of the traffic element that a WLAN clear zeroes beside those above.
const char* const kWlanHostCounters[] = {"txerrors", "rxerrors"};

std::string TrafficPath(int band, const char* leaf) {
    return std::string("monitor/") + kTrafficElement + "[band=" + std::to_string(band) + "]/" + leaf;
}

Object* StatisticObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Statistic ? object : nullptr;
}

void FillEthernet(const TiXmlDocument& fetched, void* record) {
    BlockWriter out(record, kEthernetWords * 4);
    const std::string base = std::string(kEthernetPath) + "/";
    for (const CounterWord& c : kEthernetCounters) out.Int(4 * c.word, ReadInt(fetched, base + c.leaf));
}

void FillWlan(const TiXmlDocument& fetched, void* record) {
    BlockWriter out(record, kWlanWords * 4);
    for (int band = 1; band <= kBands; ++band)
        for (const CounterWord& c : kWlanCounters)
            out.Int(4 * (c.word + band - 1), ReadInt(fetched, TrafficPath(band, c.leaf)));
}

void ZeroCounter(Device& device, const std::string& path) {
    if (!ReadPath(device.state, path).empty()) WriteDevice(device, path, "0");
}

void ClearEthernet(Device& device) {
    for (const CounterWord& c : kEthernetCounters) ZeroCounter(device, std::string(kEthernetPath) + "/" + c.leaf);
}

void ClearWlan(Device& device) {
    for (int band = 1; band <= kBands; ++band) {
        for (const CounterWord& c : kWlanCounters) ZeroCounter(device, TrafficPath(band, c.leaf));
        for (const char* leaf : kWlanHostCounters) ZeroCounter(device, TrafficPath(band, leaf));
    }
}

// The group's elements under "monitor": the Ethernet counters or the
// traffic elements of the bands.
const char* GroupElement(int group) { return group == kEthernetGroup ? "ethernet" : kTrafficElement; }

// Puts the group's elements of the earlier fetch back in place of the new ones.
void KeepGroup(TiXmlDocument& fetched, const TiXmlDocument& earlier, int group) {
    TiXmlElement* root = fetched.RootElement();
    const TiXmlElement* earlierRoot = earlier.RootElement();
    if (!root || !earlierRoot) return;
    TiXmlElement* monitor = FindPath(root, "monitor", true);
    const char* name = GroupElement(group);
    while (TiXmlElement* e = monitor->FirstChildElement(name)) monitor->RemoveChild(e);
    const TiXmlElement* earlierMonitor = earlierRoot->FirstChildElement("monitor");
    for (const TiXmlElement* e = earlierMonitor ? earlierMonitor->FirstChildElement(name) : nullptr; e;
         e = e->NextSiblingElement(name))
        monitor->InsertEndChild(*e);
}

}  // namespace

namespace aphelp {

// A get with no group selected fetches both.
void FetchStatistics(Object& object, const Device& device) {
    const DWORD selected = object.readMask & (kReadMasks[kEthernetGroup] | kReadMasks[kWlanGroup]);
    TiXmlDocument earlier = object.fetched;
    object.fetched = device.state;
    if (!selected) return;
    for (int group : {kEthernetGroup, kWlanGroup})
        if (!(selected & kReadMasks[group])) KeepGroup(object.fetched, earlier, group);
}

}  // namespace aphelp

// Fills the given records from what the last get fetched. Word 0 of the
// Ethernet record and word 1 of the WLAN record are the caller's.
AP_API int AP_CALL apStatisticInfor(AP_HANDLE handle, void* wlanRecord, void* ethernetRecord) {
    Journal("apStatisticInfor");
    Object* object = StatisticObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!wlanRecord && !ethernetRecord) return AP_ERR_BAD_VALUE;
    if (ethernetRecord) FillEthernet(object->fetched, ethernetRecord);
    if (wlanRecord) FillWlan(object->fetched, wlanRecord);
    return AP_OK;
}

// Stages a clear of the Ethernet (0) or WLAN (1) counters. The next set
// request carries it out when the object marks the group (mask 2 or 8).
AP_API int AP_CALL apStatisticInforClear(AP_HANDLE handle, int which) {
    Journal("apStatisticInforClear");
    Object* object = StatisticObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (which != kEthernetGroup && which != kWlanGroup) return AP_ERR_BAD_VALUE;
    object->setActions.push_back([handle, which](Device& device) {
        Object* self = StatisticObject(handle);
        if (!self || !(self->markMask & kClearMasks[which])) return static_cast<int>(AP_OK);
        if (which == kEthernetGroup) ClearEthernet(device);
        else ClearWlan(device);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}
