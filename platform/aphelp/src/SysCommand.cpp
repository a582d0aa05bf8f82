// System commands, run by the next request of the system command object.
#include "Blocks.h"

using namespace aphelp;

namespace {

const char* const kCommands[] = {"restart", "factory reset", "save and activate", "discard changes",
                                 "clear language pack"};
const int kFactoryReset = 1;
const size_t kVersionBufferSize = 40;

}  // namespace

AP_API int AP_CALL apSysCommand(AP_HANDLE handle, int command, int) {
    Journal("apSysCommand");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::SysCommand) return AP_ERR_BAD_HANDLE;
    if (command < 0 || command > 4) return AP_ERR_BAD_VALUE;
    object->actions.push_back([command](Device& device) {
        if (command == kFactoryReset) LoadDefaultState(device.state);
        device.writes.push_back(std::string("command=") + kCommands[command]);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

AP_API int AP_CALL apSysGetFWversion(AP_HANDLE handle, char* buffer40) {
    Journal("apSysGetFWversion");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::SysCommand) return AP_ERR_BAD_HANDLE;
    if (!buffer40) return AP_ERR_BAD_VALUE;
    const std::string version = FetchedSetting(*object, "sys.fwver");
    const size_t n = version.size() < kVersionBufferSize - 1 ? version.size() : kVersionBufferSize - 1;
    version.copy(buffer40, n);
    buffer40[n] = 0;
    return AP_OK;
}
