// VLAN groups of an emulated device at their places in its configuration
// tree, with the 18 ports' memberships as letters: u untagged, t tagged,
// - no member.
#pragma once

#include <string>

#include "apEmu.h"

namespace testing_support {

const int kVlanPorts = 18;

inline std::string VlanGroupPath(int id) { return "sys/group_vlan/index[id=" + std::to_string(id) + "]"; }

// The port's egress place in a group: Mgmt, LAN, Primary and S-1 to S-7,
// then W-1 to W-8.
inline std::string VlanPortPlace(int port) {
    if (port == 0) return "sys[id=1]";
    if (port == 1) return "eth[id=1]";
    if (port < 10) return "ath[id=" + std::to_string(port - 1) + "]";
    return "wds[id=" + std::to_string(port - 9) + "]";
}

inline bool SetVlanGroup(const char* device, int id, const char* vid, const char* name, const char* egress) {
    const std::string group = VlanGroupPath(id);
    bool ok = apEmuSetValue(device, (group + "/group_vid").c_str(), vid) &&
              apEmuSetValue(device, (group + "/group_name").c_str(), name);
    for (int port = 0; port < kVlanPorts && ok; ++port) {
        const char* value = egress[port] == 'u' ? "0" : egress[port] == 't' ? "1" : "2";
        ok = apEmuSetValue(device, (group + "/" + VlanPortPlace(port) + "/egress").c_str(), value) != FALSE;
    }
    return ok;
}

// The group's memberships as letters; "?" for a value that is none of them.
inline std::string VlanGroupEgress(const char* device, int id) {
    std::string letters;
    for (int port = 0; port < kVlanPorts; ++port) {
        char value[16] = {0};
        apEmuGetValue(device, (VlanGroupPath(id) + "/" + VlanPortPlace(port) + "/egress").c_str(), value, sizeof value);
        const std::string v = value;
        letters += v == "0" ? 'u' : v == "1" ? 't' : v == "2" ? '-' : '?';
    }
    return letters;
}

}  // namespace testing_support
