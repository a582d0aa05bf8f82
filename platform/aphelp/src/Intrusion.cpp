// The intrusion object: the neighbour access points that the last get request
// fetched, and their classification staged for the next set request.
#include "Blocks.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace aphelp;

namespace {

// Reclassifies neighbour access points in two stages. The setters turn a numeric code into its
// text and queue commands on the object; the next set request runs these in order against the
// device's own state. Reading works on the object's fetched snapshot instead, so a classification
// that is merely staged does not show there until a request refreshes the snapshot. Codes are
// checked at the call, but whether a neighbour exists is known when its command runs.
const char* const kClassifications[] = {"New", "Valid", "Neighborhood", "Rogue"};
// Codes count from 1, so this one selects kClassifications[0].
const int kNewClassification = 1;
// The band the device detects on, when the state does not tell.
const int kDefaultDetectBand = 1;

// Code 4 gives kClassifications[3], "Rogue"; 0 or 5 gives null, which the callers answer with
// AP_ERR_BAD_VALUE. The text is a literal, so a staged command may keep the pointer.
const char* ClassificationText(int code) {
    return code >= 1 && code <= 4 ? kClassifications[code - 1] : nullptr;
}

Object* IntrusionObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Intrusion ? object : nullptr;
}

// The neighbour with the index takes the classification in the next set
// request; a neighbour the device does not know fails it.
void StageClassification(Object& object, int index, const char* text) {
    // Captured by value, because the command runs after this call has returned.
    object.actions.push_back([index, text](Device& device) {
        const std::string path = SettingPath("monitor.neighbour", index);
        // Looked up without creating, so that an unknown index adds no neighbour to the tree.
        if (!FindPath(device.state.RootElement(), path, false)) return static_cast<int>(AP_ERR_BAD_VALUE);
        WriteSetting(device, "monitor.neighbour.type", text, index);
        return static_cast<int>(AP_OK);
    });
}

bool SameTextIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    // tolower is undefined for negative char values, hence the casts; the equal lengths checked
    // above keep b[i] within its text.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsNewOfBand(const TiXmlDocument& state, int index, int band) {
    return ReadSettingInt(state, "monitor.neighbour.band", index) == band &&
           SameTextIgnoringCase(ReadSetting(state, "monitor.neighbour.type", index),
                                kClassifications[kNewClassification - 1]);
}

}  // namespace

AP_API int AP_CALL apPlugSetRogueAPforSingleBand(AP_HANDLE handle, int, int index, int classification, DWORD,
                                                 int) {
    Journal("apPlugSetRogueAPforSingleBand");
    Object* object = IntrusionObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const char* text = ClassificationText(classification);
    if (!text) return AP_ERR_BAD_VALUE;
    StageClassification(*object, index, text);
    return AP_OK;
}

// The band is optional and falls back to kDefaultDetectBand when the snapshot has none.
AP_API int AP_CALL apAdvInstrusionInfoGet(AP_HANDLE handle, int* band, void* query) {
    Journal("apAdvInstrusionInfoGet");
    Object* object = IntrusionObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (band) *band = ReadSettingInt(object->fetched, "monitor.intrusionband", 0, 0, kDefaultDetectBand);
    return QueryListRecords(object->fetched, kNeighbourMonitor, query);
}

AP_API int AP_CALL apAdvInstrusionInfoAdd(AP_HANDLE handle, int, const void* indexes, int classification) {
    Journal("apAdvInstrusionInfoAdd");
    Object* object = IntrusionObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const char* text = ClassificationText(classification);
    if (!text || !indexes) return AP_ERR_BAD_VALUE;
    int32_t count = 0;
    const char* list = nullptr;
    // The block holds a 32-bit count directly followed by a pointer to the indexes; memcpy reads
    // both without relying on alignment.
    std::memcpy(&count, indexes, sizeof count);
    std::memcpy(&list, static_cast<const char*>(indexes) + sizeof count, sizeof list);
    // An empty list may come with a null pointer and stages nothing.
    if (count < 0 || (count > 0 && !list)) return AP_ERR_BAD_VALUE;
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = 0;
        // The third index, i = 2, is read at byte 8.
        std::memcpy(&index, list + i * sizeof index, sizeof index);
        StageClassification(*object, index, text);
    }
    return AP_OK;
}

AP_API int AP_CALL apAdvInstrusionInfoMarlAll(AP_HANDLE handle, int band, int, int classification) {
    Journal("apAdvInstrusionInfoMarlAll");
    Object* object = IntrusionObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const char* text = ClassificationText(classification);
    if (!text) return AP_ERR_BAD_VALUE;
    // The neighbours are chosen when the command runs, so one that an earlier staged command made
    // "Rogue" is no longer new and is left alone.
    object->actions.push_back([band, text](Device& device) {
        for (const TiXmlElement* e : SettingElements(device.state, "monitor.neighbours")) {
            const char* attribute = e->Attribute("index");
            const int index = attribute ? std::atoi(attribute) : 0;
            if (attribute && IsNewOfBand(device.state, index, band))
                WriteSetting(device, "monitor.neighbour.type", text, index);
        }
        // Finding no new neighbour on the band is also a success.
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}
