// Device information: the device information record and the system summary
// of the host's device list.
#include "Blocks.h"
#include "Codes.h"

#include <cstdlib>

using namespace aphelp;

namespace {

// Passed to BlockWriter as the record's extent for either selector. The last field of the larger
// table starts at 39448 and takes 4 bytes, so it ends exactly at 39452.
const size_t kDeviceInfoRecordSize = 39452;
// The caller puts one of these selectors in the first four bytes of the record before the call.
// The smallest offset written is 4, so the selector is still there afterwards.
const int kSelectorDeviceInfo = 0;
const int kSelectorLan = 2;

// How a stored setting becomes a field. FillFields writes Int as a binary integer, and the others
// go through FieldText and are written as text.
enum class Value { Text, Int, OnOff, EnabledDisabled, ApMode, Security, Rate };

// One field of the record: band 0 for device-wide values, 1 or 2 for a
// band's value (the setting then takes the band's number).
struct RecordField {
    size_t offset;
    // Room for the text in bytes. It is not consulted for Int fields, which are copied as
    // four-byte integers.
    size_t width;
    int band;
    const char* setting;
    Value value;
    const char* none;  // text when the device has no value
};

// The offsets are the binary layout that callers read, so a row may be added but an existing one
// must not move. One setting may feed several fields: wlan.enable is given as on/off at 15860 and
// again as enabled/disabled at 34292 for band 1.
const RecordField kDeviceInfoFields[] = {
    {136, 20, 0, "lan.ip", Value::Text, ""},
    {156, 20, 0, "lan.netmask", Value::Text, ""},
    {176, 20, 0, "lan.gateway", Value::Text, ""},
    {196, 4132, 0, "sys.fwver", Value::Text, ""},
    {4328, 1024, 0, "aparray.state", Value::Text, ""},
    {5352, 1024, 0, "aparray.role", Value::Text, ""},
    {6376, 1024, 0, "aparray.location", Value::Text, ""},
    {7400, 4, 0, "sys.cpu", Value::Int, ""},
    {7404, 4, 0, "sys.memory", Value::Int, ""},
    {7408, 20, 0, "lan.mac", Value::Text, ""},
    {7428, 20, 1, "wlan.mac", Value::Text, ""},
    {7448, 20, 2, "wlan.mac", Value::Text, ""},
    {7468, 20, 1, "wlan.ssid1mac", Value::Text, ""},
    {7488, 20, 2, "wlan.ssid1mac", Value::Text, ""},
    {7508, 20, 1, "wlan.ssid7mac", Value::Text, ""},
    {7528, 20, 2, "wlan.ssid7mac", Value::Text, ""},
    {7668, 1024, 1, "wlan.ssid", Value::Text, ""},
    {8692, 1024, 2, "wlan.ssid", Value::Text, ""},
    {9716, 1024, 1, "wlan.channel", Value::Text, ""},
    {10740, 1024, 2, "wlan.channel", Value::Text, ""},
    {11764, 1024, 1, "wlan.rate", Value::Rate, ""},
    {12788, 1024, 2, "wlan.rate", Value::Rate, ""},
    {13812, 1024, 1, "wlan.apmode", Value::ApMode, ""},
    {14836, 1024, 2, "wlan.apmode", Value::ApMode, ""},
    {15860, 1024, 1, "wlan.enable", Value::OnOff, ""},
    {16884, 1024, 2, "wlan.enable", Value::OnOff, ""},
    {22004, 1024, 1, "wlan.authentication", Value::Security, ""},
    {23028, 1024, 2, "wlan.authentication", Value::Security, ""},
    {28148, 1024, 0, "sys.model", Value::Text, ""},
    {29172, 1024, 0, "sys.systime", Value::Text, ""},
    {30196, 1024, 0, "sys.uptime", Value::Text, ""},
    {31220, 1024, 0, "sys.name", Value::Text, ""},
    {33268, 1024, 0, "sys.location", Value::Text, ""},
    {34292, 1024, 1, "wlan.enable", Value::EnabledDisabled, ""},
    {35316, 1024, 2, "wlan.enable", Value::EnabledDisabled, ""},
    {36364, 4, 0, "ipv6.enable", Value::Int, ""},
    {36372, 1024, 0, "ipv6.address", Value::Text, ""},
    {37396, 4, 0, "ipv6.prefix", Value::Int, ""},
    {37400, 1024, 0, "ipv6.gateway", Value::Text, ""},
    {38424, 1024, 0, "ipv6.linklocal", Value::Text, ""},
    {39448, 4, 0, "ipv6.llprefix", Value::Int, ""},
};

// Used in both directions: apSysDeviceGetInfor fills a record from these rows and
// apSysDeviceSetInfor stages settings from the same rows. A row added here therefore becomes
// writable as well as readable. The replacement texts apply only when reading.
const RecordField kLanFields[] = {
    {12, 4, 0, "lan.mode", Value::Int, ""},
    {36, 20, 0, "lan.ip", Value::Text, ""},
    {56, 20, 0, "lan.dns", Value::Text, "0.0.0.0"},
    {96, 20, 0, "lan.netmask", Value::Text, ""},
    {116, 20, 0, "lan.gateway", Value::Text, "N/A"},
};

const size_t kBandCountOffset = 4;
const size_t kSingleBandOffset = 19956;
const size_t kSingleBandWidth = 1024;

// Turns the stored text into the text shown to the caller. RateText gets the band and the raw
// text, while the other conversions work on the parsed number.
std::string FieldText(const RecordField& field, const std::string& raw) {
    // Tested before the number is parsed, because atoi gives 0 for an empty string and a missing
    // setting would otherwise read as "off" or "disabled".
    if (raw.empty()) return field.none;
    int number = std::atoi(raw.c_str());
    switch (field.value) {
    case Value::OnOff: return number ? "on" : "off";
    case Value::EnabledDisabled: return number ? "enabled" : "disabled";
    case Value::ApMode: return ApModeText(number);
    case Value::Security: return AuthenticationText(number);
    case Value::Rate: return RateText(field.band, raw);
    default: return raw;
    }
}

// The array is taken by reference so that its length is deduced; both tables can grow without a
// separate count to keep in step.
template <size_t N>
void FillFields(const RecordField (&fields)[N], const TiXmlDocument& state, const BlockWriter& out) {
    const int bands = BandCount(state);
    for (const RecordField& field : fields) {
        // Band 0 always passes. With one band, a band 2 row is skipped (2 > 1) and the caller's
        // bytes there stay as they were, so callers should clear the record first.
        if (field.band > bands) continue;
        // Integers bypass FieldText, so the row's replacement text has no effect on them.
        if (field.value == Value::Int) out.Int(field.offset, ReadSettingInt(state, field.setting, field.band));
        else out.Text(field.offset, field.width, FieldText(field, ReadSetting(state, field.setting, field.band)));
    }
}

// Fills the selector-0 record: the band count first, then the table, then the one field whose
// presence depends on the band count and so cannot be a table row.
void FillDeviceInfo(const TiXmlDocument& state, const BlockWriter& out) {
    const int bands = BandCount(state);
    out.Int(kBandCountOffset, bands);
    FillFields(kDeviceInfoFields, state, out);
    if (bands != 1) return;
    // A single-band device names its band; 2.4 GHz unless it says otherwise.
    const std::string band = ReadSetting(state, "sys.singleband");
    // Written only for a single-band device; with any other count these 1024 bytes are left alone.
    out.Text(kSingleBandOffset, kSingleBandWidth, band.empty() ? "band2dot4gHz" : band);
}

// System summary block.
const size_t kSystemBlockSize = 1084;

}  // namespace

// Answers from the settings the object already holds in its fetched document and starts no
// request. A handle of another family is refused in the same way as an unknown one.
AP_API int AP_CALL apSysDeviceGetInfor(AP_HANDLE handle, void* record) {
    Journal("apSysDeviceGetInfor");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::DeviceInfo) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    int32_t selector = 0;
    // Copied bytewise because the record arrives as an untyped pointer, which promises neither
    // alignment nor type.
    std::memcpy(&selector, record, sizeof selector);
    BlockWriter out(record, kDeviceInfoRecordSize);
    if (selector == kSelectorDeviceInfo) FillDeviceInfo(object->fetched, out);
    else if (selector == kSelectorLan) FillFields(kLanFields, object->fetched, out);
    else return AP_ERR_BAD_VALUE;
    return AP_OK;
}

// Stages the LAN settings of a selector-2 record for the next set request.
AP_API int AP_CALL apSysDeviceSetInfor(AP_HANDLE handle, const void* record) {
    Journal("apSysDeviceSetInfor");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::DeviceInfo) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    const char* base = static_cast<const char*>(record);
    int32_t selector = 0;
    std::memcpy(&selector, base, sizeof selector);
    // Only the LAN record can be written back; the device information record is refused before
    // anything is staged.
    if (selector != kSelectorLan) return AP_ERR_BAD_VALUE;
    for (const RecordField& field : kLanFields) {
        if (field.value == Value::Int) {
            int32_t number = 0;
            std::memcpy(&number, base + field.offset, sizeof number);
            // The number is staged as decimal text, since settings are kept as text; a record
            // value of 1 becomes "1".
            StageSetting(*object, field.setting, std::to_string(number));
        } else {
            const char* text = base + field.offset;
            // The scan stops at the field's width, so a text that fills its field needs no
            // terminator: 20 characters without a null in lan.ip are taken whole. An empty field
            // is staged as an empty value, not skipped.
            size_t length = 0;
            while (length < field.width && text[length]) ++length;
            StageSetting(*object, field.setting, std::string(text, length));
        }
    }
    return AP_OK;
}

// Builds the system summary from the device's state when the request's function runs, not from
// what the object fetched earlier. The four texts lie back to back: 1024 + 20 + 20 + 20 = 1084
// bytes, the size of the block.
AP_API int AP_CALL apPlugGetDeviceInfo(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                       int mode) {
    Journal("apPlugGetDeviceInfo");
    return StartFamilyRequest(object, Family::DeviceInfo, callback, context, mode, [](Device& device) {
        Block block = NewBlock(kSystemBlockSize);
        BlockWriter out(block->data(), block->size());
        out.Text(0, 1024, ReadSetting(device.state, "sys.fwver"));
        out.Text(1024, 20, ReadSetting(device.state, "lan.mac"));
        out.Text(1044, 20, ReadSetting(device.state, "lan.netmask"));
        out.Text(1064, 20, ReadSetting(device.state, "lan.gateway"));
        return BlockCompletion(block);
    });
}
