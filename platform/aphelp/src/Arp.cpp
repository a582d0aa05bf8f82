// The ARP spoofing prevention object: the switch and the list of up to eight
// trusted gateways, each an IP address with its MAC address, texts kept as
// sent.
#include <cstdlib>

#include "Blocks.h"

using namespace aphelp;

namespace {

// AppendGateway checks this limit against the device's list at the moment the queued add runs, not
// when the caller asks for it.
const size_t kMaxGateways = 8;
const char kGateway[] = "arp.gateway";
const char kIndexAttribute[] = "index";

// Each text field holds up to 19 characters and a NUL. The int32 index fills bytes 0 to 3, so the
// texts start at 4 and 24 and end at 44, the record size given below.
const TreeField kGatewayFields[] = {{4, 20, "ip"}, {24, 20, "mac"}};
const RecordList kGateways = {"arp.gateways", 44, kGatewayFields, sizeof kGatewayFields / sizeof kGatewayFields[0]};

// {int32 count, pointer to the records}
const size_t kCountOffset = 0;
const size_t kPointerOffset = 4;

// Gives null both for an unknown handle and for one of another family, so the exported calls
// answer either case with AP_ERR_BAD_HANDLE before they touch the object.
Object* ArpObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Arp ? object : nullptr;
}

std::string ChildText(const TiXmlElement* element, const char* leaf) {
    return ElementText(element->FirstChildElement(leaf));
}

// The element's own index wins over its place in the list; the fallback serves only an element
// without the attribute. A text that is no number gives 0, from atoi.
int IndexOf(const TiXmlElement& gateway, int fallback) {
    const char* index = gateway.Attribute(kIndexAttribute);
    return index ? std::atoi(index) : fallback;
}

// Writes the gateway's texts into the element of the index (from 1).
void WriteGateway(Device& device, int index, const std::string& ip, const std::string& mac) {
    const std::string path = SettingPath(kGateway, index);
    WriteDevice(device, path + "/ip", ip);
    WriteDevice(device, path + "/mac", mac);
}

// Numbers the new gateway one past the count: with two in the list it is written at index 3, and
// with eight the add is refused. This relies on the indexes running from 1 without gaps, which
// RemoveGateway keeps up after a deletion.
int AppendGateway(Device& device, const std::string& ip, const std::string& mac) {
    const size_t count = SettingElements(device.state, "arp.gateways").size();
    if (count >= kMaxGateways) return AP_ERR_BAD_VALUE;
    WriteGateway(device, static_cast<int>(count) + 1, ip, mac);
    return AP_OK;
}

int ReplaceGateway(Device& device, int row, const std::string& ip, const std::string& mac) {
    const std::vector<TiXmlElement*> gateways = SettingElements(device.state, "arp.gateways");
    // Rows count from 0 and indexes from 1, so row 0 is written at index 1 when its element has no
    // index attribute.
    if (row < 0 || row >= static_cast<int>(gateways.size())) return AP_ERR_BAD_VALUE;
    WriteGateway(device, IndexOf(*gateways[row], row + 1), ip, mac);
    return AP_OK;
}

// Removes the gateway with both texts; the ones after it move up.
int RemoveGateway(Device& device, const std::string& ip, const std::string& mac) {
    const std::vector<TiXmlElement*> gateways = SettingElements(device.state, "arp.gateways");
    for (size_t at = 0; at < gateways.size(); ++at) {
        // Both texts have to match exactly, so another letter case or separator in the MAC address
        // finds nothing. Only the first match is removed.
        if (ChildText(gateways[at], "ip") != ip || ChildText(gateways[at], "mac") != mac) continue;
        // The path is built before the removal because RemoveChild deletes the element, and the
        // journal entry below needs the index it had.
        const std::string path = SettingPath(kGateway, IndexOf(*gateways[at], static_cast<int>(at) + 1));
        gateways[at]->Parent()->RemoveChild(gateways[at]);
        // Later elements take the number of their new place: when the first of three goes, the
        // elements at 1 and 2 get the indexes 1 and 2.
        for (size_t after = at + 1; after < gateways.size(); ++after)
            gateways[after]->SetAttribute(kIndexAttribute, static_cast<int>(after));
        device.writes.push_back(path + "=(deleted)");
        return AP_OK;
    }
    return AP_ERR_BAD_VALUE;
}

}  // namespace

AP_API int AP_CALL apAdvARPGetParam(AP_HANDLE handle, int* enable) {
    Journal("apAdvARPGetParam");
    Object* object = ArpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Reads the object's fetched copy, not the device. A null enable is accepted and still gives
    // AP_OK.
    if (enable) *enable = ReadSettingInt(object->fetched, "arp.enable");
    return AP_OK;
}

AP_API int AP_CALL apAdvARPSetParam(AP_HANDLE handle, int enable) {
    Journal("apAdvARPSetParam");
    Object* object = ArpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (enable != 0 && enable != 1) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "arp.enable", std::to_string(enable));
    return AP_OK;
}

AP_API int AP_CALL apAdvARPGetList(AP_HANDLE handle, void* query) {
    Journal("apAdvARPGetList");
    Object* object = ArpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!query) return AP_ERR_BAD_VALUE;
    QueryRecordList(object->fetched, kGateways, query, kCountOffset, kPointerOffset);
    return AP_OK;
}

AP_API int AP_CALL apAdvARPAdd(AP_HANDLE handle, const char* ip, const char* mac) {
    Journal("apAdvARPAdd");
    Object* object = ArpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!ip || !mac) return AP_ERR_BAD_VALUE;
    const std::string address = ip, hardware = mac;
    // The lambda owns copies of both texts, as the caller's buffers may be gone when the action
    // runs. AP_OK here says only that the add is queued; a full list shows in the action's own
    // result.
    object->actions.push_back([address, hardware](Device& device) { return AppendGateway(device, address, hardware); });
    return AP_OK;
}

AP_API int AP_CALL apAdvARPEdit(AP_HANDLE handle, int row, const char* ip, const char* mac) {
    Journal("apAdvARPEdit");
    Object* object = ArpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!ip || !mac) return AP_ERR_BAD_VALUE;
    const std::string address = ip, hardware = mac;
    // The row is checked when the action runs, because it counts in the device's list of that time
    // and not in the list the caller fetched.
    object->actions.push_back(
        [row, address, hardware](Device& device) { return ReplaceGateway(device, row, address, hardware); });
    return AP_OK;
}

AP_API int AP_CALL apAdvARPDel(AP_HANDLE handle, const char* ip, const char* mac) {
    Journal("apAdvARPDel");
    Object* object = ArpObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!ip || !mac) return AP_ERR_BAD_VALUE;
    const std::string address = ip, hardware = mac;
    object->actions.push_back([address, hardware](Device& device) { return RemoveGateway(device, address, hardware); });
    return AP_OK;
}
