// The module's exported functions (cdecl, plain names, listed in ZRX4410.def).
#pragma once

#include <windows.h>

#include "HostInterface.h"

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
}
