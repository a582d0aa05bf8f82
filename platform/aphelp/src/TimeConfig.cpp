// The time-configuration object: NTP, the device's date and time, daylight
// saving and the time zone.
#include "Blocks.h"

using namespace aphelp;

namespace {

const size_t kTextSize = 256;
const char kNtpPath[] = "time/syncwith";
const char kServerPath[] = "time/ntpserver/ip";
const char kDateTimePath[] = "sys/systime";
const char kDstPath[] = "time/daylightsaving";
const char kOffsetPath[] = "time/dstoffset";
const char kDatesPath[] = "time/dstdates";
const char kZonePath[] = "time/timezone";
// The device configuration's values of NTP synchronisation.
const char kNtpOff[] = "0";
const char kNtpOn[] = "2";

Object* TimeObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::TimeConfig ? object : nullptr;
}

void CopyOut(char* buffer, const std::string& text) {
    if (buffer) BlockWriter(buffer, kTextSize).Text(0, kTextSize, text);
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

AP_API int AP_CALL apSysTimeConfigGet(AP_HANDLE handle, int* ntpEnabled, char* server256, char* dateTime256,
                                      int* dstEnabled, int* dstOffset, char* dstDates256, int* timeZone,
                                      char* reserved256) {
    Journal("apSysTimeConfigGet");
    Object* object = TimeObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& fetched = object->fetched;
    if (ntpEnabled) *ntpEnabled = ReadInt(fetched, kNtpPath) != 0 ? 1 : 0;
    const struct {
        int* out;
        const char* path;
    } numbers[] = {{dstEnabled, kDstPath}, {dstOffset, kOffsetPath}, {timeZone, kZonePath}};
    for (const auto& number : numbers)
        if (number.out) *number.out = ReadInt(fetched, number.path);
    const struct {
        char* out;
        const char* path;
    } texts[] = {{server256, kServerPath}, {dateTime256, kDateTimePath}, {dstDates256, kDatesPath}};
    for (const auto& text : texts) CopyOut(text.out, object->Fetched(text.path));
    CopyOut(reserved256, std::string());
    return AP_OK;
}

AP_API int AP_CALL apSysTimeConfigSet(AP_HANDLE handle, int ntpEnabled, const char* server, const char* dateTime,
                                      int dstEnabled, int dstOffset, const char* dstDates, int timeZone) {
    Journal("apSysTimeConfigSet");
    Object* object = TimeObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!server || !dateTime || !dstDates) return AP_ERR_BAD_VALUE;
    object->Stage(kNtpPath, ntpEnabled ? kNtpOn : kNtpOff);
    object->Stage(kServerPath, server);
    // Without NTP the device takes the date and time it is sent.
    if (!ntpEnabled) object->Stage(kDateTimePath, dateTime);
    object->Stage(kDstPath, Number(dstEnabled));
    object->Stage(kOffsetPath, Number(dstOffset));
    object->Stage(kDatesPath, dstDates);
    object->Stage(kZonePath, Number(timeZone));
    return AP_OK;
}
