// The DHCP server object: server control, the dynamic pool and the static
// (reserved) address list.
#include "Blocks.h"

using namespace aphelp;

namespace {

const size_t kDynamicPoolSize = 1176;
const size_t kStaticEntrySize = 2196;
const int32_t kNewEntry = 0xFFFF;

const char kStatePath[] = "dhcpd/state";
const char kEnablePath[] = "dhcpd/enable";
const char kPoolKindPath[] = "dhcpd/poolkind";
const char kDynamicPath[] = "dhcpd/dynamic";
const char kStaticPath[] = "dhcpd/static";
const char kEntryName[] = "entry";
const char kRowAttribute[] = "row";

const TreeField kDynamicFields[] = {
    {0, 20, "start"},    {20, 0, "range"}, {44, 20, "netmask"},    {64, 20, "gateway"},
    {84, 20, "wins"},    {104, 20, "dns"}, {144, 1024, "domain"}, {1168, 0, "lease"},
};

const TreeField kStaticFields[] = {
    {4, 1024, "name"},    {1028, 20, "mac"},  {1048, 20, "ip"},   {1068, 20, "netmask"},
    {1088, 20, "gateway"}, {1108, 20, "wins"}, {1128, 20, "dns"}, {1168, kStaticEntrySize - 1168, "domain"},
};

Object* DhcpObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Dhcp ? object : nullptr;
}

std::string EntryPath(int row) { return std::string(kStaticPath) + "/entry[row=" + std::to_string(row) + "]"; }

// The static list's entries in their order.
std::vector<TiXmlElement*> StaticEntries(TiXmlDocument& doc) {
    std::vector<TiXmlElement*> entries;
    TiXmlElement* root = doc.RootElement();
    TiXmlElement* list = root ? FindPath(root, kStaticPath, false) : nullptr;
    for (TiXmlElement* e = list ? list->FirstChildElement(kEntryName) : nullptr; e;
         e = e->NextSiblingElement(kEntryName))
        entries.push_back(e);
    return entries;
}

void SetInt(int* out, const TiXmlDocument& doc, const char* path) {
    if (out) *out = ReadInt(doc, path);
}

// The counted read of the static list: {int32 count, pointer to entries}.
void FillStaticList(TiXmlDocument& fetched, void* list) {
    int32_t count = 0;
    char* entries = nullptr;
    std::memcpy(&count, list, sizeof count);
    std::memcpy(&entries, static_cast<char*>(list) + sizeof count, sizeof entries);
    const std::vector<TiXmlElement*> rows = StaticEntries(fetched);
    int32_t filled = static_cast<int32_t>(rows.size());
    if (entries) {
        if (count < filled) filled = count < 0 ? 0 : count;
        for (int32_t row = 0; row < filled; ++row) {
            BlockWriter out(entries + row * kStaticEntrySize, kStaticEntrySize);
            out.Int(0, row);
            FillTreeFields(out, kStaticFields, rows[row]);
        }
    }
    std::memcpy(list, &filled, sizeof filled);
}

// Writes the entry's values into a row of the device's list, or appends them.
int WriteEntry(Device& device, int32_t row, const std::vector<std::string>& values) {
    std::vector<TiXmlElement*> entries = StaticEntries(device.state);
    const int count = static_cast<int>(entries.size());
    if (row != kNewEntry && (row < 0 || row >= count)) return AP_ERR_BAD_VALUE;
    const int at = row == kNewEntry ? count : row;
    TiXmlElement* element = row == kNewEntry ? FindPath(device.state.RootElement(), EntryPath(at), true) : entries[at];
    for (size_t i = 0; i < values.size(); ++i) {
        SetElementText(FindPath(element, kStaticFields[i].path, true), values[i]);
        device.writes.push_back(EntryPath(at) + "/" + kStaticFields[i].path + "=" + values[i]);
    }
    return AP_OK;
}

int RemoveEntry(Device& device, int row) {
    std::vector<TiXmlElement*> entries = StaticEntries(device.state);
    if (row < 0 || row >= static_cast<int>(entries.size())) return AP_ERR_BAD_VALUE;
    entries[row]->Parent()->RemoveChild(entries[row]);
    for (size_t after = static_cast<size_t>(row) + 1; after < entries.size(); ++after)
        entries[after]->SetAttribute(kRowAttribute, static_cast<int>(after) - 1);
    device.writes.push_back(EntryPath(row) + "=(deleted)");
    return AP_OK;
}

}  // namespace

AP_API int AP_CALL apAdvDHCPGetSetting(AP_HANDLE handle, int* state, int* enable, int* poolKind, void* dynamicPool,
                                       void* staticList) {
    Journal("apAdvDHCPGetSetting");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    SetInt(state, object->fetched, kStatePath);
    SetInt(enable, object->fetched, kEnablePath);
    SetInt(poolKind, object->fetched, kPoolKindPath);
    if (dynamicPool) {
        TiXmlElement* root = object->fetched.RootElement();
        FillTreeFields(BlockWriter(dynamicPool, kDynamicPoolSize), kDynamicFields,
                         root ? FindPath(root, kDynamicPath, false) : nullptr);
    }
    if (staticList) FillStaticList(object->fetched, staticList);
    return AP_OK;
}

AP_API int AP_CALL apAdvDHCPServerControl(AP_HANDLE handle, int enable, int poolKind) {
    Journal("apAdvDHCPServerControl");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    object->Stage(kEnablePath, std::to_string(enable));
    object->Stage(kPoolKindPath, std::to_string(poolKind));
    return AP_OK;
}

AP_API int AP_CALL apAdvDHCPDynamicSet(AP_HANDLE handle, const void* dynamicPool) {
    Journal("apAdvDHCPDynamicSet");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!dynamicPool) return AP_ERR_BAD_VALUE;
    for (const TreeField& field : kDynamicFields)
        object->Stage(std::string(kDynamicPath) + "/" + field.path, TreeFieldValue(dynamicPool, field));
    return AP_OK;
}

AP_API int AP_CALL apAdvDHCPStaticPoolAdd(AP_HANDLE handle, const void* entry) {
    Journal("apAdvDHCPStaticPoolAdd");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!entry) return AP_ERR_BAD_VALUE;
    int32_t row = 0;
    std::memcpy(&row, entry, sizeof row);
    std::vector<std::string> values;
    for (const TreeField& field : kStaticFields) values.push_back(TreeFieldValue(entry, field));
    object->actions.push_back([row, values](Device& device) { return WriteEntry(device, row, values); });
    return AP_OK;
}

AP_API int AP_CALL apAdvDHCPStaticPoolDelete(AP_HANDLE handle, int row) {
    Journal("apAdvDHCPStaticPoolDelete");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    object->actions.push_back([row](Device& device) { return RemoveEntry(device, row); });
    return AP_OK;
}
