// The wireless object's SSIDs of a band (0 the primary, 1 to 7 the
// multi-SSIDs): names and visibility, the band's AP mode, and which
// multi-SSIDs are switched on.
#include <cstring>
#include <string>

#include "Blocks.h"

using namespace aphelp;

namespace {

const int kSsidCount = 8;
const int kPrimary = 0;
const int kOn = 1;
const int kMaxSsidLength = 32;
const size_t kSsidBuffer = 256;
const int kLastApMode = 4;  // 0 Access Point to 4 AP Repeater

Object* WirelessObject(AP_HANDLE handle) { return LookupFamilyObject(handle, Family::Wireless); }

// AP_OK when the handle is a wireless object whose device has the band and
// the SSID: a Get looks at what the last get fetched, a Set at the device as
// known now.
enum class Use { Get, Set };
int CheckSsid(const Object* object, int band, int ssid, Use use) {
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = use == Use::Set ? KnownState(*object) : object->fetched;
    return band >= 1 && band <= BandCount(state) && ssid >= 0 && ssid < kSsidCount ? AP_OK : AP_ERR_BAD_VALUE;
}

// The setting of the primary SSID or of a multi-SSID (whose paths take the
// SSID after the band).
const char* SsidSetting(int ssid, const char* primary, const char* multi) { return ssid == kPrimary ? primary : multi; }

// The primary SSID is on with its band.
int SsidState(const TiXmlDocument& state, int band, int ssid) {
    return ssid == kPrimary ? kOn : ReadSettingInt(state, "mssid.state", band, ssid);
}

}  // namespace

AP_API int AP_CALL apWirelessGetSSID(AP_HANDLE handle, int band, int ssid, char* text256, int* length,
                                     int* broadcast) {
    Journal("apWirelessGetSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, Use::Get);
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
    const int code = CheckSsid(object, band, ssid, Use::Set);
    if (code != AP_OK) return code;
    if (!text || length < 1 || length > kMaxSsidLength) return AP_ERR_BAD_VALUE;
    const std::string name(text, strnlen(text, static_cast<size_t>(length)));
    if (static_cast<int>(name.size()) != length) return AP_ERR_BAD_VALUE;
    StageSetting(*object, SsidSetting(ssid, "wlan.ssid", "mssid.ssid"), name, band, ssid);
    StageSetting(*object, SsidSetting(ssid, "wlan.ssidhidden", "mssid.ssidhidden"), broadcast ? "0" : "1", band,
                 ssid);
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetApMode(AP_HANDLE handle, int band, int, int mode) {
    Journal("apWirelessSetApMode");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, kPrimary, Use::Set);
    if (code != AP_OK) return code;
    if (mode < 0 || mode > kLastApMode) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "wlan.apmode", std::to_string(mode), band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessMultiSSIDCount(AP_HANDLE handle, int band) {
    Journal("apWirelessMultiSSIDCount");
    Object* object = WirelessObject(handle);
    if (CheckSsid(object, band, kPrimary, Use::Get) != AP_OK) return 0;
    int count = 0;
    for (int ssid = 1; ssid < kSsidCount; ++ssid)
        if (SsidState(object->fetched, band, ssid) == kOn) ++count;
    return count;
}

AP_API int AP_CALL apWirelessGetMultiSSID(AP_HANDLE handle, int band, int* enabled, int* priority, int) {
    Journal("apWirelessGetMultiSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, kPrimary, Use::Get);
    if (code != AP_OK) return code;
    if (enabled) *enabled = ReadSettingInt(object->fetched, "multissid.state", band);
    if (priority) *priority = ReadSettingInt(object->fetched, "multissid.priority", band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetMssIndividualState(AP_HANDLE handle, int band, int ssid, int* state) {
    Journal("apWirelessGetMssIndividualState");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, Use::Get);
    if (code != AP_OK) return code;
    if (state) *state = SsidState(object->fetched, band, ssid);
    return AP_OK;
}
