// The administrator object: Limit Administrator, system name, login, SNMP
// trap and console settings.
#include "Blocks.h"
#include "Codes.h"

using namespace aphelp;

namespace {

// Slots are numbered from 1 to this value, both in the tree and in the index callers pass.
const int kRangeSlots = 4;
// Marks an unused range. Deleting writes this text and SlotFree looks for it, so the two must keep
// sharing it.
const char kFreeAddress[] = "0.0.0.0";
const char kPassword[] = "admin.password";

// The order must match the outputs array in apSysLimitAdminFunctionStatusGet, which pairs the two
// by position.
const char* const kFunctions[] = {
    "vlan.status", "limitadmin.function.webredirect", "limitadmin.function.nap",
    "limitadmin.function.state4", "limitadmin.function.state5",
};

// Gives null for an unknown handle and also for an object of another family, so callers report
// both as a bad handle.
Object* AdminObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Administrator ? object : nullptr;
}

// Cuts the text to fit and always ends it with a zero: 300 characters into 256 bytes keep the
// first 255. The size must be at least 1, because size - 1 would wrap around for 0.
void CopyText(const std::string& text, char* buffer, size_t size) {
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(buffer, n);
    buffer[n] = 0;
}

// A null pointer is skipped, which lets callers of the getters ask for only some of the values.
void SetInt(int* out, const Object& object, const char* setting) {
    if (out) *out = ReadSettingInt(object.fetched, setting);
}

std::string Number(int value) { return std::to_string(value); }

bool SlotFree(const TiXmlDocument& state, int slot) {
    const std::string from = ReadSetting(state, "limitadmin.range.from", slot);
    return from.empty() || from == kFreeAddress;
}

}  // namespace

AP_API int AP_CALL apSysLimitAdminFunctionStatusGet(AP_HANDLE handle, int* vlan, int* webRedirection,
                                                    int* accessProtection, int* state4, int* state5) {
    Journal("apSysLimitAdminFunctionStatusGet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    int* outputs[] = {vlan, webRedirection, accessProtection, state4, state5};
    for (int i = 0; i < 5; ++i) SetInt(outputs[i], *object, kFunctions[i]);
    return AP_OK;
}

AP_API int AP_CALL apSysLimitAdministratorGet(AP_HANDLE handle, int* vlanEnabled, int* vlanId, int* ipEnabled,
                                              char* ranges512, int* reserved) {
    Journal("apSysLimitAdministratorGet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Both limit flags come from this one relation setting, so they are not stored separately.
    const LimitRelation& relation = RelationOfText(FetchedSetting(*object, "limitadmin.relation"));
    if (vlanEnabled) *vlanEnabled = relation.vlanLimit;
    if (ipEnabled) *ipEnabled = relation.ipLimit;
    SetInt(vlanId, *object, "limitadmin.vlanid");
    SetInt(reserved, *object, "limitadmin.reserved");
    if (ranges512) {
        std::string text;
        for (int slot = 1; slot <= kRangeSlots; ++slot) {
            const bool free = SlotFree(object->fetched, slot);
            if (slot > 1) text += " ";
            text += free ? kFreeAddress : FetchedSetting(*object, "limitadmin.range.from", slot);
            text += " ";
            text += free ? kFreeAddress : FetchedSetting(*object, "limitadmin.range.to", slot);
        }
        CopyText(text, ranges512, 512);
    }
    return AP_OK;
}

// The last argument is accepted but ignored, and ranges are not touched here; they change through
// the add and delete calls.
AP_API int AP_CALL apSysLimitAdministratorSet(AP_HANDLE handle, int vlanEnabled, int vlanId, int ipEnabled, int) {
    Journal("apSysLimitAdministratorSet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // The two flags are folded into the single relation text that the getter splits again.
    StageSetting(*object, "limitadmin.relation", RelationOfLimits(vlanEnabled, ipEnabled).text);
    StageSetting(*object, "limitadmin.vlanid", Number(vlanId));
    return AP_OK;
}

AP_API int AP_CALL apSysLimitAdministratorAdd(AP_HANDLE handle, const char* from, const char* to) {
    Journal("apSysLimitAdministratorAdd");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!from || !to) return AP_ERR_BAD_VALUE;
    // Copied into strings because the action runs after this call has returned, when the caller's
    // pointers may no longer be valid.
    const std::string first = from, last = to;
    object->actions.push_back([first, last](Device& device) {
        // The free slot is searched in the device's state when the action runs, not in the fetched
        // settings, so the choice reflects what the device holds at that moment. The lowest free
        // number wins.
        for (int slot = 1; slot <= kRangeSlots; ++slot) {
            if (!SlotFree(device.state, slot)) continue;
            WriteSetting(device, "limitadmin.range.from", first, slot);
            WriteSetting(device, "limitadmin.range.to", last, slot);
            return static_cast<int>(AP_OK);
        }
        // With all four slots taken, the error comes from the action; the call that queued it has
        // already returned AP_OK.
        return static_cast<int>(AP_ERR_BAD_VALUE);
    });
    return AP_OK;
}

AP_API int AP_CALL apSysLimitAdministratorDelete(AP_HANDLE handle, int index) {
    Journal("apSysLimitAdministratorDelete");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Checked at once, so a bad index such as 0 or 5 never queues an action.
    if (index < 1 || index > kRangeSlots) return AP_ERR_BAD_VALUE;
    // The slot is overwritten in place and the others keep their numbers. After slot 2 is deleted,
    // slots 3 and 4 stay where they are, and the next added range can go into slot 2.
    object->actions.push_back([index](Device& device) {
        WriteSetting(device, "limitadmin.range.from", kFreeAddress, index);
        WriteSetting(device, "limitadmin.range.to", kFreeAddress, index);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

AP_API int AP_CALL apSysNameSettingGet(AP_HANDLE handle, char* name256, char* location256) {
    Journal("apSysNameSettingGet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (name256) CopyText(FetchedSetting(*object, "sys.name"), name256, 256);
    if (location256) CopyText(FetchedSetting(*object, "sys.location"), location256, 256);
    return AP_OK;
}

AP_API int AP_CALL apSysNameSettingSet(AP_HANDLE handle, const char* name, const char* location) {
    Journal("apSysNameSettingSet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Both texts are required, and the test comes before any staging so that a refused call leaves
    // neither setting staged. To change one of them, pass the current value of the other.
    if (!name || !location) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "sys.name", name);
    StageSetting(*object, "sys.location", location);
    return AP_OK;
}

AP_API int AP_CALL apSysLoginGet(AP_HANDLE handle, char* name256, char* password256) {
    Journal("apSysLoginGet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (name256) CopyText(FetchedSetting(*object, "admin.name"), name256, 256);
    if (password256) CopyText(FetchedSetting(*object, kPassword), password256, 256);
    return AP_OK;
}

AP_API int AP_CALL apSysLoginSet(AP_HANDLE handle, const char* name, const char* password) {
    Journal("apSysLoginSet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!name || !password) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "admin.name", name);
    // The password is staged through StageSecret, unlike the name, and that function is given a
    // full setting path instead of a setting name.
    StageSecret(*object, SettingPath(kPassword), password);
    return AP_OK;
}

AP_API int AP_CALL apSysTrapSettingGet(AP_HANDLE handle, int* status, char* server30) {
    Journal("apSysTrapSettingGet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    SetInt(status, *object, "trap.status");
    // This buffer is far smaller than the other text buffers: at most 29 characters and the
    // closing zero fit, and a longer server text is cut.
    if (server30) CopyText(FetchedSetting(*object, "trap.server"), server30, 30);
    return AP_OK;
}

AP_API int AP_CALL apSysTrapSettingSet(AP_HANDLE handle, int status, const char* server) {
    Journal("apSysTrapSettingSet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!server) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "trap.status", Number(status));
    StageSetting(*object, "trap.server", server);
    return AP_OK;
}

AP_API int AP_CALL apSysConsolSettingGet(AP_HANDLE handle, int* status, int* protocol, int* timeout,
                                         int* pingControl) {
    Journal("apSysConsolSettingGet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // One stored number carries both the status and the protocol, so it is read once and split by
    // two helpers.
    const int console = ReadSettingInt(object->fetched, "console.protocol");
    if (status) *status = ConsoleStatus(console);
    if (protocol) *protocol = ConsoleProtocol(console);
    SetInt(timeout, *object, "console.timeout");
    SetInt(pingControl, *object, "ping.status");
    return AP_OK;
}

AP_API int AP_CALL apSysConsolSettingSet(AP_HANDLE handle, int status, int protocol, int timeout,
                                         int pingControl) {
    Journal("apSysConsolSettingSet");
    Object* object = AdminObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Joins status and protocol into the one stored number; changing either means passing both.
    StageSetting(*object, "console.protocol", Number(ConsoleProtocolValue(status, protocol)));
    StageSetting(*object, "console.timeout", Number(timeout));
    StageSetting(*object, "ping.status", Number(pingControl));
    return AP_OK;
}
