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

// The elements of each group, in the order of the groups above.
const char* const kGroupSettings[] = {"statistics.ethernet", "statistics.wlan"};
const int kBands = 2;

// The words the library fills, and the counter of the tree behind each.
struct CounterWord {
    int word;
    const char* setting;
};

const size_t kEthernetWords = 54;
const CounterWord kEthernetCounters[] = {
    {3, "ethernet.txpackets"},     {4, "ethernet.txbytes"},       {5, "ethernet.txdropped"},
    {10, "ethernet.rxpackets"},    {11, "ethernet.rxbytes"},      {12, "ethernet.rxdropped"},
    {14, "ethernet.rxmulticast"},  {15, "ethernet.rxbroadcast"},  {20, "ethernet.len64"},
    {21, "ethernet.len65to127"},   {22, "ethernet.len128to255"},  {23, "ethernet.len256to511"},
    {24, "ethernet.len512to1023"}, {25, "ethernet.len1024to1518"}, {26, "ethernet.len1519up"},
};

// WLAN words: band 1's word; band 2's is the next one.
const size_t kWlanWords = 292;
const CounterWord kWlanCounters[] = {
    {2, "traffic.txpackets"},  {4, "traffic.txbytes"}, {6, "traffic.txdropped"}, {8, "traffic.txretry"},
    {12, "traffic.rxpackets"}, {14, "traffic.rxbytes"}, {16, "traffic.rxdropped"}, {18, "traffic.rxphy"},
    {20, "traffic.rxmic"},     {22, "traffic.rxdecrypt"}, {24, "traffic.rxcrc"},
};
// Counters of the host's traffic requests that a WLAN clear zeroes beside
// those above.
const char* const kWlanHostCounters[] = {"traffic.txerrors", "traffic.rxerrors"};

Object* StatisticObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Statistic ? object : nullptr;
}

void FillEthernet(const TiXmlDocument& fetched, void* record) {
    BlockWriter out(record, kEthernetWords * 4);
    for (const CounterWord& c : kEthernetCounters) out.Int(4 * c.word, ReadSettingInt(fetched, c.setting));
}

void FillWlan(const TiXmlDocument& fetched, void* record) {
    BlockWriter out(record, kWlanWords * 4);
    for (int band = 1; band <= kBands; ++band)
        for (const CounterWord& c : kWlanCounters)
            out.Int(4 * (c.word + band - 1), ReadSettingInt(fetched, c.setting, band));
}

void ZeroCounter(Device& device, const char* setting, int band = 0) {
    if (!ReadSetting(device.state, setting, band).empty()) WriteSetting(device, setting, "0", band);
}

void ClearEthernet(Device& device) {
    for (const CounterWord& c : kEthernetCounters) ZeroCounter(device, c.setting);
}

void ClearWlan(Device& device) {
    for (int band = 1; band <= kBands; ++band) {
        for (const CounterWord& c : kWlanCounters) ZeroCounter(device, c.setting, band);
        for (const char* setting : kWlanHostCounters) ZeroCounter(device, setting, band);
    }
}

// Puts the group's elements of the earlier fetch back in place of the new ones.
void KeepGroup(TiXmlDocument& fetched, const TiXmlDocument& earlier, int group) {
    const char* setting = kGroupSettings[group];
    TiXmlElement* root = fetched.RootElement();
    if (!root) return;
    for (TiXmlElement* e : SettingElements(fetched, setting)) e->Parent()->RemoveChild(e);
    const std::string path = SettingPath(setting);
    TiXmlElement* parent = FindPath(root, path.substr(0, path.rfind('/')), true);
    for (const TiXmlElement* e : SettingElements(earlier, setting)) parent->InsertEndChild(*e);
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
    object->actions.push_back([handle, which](Device& device) {
        Object* self = StatisticObject(handle);
        if (!self || !(self->markMask & kClearMasks[which])) return static_cast<int>(AP_OK);
        if (which == kEthernetGroup) ClearEthernet(device);
        else ClearWlan(device);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}
