// What the wireless object's calls share: the object, its bands and SSIDs.
#pragma once

#include "Blocks.h"

namespace aphelp {

// SSIDs per band: 0 the primary, 1 to 7 the multi-SSIDs.
const int kSsidCount = 8;

// The wireless object of the handle, null for any other handle.
inline Object* WirelessObject(AP_HANDLE handle) { return LookupFamilyObject(handle, Family::Wireless); }
bool HasSsid(const TiXmlDocument& state, int band, int ssid);
// AP_OK when the handle is a wireless object whose device has the band and
// SSID: a Get looks at what the last get fetched, a Set at the device as
// known now; else the error code.
enum class SsidCheck { Get, Set };
int CheckSsid(const Object* object, int band, int ssid, SsidCheck check);
// The setting of an SSID: the primary's name or the multi-SSIDs' (whose
// paths take the SSID after the band).
inline const char* SsidSetting(int ssid, const char* primary, const char* multi) {
    return ssid == 0 ? primary : multi;
}

}  // namespace aphelp
