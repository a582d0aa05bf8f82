// Summaries and settings of the host's device list: traffic, basic and
// multi-SSID configuration, trap settings and the device's address.
#include "Blocks.h"
#include "Codes.h"

#include <cstdlib>

using namespace aphelp;

namespace {

// Counters of the statistics record, from offset 16.
const char* const kStatisticsCounters[] = {"traffic.txpackets", "traffic.rxpackets", "traffic.txbytes",
                                            "traffic.rxbytes",   "traffic.txerrors",  "traffic.rxerrors"};
const size_t kStatisticsSize = 152;
// Six counters of four bytes follow in the order of the table: traffic.txpackets at 16, up to
// traffic.rxerrors at 36.
const size_t kStatisticsCounterOffset = 16;
const size_t kStatisticsPointerOffset = 8;  // in the caller's request record

// The statistics record of the request record {tag, context, record}.
char* StatisticsRecordOf(DWORD request) {
    // The request number is the address of the caller's record, so pointers are 32 bits wide here.
    // Zero gives a null record, which FillStatistics answers with AP_ERR_BAD_VALUE.
    char* record = nullptr;
    if (request)
        std::memcpy(&record, reinterpret_cast<const char*>(request) + kStatisticsPointerOffset, sizeof record);
    return record;
}

// The record is both input and output: the caller puts the band in its first four bytes, and the
// counters are written behind it.
Completion FillStatistics(const TiXmlDocument& state, char* record) {
    if (!record) return Failure(AP_ERR_BAD_VALUE);
    int32_t band = 0;
    std::memcpy(&band, record, sizeof band);
    // Checked before the writer touches the record, so a refused band, such as 3 on a device with
    // two, leaves it unchanged.
    if (band < 1 || band > BandCount(state)) return Failure(AP_ERR_BAD_VALUE);
    BlockWriter out(record, kStatisticsSize);
    size_t offset = kStatisticsCounterOffset;
    for (const char* counter : kStatisticsCounters) {
        out.Int(offset, ReadSettingInt(state, counter, band));
        offset += 4;
    }
    Completion done;
    // Hands back the caller's own record; the other summaries return a new block instead.
    done.data = reinterpret_cast<DWORD>(record);
    return done;
}

// Reads band 1 alone. The block ends with the MAC text, at 140 + 20 = 160.
Completion TrafficSummary(const TiXmlDocument& state) {
    Block block = NewBlock(160);
    BlockWriter out(block->data(), block->size());
    out.Int(0, 0);  // 2.4 GHz
    out.Int(8, ReadSettingInt(state, "traffic.stations", 1));
    out.Int(104, ReadSettingInt(state, "traffic.txpackets", 1));
    out.Int(112, ReadSettingInt(state, "traffic.rxpackets", 1));
    out.Text(120, 20, ReadSetting(state, "lan.ip"));
    out.Text(140, 20, ReadSetting(state, "wlan.mac", 1));
    return BlockCompletion(block);
}

// Basic configuration of band 1.
Completion BasicConfig(const TiXmlDocument& state) {
    Block block = NewBlock(7256);
    BlockWriter out(block->data(), block->size());
    // The two texts leave off at 4106 + 2048 = 6154, and the integers start at 6156, the next
    // multiple of four. The block ends with the name, at 6232 + 1024 = 7256.
    out.Text(2058, 2048, ReadSetting(state, "wlan.ssid", 1));
    out.Text(4106, 2048, ReadSetting(state, "wlan.channel", 1));
    out.Int(6156, 0);
    // The last argument makes a missing setting read as -1, so it is not mistaken for a stored 0.
    // The access point mode and cipher below do the same.
    out.Int(6164, AuthenticationKind(ReadSettingInt(state, "wlan.authentication", 1, 0, -1)));
    out.Int(6172, ApModeKind(ReadSettingInt(state, "wlan.apmode", 1, 0, -1)));
    out.Int(6180, ReadSettingInt(state, "wlan.txpower", 1));
    out.Text(6188, 20, ReadSetting(state, "wlan.mac", 1));
    out.Int(6208, ReadSettingInt(state, "wlan.enable", 1));
    out.Int(6216, ReadSettingInt(state, "multissid.state", 1));
    out.Int(6224, CipherKind(ReadSettingInt(state, "wlan.cipher", 1, 0, -1)));
    out.Text(6232, 1024, ReadSetting(state, "sys.name"));
    return BlockCompletion(block);
}

Completion TrapSettings(const TiXmlDocument& state) {
    Block block = NewBlock(2052);
    BlockWriter out(block->data(), block->size());
    out.Int(0, ReadSettingInt(state, "trap.status"));
    out.Text(4, 1024, ReadSetting(state, "trap.server"));
    // The same setting that the log-settings object stages in apSysLogSettingsParaSet.
    out.Text(1028, 1024, ReadSetting(state, "log.server"));
    return BlockCompletion(block);
}

// Multi-SSID block: counts at 0 and 4, eight entry pointers per band at 8
// and 40, then the entries.
const size_t kMultiSsidHeader = 72;
const size_t kMultiSsidEntry = 4124;
const int kMultiSsidPerBand = 8;
const size_t kMultiSsidCountOffset[] = {0, 4};
// Eight pointers of four bytes take 32 bytes: band 1's run from 8 to 39 and band 2's from 40 to
// 71, so the entries start at 72.
const size_t kMultiSsidPointerOffset[] = {8, 40};

// Entries after the eighth are dropped, because the header has eight pointer slots per band and
// the block is sized for that many.
std::vector<const TiXmlElement*> MultiSsids(const TiXmlDocument& state, int band) {
    std::vector<const TiXmlElement*> out;
    for (const TiXmlElement* e : SettingElements(state, "multissid.entries", band))
        if (static_cast<int>(out.size()) < kMultiSsidPerBand) out.push_back(e);
    return out;
}

void FillMultiSsidEntry(const TiXmlElement* e, int band, char* entry) {
    BlockWriter out(entry, kMultiSsidEntry);
    const char* id = e->Attribute("id");
    out.Int(0, band);
    // An entry without an id gets 0.
    out.Int(4, id ? std::atoi(id) : 0);
    out.Text(8, 1032, ElementText(e->FirstChildElement("ssid")));
    out.Int(1040, AuthenticationKind(std::atoi(ElementText(e->FirstChildElement("auth")).c_str())));
    out.Int(2068, std::atoi(ElementText(e->FirstChildElement("state")).c_str()));
    out.Int(3096, CipherKind(std::atoi(ElementText(e->FirstChildElement("cipher")).c_str())));
}

Completion MultiSsidConfig(const TiXmlDocument& state) {
    // Sized for the fullest case, 72 + 2 * 8 * 4124 = 66056 bytes, so the block need not grow
    // while pointers into it are being written.
    Block block = NewBlock(kMultiSsidHeader + 2 * kMultiSsidPerBand * kMultiSsidEntry);
    BlockWriter out(block->data(), block->size());
    char* next = block->data() + kMultiSsidHeader;
    // The offset arrays hold two bands, so BandCount must not exceed 2.
    for (int band = 1; band <= BandCount(state); ++band) {
        std::vector<const TiXmlElement*> entries = MultiSsids(state, band);
        out.Int(kMultiSsidCountOffset[band - 1], static_cast<int32_t>(entries.size()));
        // next carries on across the bands, so entries are packed without gaps. With three in band
        // 1, band 2's first stands at 72 + 3 * 4124 = 12444, and readers must follow the pointers
        // rather than compute positions.
        for (size_t i = 0; i < entries.size(); ++i, next += kMultiSsidEntry) {
            FillMultiSsidEntry(entries[i], band, next);
            // The pointer leads into this same block, so it is valid only as long as the block is.
            out.Pointer(kMultiSsidPointerOffset[band - 1] + 4 * i, next);
        }
    }
    return BlockCompletion(block);
}

// A host address for the device: not 0.x.x.x, multicast or above.
bool IsDeviceAddress(DWORD networkOrder) {
    unsigned first = networkOrder & 0xFF;
    return first != 0 && first < 224;
}

std::string DottedAddress(DWORD networkOrder) {
    // Takes the octets from the low byte up, the same order that IsDeviceAddress relies on.
    return std::to_string(networkOrder & 0xFF) + "." + std::to_string((networkOrder >> 8) & 0xFF) + "." +
           std::to_string((networkOrder >> 16) & 0xFF) + "." + std::to_string((networkOrder >> 24) & 0xFF);
}

}  // namespace

AP_API int AP_CALL apPlugGetTrifficStatsInfo(AP_HANDLE object, DeviceAccessCallback callback, DWORD request,
                                             int mode) {
    Journal("apPlugGetTrifficStatsInfo");
    // request serves as the callback's context and as the record's address. It is read when the
    // request runs, so the caller must keep both records alive until then.
    return StartFamilyRequest(object, Family::Statistic, callback, request, mode, [request](Device& device) {
        return FillStatistics(device.state, StatisticsRecordOf(request));
    });
}

AP_API int AP_CALL apPlugGetTriffic(AP_HANDLE object, DeviceAccessCallback callback, DWORD context, int mode) {
    Journal("apPlugGetTriffic");
    return StartFamilyRequest(object, Family::Statistic, callback, context, mode,
                              [](Device& device) { return TrafficSummary(device.state); });
}

AP_API int AP_CALL apPlugGetBasicConfig(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                        int mode) {
    Journal("apPlugGetBasicConfig");
    return StartFamilyRequest(object, Family::DeviceInfo, callback, context, mode,
                              [](Device& device) { return BasicConfig(device.state); });
}

AP_API int AP_CALL apPlugGetTrapLogInfo(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                        int mode) {
    Journal("apPlugGetTrapLogInfo");
    return StartFamilyRequest(object, Family::DeviceInfo, callback, context, mode,
                              [](Device& device) { return TrapSettings(device.state); });
}

AP_API int AP_CALL apPlugSetTrapLogInfo(AP_HANDLE object, int state, DeviceAccessCallback callback,
                                        DWORD context, int mode) {
    Journal("apPlugSetTrapLogInfo");
    return StartFamilyRequest(object, Family::DeviceInfo, callback, context, mode, [state](Device& device) {
        // Checked inside the request, so a bad state is reported through its completion and not by
        // this function's own checks. Nothing is written in that case.
        if (state != 0 && state != 1) return Failure(AP_ERR_BAD_VALUE);
        WriteSetting(device, "trap.status", std::to_string(state));
        return Completion();
    });
}

AP_API int AP_CALL apPlugSetIP(AP_HANDLE object, DWORD address, DeviceAccessCallback callback, DWORD context,
                               int mode) {
    Journal("apPlugSetIP");
    return StartFamilyRequest(object, Family::DeviceInfo, callback, context, mode, [address](Device& device) {
        if (!IsDeviceAddress(address)) return Failure(AP_ERR_BAD_VALUE);
        WriteSetting(device, "lan.ip", DottedAddress(address));
        return Completion();
    });
}

AP_API int AP_CALL apPlugGetMULTISSIDConfig(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                            int mode) {
    Journal("apPlugGetMULTISSIDConfig");
    // The state is read when the request runs, so the block shows the entries as they are then,
    // not as they were at the call.
    return StartFamilyRequest(object, Family::DeviceInfo, callback, context, mode,
                              [](Device& device) { return MultiSsidConfig(device.state); });
}
