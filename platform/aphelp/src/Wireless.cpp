// The wireless object: the device's current band, band count, SSID names,
// AP modes and radio record, and what its calls share.
#include "Wireless.h"

#include <cstring>

using namespace aphelp;

namespace aphelp {

Object* WirelessObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Wireless ? object : nullptr;
}

const TiXmlDocument& KnownState(const Object& object) {
    Device* device = object.session ? FindDevice(object.session->address) : nullptr;
    return device ? device->state : object.fetched;
}

bool HasSsid(const TiXmlDocument& state, int band, int ssid) {
    return band >= 1 && band <= BandCount(state) && ssid >= 0 && ssid < kSsidCount;
}

int CheckSsid(const Object* object, int band, int ssid, SsidCheck check) {
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = check == SsidCheck::Set ? KnownState(*object) : object->fetched;
    return HasSsid(state, band, ssid) ? AP_OK : AP_ERR_BAD_VALUE;
}

}  // namespace aphelp

namespace {

const int kDefaultBand = 1;
const int kMaxSsidLength = 32;
const size_t kSsidBuffer = 256;
const int kLastApMode = 4;  // 0 Access Point to 4 AP Repeater

// The performance record (260 bytes): the wireless mode code at 48.
const size_t kPerformanceSize = 260;
const size_t kPerformanceMode = 48;

}  // namespace

AP_API int AP_CALL apWirelessGetCurBand(AP_HANDLE handle) {
    Journal("apWirelessGetCurBand");
    Object* object = WirelessObject(handle);
    if (!object) return 0;
    return ReadSettingInt(object->fetched, "wlan.curband", 0, 0, kDefaultBand);
}

AP_API int AP_CALL apWirelessGetBandCount(AP_HANDLE handle) {
    Journal("apWirelessGetBandCount");
    Object* object = WirelessObject(handle);
    return object ? BandCount(object->fetched) : 0;
}

AP_API int AP_CALL apWirelessGetSSID(AP_HANDLE handle, int band, int ssid, char* text256, int* length,
                                     int* broadcast) {
    Journal("apWirelessGetSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Get);
    if (code != AP_OK) return code;
    const TiXmlDocument& state = object->fetched;
    std::string name = ReadSetting(state, SsidSetting(ssid, "wlan.ssid", "mssid.ssid"), band, ssid);
    if (name.size() >= kSsidBuffer) name.resize(kSsidBuffer - 1);
    if (text256) BlockWriter(text256, kSsidBuffer).Text(0, kSsidBuffer, name);
    if (length) *length = static_cast<int>(name.size());
    const int hidden = ReadSettingInt(state, SsidSetting(ssid, "wlan.ssidhidden", "mssid.ssidhidden"), band, ssid);
    if (broadcast) *broadcast = hidden ? 0 : 1;
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetSSID(AP_HANDLE handle, int band, int ssid, const char* text, int length,
                                     int broadcast) {
    Journal("apWirelessSetSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Set);
    if (code != AP_OK) return code;
    if (!text || length < 1 || length > kMaxSsidLength) return AP_ERR_BAD_VALUE;
    const std::string name(text, strnlen(text, static_cast<size_t>(length)));
    if (static_cast<int>(name.size()) != length) return AP_ERR_BAD_VALUE;
    StageSetting(*object, SsidSetting(ssid, "wlan.ssid", "mssid.ssid"), name, band, ssid);
    StageSetting(*object, SsidSetting(ssid, "wlan.ssidhidden", "mssid.ssidhidden"), broadcast ? "0" : "1", band,
                 ssid);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetApMode(AP_HANDLE handle, int band, int, int* mode, int* second) {
    Journal("apWirelessGetApMode");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, 0, SsidCheck::Get);
    if (code != AP_OK) return code;
    if (mode) *mode = ReadSettingInt(object->fetched, "wlan.apmode", band);
    if (second) *second = 0;
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetApMode(AP_HANDLE handle, int band, int, int mode) {
    Journal("apWirelessSetApMode");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, 0, SsidCheck::Set);
    if (code != AP_OK) return code;
    if (mode < 0 || mode > kLastApMode) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "wlan.apmode", std::to_string(mode), band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetPerformance(AP_HANDLE handle, int band, int, void* record) {
    Journal("apWirelessGetPerformance");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, 0, SsidCheck::Get);
    if (code != AP_OK) return code;
    if (!record) return AP_ERR_BAD_VALUE;
    BlockWriter(record, kPerformanceSize).Int(kPerformanceMode, ReadSettingInt(object->fetched, "wlan.mode", band));
    return AP_OK;
}
