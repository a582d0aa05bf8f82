// IPv6 settings: the IPv6 configuration record.
#include "Blocks.h"

#include <cstring>

using namespace aphelp;

namespace {

const size_t kIpv6RecordSize = 4132;

struct Ipv6Field {
    size_t offset;
    size_t width;  // 0: an int32
    const char* setting;
};

const Ipv6Field kIpv6Fields[] = {
    {0, 0, "ipv6.enable"},
    {4, 0, "ipv6.mode"},
    {8, 1024, "ipv6.address"},
    {1032, 0, "ipv6.prefix"},
    {2060, kIpv6RecordSize - 2060, "ipv6.gateway"},
};

Object* Ipv6Object(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Ipv6 ? object : nullptr;
}

}  // namespace

AP_API int AP_CALL apAdvIPv6Get(AP_HANDLE handle, void* record) {
    Journal("apAdvIPv6Get");
    Object* object = Ipv6Object(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    BlockWriter out(record, kIpv6RecordSize);
    for (const Ipv6Field& field : kIpv6Fields) {
        if (field.width == 0) out.Int(field.offset, ReadSettingInt(object->fetched, field.setting));
        else out.Text(field.offset, field.width, FetchedSetting(*object, field.setting));
    }
    return AP_OK;
}

AP_API int AP_CALL apAdvIPv6Set(AP_HANDLE handle, const void* record) {
    Journal("apAdvIPv6Set");
    Object* object = Ipv6Object(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    const char* base = static_cast<const char*>(record);
    for (const Ipv6Field& field : kIpv6Fields) {
        if (field.width == 0) {
            int32_t number = 0;
            std::memcpy(&number, base + field.offset, sizeof number);
            StageSetting(*object, field.setting, std::to_string(number));
        } else {
            const char* text = base + field.offset;
            size_t length = 0;
            while (length < field.width && text[length]) ++length;
            StageSetting(*object, field.setting, std::string(text, length));
        }
    }
    return AP_OK;
}
