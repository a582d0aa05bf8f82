// The device transfers of a firmware upgrade and their completions.
#pragma once

#include "apHelp.h"

class CFirmwareJobQueue;
class FirmwareJob;

// Action 7: the device fetches the image (texts: PC address, user,
// password, firmware path).
void StartFirmwareTransfer(CFirmwareJobQueue& queue, const FirmwareJob& job);
// Actions 8 and 9 for the job's row.
void StartUpdateStep(CFirmwareJobQueue& queue, const FirmwareJob& job);
void StartResetStep(CFirmwareJobQueue& queue, const FirmwareJob& job);

int AP_CALL OnFirmwareTransferDone(DWORD data, int code, const char* message, DWORD context, const char* address);
int AP_CALL OnUpdateStepDone(DWORD data, int code, const char* message, DWORD context, const char* address);
int AP_CALL OnResetStepDone(DWORD data, int code, const char* message, DWORD context, const char* address);
