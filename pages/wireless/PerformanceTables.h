// The wireless mode codes of the two bands and the Performance page's rules
// on the band's AP mode and on the security it uses.
#pragma once

#include "SecurityRecords.h"

// A wireless mode: its entry in the mode list and the device's code.
struct WirelessMode {
    const char* text;
    int code;
};
enum { kWirelessModeCount = 3, kNOnlyModeIndex = 2 };  // "802.11n Only": without WEP or TKIP only

// The modes of a band index (0 2.4 GHz, otherwise 5 GHz), by list index.
const WirelessMode* WirelessModesOfBand(int bandIndex);
// The list index of a code; -1 for a code the band does not have.
int WirelessModeIndex(int bandIndex, int code);
// The code of a list index; the fallback for an index outside the list.
int WirelessModeCode(int bandIndex, int index, int fallback);

// Whether the security that apWirelessGetSecurity filled in uses WEP or
// TKIP: WEP encryption on for kinds 1 to 3, the TKIP cipher for kinds 4 and
// 5, always for 802.1x.
bool UsesWepOrTkip(int kind, const SecurityBlock& block);

// The radio panel's controls that the AP mode governs.
enum ApModeControl : unsigned {
    kApModeList = 1,
    kApShortGi = 2,
    kApIgmp = 4,
    kApConnectionLimit = 8,
    kApMulticast = 16,
    kApBeacon = 32,
    kApDtim = 64,
};

// What a read shows in an AP mode.
struct ApModeRule {
    int apMode;
    unsigned disabled;        // these governed controls disabled, the others enabled
    bool connectionLimitOff;  // connection limit set to "Disable"
    bool igmpOff;             // IGMP snooping set to "Disable"
    bool firstModeShortGiOn;  // the first wireless mode, short GI "Enable"
    bool beaconDtimEmptied;   // the edits emptied; a save keeps the values read
};
// The rule of an AP mode 0 to 4; null for another mode.
const ApModeRule* ApModeRuleOf(int apMode);
