// What the Basic Wireless page's panels collect for a Save: one band's radio
// settings and the wireless MAC clone. The page passes the fields to the
// device access library's Set calls one by one.
#pragma once

#include <cstdint>

#include "afxstr.h"

// AP modes, numbered as the library numbers them.
enum ApMode {
    kApModeAccessPoint = 0,
    kApModeWdsWithAp = 1,
    kApModeWds = 2,
    kApModeClient = 3,
    kApModeRepeater = 4,
};

// Channel width codes.
enum ChannelWidthCode {
    kWidth20MHz = 1,
    kWidthAuto20To40MHz = 2,
};

struct WirelessBandSettings {
    int band = 0;         // 1 (2.4 GHz) or 2 (5 GHz)
    int apMode = 0;       // ApMode
    CString ssid;
    int broadcast = 0;    // 1: SSID visible
    int channel = 0;
    int autoChannel = 0;  // 1: automatic channel
    int widthCode = 0;    // ChannelWidthCode
};

// MAC clone sources.
enum MacCloneSource {
    kMacCloneAuto = 1,
    kMacCloneManual = 2,
};

struct MacCloneSettings {
    uint8_t enable = 0;  // 1: "Enable" checked
    int32_t source = 0;  // MacCloneSource
    char mac[20] = {};   // zero-filled, at most 12 characters used
};
