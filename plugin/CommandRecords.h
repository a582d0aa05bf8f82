// Records of the command interface: the host's arguments, the alive probe's
// request and the two forms of the neighbour-AP list.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The host's three texts of a command.
struct PlugCmdArgs {
    const char* address;  // the device; command 9: job text A
    const char* text1;    // first command text
    const char* text2;    // second command text or value
};
static_assert(sizeof(void*) != 4 || sizeof(PlugCmdArgs) == 12, "command arguments layout");

// Handed to the library by command 2; the library calls the host's callback.
struct DeviceAliveRequest {
    const char* address;
    const char* text1;
    const char* text2;
    void* callback;
};
static_assert(sizeof(void*) != 4 || sizeof(DeviceAliveRequest) == 16, "alive request layout");

// One neighbour access point, the newer form.
struct PlugClientInfo {
    const char* classification;  // lower case
    const char* channel;
    const char* bssid;
    const char* text12;  // "Not Suport"
    const char* bandText;
    const char* ssid;
    const char* text24;  // "(Not Suport) 0"
    int32_t zero28;
    int32_t zero32;
    const char* address;  // the device's
    int32_t band;         // 1 = 2.4 GHz, 2 = 5 GHz
    int32_t index;
};
static_assert(sizeof(void*) != 4 || offsetof(PlugClientInfo, zero28) == 28, "client form layout");
static_assert(sizeof(void*) != 4 || offsetof(PlugClientInfo, address) == 36, "client form layout");
static_assert(sizeof(void*) != 4 || sizeof(PlugClientInfo) == 48, "client form layout");

// The older form: the first seven texts of the newer one.
struct PlugClientInfoV1 {
    const char* classification;
    const char* channel;
    const char* bssid;
    const char* text12;
    const char* bandText;
    const char* ssid;
    const char* text24;
};
static_assert(sizeof(void*) != 4 || sizeof(PlugClientInfoV1) == 28, "client form layout");

// The batch configuration job of command 9, owned by the task it starts.
struct MultiConfigJob {
    void* callback;           // the host's PlugResultCallback
    void* context;
    char address[300];        // A1: the device's IPv4 address
    int32_t snmpNumber;       // A2 as a decimal number
    char deviceName[300];     // A3: part of the task's file names
    char passBack1[255];      // A4: passed back in the summary
    char passBack2[255];      // B1: passed back in the summary
    char templatePath[514];   // B2
};
static_assert(offsetof(MultiConfigJob, snmpNumber) == 308, "job layout");
static_assert(offsetof(MultiConfigJob, templatePath) == 1122, "job layout");

#pragma pack(pop)
