// The VLAN object: status and mode, the Limit Administrator relation, the
// VLAN groups with their member ports, the PVIDs of both bands, and the port
// records of the VLAN port monitor.
#include "Blocks.h"
#include "Codes.h"

#include <cstdlib>

using namespace aphelp;

namespace {

// Answers VLAN reads from the object's fetched state and turns changes into staged settings or
// queued actions, so a Set call itself writes nothing to the device. kPorts ties it together:
// group texts, port records and PVID blocks all find a port's settings through its place in that
// table. A change whose value is known at once is staged; one that depends on the groups or AP
// mode the device has when the change runs is queued as a lambda on object->actions. List rows are
// positions among the groups, while settings are addressed by group id, and GroupId leads from one
// to the other.
const int32_t kNewEntry = 0xFFFF;
const int kMinVid = 1;
const int kMaxVid = 4094;
const int kDefaultPvid = 1;
const size_t kTextWidth = 1024;
const char kSeparator[] = ", ";

// Port memberships as the group's egress values keep them.
enum Membership { kUntagged = 0, kTagged = 1, kNoMember = 2 };

// The 18 ports in the order of every port list: the group setting and the
// port's number in it, the PVID setting and its number.
struct VlanPort {
    const char* name;
    const char* egress;
    int egressNumber;
    const char* pvid;
    int pvidNumber;
};

// The order is fixed: PvidBlock parts and port records address ports by index here. The two
// numbers of a row differ for the SSIDs, since a group counts Primary as 1 while the PVID settings
// give Primary a setting of its own. S-1 is thus number 2 in vlan.group.ssid but number 1 in
// vlan.pvid.ssid.
const VlanPort kPorts[] = {
    {"Mgmt", "vlan.group.mgmt", 0, "vlan.pvid.mgmt", 0},     {"LAN", "vlan.group.lan", 0, "vlan.pvid.lan", 0},
    {"Primary", "vlan.group.ssid", 1, "vlan.pvid.primary", 0}, {"S-1", "vlan.group.ssid", 2, "vlan.pvid.ssid", 1},
    {"S-2", "vlan.group.ssid", 3, "vlan.pvid.ssid", 2},      {"S-3", "vlan.group.ssid", 4, "vlan.pvid.ssid", 3},
    {"S-4", "vlan.group.ssid", 5, "vlan.pvid.ssid", 4},      {"S-5", "vlan.group.ssid", 6, "vlan.pvid.ssid", 5},
    {"S-6", "vlan.group.ssid", 7, "vlan.pvid.ssid", 6},      {"S-7", "vlan.group.ssid", 8, "vlan.pvid.ssid", 7},
    {"W-1", "vlan.group.wds", 1, "vlan.pvid.wds", 1},        {"W-2", "vlan.group.wds", 2, "vlan.pvid.wds", 2},
    {"W-3", "vlan.group.wds", 3, "vlan.pvid.wds", 3},        {"W-4", "vlan.group.wds", 4, "vlan.pvid.wds", 4},
    {"W-5", "vlan.group.wds", 5, "vlan.pvid.wds", 5},        {"W-6", "vlan.group.wds", 6, "vlan.pvid.wds", 6},
    {"W-7", "vlan.group.wds", 7, "vlan.pvid.wds", 7},        {"W-8", "vlan.group.wds", 8, "vlan.pvid.wds", 8},
};
const size_t kPortCount = sizeof kPorts / sizeof kPorts[0];

// A PVID block's ports: two wired ports, then per band four SSID ports
// (Primary, S-1 to S-3) and four WDS ports (W-1 to W-4).
const int kBlockPorts = 2;
const int kBlockSsids = 4;
const int kBlockWds = 4;
// Indexes into kPorts, 2 being Primary and 10 being W-1. They must move with the table if a port
// is inserted before them.
const size_t kFirstSsidPort = 2;
const size_t kFirstWdsPort = 10;

// The complete set of texts apAdvVlanSetRelationParam takes, compared exactly and with case.
const char* const kRelations[] = {"vlanID", "both", "ipaddress", "disable"};

// AP modes of the configuration that VLAN turns into "Access Point" (0).
const int kWdsApMode = 2;
const int kClientApMode = 3;
const char kAccessPointMode[] = "0";

// The relation record.
const size_t kRelationSize = 3076;
// Indexed by band - 1: one text of kTextWidth bytes for each of the two bands, followed by the
// relation text at 2048.
const size_t kApModeOffset[] = {0, 1024};
const size_t kRelationOffset = 2048;

// The port record of the port monitor.
const size_t kPortRecordSize = 4104;
// The record opens with the int32 port index, so the first text starts at 4 and the next ones
// follow at steps of 1024. The last text ends at 4100, four bytes before the end of the record.
const size_t kPortNameOffset = 4;
const size_t kTaggedOffset = 1028;
const size_t kUntaggedOffset = 2052;
const size_t kPvidOffset = 3076;

Object* VlanObject(AP_HANDLE handle) { return LookupFamilyObject(handle, Family::Vlan); }

std::string Number(int value) { return std::to_string(value); }

// A text field read within its width.
std::string FieldText(const char* field, size_t width) {
    size_t length = 0;
    while (length < width && field[length]) ++length;
    return std::string(field, length);
}

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    // The last non-blank exists because the first was found. For " S-1 " first is 1 and the last
    // is 3, which gives a length of 3.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int PortIndex(const std::string& name) {
    for (size_t i = 0; i < kPortCount; ++i)
        if (name == kPorts[i].name) return static_cast<int>(i);
    return -1;
}

// Marks the ports a ", "-separated text names; false for a name that is no
// port or a port marked already.
bool MarkPorts(const std::string& text, Membership membership, std::vector<int>& values) {
    size_t at = 0;
    // With "LAN, S-1" the first pass takes 0 to 3 and the second the rest, trimmed; at then
    // becomes 9, past the size of 8, and the loop ends. The test is <= so that an empty text and a
    // text ending in a comma still reach the break below.
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string name = Trimmed(text.substr(at, comma - at));
        at = comma + 1;
        // Only an empty last piece is accepted: "" names no ports and "LAN," names one. An empty
        // piece in the middle, as in "LAN,,S-1", goes on to PortIndex and fails there.
        if (name.empty() && comma == text.size()) break;
        const int port = PortIndex(name);
        if (port < 0 || values[port] != kNoMember) return false;
        values[port] = membership;
    }
    return true;
}

std::vector<TiXmlElement*> Groups(const TiXmlDocument& state) { return SettingElements(state, "vlan.groups"); }

int GroupId(const TiXmlElement* group) {
    const char* id = group->Attribute("id");
    // A group without an id gives 0. Queued adds use 0 as the sign of no group, and FreeGroupId
    // starts at 1, so 0 is never handed out.
    return id ? std::atoi(id) : 0;
}

int FreeGroupId(const TiXmlDocument& state) {
    const std::vector<TiXmlElement*> groups = Groups(state);
    // Takes the lowest gap: with ids 1, 2 and 4 in use the result is 3. The loop ends because the
    // groups are finite in number.
    for (int id = 1;; ++id) {
        bool used = false;
        for (const TiXmlElement* group : groups) used = used || GroupId(group) == id;
        if (!used) return id;
    }
}

int Egress(const TiXmlDocument& state, int group, const VlanPort& port) {
    // The default has to be kNoMember, because 0 means untagged: a port with no stored value would
    // otherwise appear as an untagged member.
    return ReadSettingInt(state, port.egress, group, port.egressNumber, kNoMember);
}

// The names of the group's ports with the membership, joined by ", ".
std::string PortText(const TiXmlDocument& state, int group, Membership membership) {
    std::string text;
    for (const VlanPort& port : kPorts) {
        if (Egress(state, group, port) != membership) continue;
        if (!text.empty()) text += kSeparator;
        text += port.name;
    }
    return text;
}

void FillEntry(const TiXmlDocument& state, size_t row, int group, char* record) {
    BlockWriter out(record, sizeof(VlanEntry));
    // The row is the zero-based position in the list, not the group id. Callers hand it back as
    // entry.index to edit the group or as the row to delete it.
    out.Int(offsetof(VlanEntry, index), static_cast<int32_t>(row));
    out.Int(offsetof(VlanEntry, vid), ReadSettingInt(state, "vlan.group.vid", group));
    out.Text(offsetof(VlanEntry, name), kTextWidth, ReadSetting(state, "vlan.group.name", group));
    out.Text(offsetof(VlanEntry, untaggedPorts), kTextWidth, PortText(state, group, kUntagged));
    out.Text(offsetof(VlanEntry, taggedPorts), kTextWidth, PortText(state, group, kTagged));
}

void WriteGroup(Device& device, int group, int vid, const std::string& name, const std::vector<int>& values) {
    WriteSetting(device, "vlan.group.vid", Number(vid), group);
    WriteSetting(device, "vlan.group.name", name, group);
    // All ports are written, including those with kNoMember, so that editing a group clears
    // memberships it had before.
    for (size_t i = 0; i < kPortCount; ++i)
        WriteSetting(device, kPorts[i].egress, Number(values[i]), group, kPorts[i].egressNumber);
}

// The VIDs of the groups in which the port has the membership.
std::string VidText(const TiXmlDocument& state, const VlanPort& port, Membership membership) {
    std::string text;
    for (const TiXmlElement* group : Groups(state)) {
        const int id = GroupId(group);
        if (Egress(state, id, port) != membership) continue;
        if (!text.empty()) text += kSeparator;
        text += Number(ReadSettingInt(state, "vlan.group.vid", id));
    }
    return text;
}

int Pvid(const TiXmlDocument& state, const VlanPort& port, int band) {
    // The band comes first in the path and the port's number second, the reverse of what the names
    // in VlanPort may suggest. A missing PVID reads as 1.
    return ReadSettingInt(state, port.pvid, band, port.pvidNumber, kDefaultPvid);
}

void FillPortRecord(const TiXmlDocument& state, size_t index, char* record) {
    const VlanPort& port = kPorts[index];
    BlockWriter out(record, kPortRecordSize);
    out.Int(0, static_cast<int32_t>(index));
    out.Text(kPortNameOffset, kTextWidth, port.name);
    out.Text(kTaggedOffset, kTextWidth, VidText(state, port, kTagged));
    out.Text(kUntaggedOffset, kTextWidth, VidText(state, port, kUntagged));
    // The port record has room for one PVID, and it is the one of band 1.
    out.Text(kPvidOffset, kTextWidth, Number(Pvid(state, port, 1)));
}

bool IsVid(int vid) { return vid >= kMinVid && vid <= kMaxVid; }

// The block's ports of one kind: its array's place in the port list.
struct BlockPart {
    int32_t count;
    int32_t* values;
    size_t firstPort;
    int limit;
};

// The parts copy the block's counts and pointers, so writing through part.values fills the
// caller's own arrays.
std::vector<BlockPart> PartsOf(const PvidBlock& block) {
    return {{block.portCount, block.portPvids, 0, kBlockPorts},
            {block.ssidCount, block.ssidPvids, kFirstSsidPort, kBlockSsids},
            {block.wdsCount, block.wdsPvids, kFirstWdsPort, kBlockWds}};
}

// A count above the limit is cut rather than refused: six SSID values use the first four. This
// also keeps firstPort + i within the ports of the part's kind.
int UsedCount(const BlockPart& part) { return part.count < part.limit ? part.count : part.limit; }

// A null array is allowed only with a count of 0. This must be checked before values is read or
// written, as UsedCount lets a positive count through whatever the pointer is.
bool PartUsable(const BlockPart& part) { return part.count >= 0 && (part.count == 0 || part.values); }

}  // namespace

namespace aphelp {

// Hands CountedRead the fixed port count and record size with a callback that fills one record, so
// the port monitor shows all 18 ports even where no group has them.
int QueryVlanPorts(const TiXmlDocument& fetched, void* query) {
    return CountedRead(query, kPortCount, kPortRecordSize,
                       [&](size_t i, char* record) { FillPortRecord(fetched, i, record); });
}

}  // namespace aphelp

AP_API int AP_CALL apAdvVlanVlanGetParameter(AP_HANDLE handle, int* status, int* mode) {
    Journal("apAdvVlanVlanGetParameter");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (status) *status = ReadSettingInt(object->fetched, "vlan.status");
    if (mode) *mode = ReadSettingInt(object->fetched, "vlan.mode");
    return AP_OK;
}

// The mode argument is not used; only the status is changed.
AP_API int AP_CALL apAdvVlanVlanSetParameter(AP_HANDLE handle, int status, int) {
    Journal("apAdvVlanVlanSetParameter");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (status != 0 && status != 1) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "vlan.status", Number(status));
    if (status == 0) return AP_OK;
    // The AP mode is looked at when the action runs, not now, so that the decision rests on the
    // device's state at that time. Only band 1 is concerned: mode 2 or 3 is written as "0", while
    // mode 4 stays as it is.
    object->actions.push_back([](Device& device) {
        const int apMode = ReadSettingInt(device.state, "wlan.apmode", 1);
        if (apMode == kWdsApMode || apMode == kClientApMode) WriteSetting(device, "wlan.apmode", kAccessPointMode, 1);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

AP_API int AP_CALL apAdvVlanGetRelationParam(AP_HANDLE handle, void* record) {
    Journal("apAdvVlanGetRelationParam");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    BlockWriter out(record, kRelationSize);
    for (int band = 1; band <= 2; ++band)
        out.Text(kApModeOffset[band - 1], kTextWidth, ApModeText(ReadSettingInt(object->fetched, "wlan.apmode", band)));
    out.Text(kRelationOffset, kTextWidth, FetchedSetting(*object, "limitadmin.relation"));
    return AP_OK;
}

AP_API int AP_CALL apAdvVlanSetRelationParam(AP_HANDLE handle, const void* record) {
    Journal("apAdvVlanSetRelationParam");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!record) return AP_ERR_BAD_VALUE;
    // Only the relation text is taken from the record; the two AP mode texts that the Get fills in
    // are ignored.
    const std::string relation = FieldText(static_cast<const char*>(record) + kRelationOffset, kTextWidth);
    for (const char* known : kRelations) {
        if (relation != known) continue;
        StageSetting(*object, "limitadmin.relation", relation);
        return AP_OK;
    }
    return AP_ERR_BAD_VALUE;
}

AP_API int AP_CALL apAdvVlanGetVlanList(AP_HANDLE handle, void* query) {
    Journal("apAdvVlanGetVlanList");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const std::vector<TiXmlElement*> groups = Groups(object->fetched);
    return CountedRead(query, groups.size(), sizeof(VlanEntry), [&](size_t i, char* record) {
        FillEntry(object->fetched, i, GroupId(groups[i]), record);
    });
}

// Adds a group or replaces an existing one, depending on entry.index. Texts and VID are checked
// now, while the row can be resolved only in the queued action, so a bad row is reported by that
// action and not by this call.
AP_API int AP_CALL apAdvVlanAddVlan(AP_HANDLE handle, VlanEntry entry) {
    Journal("apAdvVlanAddVlan");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const std::string name = FieldText(entry.name, sizeof entry.name);
    std::vector<int> values(kPortCount, kNoMember);
    if (!IsVid(entry.vid) || name.empty() ||
        !MarkPorts(FieldText(entry.untaggedPorts, sizeof entry.untaggedPorts), kUntagged, values) ||
        !MarkPorts(FieldText(entry.taggedPorts, sizeof entry.taggedPorts), kTagged, values))
        return AP_ERR_BAD_VALUE;
    const int32_t row = entry.index;
    const int vid = entry.vid;
    // The lambda captures its own copies because entry is gone when it runs.
    object->actions.push_back([row, vid, name, values](Device& device) {
        const std::vector<TiXmlElement*> groups = Groups(device.state);
        int group = 0;
        // 65535 asks for a new group under the lowest free id; other rows must lie within the
        // groups the device has at that moment. A row of -1 or one past the end leaves group at 0
        // and ends in AP_ERR_BAD_VALUE.
        if (row == kNewEntry) group = FreeGroupId(device.state);
        else if (row >= 0 && static_cast<size_t>(row) < groups.size()) group = GroupId(groups[row]);
        if (group <= 0) return static_cast<int>(AP_ERR_BAD_VALUE);
        WriteGroup(device, group, vid, name, values);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

AP_API int AP_CALL apAdvVlanDelVlan(AP_HANDLE handle, int row) {
    Journal("apAdvVlanDelVlan");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (row < 0) return AP_ERR_BAD_VALUE;
    // The row is resolved when the action runs, so an earlier queued action that adds or removes a
    // group affects which group it means. With three groups, deleting rows 0 and 1 in turn removes
    // the first and the third.
    object->actions.push_back([row](Device& device) {
        const std::vector<TiXmlElement*> groups = Groups(device.state);
        if (static_cast<size_t>(row) >= groups.size()) return static_cast<int>(AP_ERR_BAD_VALUE);
        // The path must be built before the removal: RemoveChild destroys the element, and GroupId
        // could no longer read its id.
        device.writes.push_back(SettingPath("vlan.group", GroupId(groups[row])) + "=(deleted)");
        groups[row]->Parent()->RemoveChild(groups[row]);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

AP_API int AP_CALL apAdvVlanGetPVID(AP_HANDLE handle, int band, PvidBlock* block) {
    Journal("apAdvVlanGetPVID");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!block || (band != 1 && band != 2)) return AP_ERR_BAD_VALUE;
    // All parts are checked before the first write, so a refused block is left untouched.
    for (const BlockPart& part : PartsOf(*block))
        if (!PartUsable(part)) return AP_ERR_BAD_VALUE;
    block->autoAssign = ReadSettingInt(object->fetched, "vlan.autopvid");
    for (const BlockPart& part : PartsOf(*block))
        for (int i = 0; i < UsedCount(part); ++i) part.values[i] = Pvid(object->fetched, kPorts[part.firstPort + i], band);
    return AP_OK;
}

AP_API int AP_CALL apAdvVlanSetPVID(AP_HANDLE handle, int band, PvidBlock block) {
    Journal("apAdvVlanSetPVID");
    Object* object = VlanObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Band 0 changes the automatic assignment alone, and the block's counts and arrays are then
    // neither checked nor read.
    if (band < 0 || band > 2 || (block.autoAssign != 0 && block.autoAssign != 1)) return AP_ERR_BAD_VALUE;
    const std::vector<BlockPart> parts = PartsOf(block);
    if (band != 0) {
        // All VIDs are checked before anything is staged, so one PVID outside 1 to 4094 leaves no
        // half-staged block behind.
        for (const BlockPart& part : parts) {
            if (!PartUsable(part)) return AP_ERR_BAD_VALUE;
            for (int i = 0; i < UsedCount(part); ++i)
                if (!IsVid(part.values[i])) return AP_ERR_BAD_VALUE;
        }
    }
    StageSetting(*object, "vlan.autopvid", Number(block.autoAssign));
    if (band == 0) return AP_OK;
    for (const BlockPart& part : parts) {
        for (int i = 0; i < UsedCount(part); ++i) {
            const VlanPort& port = kPorts[part.firstPort + i];
            // The value is turned into text here, during the call, so the caller's arrays are not
            // needed afterwards.
            StageSetting(*object, port.pvid, Number(part.values[i]), band, port.pvidNumber);
        }
    }
    return AP_OK;
}
