// System commands, run by the next set request of the system command object.
#include "Blocks.h"

#include <cstring>

using namespace aphelp;

namespace {

const size_t kVersionBufferSize = 40;

void KeepRunningState(Device&) {}

void SaveRunningState(Device& device) { device.saved = device.state; }

// The device takes a stored configuration; its own facts (firmware, language
// pack, ...) stay as they are.
void RestoreSavedState(Device& device) { AdoptConfiguration(device, device.saved); }

void RestoreFactoryState(Device& device) {
    AdoptConfiguration(device, device.factory);
    device.saved = device.state;
}

void RemoveElement(TiXmlDocument& doc, const std::string& path) {
    TiXmlElement* root = doc.RootElement();
    TiXmlElement* element = root ? FindPath(root, path, false) : nullptr;
    if (element && element->Parent()) element->Parent()->RemoveChild(element);
}

// Gone for good: no stored configuration brings it back.
void RemoveLanguagePack(Device& device) {
    const std::string path = SettingPath("sys.langpack");
    for (TiXmlDocument* doc : {&device.state, &device.saved, &device.factory}) RemoveElement(*doc, path);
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
    const std::string version = FetchedSetting(*object, "sys.fwver");
    std::memset(buffer40, 0, kVersionBufferSize);
    version.copy(buffer40, kVersionBufferSize);
    return AP_OK;
}
