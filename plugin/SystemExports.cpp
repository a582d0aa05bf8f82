// Synchronous requests of the host's device list: system information and
// system commands. They block until the device answers.
#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <memory>

#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "DeviceRequestSupport.h"
#include "PlugExports.h"
#include "afxwin.h"

namespace {

const int kMacDigits = 12;
const int kSystemCommandTimeoutMs = 6000;

// The host's buffers; any may be null.
struct SystemInfoOutputs {
    char* firmwareVersion;
    char* mac;  // 12 bytes, no NUL
    DWORD* subnetMask;
    char* gateway;
};

void CopyWithNul(char* out, const CString& text) {
    if (out) std::memcpy(out, static_cast<const char*>(text), text.GetLength() + 1);
}

// A failed request leaves nothing of an earlier device in the outputs.
void ClearOutputs(const SystemInfoOutputs& out) {
    CopyWithNul(out.firmwareVersion, CString());
    if (out.mac) std::memset(out.mac, 0, kMacDigits);
    if (out.subnetMask) *out.subnetMask = 0;
    CopyWithNul(out.gateway, CString());
}

void FillOutputs(const DeviceInfoRecord& record, const SystemInfoOutputs& out) {
    CopyWithNul(out.firmwareVersion, FieldText(record.firmwareVersion));
    if (out.mac) std::memcpy(out.mac, record.ethernetMac, kMacDigits);
    if (out.subnetMask) *out.subnetMask = inet_addr(FieldText(record.subnetMask));
    CopyWithNul(out.gateway, FieldText(record.gateway));
}

void QuerySystemInfo(const char* address, const SystemInfoOutputs& out) {
    RetargetSession(g_hDeviceInfoSession, address, g_nSnmpParam2);
    std::unique_ptr<DeviceInfoRecord> record(new DeviceInfoRecord());
    record->selector = kDeviceInfoSelector;
    if (apSnmpSendGetRequest(g_hDeviceInfoObj, nullptr, 0, AP_MODE_SYNC, 0) != 0 ||
        apSysDeviceGetInfor(g_hDeviceInfoObj, record.get()) != 0) {
        ClearOutputs(out);
        return;
    }
    FillOutputs(*record, out);
}

struct SystemCommand {
    int type;     // the host's command type
    int command;  // apSysCommand code
};

const SystemCommand kSystemCommands[] = {
    {1, 0},  // restart
    {2, 1},  // factory reset
    {3, 2},  // save and activate
};

const SystemCommand* FindSystemCommand(int type) {
    for (const SystemCommand& entry : kSystemCommands)
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace

extern "C" int PlugGetSystemInfo(const char* address, char* firmwareVersion, char* mac, DWORD* subnetMask) {
    QuerySystemInfo(address, SystemInfoOutputs{firmwareVersion, mac, subnetMask, nullptr});
    return 0;
}

extern "C" int PlugGetSystemInfoNew(const char* address, char* firmwareVersion, char* mac, DWORD* subnetMask,
                                    char* gateway) {
    QuerySystemInfo(address, SystemInfoOutputs{firmwareVersion, mac, subnetMask, gateway});
    return 0;
}

extern "C" int PlugSystemCmd(const char* address, int type) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    RetargetSession(g_hCommandSession, address, g_nSnmpParam2, kSystemCommandTimeoutMs);
    const SystemCommand* entry = FindSystemCommand(type);
    if (entry) {
        apSysCommand(g_hSysCommandObj, entry->command, kSystemCommandTimeoutMs);
        // The staged command goes out with a set request, as the pages send theirs.
        apSnmpSendSetRequest(g_hSysCommandObj, nullptr, LibraryContext(address), AP_MODE_SYNC, 0);
    }
    return 0;
}
