/*
 * Answers questions about wireless modes, security kinds and AP modes by looking them up in
 * constant tables, so a new mode or rule is a new row and not a new branch. Mode codes translate
 * to and from list positions within a band. The security check finds the row of a kind and
 * compares one integer inside the security block, located by its byte offset. The AP mode lookup
 * hands out a pointer into its table, which stays valid for the whole run. Nothing here changes
 * state, so the functions can be called in any order.
 */
#include "PerformanceTables.h"

#include <cstring>

namespace {

// The first index is the band and the second the position in the mode list. No code occurs in both
// bands, so code 8 has index 2 on 5 GHz and gives -1 on 2.4 GHz.
const WirelessMode kModes[2][kWirelessModeCount] = {
    {{"Mixed 802.11n,802.11g and 802.11b", 6}, {"Mixed 802.11g and 802.11b", 3}, {"802.11n Only", 2}},
    {{"Mixed 802.11n, 802.11a", 9}, {"802.11a only", 7}, {"802.11n Only", 8}},
};

// A kind whose security uses WEP or TKIP when the block's int32 at the
// offset holds the value (any value when the offset is kAlways).
struct WepOrTkipRule {
    int kind;
    size_t offset;
    int32_t value;
};
// The size of the block lies one past its last byte, so it can never be the offset of a real
// field.
const size_t kAlways = sizeof(SecurityBlock);
const size_t kWepEncryption = offsetof(SecurityBlock, wep) + offsetof(WepKeyBlock, encryption);
const size_t kWpaPersonalCipher = offsetof(SecurityBlock, wpaPersonal) + offsetof(WpaPersonalBlock, cipher);
const size_t kEnterpriseCipher = offsetof(SecurityBlock, enterprise) + offsetof(EnterpriseBlock, cipher);
// Stops the build if a change to the block's structures moves one of the fields that the rules
// read.
static_assert(kWepEncryption == 4 && kWpaPersonalCipher == 596 && kEnterpriseCipher == 904, "security block");

const WepOrTkipRule kWepOrTkipRules[] = {
    {kSecurityOpenSystem, kWepEncryption, 1},
    {kSecuritySharedKey, kWepEncryption, 1},
    {kSecurityOpenOrShared, kWepEncryption, 1},
    {kSecurityWpaPersonal, kWpaPersonalCipher, kCipherTkip},
    {kSecurityWpaEnterprise, kEnterpriseCipher, kCipherTkip},
    {kSecurity8021x, kAlways, 0},
};

const unsigned kClientLocked = kApModeList | kApShortGi | kApMulticast | kApBeacon | kApDtim;

// The masks add up: mode 2 disables 8 + 4 + 16 = 28, and mode 3 disables 8 + 4 + 115 = 127, which
// is all seven controls.
const ApModeRule kApModeRules[] = {
    {0, 0, false, false, false, false},
    {1, kApConnectionLimit, true, false, false, false},
    {2, kApConnectionLimit | kApIgmp | kApMulticast, true, false, false, false},
    {3, kApConnectionLimit | kApIgmp | kClientLocked, true, true, true, true},
    {4, kApConnectionLimit | kApIgmp | kClientLocked, true, false, false, true},
};

}  // namespace

const WirelessMode* WirelessModesOfBand(int bandIndex) { return kModes[bandIndex == 0 ? 0 : 1]; }

int WirelessModeIndex(int bandIndex, int code) {
    const WirelessMode* modes = WirelessModesOfBand(bandIndex);
    for (int index = 0; index < kWirelessModeCount; ++index)
        if (modes[index].code == code) return index;
    return -1;
}

int WirelessModeCode(int bandIndex, int index, int fallback) {
    if (index < 0 || index >= kWirelessModeCount) return fallback;
    return WirelessModesOfBand(bandIndex)[index].code;
}

bool UsesWepOrTkip(int kind, const SecurityBlock& block) {
    for (const WepOrTkipRule& rule : kWepOrTkipRules) {
        if (rule.kind != kind) continue;
        if (rule.offset == kAlways) return true;
        int32_t value = 0;
        // Copying the bytes reads the integer without relying on a pointer cast to another type or
        // on alignment.
        std::memcpy(&value, reinterpret_cast<const char*>(&block) + rule.offset, sizeof value);
        return value == rule.value;
    }
    // A kind without a row counts as using neither WEP nor TKIP.
    return false;
}

const ApModeRule* ApModeRuleOf(int apMode) {
    for (const ApModeRule& rule : kApModeRules)
        if (rule.apMode == apMode) return &rule;
    return nullptr;
}
