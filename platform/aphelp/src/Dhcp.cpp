// The DHCP server object: server control, the dynamic pool and the static
// (reserved) address list.
#include "Blocks.h"

using namespace aphelp;

namespace {

const size_t kDynamicPoolSize = 1176;
const size_t kStaticEntrySize = 2196;
// Marks an entry to be appended when found in its row field; any other value there is an index
// into the existing list.
const int32_t kNewEntry = 0xFFFF;
const char kEntries[] = "dhcp.static.entries";
const char kEntry[] = "dhcp.static.entry";
const char kRowAttribute[] = "row";

// Read by apAdvDHCPGetSetting and staged by apAdvDHCPDynamicSet, so both directions share one
// layout.
const TreeField kDynamicFields[] = {
    {0, 20, "dhcp.dynamic.start"},     {20, 0, "dhcp.dynamic.range"},   {44, 20, "dhcp.dynamic.netmask"},
    {64, 20, "dhcp.dynamic.gateway"},  {84, 20, "dhcp.dynamic.wins"},   {104, 20, "dhcp.dynamic.dns"},
    {144, 1024, "dhcp.dynamic.domain"}, {1168, 0, "dhcp.dynamic.lease"},
};

// The children of a static entry's element.
const TreeField kStaticFields[] = {
    {4, 1024, "name"},    {1028, 20, "mac"},  {1048, 20, "ip"},   {1068, 20, "netmask"},
    {1088, 20, "gateway"}, {1108, 20, "wins"}, {1128, 20, "dns"}, {1168, kStaticEntrySize - 1168, "domain"},
};

Object* DhcpObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Dhcp ? object : nullptr;
}

// A null output means the caller does not want that value.
void SetInt(int* out, const Object& object, const char* name) {
    if (out) *out = ReadSettingInt(object.fetched, name);
}

// The counted read of the static list: {int32 count, pointer to entries}.
void FillStaticList(const TiXmlDocument& fetched, void* list) {
    int32_t count = 0;
    char* entries = nullptr;
    std::memcpy(&count, list, sizeof count);
    // The pointer follows the four-byte count directly, so in a 64-bit build it sits at offset 4,
    // off its natural alignment; memcpy reads it without relying on alignment.
    std::memcpy(&entries, static_cast<char*>(list) + sizeof count, sizeof entries);
    const std::vector<TiXmlElement*> rows = SettingElements(fetched, kEntries);
    int32_t filled = static_cast<int32_t>(rows.size());
    if (entries) {
        // Without an entry buffer the full number of rows is reported, so a caller can ask for the
        // size first. With one, the count is its capacity: 5 rows and a count of 3 fill and report
        // 3, and a negative count fills none.
        if (count < filled) filled = count < 0 ? 0 : count;
        for (int32_t row = 0; row < filled; ++row) {
            BlockWriter out(entries + row * kStaticEntrySize, kStaticEntrySize);
            // The zero-based index stored here is the number by which the add and delete calls
            // address the row.
            out.Int(0, row);
            for (const TreeField& field : kStaticFields)
                PutTreeValue(out, field, ElementText(rows[row]->FirstChildElement(field.name)));
        }
    }
    std::memcpy(list, &filled, sizeof filled);
}

// Writes the entry's values into a row of the device's list, or appends them.
int WriteEntry(Device& device, int32_t row, const std::vector<std::string>& values) {
    const std::vector<TiXmlElement*> entries = SettingElements(device.state, kEntries);
    const int count = static_cast<int>(entries.size());
    // With 3 rows, indexes 0 to 2 replace an entry and the new-entry mark writes row 3. Anything
    // else is refused before the tree is touched.
    if (row != kNewEntry && (row < 0 || row >= count)) return AP_ERR_BAD_VALUE;
    const int at = row == kNewEntry ? count : row;
    const std::string path = SettingPath(kEntry, at);
    // Appending goes through the path so that FindPath creates the element, with the path's filter
    // attribute set on it.
    TiXmlElement* element = row == kNewEntry ? FindPath(device.state.RootElement(), path, true) : entries[at];
    // The values are matched to kStaticFields by position, so they must be collected in that
    // table's order, as apAdvDHCPStaticPoolAdd does.
    for (size_t i = 0; i < values.size(); ++i) {
        SetElementText(FindPath(element, kStaticFields[i].name, true), values[i]);
        device.writes.push_back(path + "/" + kStaticFields[i].name + "=" + values[i]);
    }
    return AP_OK;
}

// Removes a row; the rows after it move up.
int RemoveEntry(Device& device, int row) {
    const std::vector<TiXmlElement*> entries = SettingElements(device.state, kEntries);
    if (row < 0 || row >= static_cast<int>(entries.size())) return AP_ERR_BAD_VALUE;
    // TinyXML deletes the removed element, so its pointer in entries is dead from here on; the
    // loop below starts at the next one.
    entries[row]->Parent()->RemoveChild(entries[row]);
    for (size_t after = static_cast<size_t>(row) + 1; after < entries.size(); ++after)
        entries[after]->SetAttribute(kRowAttribute, static_cast<int>(after) - 1);
    device.writes.push_back(SettingPath(kEntry, row) + "=(deleted)");
    return AP_OK;
}

}  // namespace

// Reads the object's fetched settings. Each output is optional, and a null one is skipped.
AP_API int AP_CALL apAdvDHCPGetSetting(AP_HANDLE handle, int* state, int* enable, int* poolKind, void* dynamicPool,
                                       void* staticList) {
    Journal("apAdvDHCPGetSetting");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    SetInt(state, *object, "dhcp.state");
    SetInt(enable, *object, "dhcp.enable");
    SetInt(poolKind, *object, "dhcp.poolkind");
    if (dynamicPool) {
        BlockWriter out(dynamicPool, kDynamicPoolSize);
        for (const TreeField& field : kDynamicFields) PutTreeValue(out, field, FetchedSetting(*object, field.name));
    }
    if (staticList) FillStaticList(object->fetched, staticList);
    return AP_OK;
}

// Only stages the two numbers, without a range check; the device's state is not changed here.
AP_API int AP_CALL apAdvDHCPServerControl(AP_HANDLE handle, int enable, int poolKind) {
    Journal("apAdvDHCPServerControl");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    StageSetting(*object, "dhcp.enable", std::to_string(enable));
    StageSetting(*object, "dhcp.poolkind", std::to_string(poolKind));
    return AP_OK;
}

AP_API int AP_CALL apAdvDHCPDynamicSet(AP_HANDLE handle, const void* dynamicPool) {
    Journal("apAdvDHCPDynamicSet");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!dynamicPool) return AP_ERR_BAD_VALUE;
    for (const TreeField& field : kDynamicFields) StageSetting(*object, field.name, TreeFieldValue(dynamicPool, field));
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
    // All values are copied out now, so the caller may free or reuse the entry once this call
    // returns.
    for (const TreeField& field : kStaticFields) values.push_back(TreeFieldValue(entry, field));
    // The row is checked by WriteEntry when the action runs, because only then is the device's
    // list known. A bad row therefore fails there, while this call still returns AP_OK.
    object->actions.push_back([row, values](Device& device) { return WriteEntry(device, row, values); });
    return AP_OK;
}

AP_API int AP_CALL apAdvDHCPStaticPoolDelete(AP_HANDLE handle, int row) {
    Journal("apAdvDHCPStaticPoolDelete");
    Object* object = DhcpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // The row counts in the list as it stands when the action runs, so a removal carried out
    // before it shifts the rows it refers to.
    object->actions.push_back([row](Device& device) { return RemoveEntry(device, row); });
    return AP_OK;
}
