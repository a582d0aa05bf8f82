// The time-configuration object: NTP, the device's date and time, daylight
// saving and the time zone.
#include "Blocks.h"
#include "Settings.h"

using namespace aphelp;

namespace {

const size_t kTextSize = 256;
const char kNtp[] = "time.ntp";
const char kServer[] = "time.server";
const char kDateTime[] = "sys.systime";
const char kDst[] = "time.dst";
const char kOffset[] = "time.dstoffset";
const char kDates[] = "time.dstdates";
const char kZone[] = "time.zone";

// Null for an unknown handle and for an object of another family, so both calls below answer
// AP_ERR_BAD_HANDLE in either case.
Object* TimeObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::TimeConfig ? object : nullptr;
}

// A buffer that is given must have room for kTextSize bytes; a null one is skipped.
void CopyOut(char* buffer, const std::string& text) {
    if (buffer) BlockWriter(buffer, kTextSize).Text(0, kTextSize, text);
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

// Each output may be null when the caller does not want it. The numbers are read from the object's
// fetched document.
AP_API int AP_CALL apSysTimeConfigGet(AP_HANDLE handle, int* ntpEnabled, char* server256, char* dateTime256,
                                      int* dstEnabled, int* dstOffset, char* dstDates256, int* timeZone,
                                      char* reserved256) {
    Journal("apSysTimeConfigGet");
    Object* object = TimeObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& fetched = object->fetched;
    // Any value other than 0 is handed out as 1, while the three numbers below go out as they are
    // read.
    if (ntpEnabled) *ntpEnabled = ReadSettingInt(fetched, kNtp) != 0 ? 1 : 0;
    const struct {
        int* out;
        const char* setting;
    } numbers[] = {{dstEnabled, kDst}, {dstOffset, kOffset}, {timeZone, kZone}};
    for (const auto& number : numbers)
        if (number.out) *number.out = ReadSettingInt(fetched, number.setting);
    const struct {
        char* out;
        const char* setting;
    } texts[] = {{server256, kServer}, {dateTime256, kDateTime}, {dstDates256, kDates}};
    for (const auto& text : texts) CopyOut(text.out, FetchedSetting(*object, text.setting));
    // Written as an empty text, so the caller does not read its own uninitialised bytes.
    CopyOut(reserved256, std::string());
    return AP_OK;
}

// The three texts are checked before the first setting is staged, so a refused call changes
// nothing. The date and time must not be null even with NTP on, although it is then left out.
AP_API int AP_CALL apSysTimeConfigSet(AP_HANDLE handle, int ntpEnabled, const char* server, const char* dateTime,
                                      int dstEnabled, int dstOffset, const char* dstDates, int timeZone) {
    Journal("apSysTimeConfigSet");
    Object* object = TimeObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!server || !dateTime || !dstDates) return AP_ERR_BAD_VALUE;
    StageSetting(*object, kNtp, ntpEnabled ? "1" : "0");
    StageSetting(*object, kServer, server);
    // Without NTP the device takes the date and time it is sent.
    if (!ntpEnabled) StageSetting(*object, kDateTime, dateTime);
    // Staged as the number given, not reduced to 0 or 1 like the NTP switch.
    StageSetting(*object, kDst, Number(dstEnabled));
    StageSetting(*object, kOffset, Number(dstOffset));
    StageSetting(*object, kDates, dstDates);
    StageSetting(*object, kZone, Number(timeZone));
    return AP_OK;
}
