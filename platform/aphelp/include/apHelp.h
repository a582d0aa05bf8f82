// The device access library ZRX4410apHelp.dll: sessions on devices, typed
// objects opened on a session, requests that complete through callbacks.
// Every function is stdcall and exported under its plain name.
#pragma once

#include <windows.h>

#include "apAdvRecords.h"

#include <stddef.h>
#include <stdint.h>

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
    AP_ERR_BAD_VALUE = 15,       // an argument the device cannot take
    AP_ERR_NOT_SUPPORTED = 16,   // not a query of this object's kind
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
AP_API AP_HANDLE AP_CALL apSysAdministratorOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apSysAdministratorClose(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apAdvIPv6Open(AP_HANDLE session, int reserved);
AP_API int AP_CALL apAdvIPv6Close(AP_HANDLE object);
AP_API AP_HANDLE AP_CALL apAdvDHCPOpen(AP_HANDLE session, int reserved);
AP_API AP_HANDLE AP_CALL apAdvQosOpen(AP_HANDLE session, int reserved);
AP_API AP_HANDLE AP_CALL apAdvScheduleListOpen(AP_HANDLE session, int reserved);
AP_API AP_HANDLE AP_CALL apAdvAPArrayOpen(AP_HANDLE session, int reserved);
AP_API AP_HANDLE AP_CALL apAdvARPOpen(AP_HANDLE session, int reserved);


AP_API AP_HANDLE AP_CALL apAdvVlanOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apHandleClose(AP_HANDLE handle);

// Requests on an object.
AP_API int AP_CALL apSnmpSendGetRequest(AP_HANDLE object, DeviceAccessCallback callback,
                                        DWORD context, int mode, int reserved);
AP_API int AP_CALL apSnmpSendSetRequest(AP_HANDLE object, DeviceAccessCallback callback,
                                        DWORD context, int mode, int reserved);
AP_API int AP_CALL apStyleModify(AP_HANDLE object, DWORD mask, int on);
AP_API int AP_CALL apSnmpGetErrorMsg(int code, char* buffer256);

// Device information. The record (39,452 bytes, zeroed by the caller, the
// selector at offset 0 set: 0 device information, 2 LAN settings) is filled
// from what the last get request of the object fetched; the handle may be the
// data of that request's completion.
AP_API int AP_CALL apSysDeviceGetInfor(AP_HANDLE object, void* record);
// Stages the LAN settings of a record with the selector 2 for the next set
// request; other selectors are refused.
AP_API int AP_CALL apSysDeviceSetInfor(AP_HANDLE object, const void* record);

// IPv6 settings. The record (4,132 bytes, zeroed by the caller): int32
// enable at 0, int32 address mode at 4 (0 static, 1 automatic), address text
// at 8 (1,024), int32 prefix length at 1032, gateway text from 2060 to the
// end. Get fills it from the last get request of the object; set stages it
// for the next set request.
AP_API int AP_CALL apAdvIPv6Get(AP_HANDLE object, void* record);
AP_API int AP_CALL apAdvIPv6Set(AP_HANDLE object, const void* record);

// Monitors. A refresh completes with the monitor's handle as data; the query
// then performs a counted read on it: query a record {int32 count, pointer}
// with a null pointer gives the count, with a zeroed array of count records it
// fills them and sets the count to those filled. Records: 7,204 bytes
// (stations, kind 0), 3,116 bytes (WDS links, kind 1), 5,148 bytes
// (neighbour access points, kind 2), 3,116 bytes (access points a client
// scan found, kind 3: int32 band at 0, channel at 1032, RSSI at 1036, BSSID
// at 1040 (20), security at 1060 (1,024), SSID at 2084), 2,084 bytes (access
// points a site survey found, kind 4: int32 band at 0, channel at 8, RSSI at
// 12, BSSID at 16 (20), security at 36 (1,024), SSID at 1060), 4,104 bytes
// (the 18 VLAN ports with their VLANs and PVIDs, kind 7), 24 bytes
// (addresses a MAC clone scan found, kind 8: int32 index at 0, MAC at 4).
// BSSIDs and MACs are 12 upper-case hexadecimal digits. A refresh gives the
// lists of both bands whatever its selector. The WDS monitor's count record
// is 2,064 bytes: after the count and the pointer, band 1's WDS channel
// (int32 at 8) and frequency text (1,024 at 12), band 2's at 1036 and 1040,
// filled on every query.
// The DHCP monitor (kind 5) reads the leases with two counts and two
// pointers {int32 dynamic count, int32 static count, dynamic leases, static
// leases}: dynamic leases of 2,092 bytes (int32 index, host name at 4 (1,024),
// MAC at 1028 and IP at 1048 (20 each), lease time text from 1068 to the end),
// static leases of 1,068 bytes (the same without the lease time). A null
// pointer gives its count; an array gets at most its count filled.
// The AP array scan (kind 6, refreshed with the selector 1) reads what the
// scan found in the same form {int32 array count, int32 member count, arrays,
// members}: arrays of 1,084 bytes (int32 index, name at 4 (1,024), master's IP
// at 1028 and MAC at 1048 (20 each), int32 numbers of masters at 1068, backup
// masters at 1072, slaves at 1076 and members at 1080), members of 1,072 bytes
// (int32 index, int32 role at 4 (1 Master, 2 Backup Master, 3 Slave), IP at 8
// and MAC at 28 (20 each), location at 48 (1,024)).
AP_API int AP_CALL apSysMonitorRefresh(AP_HANDLE monitor, int selector, DeviceAccessCallback callback,
                                       DWORD context, int mode);
AP_API int AP_CALL apSysMonitorQueryInfor(AP_HANDLE handle, void* query);

// Wireless object: the device's current band (1 or 2) as the last get
// request fetched; 0 for a handle that is not a wireless object.
AP_API int AP_CALL apWirelessGetCurBand(AP_HANDLE object);
// Stages the device's current band for the next set request.
AP_API int AP_CALL apWirelessSetCurBand(AP_HANDLE object, int band);
// The number of bands the device reports (1 or 2) as the last get request
// fetched; 0 for a handle that is not a wireless object.
AP_API int AP_CALL apWirelessGetBandCount(AP_HANDLE object);
// The AP mode of a band (0 Access Point, 1 WDS with AP, 2 WDS, 3 Wireless
// Client, 4 AP Repeater) into *mode and a second mode value of the band into
// *second (0 unless the device says otherwise); null outputs are skipped.
AP_API int AP_CALL apWirelessGetApMode(AP_HANDLE object, int band, int reserved, int* mode, int* second);
// The radio performance record of a band (260 bytes): int32 band count at 0,
// AP mode at 4, beacon interval at 12, DTIM at 16, transmit power (1 to 5)
// at 28, acknowledgement time-out at 32, coexistence lock at 36 (read only)
// and choice at 40, the radio byte at 44 (1 on), wireless mode code at 48,
// short GI at 52, WMM at 56, IGMP snooping at 60, connection limit at 68,
// user limit at 72, network utilization at 76 (percent / 10: 0, 2 ... 10),
// the data rate text at 88 and the multicast rate text at 98 (10 bytes each,
// NUL-padded). The Get reads what the last get request fetched; the Set
// stages the record for the next set request, its band count and AP mode
// aside, or nothing for a power level or utilization the device cannot take
// (AP_ERR_BAD_VALUE). The device keeps the record whole as sent: a Get gives
// the other bytes back as they were set.
AP_API int AP_CALL apWirelessGetPerformance(AP_HANDLE object, int band, int reserved, void* record);
AP_API int AP_CALL apWirelessSetPerformance(AP_HANDLE object, int band, int reserved, const void* record);
// The band's lists as the last get request fetched, blank-separated and
// NUL-terminated within 256 bytes each (at most 255 characters), into the
// outputs given (null ones skipped): the channels (third), the channels of
// the WDS modes (fourth; empty when the band has no list of its own for
// them), the data rates (fifth) and the multicast rates (sixth).
AP_API int AP_CALL apWirelessGetList(AP_HANDLE object, int band, char* channels256, char* wdsChannels256,
                                     char* dataRates256, char* multicastRates256, void* reserved7,
                                     void* reserved8);
// The wireless object's SSIDs (0 the primary, 1 to 7 the multi-SSIDs) of a
// band (1 2.4 GHz, 2 5 GHz). The Get calls read what the last get request
// fetched, or what the last successful set request sent; the Set calls
// stage for the next set request. They return 0, AP_ERR_BAD_HANDLE for a
// handle that is not a wireless object, AP_ERR_BAD_VALUE for a band or SSID
// the device lacks or a value it cannot take (nothing staged then); null
// outputs are skipped.
// The SSID's name (NUL-terminated within 256 bytes), its length and whether
// it is broadcast (1) or hidden (0).
AP_API int AP_CALL apWirelessGetSSID(AP_HANDLE object, int band, int ssid, char* text256, int* length,
                                     int* broadcast);
// A name of 1 to 32 characters, the length its first characters; broadcast
// non-zero for visible.
AP_API int AP_CALL apWirelessSetSSID(AP_HANDLE object, int band, int ssid, const char* text, int length,
                                     int broadcast);
// Stages the band's AP mode (0 to 4).
AP_API int AP_CALL apWirelessSetApMode(AP_HANDLE object, int band, int reserved, int mode);
// The multi-SSIDs (1 to 7) switched on for the band; 0 for another handle or
// a band the device lacks.
AP_API int AP_CALL apWirelessMultiSSIDCount(AP_HANDLE object, int band);
// The band's Multi-SSID switch and its priority switch (0 or 1 each).
AP_API int AP_CALL apWirelessGetMultiSSID(AP_HANDLE object, int band, int* enabled, int* priority, int reserved);
AP_API int AP_CALL apWirelessSetMultiSSID(AP_HANDLE object, int band, int enabled, int priority, int reserved);
// Whether the SSID is switched on (1) or off (0); the primary is always on
// and cannot be switched.
AP_API int AP_CALL apWirelessGetMssIndividualState(AP_HANDLE object, int band, int ssid, int* state);
AP_API int AP_CALL apWirelessSetMssIndividualState(AP_HANDLE object, int band, int ssid, int state);
// The SSID's WMM (0 or 1) and priority (0 to 7); the primary's are kept too.
AP_API int AP_CALL apWirelessGetMultiParamiter(AP_HANDLE object, int band, int ssid, int* wmm, int* priority);
AP_API int AP_CALL apWirelessSetMultiParamiter(AP_HANDLE object, int band, int ssid, int wmm, int priority);

// The wireless object's band settings beside the radio record. The Get
// calls read what the last get request fetched and skip null outputs; the
// Set calls stage for the next set request. They return 0,
// AP_ERR_BAD_HANDLE for a handle that is not a wireless object and
// AP_ERR_BAD_VALUE for a band the device lacks or a value it cannot take
// (nothing staged then).
// The functions that restrict the AP modes, 1 on and 0 off: VLAN and Web
// Redirection as the administrator object reports them, AP Array by its
// state, Limit Administrator while either of its limits is on.
AP_API int AP_CALL apWirelessGetFunctionState(AP_HANDLE object, int band, int* vlan, int* apArray,
                                              int* webRedirection, int* limitAdministrator);
// The device's country code text (NUL-terminated within 256 bytes) and its
// application index (0 indoor, 1 outdoor).
AP_API int AP_CALL apWirelessGetApplication(AP_HANDLE object, char* country256, int* application);
AP_API int AP_CALL apWirelessSetApplication(AP_HANDLE object, int band, int application, int reserved);
// The band's channel, whether it is chosen automatically (1) and the
// channel width code (1 20 MHz, 2 automatic 20/40 MHz, 3 automatic
// 20/40/80 MHz).
AP_API int AP_CALL apWirelessGetChannel(AP_HANDLE object, int band, int reserved, int* channel, int* automatic,
                                        int* width);
AP_API int AP_CALL apWirelessSetChannel(AP_HANDLE object, int band, int reserved, int channel, int automatic,
                                        int width);
// The band's four WDS peers: entries of 12 hexadecimal digits separated by
// single blanks, "000000000000" for a free one (NUL-terminated within 256
// bytes), and the count of peers set. A Set takes up to eight entries (the
// count given) of which the device keeps the first four as sent; a missing
// one is free.
AP_API int AP_CALL apWirelessGetWDSList(AP_HANDLE object, int band, int reserved, int* count, char* list256);
AP_API int AP_CALL apWirelessSetWDSList(AP_HANDLE object, int band, int reserved, int count, const char* list);
// The band's wireless MAC clone: enabled (1) or not, the source (1 Auto,
// 2 Manual) and the address (12 hexadecimal digits, "000000000000" for none;
// NUL-terminated within 20 bytes). Only the enable argument's low byte
// counts.
AP_API int AP_CALL apWirelessGetMacClone(AP_HANDLE object, int band, int* enable, int* source, char* mac20,
                                         int reserved);
AP_API int AP_CALL apWirelessSetMacClone(AP_HANDLE object, int band, int enable, int source, const char* mac);

// Statistics object. apStatisticInfor fills the given records (a null
// pointer for one not wanted) from what the last get request fetched: the
// WLAN record (1,168 bytes: per counter band 1's int32 word and band 2's in
// the next one, at words 2, 4, 6, 8, 12, 14, 16, 18, 20, 22 and 24) and the
// Ethernet record (216 bytes: words 3, 4, 5, 10, 11, 12, 14, 15 and 20 to 26).
// It never writes word 0 of the Ethernet record nor word 1 of the WLAN record.
// A get selects its groups with apStyleModify(object, mask, 0): 1 Ethernet,
// 4 WLAN, none both.
AP_API int AP_CALL apStatisticInfor(AP_HANDLE object, void* wlanRecord, void* ethernetRecord);
// Stages a clear of the Ethernet (0) or WLAN (1) counters, which the next set
// request carries out for a group marked with apStyleModify(object, 2 or 8, 1).
AP_API int AP_CALL apStatisticInforClear(AP_HANDLE object, int which);

// Requests for the host's device list. Their completions give a data block
// that lives until the callback returns:
//   apPlugGetDeviceInfo: firmware version at 0 (1,024), Ethernet MAC at 1024,
//     subnet mask at 1044, gateway at 1064 (20 each).
//   apPlugGetChannelList, apPlugGetTransPower: int32 band count at 0, texts of
//     band 1 at 4 and band 2 at 1028 (1,024 each).
//   apPlugGetTriffic: int32 band at 0 (0 = 2.4 GHz), int32 at 8, 104 and 112,
//     texts at 120 and 140 (20 each).
//   apPlugGetBasicConfig: texts at 2058 and 4106 (2,048 each), int32 at 6156
//     (non-zero = 5 GHz), 6164 (authentication), 6172 (mode), 6180 (power),
//     text at 6188 (20), int32 at 6208, 6216, 6224 (cipher), text at 6232
//     (1,024).
//   apPlugGetTrapLogInfo: int32 trap state at 0, texts at 4 and 1028 (1,024).
//   apPlugGetMULTISSIDConfig: int32 counts of band 1 and band 2 at 0 and 4,
//     eight entry pointers per band at 8 and 40; entries of 4,124 bytes.
// apPlugGetTrifficStatsInfo takes as context a request record {tag text,
// context, pointer to a 152-byte statistics record}; the record's int32 at 0
// selects the band and the library fills it from offset 16.
AP_API int AP_CALL apPlugGetDeviceInfo(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                       int mode);
AP_API int AP_CALL apPlugGetChannelList(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                        int mode);
AP_API int AP_CALL apPlugGetTransPower(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                       int mode);
AP_API int AP_CALL apSysChangeChannel(AP_HANDLE object, DeviceAccessCallback callback, int channel,
                                      DWORD context, int mode);
AP_API int AP_CALL apPlugSetTransPower(AP_HANDLE object, DeviceAccessCallback callback, int power,
                                       DWORD context, int mode);
AP_API int AP_CALL apPlugGetTrifficStatsInfo(AP_HANDLE object, DeviceAccessCallback callback,
                                             DWORD request, int mode);
AP_API int AP_CALL apPlugGetTriffic(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                    int mode);
AP_API int AP_CALL apPlugGetBasicConfig(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                        int mode);
AP_API int AP_CALL apPlugGetTrapLogInfo(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                        int mode);
AP_API int AP_CALL apPlugSetTrapLogInfo(AP_HANDLE object, int state, DeviceAccessCallback callback,
                                        DWORD context, int mode);
// The address is an IPv4 address in network byte order.
AP_API int AP_CALL apPlugSetIP(AP_HANDLE object, DWORD address, DeviceAccessCallback callback, DWORD context,
                               int mode);
AP_API int AP_CALL apPlugGetMULTISSIDConfig(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                            int mode);

// Intrusion object: stages a new classification (1 New, 2 Valid,
// 3 Neighborhood, 4 Rogue) of the neighbour access point with the given
// index for the next set request.
AP_API int AP_CALL apPlugSetRogueAPforSingleBand(AP_HANDLE object, int band, int index, int classification,
                                                 DWORD context, int mode);
// The neighbour access points that the last get request of the intrusion
// object fetched, as the counted read of apSysMonitorQueryInfor (5,148-byte
// records), and the band the device detects on (1 or 2) into *band.
AP_API int AP_CALL apAdvInstrusionInfoGet(AP_HANDLE object, int* band, void* query);
// Stages the classification of every neighbour whose index is listed, in a
// record {int32 count, pointer to count int32 indexes}, for the next set
// request; an index the device does not know fails that request.
AP_API int AP_CALL apAdvInstrusionInfoAdd(AP_HANDLE object, int band, const void* indexes, int classification);
// Stages for the next set request: every neighbour of the band classified
// "New" takes the classification.
AP_API int AP_CALL apAdvInstrusionInfoMarlAll(AP_HANDLE object, int band, int reserved, int classification);

// System command object: stages a command (0 restart, 1 factory reset,
// 2 save and activate, 3 discard changes, 4 clear the language pack) for the
// next request of the object.
AP_API int AP_CALL apSysCommand(AP_HANDLE object, int command, int timeoutMs);
// The firmware version that the last get request of the system command
// object fetched, into a 40-byte buffer (NUL-terminated).
AP_API int AP_CALL apSysGetFWversion(AP_HANDLE object, char* buffer40);
// A page file transfer between the device and the PC's transfer server, by
// transfer kind: 0 firmware image (the device applies it), 1 SSL certificate,
// 2 SSL key, 3 and 4 configuration files (below), 5 and 6 access control
// lists (below), 13 language pack. The file is a plain name in the server's
// folder; a file the device cannot use gives 500.
AP_API int AP_CALL apSysUpGradeFTP(AP_HANDLE object, int kind, const char* pcAddress, const char* user,
                                   const char* password, const char* fileName, int timeoutMs,
                                   DeviceAccessCallback callback, DWORD context, int mode);

// Filter object. Bands are 1 (2.4 GHz) and 2 (5 GHz). The Get calls copy
// from what the last get request fetched; the Set, Add and Delete calls stage
// changes for the next set request.
// The band the device's filter works on (the ACL file transfers take that
// band's list).
AP_API int AP_CALL apFilterBandGet(AP_HANDLE object, int* band);
AP_API int AP_CALL apFilterBandSet(AP_HANDLE object, int band);
// Access control list. Mode: 1 Accept, 2 Reject, 3 Disable. Entries are
// records of 1,032 bytes: int32 band at 0, int32 entry number at 4, the MAC
// address as 12 hexadecimal digits at 8 (1,024). The list is a counted read
// {int32 count, pointer}: a null pointer gives the count, a zeroed array of
// count records is filled and the count set to those filled.
AP_API int AP_CALL apAdvFilterACLGet(AP_HANDLE object, int band, int* mode, void* query);
AP_API int AP_CALL apAdvFilterACLSet(AP_HANDLE object, int band, int mode);
// Adds the record's address at the end of the band's list (256 at most: a
// full list fails the set request); the entry number is not used.
AP_API int AP_CALL apAdvFilterACLAdd(AP_HANDLE object, int band, int reserved, const void* entry);
// Removes the record's address (letter case does not matter); the entries
// after it move up.
AP_API int AP_CALL apAdvFilterACLDetete(AP_HANDLE object, int band, const void* entry);
// WLAN partition: link integrity and Ethernet to WLAN access (0 or 1), the
// operating mode (the band's AP mode + 1: 4 Wireless Client, 5 AP Repeater),
// the multi-SSID flag, and the states of the primary SSID and SSIDs 1 to 7
// (0 Enable, 1 Disable, 2 Guest mode) in a record {int32 count = 8, pointer
// to 8 int32}.
AP_API int AP_CALL apAdvFilterWLANPartitionGet(AP_HANDLE object, int band, int* linkIntegrity,
                                               int* ethernetToWlan, int* operatingMode, int* multiSsid,
                                               void* states);
AP_API int AP_CALL apAdvFilterWLANPartitionSet(AP_HANDLE object, int band, int linkIntegrity, int ethernetToWlan,
                                               const void* states);

// Commands and transfers of the host's command interface.

// Result codes of these requests.
enum ApCommandResultCode {
    AP_ERR_NO_SUCH_NAME = 2,       // the device does not know the object asked for
    AP_ERR_NO_SUCH_CLIENT = 30,    // no associated station with that MAC address
    AP_ERR_NO_SERVER = 31,         // no transfer server at the PC address
    AP_ERR_BAD_FILE_NAME = 32,     // not a plain file name of the transfer folder
    AP_ERR_FILE_NOT_FOUND = 33,    // the server has no such file
    AP_ERR_BAD_ACTION = 34,        // not a transfer action of the device
};

// The completion of apSysMonitorRefreshNew: the usual five arguments and the
// request's text as given to the refresh.
typedef int(AP_CALL* DeviceAccessCallbackEx)(DWORD data, int code, const char* message, DWORD context,
                                             const char* address, const char* text);

// A refresh of a monitor whose completion also hands back the given text
// (the caller keeps it alive until then); the data is the monitor's handle
// for apSysMonitorQueryInfor.
AP_API int AP_CALL apSysMonitorRefreshNew(AP_HANDLE monitor, int selector, DeviceAccessCallbackEx callback,
                                          DWORD context, int mode, const char* text);

// Disconnects the associated station with the given MAC address (12 digits,
// separators and letter case do not matter).
AP_API int AP_CALL apPlugSysFilterKickOff(AP_HANDLE filter, DeviceAccessCallback callback, const char* mac,
                                          DWORD context, int mode, int reserved);

// The firmware version of the device: the completion's data is the version
// text. A device that cannot tell completes with AP_ERR_NO_SUCH_NAME.
AP_API int AP_CALL apPlugGetFWVervion(AP_HANDLE command, DeviceAccessCallback callback, DWORD context,
                                      int mode);

// Whether a device answers. The library copies the request record; when the
// device at its address has answered, or the time-out has passed, it calls
// the record's callback (cdecl) with a result in the host's form (status 0
// answered, 1 not; the message; the address), the first text as payload and
// the second text as context. The start code is that of the other requests.
struct ApAliveRequest {
    const char* address;
    const char* text1;
    const char* text2;
    void* callback;
};
struct ApHostResult {
    int status;
    const char* message;
    const char* address;
    void* extra;
    const char* model;
};
typedef void (*ApHostResultCallback)(ApHostResult* result, void* payload, void* context);
AP_API int AP_CALL apPlugSysDeviceIsActive(AP_HANDLE deviceInfo, int timeoutMs, ApAliveRequest* request);

// Transfer actions of apPlugSysUpGradeFTPEx. The device reaches the PC's
// transfer server at the PC address; files are plain names in its folder.
enum ApTransferAction {
    AP_ACTION_SEND_CONFIG = 3,     // the device stores its configuration file (.qcf) on the PC
    AP_ACTION_FETCH_IMAGE = 7,     // the device fetches a firmware image
    AP_ACTION_UPDATE = 8,          // the device applies what it fetched
    AP_ACTION_RESET = 9,           // the device restarts
    AP_ACTION_PREPARE_CONFIG = 10, // the device prepares to put its configuration file under a name
    AP_ACTION_PUT_CONFIG = 11,     // the device puts the prepared configuration file on the PC
    AP_ACTION_APPLY_CONFIG = 12,   // the device applies the configuration file it fetched
    AP_ACTION_COMMAND_15 = 15,
    AP_ACTION_FILE_COUNT = 16,     // data: the number of files the device holds
    AP_ACTION_LAST_FILE_SIZE = 17, // data: the size of the last file fetched
    AP_ACTION_FETCH_FILE = 18,     // the device fetches a file and keeps it
    AP_ACTION_FETCH_CONFIG = 19,   // the device fetches a tar archive holding a configuration file
    AP_ACTION_COMMAND_20 = 20,
    AP_ACTION_COMMAND_21 = 21,
};
// Actions 16 and 17 complete with data pointing at a 32-bit number; the
// others with no data. A file that the device cannot use gives 500.
AP_API int AP_CALL apPlugSysUpGradeFTPEx(AP_HANDLE command, int action, const char* pcAddress, const char* user,
                                         const char* password, const char* fileName, int timeoutMs,
                                         DeviceAccessCallback callback, DWORD context, int mode);

// Configuration file kinds of apSysUpGradeFTP: 3 the device takes a
// configuration file (.qcf) and loads it as its state, 4 the device stores
// its configuration file on the PC.
// Access control list kinds: 5 the device takes a list file as the list of
// its filter band (apFilterBandSet), 6 the device stores that band's list in a
// list file on the PC.
enum ApTransferKind {
    AP_KIND_CONFIG_TO_DEVICE = 3,
    AP_KIND_CONFIG_FROM_DEVICE = 4,
    AP_KIND_ACL_TO_DEVICE = 5,
    AP_KIND_ACL_FROM_DEVICE = 6,
};

// Wireless object: the security of an SSID (0 the primary, 1 to 7) of a band
// (1 2.4 GHz, 2 5 GHz). The record: int32 reserved at 0, int32 kind at 4
// (1 Open System, 2 Shared key, 3 Open System/Shared Key, 4 WPA-Personal,
// 5 WPA-Enterprise, 6 802.1x), the block pointer at 8. The security block
// (1,572 bytes) holds the WEP area at 0, the WPA-Personal area at 588 and
// the enterprise area (WPA-Enterprise and 802.1x) at 896.
// The Get reads what the last get request fetched and returns the finer
// security number (0 None, 1 Open System, 2 Shared Key, 3 Open System and
// Shared Key, 4 WPA-Personal, 5 WPA-Enterprise, 6 WPA2-Personal,
// 7 WPA2-Enterprise, 8 WPA2-Auto-Personal, 9 WPA2-Auto-Enterprise,
// 10 802.1x), or an error code above 10. It writes the kind when asked and,
// given a record, the kind into it and every area into the zeroed block the
// record points at; the WEP key size comes as it was set (64 or 128 bits).
AP_API int AP_CALL apWirelessGetSecurity(AP_HANDLE object, int band, int ssid, int* kind, void* record);
// Stages the area of the kind that the record points at for the next set
// request: nothing for a kind outside 1 to 6, a record without a block or a
// value the device cannot take (AP_ERR_BAD_VALUE). Network access
// protection is one setting of the device. Keys, passphrases and secrets
// reach the write journal as "(changed)" or "(unchanged)" only.
AP_API int AP_CALL apWirelessSetSecurity(AP_HANDLE object, int band, int ssid, int kind, const void* record);
// The finer security numbers of a band's eight SSIDs (the primary, then 1
// to 7), as apWirelessGetSecurity gives them.
AP_API int AP_CALL apWirelessGetMultiSsidAuthentication(AP_HANDLE object, int* types8, int band);
// Stages Open System without WEP for each of SSIDs 1 to 7 whose entry is
// non-zero (entry 0, the primary's, is not looked at).
AP_API int AP_CALL apWirelessSetMultiSsidAuthentication(AP_HANDLE object, const int* flags8, int band);

// Administrator object. The Get calls copy from what the last get request
// fetched; the Set, Add and Delete calls stage changes for the next set
// request. Text outputs are NUL-terminated within the sizes given.
// Function states: VLAN, Web Redirection, network access protection and two
// device states (0 when unset).
AP_API int AP_CALL apSysLimitAdminFunctionStatusGet(AP_HANDLE object, int* vlan, int* webRedirection,
                                                    int* accessProtection, int* state4, int* state5);
// Ranges: "FROM TO" pairs of the four range slots, blank-separated; a free
// slot gives "0.0.0.0 0.0.0.0". Buffer of 512 bytes.
AP_API int AP_CALL apSysLimitAdministratorGet(AP_HANDLE object, int* vlanEnabled, int* vlanId, int* ipEnabled,
                                              char* ranges512, int* reserved);
AP_API int AP_CALL apSysLimitAdministratorSet(AP_HANDLE object, int vlanEnabled, int vlanId, int ipEnabled,
                                              int reserved);
// Takes the first free slot; fails in the set request when all four are used.
AP_API int AP_CALL apSysLimitAdministratorAdd(AP_HANDLE object, const char* from, const char* to);
// Frees slot 1 to 4.
AP_API int AP_CALL apSysLimitAdministratorDelete(AP_HANDLE object, int index);
AP_API int AP_CALL apSysNameSettingGet(AP_HANDLE object, char* name256, char* location256);
AP_API int AP_CALL apSysNameSettingSet(AP_HANDLE object, const char* name, const char* location);
AP_API int AP_CALL apSysLoginGet(AP_HANDLE object, char* name256, char* password256);
// The write journal records the password as changed, never its text.
AP_API int AP_CALL apSysLoginSet(AP_HANDLE object, const char* name, const char* password);
AP_API int AP_CALL apSysTrapSettingGet(AP_HANDLE object, int* status, char* server30);
AP_API int AP_CALL apSysTrapSettingSet(AP_HANDLE object, int status, const char* server);
AP_API int AP_CALL apSysConsolSettingGet(AP_HANDLE object, int* status, int* protocol, int* timeout,
                                         int* pingControl);
AP_API int AP_CALL apSysConsolSettingSet(AP_HANDLE object, int status, int protocol, int timeout,
                                         int pingControl);

// DHCP server object. The Get call copies from what the last get request
// fetched; the other calls stage changes for the next set request.
// Get: the server state (a device value), the "Function Enable/Disable"
// index (0 off, 1 on), the pool kind (0 none, 1 dynamic, 2 static), the
// dynamic pool record and the static list {int32 count, pointer to entries};
// null outputs are skipped. The static list is a counted read: a null pointer
// gives the count, an array of count entries gets them.
// Dynamic pool record (1,176 bytes): first address at 0 (20), int32 range at
// 20, subnet mask at 44, gateway at 64, WINS at 84, DNS at 104 (20 each),
// domain name at 144 (1,024), int32 lease time at 1168.
// Static entry (2,196 bytes): int32 row at 0 (65535 for a new entry), host
// name at 4 (1,024), MAC at 1028, IP at 1048, subnet mask at 1068, gateway at
// 1088, WINS at 1108, DNS at 1128 (20 each), domain name from 1168 to the end.
AP_API int AP_CALL apAdvDHCPGetSetting(AP_HANDLE object, int* state, int* enable, int* poolKind,
                                       void* dynamicPool, void* staticList);
AP_API int AP_CALL apAdvDHCPServerControl(AP_HANDLE object, int enable, int poolKind);
AP_API int AP_CALL apAdvDHCPDynamicSet(AP_HANDLE object, const void* dynamicPool);
// Row 65535 appends the entry; row n replaces row n (from 0). A row that the
// list does not have fails in the set request.
AP_API int AP_CALL apAdvDHCPStaticPoolAdd(AP_HANDLE object, const void* entry);
// Removes row n (from 0); the rows after it move up.
AP_API int AP_CALL apAdvDHCPStaticPoolDelete(AP_HANDLE object, int row);

// QoS object. The Get calls copy from what the last get request fetched; the
// other calls stage changes for the next set request.
// Parameters: the switch (0 off, 1 on), the HTTP and automatic classifiers
// (0 or 1) and the mode value, band 1's AP mode plus 1 (1 Access Point,
// 2 WDS with AP, 3 WDS, 4 Wireless Client, 5 AP Repeater); null outputs are
// skipped.
AP_API int AP_CALL apAdvQosParaGet(AP_HANDLE object, int* enable, int* http, int* automatic, int* mode);
AP_API int AP_CALL apAdvQosParaSet(AP_HANDLE object, int enable, int http, int automatic);
// The rule table as a counted read on {int32 count, pointer to QoSRule
// records}: the device's 64 slots in index order, used slots first, unused
// ones with an empty name (a device that lists its used slots only gives
// those).
AP_API int AP_CALL apAdvQosListGet(AP_HANDLE object, void* query);
// What 0: the rule takes its slot (an index up to one past the used slots);
// what 1: only the rule's enabled state is taken. A slot the table cannot
// take fails the set request.
AP_API int AP_CALL apAdvQosRuleEdit(AP_HANDLE object, QoSRule rule, int what);
// Frees the slot; the rules after it move up one index.
AP_API int AP_CALL apAdvQosRuleDel(AP_HANDLE object, int index);

// Schedule object. The list copies from what the last get request fetched:
// the schedule's state into *enable, the band modes and SSID names into the
// ScheduleListInfo and its rules as a counted read on its count and records.
AP_API int AP_CALL apAdvScheduleList(AP_HANDLE object, int* enable, ScheduleListInfo* info);
// Appends a rule for the SSID (0-15).
AP_API int AP_CALL apAdvScheduleAdd(AP_HANDLE object, int ssidIndex, ScheduleRule rule);
// Replaces the rule at the position (its index minus 1).
AP_API int AP_CALL apAdvScheduleEdit(AP_HANDLE object, ScheduleRule rule, int position);
// Removes the rule of the SSID; the rules after it move up one index. An
// SSID without a rule fails the set request.
AP_API int AP_CALL apAdvScheduleDelete(AP_HANDLE object, int ssidIndex);
// The schedule's state; with a block, rule i takes the enabled state of the
// block's record i (offset 4112) for each of its count records.
AP_API int AP_CALL apAdvScheduleSetState(AP_HANDLE object, int enable, const ScheduleListInfo* info);
// AP Array object. The Get calls copy from what the last get request
// fetched; the Set calls stage changes for the next set request. Texts are
// NUL-terminated within 256 bytes.
// Get: the state (0 off, 1 on), the role (1 Master, 2 Backup Master,
// 3 Slave, 0 none), whether a scan may start, the array name and password,
// whether a limit of the Limit Administrator is on, a reserved value and the
// version of the function; null outputs are skipped.
AP_API int AP_CALL apAdvAPArrayGet(AP_HANDLE object, int* enable, int* role, int* scanAllowed, char* name256,
                                   char* password256, int* limitAdmin, int* reserved, char* version256);
// The 33 synchronised parameters, each 0 or 1.
AP_API int AP_CALL apAdvAPArrayParamatersGet(AP_HANDLE object, int* values33);
AP_API int AP_CALL apAdvAPArrayParamatersSet(AP_HANDLE object, const int* values33);
// The AP mode number of band 1 or 2 (0 Access Point, 1 WDS with AP, 2 WDS,
// 3 Wireless Client, 4 AP Repeater); 0 for a band the device lacks.
AP_API int AP_CALL apAdvAPArrayApModeGet(AP_HANDLE object, int band, int* mode);
// Switching the function on also switches both limits of the Limit
// Administrator off. The write journal records the password as changed,
// never its text.
AP_API int AP_CALL apAdvAPArraySet(AP_HANDLE object, int enable, int role, const char* name,
                                   const char* password);

// ARP spoofing prevention object: the switch (0 off, 1 on) and up to eight
// gateways. The Get calls copy from what the last get request fetched; the
// others stage changes for the next set request, whose result is the first
// failing change's.
AP_API int AP_CALL apAdvARPGetParam(AP_HANDLE object, int* enable);
AP_API int AP_CALL apAdvARPSetParam(AP_HANDLE object, int enable);
// The gateways as a counted read {int32 count, pointer}: records of 44
// bytes (int32 index from 1, IP at 4, MAC at 24, 20 each).
AP_API int AP_CALL apAdvARPGetList(AP_HANDLE object, void* query);
// Appends a gateway; fails beyond eight.
AP_API int AP_CALL apAdvARPAdd(AP_HANDLE object, const char* ip, const char* mac);
// Replaces the gateway of the list row (from 0); a row the list lacks fails.
AP_API int AP_CALL apAdvARPEdit(AP_HANDLE object, int row, const char* ip, const char* mac);
// Removes the gateway with both texts; the ones after it move up. An
// unknown gateway fails.
AP_API int AP_CALL apAdvARPDel(AP_HANDLE object, const char* ip, const char* mac);
// Time-configuration object. Get copies from what the last get request
// fetched; Set stages the seven values for the next set request. Texts are
// 256-byte buffers, NUL-terminated. Device tree: "time/syncwith" (0 off, 2
// on; Get gives 1 for any non-zero value), "time/ntpserver/ip",
// "sys/systime" (the device's date and time, as it was sent),
// "time/daylightsaving", "time/dstoffset", "time/dstdates" and
// "time/timezone". A set with NTP off makes the date text the device's time;
// with NTP on the device keeps its time. The ninth output is always empty.
AP_API AP_HANDLE AP_CALL apSysTimeConfigOpen(AP_HANDLE session, int reserved);
AP_API int AP_CALL apSysTimeConfigGet(AP_HANDLE object, int* ntpEnabled, char* server256, char* dateTime256,
                                      int* dstEnabled, int* dstOffset, char* dstDates256, int* timeZone,
                                      char* reserved256);
AP_API int AP_CALL apSysTimeConfigSet(AP_HANDLE object, int ntpEnabled, const char* server, const char* dateTime,
                                      int dstEnabled, int dstOffset, const char* dstDates, int timeZone);

// VLAN object. The Get calls copy from what the last get request fetched, or
// from the state the last successful set request of the object left; the
// Set, Add and Delete calls stage changes for the next set request.

#pragma pack(push, 1)

// One VLAN: its list row (0xFFFF for a new VLAN; not read when listing), VID,
// name and member ports (port names joined by ", ").
struct VlanEntry {
    int32_t index;
    int32_t vid;
    char name[1024];
    char untaggedPorts[1024];
    char taggedPorts[1024];
    char reserved3080[4];
};
static_assert(offsetof(VlanEntry, vid) == 4, "VLAN entry layout");
static_assert(offsetof(VlanEntry, name) == 8, "VLAN entry layout");
static_assert(offsetof(VlanEntry, untaggedPorts) == 1032, "VLAN entry layout");
static_assert(offsetof(VlanEntry, taggedPorts) == 2056, "VLAN entry layout");
static_assert(sizeof(VlanEntry) == 3084, "VLAN entry layout");

// The PVIDs of one band, in arrays of the caller: the management and LAN
// ports, the SSID ports (Primary, S-1, ...) and the WDS ports (W-1, ...).
struct PvidBlock {
    int32_t autoAssign;  // 0 manual PVIDs, 1 automatic assignment
    int32_t portCount;
    int32_t* portPvids;
    int32_t ssidCount;
    int32_t* ssidPvids;
    int32_t wdsCount;
    int32_t* wdsPvids;
    char reserved28[4];
};
static_assert(offsetof(PvidBlock, portPvids) == 8, "PVID block layout");
static_assert(offsetof(PvidBlock, ssidPvids) == 16, "PVID block layout");
static_assert(offsetof(PvidBlock, wdsPvids) == 24, "PVID block layout");
static_assert(sizeof(PvidBlock) == 32, "PVID block layout");

#pragma pack(pop)

// Status 0 off, 1 on; mode 0 to 3. Switching VLAN on sets a 2.4 GHz AP mode
// of "Wireless Client" or "WDS" to "Access Point".
AP_API int AP_CALL apAdvVlanVlanGetParameter(AP_HANDLE object, int* status, int* mode);
AP_API int AP_CALL apAdvVlanVlanSetParameter(AP_HANDLE object, int status, int reserved);
// The relation record (3,076 bytes): AP mode texts of the 2.4 GHz and 5 GHz
// bands at 0 and 1024, the Limit Administrator relation ("vlanID", "both",
// "ipaddress" or "disable") at 2048 (1,024 each). A staged record sets the
// relation only.
AP_API int AP_CALL apAdvVlanGetRelationParam(AP_HANDLE object, void* record);
AP_API int AP_CALL apAdvVlanSetRelationParam(AP_HANDLE object, const void* record);
// The VLANs as the counted read of apSysMonitorQueryInfor (VlanEntry records).
AP_API int AP_CALL apAdvVlanGetVlanList(AP_HANDLE object, void* query);
// A new VLAN (index 0xFFFF) or the one at the list row of the index; every
// port the texts do not name is no member. A row the device does not have
// fails the set request.
AP_API int AP_CALL apAdvVlanAddVlan(AP_HANDLE object, VlanEntry entry);
AP_API int AP_CALL apAdvVlanDelVlan(AP_HANDLE object, int row);
// PVIDs of band 1 (2.4 GHz) or 2 (5 GHz) into the block's arrays, up to its
// counts, with the automatic-assignment flag; the management and LAN ports
// are the same in both bands. A staged block of band 1 or 2 sets its PVIDs
// (1 to 4094) and the flag; a block of band 0 sets the flag only.
AP_API int AP_CALL apAdvVlanGetPVID(AP_HANDLE object, int band, PvidBlock* block);
AP_API int AP_CALL apAdvVlanSetPVID(AP_HANDLE object, int band, PvidBlock block);

// Log-settings object. The Get calls copy from what the last get request
// fetched; the other calls stage for the next set request.
AP_API AP_HANDLE AP_CALL apSysLogSettingsOpen(AP_HANDLE session, int reserved);
// The next set request makes the device send its log as the named file to
// the TFTP server of the PC address (netascii, one line a log entry, from the
// device's own address); the request completes once the transfer has ended,
// with AP_ERR_NO_SERVER and a message when it failed. A PC address off
// loopback fails the request and nothing is sent.
AP_API int AP_CALL apSysLogSettingsGetLog(AP_HANDLE object, const char* pcAddress, const char* fileName);
// The next set request empties the device's log.
AP_API int AP_CALL apSysLogSettingsClearLog(AP_HANDLE object);
// The log server (NUL-terminated within 20 bytes) and the flags of the log
// types; null outputs are skipped.
AP_API int AP_CALL apSysLogSettingsParaGet(AP_HANDLE object, char* server20, int* system, int* wireless,
                                           int* notice);
AP_API int AP_CALL apSysLogSettingsParaSet(AP_HANDLE object, const char* server, int system, int wireless,
                                           int notice, int serverEnabled);
// E-mail notification record (1,312 bytes, zeroed by the caller): server
// text at 0 (256), int32 authentication at 256, user name at 260 and password
// at 516 (256 each), schedule text at 772 (12), int32 port at 784, SSL/TLS at
// 788, SMTP kind at 792 (1 Internal, 2 Gmail, 3 Hotmail), enable at 796, from
// at 800 and to at 1056 (256 each). The second buffer (508 bytes) is left as
// it is. Set stages the record with the kind given, or the kind alone when
// there is no record; the write journal tells whether the password changed,
// never its text.
AP_API int AP_CALL apSysLogSettingsEmailNtfGet(AP_HANDLE object, void* reserved508, void* record);
AP_API int AP_CALL apSysLogSettingsEmailNtfSet(AP_HANDLE object, int smtpKind, const void* record);
