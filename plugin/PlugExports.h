// The module's exported functions (cdecl, plain names, listed in ZRX4410.def).
#pragma once

#include <windows.h>

#include "CommandRecords.h"
#include "HostInterface.h"
#include "NetInterface.h"

class CListCtrl;

extern "C" {
int PlugGetModuleCaps(PlugModuleCaps* caps);
int PlugReplaceSnmpObject(HANDLE hostSnmpLibrary);
int PlugSetSnmpParameter(DWORD address, const char* community1, const char* community2, int param,
                         int timeoutMs, int param2);
int PlugInitForMultiPlants(IHostSettings* host);
int PlugInit();
void PlugShow();
int PlugExit();
int PlugPreTranslateMsg(MSG* msg);
void PlugSetAsIndividual();
int PlugParseFile(const char* configPath, const char* templatePath);

// Device-list requests: asynchronous ones return the library's start code
// (0 = started) and report through the callback.
int PlugGetDeviceInfo(const char* address, PlugResultCallback callback, const char* tag, void* context);
int PlugGetSystemInfoNewAsy(const char* address, PlugResultCallback callback, void* context);
int PlugGetClinetInfor(const char* address, PlugListCallback callback, DWORD reserved, void* context);
int PlugGetChannelList(const char* address, PlugResultCallback callback, DWORD reserved, void* context);
int PlugGetTransPower(const char* address, PlugResultCallback callback, DWORD reserved, void* context);
int PlugChangeChannel(const char* address, PlugResultCallback callback, DWORD reserved, void* context,
                      int channel);
int PlugSetTransPower(const char* address, PlugResultCallback callback, DWORD reserved, void* context,
                      int power);
int PlugSetRogueAP(const char* address, PlugResultCallback callback, const char* tag, int index,
                   int classification, void* context);
int PlugGetTrafficStatsInfo(const char* address, PlugResultCallback callback, const char* tag, void* context,
                            int first, int second);
int PlugGetTrafficInfor(const char* address, PlugListCallback callback, DWORD reserved, void* context);
int PlugGetBasicConfigInfor(const char* address, PlugListCallback callback, const char* text, void* context);
int PlugGetTrapLogInfo(const char* address, PlugResultCallback callback, DWORD reserved, void* context);
int PlugSetTrapLogInfo(const char* address, PlugResultCallback callback, DWORD reserved, void* context,
                       int value);
int PlugSetIP(const char* address, PlugResultCallback callback, DWORD reserved, void* context, DWORD value);
int PlugGetMULTISSIDInfor(const char* address, PlugListCallback callback, const char* tag, void* context);
int PlugGetBasicConfigInforNew(const char* address, PlugListCallback callback, const char* tag,
                               void* context);
// Synchronous: they return 0 when the device has answered or failed.
int PlugGetSystemInfo(const char* address, char* firmwareVersion, char* mac12, DWORD* subnetMask);
int PlugGetSystemInfoNew(const char* address, char* firmwareVersion, char* mac12, DWORD* subnetMask,
                         char* gateway);
int PlugSystemCmd(const char* address, int type);
int PlugCmdAPI(unsigned command, PlugCmdArgs* args, void* callback, void* context);
// Upgrades the selected rows of this model in the host's list; returns when
// done or aborted: 0, or -1 when no selected row is of this model.
int PlugUpgradeFirmware(int mode, CListCtrl* list, void* reserved, const char* firmwarePath, int b, int c, int d,
                        int e);
// Aborts a running upgrade.
void PlugUpFirCallBack();
}
