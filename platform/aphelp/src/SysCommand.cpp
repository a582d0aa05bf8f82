// System commands, run by the next set request of the system command object.
#include "Blocks.h"

#include <cstring>

using namespace aphelp;

namespace {

const char kVersionPath[] = "sys/fwver";
const size_t kVersionBufferSize = 40;

void KeepRunningState(Device&) {}

void SaveRunningState(Device& device) { device.saved = device.state; }

void RestoreSavedState(Device& device) { device.state = device.saved; }

void RestoreFactoryState(Device& device) {
    device.state = device.factory;
    device.saved = device.factory;
}

void RemoveLanguagePack(Device& device) {
    TiXmlElement* root = device.state.RootElement();
    TiXmlElement* pack = root ? FindPath(root, kLanguagePackPath, false) : nullptr;
    if (pack && pack->Parent()) pack->Parent()->RemoveChild(pack);
}

// The commands by their code: the journal's name and what the device does.
struct SystemCommand {
    const char* name;
    void (*run)(Device& device);
};

const SystemCommand kCommands[] = {
    {"restart", &KeepRunningState},
    {"factory reset", &RestoreFactoryState},
    {"save and activate", &SaveRunningState},
    {"discard changes", &RestoreSavedState},
    {"clear language pack", &RemoveLanguagePack},
};
const int kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

}  // namespace

AP_API int AP_CALL apSysCommand(AP_HANDLE handle, int command, int) {
    Journal("apSysCommand");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::SysCommand) return AP_ERR_BAD_HANDLE;
    if (command < 0 || command >= kCommandCount) return AP_ERR_BAD_VALUE;
    const SystemCommand& entry = kCommands[command];
    object->actions.push_back([&entry](Device& device) {
        entry.run(device);
        device.writes.push_back(std::string("command=") + entry.name);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

AP_API int AP_CALL apSysGetFWversion(AP_HANDLE handle, char* buffer40) {
    Journal("apSysGetFWversion");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::SysCommand) return AP_ERR_BAD_HANDLE;
    if (!buffer40) return AP_ERR_BAD_VALUE;
    // As strncpy fills it: a version of 40 characters or more leaves no NUL.
    const std::string version = object->Fetched(kVersionPath);
    std::memset(buffer40, 0, kVersionBufferSize);
    version.copy(buffer40, kVersionBufferSize);
    return AP_OK;
}
