// Control interface of the emulated devices behind ZRX4410apHelp.dll, for the
// tests and the demo. Devices live at loopback addresses (127.0.0.0/8).
// A device's state is one tree in the layout of its configuration file (root
// "cfg4410"): the settings that the configuration rule table maps sit at its
// paths and in its value forms ("wan/rg/inf[id=1]/static/netmask",
// "sys/user[id=1]/name", "wlan/inf[id=1]/ssid"); the others at places of the
// emulator's own ("sys/name", "monitor/station[index=1]/mac"). Paths are
// segments separated by "/", each with an optional [attr=value] filter;
// values are texts as the tree holds them.
#pragma once

#include "apHelp.h"

// Removes every device, pending request, injected failure and journal entry.
AP_API void AP_CALL apEmuReset();
// Creates a device with the default state; FALSE for a non-loopback address.
AP_API BOOL AP_CALL apEmuCreateDevice(const char* address);
AP_API BOOL AP_CALL apEmuRemoveDevice(const char* address);
AP_API BOOL AP_CALL apEmuHasDevice(const char* address);

// State of a device.
AP_API BOOL AP_CALL apEmuSetValue(const char* address, const char* path, const char* value);
// Copies the value (empty when missing) into the buffer; returns its full
// length, or -1 without such a device or element.
AP_API int AP_CALL apEmuGetValue(const char* address, const char* path, char* buffer, int size);
// A loaded state is also the device's saved configuration.
AP_API BOOL AP_CALL apEmuLoadState(const char* address, const char* file);
AP_API BOOL AP_CALL apEmuSaveState(const char* address, const char* file);

// The configurations a device keeps beside its running state, both the
// default state at its creation: the saved one ("Save And Active" saves the
// running state into it, "Discard Changes" puts it back) and the factory one
// (a factory reset makes it the running and the saved state). The control
// interface's values change the running state only.
enum { AP_EMU_SAVED_STATE = 1, AP_EMU_FACTORY_STATE = 2 };
AP_API BOOL AP_CALL apEmuSetStoredValue(const char* address, int which, const char* path, const char* value);
// As apEmuGetValue, from a stored configuration.
AP_API int AP_CALL apEmuGetStoredValue(const char* address, int which, const char* path, char* buffer, int size);
// TRUE when the running state equals the stored configuration.
AP_API BOOL AP_CALL apEmuStateMatches(const char* address, int which);

// Failures and timing.
// The next request started fails: at its start when atStart is set (the start
// code is the code), otherwise in its completion (code and message).
AP_API void AP_CALL apEmuFailNext(int code, const char* message, BOOL atStart);
// The next request started that succeeds reports this message in place of
// the library's own.
AP_API void AP_CALL apEmuMessageNext(const char* message);
// A silent device answers nothing: its requests complete with AP_ERR_TIMEOUT
// after the session's time-out.
AP_API BOOL AP_CALL apEmuSetSilent(const char* address, BOOL silent);
// Delay of asynchronous completions in milliseconds (0: the next loop turn).
AP_API void AP_CALL apEmuSetDelay(int milliseconds);
// Number of asynchronous completions still to come.
AP_API int AP_CALL apEmuPendingCount();

// Journals. The call journal lists the ap... functions called, one name a line;
// the write journal lists "path=value" lines that set requests wrote to a
// device. Both return the full length and copy what fits.
AP_API int AP_CALL apEmuCallJournal(char* buffer, int size);
AP_API int AP_CALL apEmuWriteJournal(const char* address, char* buffer, int size);
// The style journal: a line "OBJECT MASK MODE" (all decimal; the object's
// handle) for every apStyleModify call.
AP_API int AP_CALL apEmuStyleJournal(char* buffer, int size);
AP_API void AP_CALL apEmuClearJournals();

// Neighbour access points of a device: "monitor/neighbor[index=N]" with
// band, channel, bssid, bandtext, ssid, lastseen, type and status; the band
// the device detects on at "monitor/intrusionband" (1 when unset).
// What the next refresh of a neighbour monitor (kind 2) on the device finds:
// "<neighbor index=...>...</neighbor>" elements (none: an empty list), which
// then replace the device's neighbour list. FALSE without such a device or for
// a text that is not such elements.
AP_API BOOL AP_CALL apEmuQueueScan(const char* address, const char* neighbours);

// What the scans of the Basic Wireless page find, both bands in one list
// each: access points "monitor/survey[index=N]" with band, channel, rssi,
// bssid, security and ssid (the client scan, monitor kind 3, and the site
// survey, kind 4), and MAC clone addresses "monitor/clonemac[index=N]/mac"
// (kind 8); BSSIDs and MACs as 12 upper-case hexadecimal digits.
// A band's settings beside them: "wlan/inf[id=B]/cwmmode" (the channel width:
// 0 20 MHz, 1 automatic 20/40 MHz, 2 automatic 20/40/80 MHz),
// "channeltable/wdschannel" (the WDS modes' channels, comma-separated like
// "channeltable/channel"), "ap_mode_second" (the second mode value),
// "wds/peer[id=1..4]" and "macclone/enable", "source" and "mac"; the
// country code text at "sys/country_name" and the application index at
// "wlan/application".

// What an AP array scan (monitor kind 6) of a device finds: the arrays
// "monitor/aparray[index=N]" with name, masterip, mac, masters, backups,
// slaves and total, and the members of the current array
// "monitor/apmember[index=N]" with role, ip, mac and location.
// The ARP spoofing prevention gateways: "arp/gateway[index=N]" with ip and
// mac, N from 1 in list order.

// What the last apSnmpSetSession call of a session gave (community texts are
// not kept): address, time-out and the two parameters.
AP_API BOOL AP_CALL apEmuSessionInfo(AP_HANDLE session, char* address, int size, int* timeoutMs,
                                     int* param, int* param2);

// A firmware image that the emulated devices take starts with the line
// "ZRX-4410 firmware VERSION" (VERSION: 1 to 31 printable characters without
// spaces); action 7 keeps it ("sys/pendingfw"), action 8 makes it the
// device's version ("sys/fwver"). Any other file, and a missing one, is
// rejected with 500.
//
// An access control list file that the emulated devices take and write is a
// text: the line "ZRX-4410 acl", then one address a line as 12 hexadecimal
// digits, at most 256; lines end with CR LF or LF. Any other file is
// rejected with 500.
//
// The PC side of device transfers: the folder that the PC's transfer server
// publishes (empty: no server runs).
AP_API void AP_CALL apEmuSetTransferFolder(const char* folder);
// The device's log: "syslog/line" elements in document order, one a log
// entry, as "time | [priority]message" ("syslog/line[id=1]" names one). A
// set request that carries apSysLogSettingsGetLog sends them by real TFTP.
// The UDP port of the PC's TFTP server that devices send their log to (69
// until a reset or another call).
AP_API void AP_CALL apEmuSetTftpPort(int port);
// The next `times` transfers of the action fail in their completion with the
// code and message (cleared by a reset).
AP_API void AP_CALL apEmuFailTransferAction(int action, int times, int code, const char* message);
// The next `times` transfers of the action that send a file to the PC (3 and
// 11) complete as successes, but the file never arrives (cleared by a reset).
AP_API void AP_CALL apEmuWithholdTransferFile(int action, int times);
// The member names of the last archive the device fetched with action 19,
// one a line; returns the full length and copies what fits.
AP_API int AP_CALL apEmuFetchedArchiveMembers(const char* address, char* buffer, int size);
// Lines of the transfers and alive probes started, with their arguments
// (never an account or password): "transfer action=3 pc=127.0.0.1
// file=backup.qcf timeout=2000", "alive address=127.0.0.10 timeout=2000".
AP_API int AP_CALL apEmuCommandJournal(char* buffer, int size);
// Whether the last transfer carried this account.
AP_API BOOL AP_CALL apEmuLastTransferAccountIs(const char* user, const char* password);
