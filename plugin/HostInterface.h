// Records and interfaces shared with the host application. Binary layouts:
// every offset and size is checked at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Capabilities record of PlugGetModuleCaps: short form 1,040 bytes, long
// form 1,312 bytes (selected by the host through the size field).
struct PlugModuleCaps {
    char modelName[256];
    char description[256];
    char band[256];
    char objectId[256];
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int32_t size;
    char modelNameLong[256];
    char version[16];
};
static_assert(offsetof(PlugModuleCaps, description) == 256, "caps layout");
static_assert(offsetof(PlugModuleCaps, band) == 512, "caps layout");
static_assert(offsetof(PlugModuleCaps, objectId) == 768, "caps layout");
static_assert(offsetof(PlugModuleCaps, value1) == 1024, "caps layout");
static_assert(offsetof(PlugModuleCaps, value2) == 1028, "caps layout");
static_assert(offsetof(PlugModuleCaps, value3) == 1032, "caps layout");
static_assert(offsetof(PlugModuleCaps, size) == 1036, "caps layout");
static_assert(offsetof(PlugModuleCaps, modelNameLong) == 1040, "caps layout");
static_assert(offsetof(PlugModuleCaps, version) == 1296, "caps layout");
static_assert(sizeof(PlugModuleCaps) == 1312, "caps layout");

const int32_t kPlugModuleCapsShortSize = 1040;
const int32_t kPlugModuleCapsLongSize = 1312;

// Settings block that the host fills in multi-plant mode.
struct HostSettingsBlock {
    int32_t size;
    char hostSettings[780];
    int32_t interfaceVersion;
    int32_t context;
    char hostSettings2[20];
};
static_assert(offsetof(HostSettingsBlock, interfaceVersion) == 784, "host block layout");
static_assert(offsetof(HostSettingsBlock, context) == 788, "host block layout");
static_assert(sizeof(HostSettingsBlock) == 812, "host block layout");

// Result record given to every host callback.
struct PlugResult {
    int32_t status;       // 0 success, 1 failure
    const char* message;
    const char* address;
    void* extra;
    const char* model;
};
static_assert(sizeof(void*) != 4 || sizeof(PlugResult) == 20, "result layout");

#pragma pack(pop)

// The host's settings object of multi-plant mode: seven virtual operations
// called with the framework's member-call convention, in this slot order.
// Lengths are set by the host; every call but the first ends with the host
// context value.
struct IHostSettings {
    virtual int FillSettingsBlock(HostSettingsBlock* block) = 0;
    virtual int GetHomeDir(char* buffer, int32_t* length, int32_t context) = 0;
    virtual int GetAccount(char* user, int32_t* userLength, char* password, int32_t* passwordLength,
                           int32_t context) = 0;
    virtual int GetExtraText(char* buffer, int32_t* length, int32_t context) = 0;
    virtual int GetRegistryRoot(char* buffer, int32_t* length, int32_t reserved, int32_t context) = 0;
    virtual int SetHomeDir(const char* folder, int32_t context) = 0;
    virtual int ReportMessage(const char* text, int32_t context) = 0;

protected:
    ~IHostSettings() = default;
};

// The host's three callback forms (caller-cleans, no result).
extern "C" {
typedef void (*PlugResultCallback)(PlugResult* result, void* payload, void* context);
typedef void (*PlugListCallback)(PlugResult* result, int32_t count, void* records, void* context);
typedef void (*PlugHostCallback)(int32_t zero, PlugResult* result, int32_t count, void** records,
                                 void* context);
}
