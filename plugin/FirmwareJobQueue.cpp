#include "FirmwareJobQueue.h"

#include <cstring>
#include <map>

#include "FirmwareJob.h"
#include "WaitPumping.h"

const char kStepWriteConfig[] = "Write Config:1";
const char kStepUpdate[] = "Update F/W:2";
const char kStepReset[] = "Reset";
const char kStepDone[] = "Update F/W";
const char kProgressRunning[] = ".....";
const char kProgressWaiting[] = "..";
const char kProgressOk[] = "OK";
const char kProgressNoResponse[] = "No Response!";
const char kProgressInvalidIp[] = "Invalid IP!";
const char kProgressInvalidPath[] = "Invalid file path!";
const char kProgressAborted[] = "Aborted!";

const char kColumnAddress[] = "IP Address";
const char kColumnMac[] = "Mac Address";
const char kColumnNetmask[] = "Netmask";
const char kColumnVersion[] = "FW Version";
const char kColumnRetry[] = "Retry";

CFirmwareJobQueue* g_pFirmwareQueue = nullptr;

namespace {

const int kStepTimerUnitMs = 30;
const int kBusyWaitUnits = 10;
const int kAbortWaitUnits = 200;
const int kHeaderBufferSize = 256;

std::map<DWORD, CFirmwareJobQueue*>& LiveQueues() {
    static std::map<DWORD, CFirmwareJobQueue*> queues;
    return queues;
}

std::map<UINT_PTR, CFirmwareJobQueue*>& TimerOwners() {
    static std::map<UINT_PTR, CFirmwareJobQueue*> owners;
    return owners;
}

DWORD NextSerial() {
    static DWORD serial = 0;
    return ++serial;
}

StepTimerMaker& TimerMaker() {
    static StepTimerMaker maker;
    return maker;
}

UINT_PTR MakeStepTimer(UINT elapseMs, TIMERPROC proc) {
    return TimerMaker() ? TimerMaker()(elapseMs, proc) : ::SetTimer(nullptr, 0, elapseMs, proc);
}

}  // namespace

CFirmwareJobQueue::CFirmwareJobQueue(int mode, CListCtrl* list)
    : m_nMode(mode), m_pList(list), m_nSerial(NextSerial()) {
    LiveQueues()[m_nSerial] = this;
}

CFirmwareJobQueue::~CFirmwareJobQueue() {
    ClearQueue();
    LiveQueues().erase(m_nSerial);
    if (g_pFirmwareQueue == this) g_pFirmwareQueue = nullptr;
}

CFirmwareJobQueue* CFirmwareJobQueue::FromContext(DWORD context) {
    auto it = LiveQueues().find(context);
    return it == LiveQueues().end() ? nullptr : it->second;
}

void CFirmwareJobQueue::RunQueue() {
    while (!IsEmpty()) {
        if (m_bBusy)
            WaitPumping(kBusyWaitUnits);
        else
            RunNextJob();
    }
}

void CFirmwareJobQueue::RunNextJob() {
    if (IsEmpty()) return;
    m_bRunning = TRUE;
    FirmwareJob* job = static_cast<FirmwareJob*>(RemoveHead());
    job->Run();
    delete job;
    m_bRunning = FALSE;
}

void CFirmwareJobQueue::ClearQueue() {
    while (!IsEmpty()) delete static_cast<FirmwareJob*>(RemoveHead());
    StopStepTimer();
}

void CFirmwareJobQueue::Abort() {
    if (IsEmpty()) return;
    while (m_bBusy) WaitPumping(kAbortWaitUnits);
    ClearQueue();
    for (int row = 0; row < RowCount(); ++row)
        if (IsSelected(row) && GetProgressText(row) != kProgressOk) SetProgressText(row, kProgressAborted);
}

StepTimerMaker SetStepTimerMaker(StepTimerMaker maker) {
    StepTimerMaker previous = TimerMaker();
    TimerMaker() = std::move(maker);
    return previous;
}

bool CFirmwareJobQueue::StartStepTimer(int row, int units) {
    StopStepTimer();
    m_nTimerRow = row;
    m_bBusy = TRUE;
    m_nTimerId = MakeStepTimer(static_cast<UINT>(units > 0 ? units : 0) * kStepTimerUnitMs, StepTimerProc);
    if (!m_nTimerId) {
        // Nothing would ever end the step.
        OnStepTimeout();
        return false;
    }
    TimerOwners()[m_nTimerId] = this;
    return true;
}

void CFirmwareJobQueue::StopStepTimer() {
    m_bBusy = FALSE;
    if (!m_nTimerId) return;
    ::KillTimer(nullptr, m_nTimerId);
    TimerOwners().erase(m_nTimerId);
    m_nTimerId = 0;
}

void CFirmwareJobQueue::OnStepTimeout() {
    if (m_nTimerRow != kNoRow) SetProgressText(m_nTimerRow, kProgressNoResponse);
    StopStepTimer();
}

void CALLBACK CFirmwareJobQueue::StepTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = TimerOwners().find(id);
    if (it == TimerOwners().end()) {
        ::KillTimer(nullptr, id);
        return;
    }
    it->second->OnStepTimeout();
}

int CFirmwareJobQueue::RowCount() const { return m_pList ? m_pList->GetItemCount() : 0; }

bool CFirmwareJobQueue::IsSelected(int row) const {
    return m_pList && row >= 0 && (m_pList->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void CFirmwareJobQueue::TakeRow(int row) { m_takenRows.push_back(TakenRow{row, Cell(row, COL_ADDRESS)}); }

int CFirmwareJobQueue::FindRowByAddress(const CString& address) const {
    for (const TakenRow& taken : m_takenRows)
        if (taken.address == address) return taken.row;
    return -1;
}

CString CFirmwareJobQueue::Cell(int row, int column) const {
    if (!m_pList || row < 0 || column < 0) return CString();
    return m_pList->GetItemText(row, column);
}

void CFirmwareJobQueue::SetCell(int row, int column, const char* text) {
    if (m_pList && row >= 0 && column >= 0) m_pList->SetItemText(row, column, text);
}

int CFirmwareJobQueue::FindColumn(const char* header) const {
    if (!m_pList) return -1;
    for (int column = 0;; ++column) {
        char buffer[kHeaderBufferSize] = {0};
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_TEXT;
        lvc.pszText = buffer;
        lvc.cchTextMax = kHeaderBufferSize - 1;
        if (!m_pList->GetColumn(column, &lvc)) return -1;
        if (std::strcmp(buffer, header) == 0) return column;
    }
}

CString CFirmwareJobQueue::GetColumnText(int row, const char* header) const { return Cell(row, FindColumn(header)); }

void CFirmwareJobQueue::SetColumnText(int row, const char* header, const char* text) {
    SetCell(row, FindColumn(header), text);
}
