// Record forms that the module hands to the host's callbacks. Every pointer
// is a copy (or a fixed text) that lives until the callback returns.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Library context of the tagged requests.
struct PlugRequestTag {
    char* tag;      // copy of the host's tag text
    void* context;  // the host's context value
    void* params;   // parameter block (traffic statistics)
};
// Three pointers make 12 bytes only when a pointer has 4, so this header compiles for 32-bit
// targets alone.
static_assert(sizeof(PlugRequestTag) == 12, "request tag layout");

// One associated station.
struct PlugStationInfo {
    int32_t band;
    const char* wirelessMode;
    const char* mac;
    // Fills offset 12. Without it authentication would move from 16 to 12 and the assertion below
    // would fail. BuildStationInfo does not assign it.
    int32_t zero12;
    const char* authentication;
    int32_t rssi;
    const char* powerSaving;  // upper case
    const char* ssid;
    // Holds offset 32, so that extraText stays at 36; not assigned by BuildStationInfo either.
    int32_t zero32;
    const char* extraText;
    int32_t extraValue;
};
static_assert(offsetof(PlugStationInfo, authentication) == 16, "station form layout");
static_assert(offsetof(PlugStationInfo, powerSaving) == 24, "station form layout");
static_assert(offsetof(PlugStationInfo, extraText) == 36, "station form layout");
static_assert(sizeof(PlugStationInfo) == 44, "station form layout");

struct PlugSystemInfo {
    const char* firmwareVersion;
    const char* ethernetMac;
    const char* subnetMask;
    const char* gateway;
};
// Four pointers of 4 bytes without padding; a new member would change the size that the host
// reads.
static_assert(sizeof(PlugSystemInfo) == 16, "system form layout");

struct PlugTrafficInfo {
    // BuildTrafficInfo leaves this first pointer unassigned; it keeps band at offset 4.
    const char* zero0;
    const char* band;
    const char* empty;
    const char* text120;
    const char* text140;
    // This and the next two members are decimal texts, not numbers: a counter of 42 arrives as
    // "42".
    const char* value8;
    const char* value104;
    const char* value112;
};
static_assert(offsetof(PlugTrafficInfo, text120) == 12, "traffic form layout");
static_assert(sizeof(PlugTrafficInfo) == 32, "traffic form layout");

struct PlugBasicConfig {
    // Set to the constant 1 by BuildBasicConfig. PlugBasicConfigNew has its band number at this
    // offset.
    int32_t one;
    const char* band;
    int32_t authentication;
    const char* authenticationText;
    int32_t mode;
    const char* modeText;
    const char* text2058;
    const char* text4106;
    // The text comes before its number here, the reverse of the authentication and mode pairs
    // above.
    const char* powerText;
    int32_t power;
    int32_t zero40;
};
static_assert(offsetof(PlugBasicConfig, text2058) == 24, "basic config form layout");
static_assert(offsetof(PlugBasicConfig, power) == 36, "basic config form layout");
static_assert(sizeof(PlugBasicConfig) == 44, "basic config form layout");

struct PlugBasicConfigNew {
    // From offset 4 up to 39 the members match PlugBasicConfig, but offsets 0 and 40 mean
    // something else, so the two forms cannot stand in for each other.
    int32_t band;  // 1 or 2
    const char* bandText;
    int32_t authentication;
    const char* authenticationText;
    int32_t mode;
    const char* modeText;
    const char* text2058;
    const char* text4106;
    const char* powerText;
    int32_t power;
    // From here on each flag or code is followed by its text, and BuildBasicConfigNew derives both
    // from the same block value.
    int32_t enableFlag;
    const char* enableText;
    int32_t cipher;
    const char* cipherText;
    int32_t radioFlag;
    const char* radioText;
    const char* text6232;
    int32_t zero68;
};
static_assert(offsetof(PlugBasicConfigNew, enableFlag) == 40, "basic config form layout");
static_assert(offsetof(PlugBasicConfigNew, cipher) == 48, "basic config form layout");
static_assert(offsetof(PlugBasicConfigNew, radioFlag) == 56, "basic config form layout");
static_assert(offsetof(PlugBasicConfigNew, text6232) == 64, "basic config form layout");
static_assert(sizeof(PlugBasicConfigNew) == 72, "basic config form layout");

struct PlugTrapLogInfo {
    // Passed on unchanged from the library's block, while the two texts after it are arena copies.
    int32_t value;
    const char* first;
    const char* second;
};
static_assert(sizeof(PlugTrapLogInfo) == 12, "trap form layout");

#pragma pack(pop)
