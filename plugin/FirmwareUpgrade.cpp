// PlugUpgradeFirmware and PlugUpFirCallBack: the firmware upgrade of the
// selected rows of the host's device list.
#include <winsock2.h>
#include <windows.h>

#include "DeviceHandles.h"
#include "FirmwareJob.h"
#include "FirmwareJobQueue.h"
#include "HostSettings.h"
#include "LocalAddress.h"
#include "PlugExports.h"
#include "WaitPumping.h"
#include "afxwin.h"

namespace {

// Second source of the account in mode 0, read when the host key gives no PC address.
const char kFixedAccountKey[] = "SoftWare\\Korvane\\Halvard II v3.0\\AdvanceSystem";
const DWORD kValueBufferSize = 256;

struct TransferAccount {
    CString pcAddress, user, password;
};

// A text value of a key under HKEY_CURRENT_USER, read into a zeroed 256-byte
// buffer; empty when missing.
CString ReadKeyText(const CString& keyPath, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
    char buffer[kValueBufferSize + 1] = {0};
    // The size passed is one less than the buffer, so a stored text without a terminator still
    // ends at the spare zero byte. A longer value makes the query fail and gives an empty text, as
    // does a value that is not REG_SZ.
    DWORD size = kValueBufferSize, type = 0;
    LONG read = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_SZ ? CString(buffer) : CString();
}

TransferAccount ReadAccountFromKey(const CString& keyPath) {
    TransferAccount account;
    account.user = ReadKeyText(keyPath, "FtpUserName");
    account.password = ReadKeyText(keyPath, "FtpPasswordTmp");
    account.pcAddress = ReadKeyText(keyPath, "RemoteFtpIpAddress");
    return account;
}

// Mode 0 takes the whole account from the registry; the fallback replaces user and password too,
// not just the missing address. Other modes ask for the host's account and choose a local address
// from the device's address and netmask. If none is found, the empty address later makes
// StartFirmwareTransfer mark the row with kProgressInvalidIp.
TransferAccount AccountForRow(const CFirmwareJobQueue& queue, int row) {
    if (queue.m_nMode == 0) {
        TransferAccount account = ReadAccountFromKey(HostKeyPath());
        return account.pcAddress.IsEmpty() ? ReadAccountFromKey(kFixedAccountKey) : account;
    }
    TransferAccount account;
    GetFtpAccount(account.user, account.password);
    if (!SelectLocalAddress(account.pcAddress, queue.Cell(row, COL_ADDRESS), queue.Cell(row, COL_NETMASK)))
        account.pcAddress.Empty();
    return account;
}

// A row with a step text is left out, so one that already shows a step is not taken again.
bool TakesPart(const CFirmwareJobQueue& queue, int row) {
    return queue.IsSelected(row) && queue.Cell(row, COL_MODEL) == g_strModelName &&
           queue.Cell(row, COL_SUFFIX) == g_strModelSuffix && queue.GetStepText(row).IsEmpty();
}

// The first two steps of every taking row; the rows in list order.
CArray<int> EnqueueImageSteps(CFirmwareJobQueue* queue, const char* path, int b, int c, int d) {
    CArray<int> rows;
    for (int row = 0; row < queue->RowCount(); ++row) {
        if (!TakesPart(*queue, row)) continue;
        const TransferAccount account = AccountForRow(*queue, row);
        queue->TakeRow(row);
        queue->SetStepText(row, "");
        queue->SetProgressText(row, kProgressRunning);
        // With b = 60, c = 30 and d = 10, the image job carries 60 and 70 and the update job 30
        // and 0. The texts keep the order in which StartFirmwareTransfer reads them by index 0 to
        // 3, and a null pointer ends the list.
        EnqueueFirmwareJob(queue, FWJOB_SEND_IMAGE, row, b, b + d, static_cast<const char*>(account.pcAddress),
                           static_cast<const char*>(account.user), static_cast<const char*>(account.password), path,
                           static_cast<const char*>(nullptr));
        EnqueueFirmwareJob(queue, FWJOB_UPDATE, row, c, 0, static_cast<const char*>(nullptr));
        rows.Add(row);
    }
    return rows;
}

// The jobs without a row stand between the per-row groups, so all resets are queued behind the
// wait for the earlier answers, and the success reports come last. With c = 30, d = 10 and e = 20,
// the answer wait carries 40, each reset 20 and the wait after them 20.
void EnqueueClosingSteps(CFirmwareJobQueue* queue, const CArray<int>& rows, int c, int d, int e) {
    EnqueueFirmwareJob(queue, FWJOB_AWAIT_ANSWERS, kNoRow, 0, c + d, kProgressWaiting,
                       static_cast<const char*>(nullptr));
    EnqueueFirmwareJob(queue, FWJOB_RESET_COUNTER, kNoRow, 0, 0, static_cast<const char*>(nullptr));
    for (int i = 0; i < rows.GetSize(); ++i)
        EnqueueFirmwareJob(queue, FWJOB_RESET, rows[i], e, 0, static_cast<const char*>(nullptr));
    EnqueueFirmwareJob(queue, FWJOB_WAIT, kNoRow, 0, e, static_cast<const char*>(nullptr));
    for (int i = 0; i < rows.GetSize(); ++i)
        EnqueueFirmwareJob(queue, FWJOB_REPLACE_PROGRESS, rows[i], 0, 0, kProgressWaiting, kProgressRunning,
                           static_cast<const char*>(nullptr));
    for (int i = 0; i < rows.GetSize(); ++i)
        EnqueueFirmwareJob(queue, FWJOB_REPORT_SUCCESS, rows[i], 0, 0, static_cast<const char*>(nullptr));
}

}  // namespace

extern "C" int PlugUpgradeFirmware(int mode, CListCtrl* list, void*, const char* firmwarePath, int b, int c, int d,
                                   int e) {
    // Switches MFC to this module's state for the length of the call, which an exported function
    // needs before it uses MFC objects.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!list) return -1;
    CFirmwareJobQueue* queue = new CFirmwareJobQueue(mode, list);
    // Set before the queue runs, so that PlugUpFirCallBack can reach it while RunQueue is still
    // busy.
    g_pFirmwareQueue = queue;
    // A null path becomes a text, because a null pointer inside the job's text list would look
    // like its end.
    const CArray<int> rows = EnqueueImageSteps(queue, firmwarePath ? firmwarePath : "", b, c, d);
    if (rows.IsEmpty()) {
        delete queue;
        return -1;
    }
    EnqueueClosingSteps(queue, rows, c, d, e);
    // The return value does not tell whether devices succeeded: 0 means that rows were queued and
    // run, and -1 that there was no list or no row taking part. Failures show in the rows'
    // progress texts.
    queue->RunQueue();
    delete queue;
    // The host's own loop ends only now.
    RepostKeptQuit();
    return 0;
}

extern "C" void PlugUpFirCallBack() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (g_pFirmwareQueue) g_pFirmwareQueue->Abort();
}
