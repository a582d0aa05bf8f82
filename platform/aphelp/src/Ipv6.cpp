// IPv6 settings: the IPv6 configuration record.
#include "Blocks.h"

using namespace aphelp;

namespace {

// One table of offsets and setting names serves both directions: reading fills the caller's record
// from the fetched snapshot, writing stages the record's fields for the next set request.
const size_t kIpv6RecordSize = 4132;

// The address starts at 8 and takes 1024 bytes, up to the prefix at 1032; the gateway takes the
// remaining 4132 - 2060 = 2072.
const TreeField kIpv6Fields[] = {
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
    // The caller's buffer must hold kIpv6RecordSize bytes.
    BlockWriter out(record, kIpv6RecordSize);
    for (const TreeField& field : kIpv6Fields) PutTreeValue(out, field, FetchedSetting(*object, field.name));
    return AP_OK;
}

AP_API int AP_CALL apAdvIPv6Set(AP_HANDLE handle, const void* record) {
    Journal("apAdvIPv6Set");
    Object* object = Ipv6Object(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    for (const TreeField& field : kIpv6Fields) StageSetting(*object, field.name, TreeFieldValue(record, field));
    return AP_OK;
}
