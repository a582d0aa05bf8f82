// The wireless object's multi-SSIDs: the band's Multi-SSID and priority
// switches, each SSID's state, and each SSID's WMM and priority (the
// primary's too), kept in the band's elements of the configuration tree.
#include "Wireless.h"

using namespace aphelp;

namespace {

// Index 0 is the primary SSID; the multi-SSIDs are numbered from 1 up to kSsidCount - 1.
const int kPrimary = 0;
const int kOn = 1;
const int kDefaultWmm = 1;
const int kLastPriority = 7;

// Exactly 0 and 1 pass; other nonzero values are refused rather than taken as on.
bool IsSwitch(int value) { return value == 0 || value == kOn; }

// The setting's name depends on the SSID, so the getter and the setter both go through these two
// helpers and cannot drift apart.
const char* WmmSetting(int ssid) { return SsidSetting(ssid, "wlan.wmm", "mssid.wmm"); }
const char* PrioritySetting(int ssid) { return SsidSetting(ssid, "wlan.priority", "mssid.priority"); }

// The primary SSID is on with its band.
int SsidState(const TiXmlDocument& state, int band, int ssid) {
    // The primary's answer is fixed and no setting is read for it, even when its band is off.
    return ssid == kPrimary ? kOn : ReadSettingInt(state, "mssid.state", band, ssid);
}

}  // namespace

AP_API int AP_CALL apWirelessMultiSSIDCount(AP_HANDLE handle, int band) {
    Journal("apWirelessMultiSSIDCount");
    Object* object = WirelessObject(handle);
    // The result is a count, not a code, so a failed check also reads as 0.
    if (CheckSsid(object, band, kPrimary, SsidCheck::Get) != AP_OK) return 0;
    int count = 0;
    // Starts at 1 to leave out the primary. States 1, 0, 1 for the first three give 2.
    for (int ssid = 1; ssid < kSsidCount; ++ssid)
        if (SsidState(object->fetched, band, ssid) == kOn) ++count;
    return count;
}

AP_API int AP_CALL apWirelessGetMultiSSID(AP_HANDLE handle, int band, int* enabled, int* priority, int) {
    Journal("apWirelessGetMultiSSID");
    Object* object = WirelessObject(handle);
    // These switches belong to the band, so the primary stands in as the SSID for the check. It
    // has to come before object is used.
    const int code = CheckSsid(object, band, kPrimary, SsidCheck::Get);
    if (code != AP_OK) return code;
    if (enabled) *enabled = ReadSettingInt(object->fetched, "multissid.state", band);
    if (priority) *priority = ReadSettingInt(object->fetched, "multissid.priority", band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetMultiSSID(AP_HANDLE handle, int band, int enabled, int priority, int) {
    Journal("apWirelessSetMultiSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, kPrimary, SsidCheck::Set);
    if (code != AP_OK) return code;
    // Both values are checked before either is staged: enabled 1 with priority 2 stages neither.
    // Priority is a switch here, not a level from 0 to 7.
    if (!IsSwitch(enabled) || !IsSwitch(priority)) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "multissid.state", std::to_string(enabled), band);
    StageSetting(*object, "multissid.priority", std::to_string(priority), band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetMssIndividualState(AP_HANDLE handle, int band, int ssid, int* state) {
    Journal("apWirelessGetMssIndividualState");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Get);
    if (code != AP_OK) return code;
    if (state) *state = SsidState(object->fetched, band, ssid);
    return AP_OK;
}

// The primary SSID cannot be switched off.
AP_API int AP_CALL apWirelessSetMssIndividualState(AP_HANDLE handle, int band, int ssid, int state) {
    Journal("apWirelessSetMssIndividualState");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Set);
    if (code != AP_OK) return code;
    // The primary is refused even for state 1, which it already has.
    if (ssid == kPrimary || !IsSwitch(state)) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "mssid.state", std::to_string(state), band, ssid);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetMultiParamiter(AP_HANDLE handle, int band, int ssid, int* wmm, int* priority) {
    Journal("apWirelessGetMultiParamiter");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Get);
    if (code != AP_OK) return code;
    // A WMM value that is not stored reads as 1, on; the priority has no such default given here.
    if (wmm) *wmm = ReadSettingInt(object->fetched, WmmSetting(ssid), band, ssid, kDefaultWmm);
    if (priority) *priority = ReadSettingInt(object->fetched, PrioritySetting(ssid), band, ssid);
    return AP_OK;
}

// The primary SSID's WMM and priority are kept like the others'.
AP_API int AP_CALL apWirelessSetMultiParamiter(AP_HANDLE handle, int band, int ssid, int wmm, int priority) {
    Journal("apWirelessSetMultiParamiter");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Set);
    if (code != AP_OK) return code;
    // Priorities run from 0 to 7 inclusive. As in apWirelessSetMultiSSID, one bad value keeps both
    // from being staged.
    if (!IsSwitch(wmm) || priority < 0 || priority > kLastPriority) return AP_ERR_BAD_VALUE;
    StageSetting(*object, WmmSetting(ssid), std::to_string(wmm), band, ssid);
    StageSetting(*object, PrioritySetting(ssid), std::to_string(priority), band, ssid);
    return AP_OK;
}
