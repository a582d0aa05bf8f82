// The device access library ZRX4410apHelp.dll: sessions on devices, typed
// objects opened on a session, requests that complete through callbacks.
// Every function is stdcall and exported under its plain name.
#pragma once

#include <windows.h>

#ifdef APHELP_BUILD
#define AP_API extern "C" __declspec(dllexport)
#else
#define AP_API extern "C" __declspec(dllimport)
#endif
#define AP_CALL __stdcall

typedef HANDLE AP_HANDLE;

// Completion of a request: result data (a handle for the family's query call,
// or a text), result code (0 = success), message text, caller context and the
// device address.
typedef int(AP_CALL* DeviceAccessCallback)(DWORD data, int code, const char* message,
                                           DWORD context, const char* address);

enum ApRequestMode {
    AP_MODE_ASYNC = 2,  // 0 = started, the callback follows from the message loop
    AP_MODE_SYNC = 4,   // 0 = done, the callback has run
};

// Result codes of the library beside those of the device.
enum ApResultCode {
    AP_OK = 0,
    AP_ERR_TIMEOUT = 11,         // no answer from the device
    AP_ERR_BAD_HANDLE = 12,      // not a handle of the library, or closed
    AP_ERR_NOT_INITIALISED = 13, // apInitSnmpLibrary not called
    AP_ERR_BAD_MODE = 14,
    AP_ERR_FILE_REJECTED = 500,  // the device cannot use the file it was sent
};

// Library set-up.
AP_API int AP_CALL apInitSnmpLibrary(HANDLE hostSnmpLibrary);
AP_API int AP_CALL apUninitSnmpLibrary();

// Sessions.
AP_API AP_HANDLE AP_CALL apSnmpOpenSession(int version, const char* model);
AP_API int AP_CALL apSnmpCloseSession(AP_HANDLE session);
AP_API int AP_CALL apSnmpSetSession(AP_HANDLE session, int param, const char* community1,
                                    const char* community2, int timeoutMs, const char* address,
                                    int retries, int param2);

// Object families opened by the plug-in at set-up.
AP_API AP_HANDLE AP_CALL apSysCommandObjOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apSysCommandObjClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apSysMonitorOpen(AP_HANDLE session, int kind, int reserved);
AP_API int AP_CALL apSysMonitorClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apSysDeviceInforOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apSysDeviceInforClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apStatisticOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apStatisticClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apWirelessOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apWirelessClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apAdvInstrusionOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apAdvInstrusionInfoClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apAdvFilterOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apAdvFilterClose(AP_HANDLE object);
AP_API int AP_CALL apHandleClose(AP_HANDLE handle);

// Requests on an object.
AP_API int AP_CALL apSnmpSendGetRequest(AP_HANDLE object, DeviceAccessCallback callback,
                                        DWORD context, int mode, int reserved);
AP_API int AP_CALL apSnmpSendSetRequest(AP_HANDLE object, DeviceAccessCallback callback,
                                        DWORD context, int mode, int reserved);
AP_API int AP_CALL apStyleModify(AP_HANDLE object, DWORD mask, int on);
AP_API int AP_CALL apSnmpGetErrorMsg(int code, char* buffer256);
