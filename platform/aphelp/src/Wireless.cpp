// The wireless object: the device's current band.
#include "Blocks.h"

using namespace aphelp;

namespace {

const int kDefaultBand = 1;

Object* WirelessObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Wireless ? object : nullptr;
}

}  // namespace

AP_API int AP_CALL apWirelessGetCurBand(AP_HANDLE handle) {
    Journal("apWirelessGetCurBand");
    Object* object = WirelessObject(handle);
    if (!object) return 0;
    return ReadSettingInt(object->fetched, "wlan.curband", 0, 0, kDefaultBand);
}
