/*
 * Starts the image fetch, the update and the reset of a queued row's device, each as an
 * asynchronous library request, and handles their answers. A start function marks the row as
 * waiting, points the shared command session at the row's address and then issues the request. The
 * completion finds the queue through the context value and the row through the address text, and
 * changes the progress text only while the row still waits. A request that cannot start is passed
 * to the same completion.
 */
#include "FirmwareTransfers.h"

#include "DeviceHandles.h"
#include "DeviceRequestSupport.h"
#include "FirmwareJob.h"
#include "FirmwareJobQueue.h"
#include "HostSettings.h"
#include "UploadCheck.h"

namespace {

const char kFailureReport[] = " Snmp Ack: Firmware update ";
const char kLibraryTag[] = "(SNMPClass) ";

enum FirmwareAction {
    kActionImage = 7,
    kActionUpdate = 8,
    kActionReset = 9,
};

// The session handle is one global for all rows, so each start function calls this before its
// request; without it the session could still point at another row's device.
void RetargetAtRow(CFirmwareJobQueue& queue, const FirmwareJob& job) {
    RetargetSession(g_hCommandSession, queue.GetColumnText(job.m_nRow, kColumnAddress), 0, job.m_nTimeout);
}

// File name after the last backslash; the folder before it (when there is
// one) becomes the host's home directory.
bool TakeFirmwareFile(const CString& path, CString& fileName) {
    // For "C:\fw\ap.bin" the cut is 5: the name is "ap.bin" and the folder "C:\fw". A path such as
    // "\ap.bin" has cut 0 and still gives a name, but no folder is set.
    const int cut = path.ReverseFind('\\');
    fileName = cut >= 0 ? path.Mid(cut + 1) : path;
    if (!IsPlainFileName(fileName)) return false;
    if (cut > 0 && IsLocalTransfer()) SetHostHomeDir(path.Left(cut));
    return true;
}

CString WithoutLibraryTag(const CString& message) {
    // The terminating null is not counted, so 12 characters are compared and removed.
    const int length = static_cast<int>(sizeof kLibraryTag - 1);
    return message.Left(length) == kLibraryTag ? message.Mid(length) : message;
}

const char* TextOf(const char* text) { return text ? text : ""; }

int RowOf(CFirmwareJobQueue* queue, const char* address) {
    return queue ? queue->FindRowByAddress(TextOf(address)) : -1;
}

// The row of a completion that still waits for it, or -1.
int WaitingRow(CFirmwareJobQueue* queue, const char* address) {
    // The progress text is the only mark of an open request. Once it has changed, a late or second
    // answer finds no row and cannot overwrite the newer text.
    const int row = RowOf(queue, address);
    return row >= 0 && queue->GetProgressText(row) == kProgressWaiting ? row : -1;
}

// A request that did not start completes at once with the library's text.
void CompleteUnstarted(int code, DeviceAccessCallback done, CFirmwareJobQueue& queue, int row) {
    char message[256] = {0};
    apSnmpGetErrorMsg(code, message);
    // The completion runs here directly, before the start function returns, and finds the row by
    // the same address column that the session was pointed at.
    done(0, code, message, queue.Context(), queue.GetColumnText(row, kColumnAddress));
}

void FinishStep(DWORD context, int code, const char* message, const char* address) {
    CFirmwareJobQueue* queue = CFirmwareJobQueue::FromContext(context);
    const int row = WaitingRow(queue, address);
    if (row >= 0) queue->SetProgressText(row, code == 0 ? kProgressRunning : TextOf(message));
}

void StartStep(CFirmwareJobQueue& queue, const FirmwareJob& job, int action, const char* step,
               DeviceAccessCallback done) {
    // Waiting must be set before the request starts, because the completion ignores a row that
    // shows anything else, also when CompleteUnstarted calls it.
    queue.SetProgressText(job.m_nRow, kProgressWaiting);
    queue.SetStepText(job.m_nRow, step);
    RetargetAtRow(queue, job);
    const int started = apPlugSysUpGradeFTPEx(g_hSysCommandObj, action, "", "", "", "", job.m_nTimeout, done,
                                              queue.Context(), AP_MODE_ASYNC);
    if (started != 0) CompleteUnstarted(started, done, queue, job.m_nRow);
}

}  // namespace

void StartFirmwareTransfer(CFirmwareJobQueue& queue, const FirmwareJob& job) {
    // The timer covers the image transfer only; StartStep starts none. Each early return below
    // must stop it again, while a started or failed request leaves that to OnFirmwareTransferDone.
    if (!queue.StartStepTimer(job.m_nRow, job.m_nUnits)) return;
    RetargetAtRow(queue, job);
    const CString pcAddress = job.Text(0);
    if (pcAddress.IsEmpty()) {
        queue.SetProgressText(job.m_nRow, kProgressInvalidIp);
        queue.StopStepTimer();
        return;
    }
    CString fileName;
    if (!TakeFirmwareFile(job.Text(3), fileName)) {
        queue.SetProgressText(job.m_nRow, kProgressInvalidPath);
        queue.StopStepTimer();
        return;
    }
    queue.SetProgressText(job.m_nRow, kProgressWaiting);
    queue.SetStepText(job.m_nRow, kStepWriteConfig);
    const int started =
        apPlugSysUpGradeFTPEx(g_hSysCommandObj, kActionImage, pcAddress, job.Text(1), job.Text(2), fileName,
                              job.m_nTimeout, OnFirmwareTransferDone, queue.Context(), AP_MODE_ASYNC);
    if (started != 0) CompleteUnstarted(started, OnFirmwareTransferDone, queue, job.m_nRow);
}

void StartUpdateStep(CFirmwareJobQueue& queue, const FirmwareJob& job) {
    StartStep(queue, job, kActionUpdate, kStepUpdate, OnUpdateStepDone);
}

void StartResetStep(CFirmwareJobQueue& queue, const FirmwareJob& job) {
    StartStep(queue, job, kActionReset, kStepReset, OnResetStepDone);
}

int AP_CALL OnFirmwareTransferDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    CFirmwareJobQueue* queue = CFirmwareJobQueue::FromContext(context);
    const int row = WaitingRow(queue, address);
    if (row >= 0 && code == 0) queue->SetProgressText(row, kProgressRunning);
    if (row >= 0 && code != 0) {
        queue->SetProgressText(row, TextOf(message));
        ReportToHost(CString(TextOf(address)) + kFailureReport + WithoutLibraryTag(TextOf(message)));
    }
    // A late answer of a row that already timed out leaves the next step's timer running.
    const int timedRow = RowOf(queue, address);
    // The row is looked up without the waiting test, since the lines above have already replaced
    // its waiting text and WaitingRow would now give -1.
    if (timedRow >= 0 && queue->m_nTimerRow == timedRow) queue->StopStepTimer();
    return 0;
}

int AP_CALL OnUpdateStepDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    FinishStep(context, code, message, address);
    return 0;
}

int AP_CALL OnResetStepDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    FinishStep(context, code, message, address);
    return 0;
}
