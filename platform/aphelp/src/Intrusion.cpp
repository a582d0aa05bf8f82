// Classification of neighbour access points through the intrusion object.
#include "Blocks.h"

using namespace aphelp;

namespace {

const char* const kClassifications[] = {"New", "Valid", "Neighborhood", "Rogue"};

const char* ClassificationText(int code) {
    return code >= 1 && code <= 4 ? kClassifications[code - 1] : nullptr;
}

}  // namespace

AP_API int AP_CALL apPlugSetRogueAPforSingleBand(AP_HANDLE handle, int, int index, int classification, DWORD,
                                                 int) {
    Journal("apPlugSetRogueAPforSingleBand");
    Object* object = LookupObject(handle);
    if (!object || object->family != Family::Intrusion) return AP_ERR_BAD_HANDLE;
    const char* text = ClassificationText(classification);
    if (!text) return AP_ERR_BAD_VALUE;
    object->actions.push_back([index, text](Device& device) {
        const std::string path = SettingPath("monitor.neighbour", index);
        if (!FindPath(device.state.RootElement(), path, false)) return static_cast<int>(AP_ERR_BAD_VALUE);
        WriteSetting(device, "monitor.neighbour.type", text, index);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}
