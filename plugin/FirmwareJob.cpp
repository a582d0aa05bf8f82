#include "FirmwareJob.h"

#include <cstdarg>
#include <cstdlib>

#include "FirmwareJobQueue.h"
#include "FirmwareTransfers.h"
#include "HostSettings.h"
#include "WaitPumping.h"

namespace {

const int kAnswerPollUnits = 20;
const char kSuccessReport[] = " Update F/W OK.";
const char kUpdatedVersion[] = "UpdatedFW";

}  // namespace

struct JobTypeEntry {
    int type;
    bool rowInProgress;  // runs only while the row is ".....", counted up first
    void (FirmwareJob::*run)();
};

// The member functions are private; the table lives with them.
struct FirmwareJobTable {
    static const JobTypeEntry* Find(int type);
    static const JobTypeEntry kEntries[];
    static const JobTypeEntry kOther;
};

const JobTypeEntry FirmwareJobTable::kEntries[] = {
    {FWJOB_WAIT, false, &FirmwareJob::Wait},
    {FWJOB_AWAIT_ANSWERS, false, &FirmwareJob::AwaitAnswers},
    {FWJOB_START_TIMER, false, &FirmwareJob::StartTimer},
    {FWJOB_STOP_TIMER, false, &FirmwareJob::StopTimer},
    {FWJOB_RESET_COUNTER, false, &FirmwareJob::ResetCounter},
    {FWJOB_CLEAR_WHEN_COUNTED, false, &FirmwareJob::ClearWhenCounted},
    {FWJOB_COUNT_DOWN, false, &FirmwareJob::CountDown},
    {FWJOB_REPLACE_PROGRESS, false, &FirmwareJob::ReplaceProgress},
    {FWJOB_SET_RETRY, true, &FirmwareJob::SetRetry},
    {FWJOB_SEND_IMAGE, true, &FirmwareJob::SendImage},
    {FWJOB_REPORT_SUCCESS, true, &FirmwareJob::ReportSuccess},
    {FWJOB_UPDATE, true, &FirmwareJob::StartUpdate},
    {FWJOB_RESET, true, &FirmwareJob::StartReset},
    {FWJOB_NOTHING, true, &FirmwareJob::Nothing},
};

// Type 7, types below 1 and above 15: a row in progress is counted up and down.
const JobTypeEntry FirmwareJobTable::kOther = {0, true, &FirmwareJob::CountDown};

const JobTypeEntry* FirmwareJobTable::Find(int type) {
    for (const JobTypeEntry& entry : kEntries)
        if (entry.type == type) return &entry;
    return &kOther;
}

void FirmwareJob::Run() {
    const JobTypeEntry* entry = FirmwareJobTable::Find(m_nType);
    if (entry->rowInProgress) {
        if (m_pQueue->GetProgressText(m_nRow) != kProgressRunning) return;
        ++m_pQueue->m_nCounter;
    }
    (this->*entry->run)();
}

void FirmwareJob::Wait() { WaitPumping(m_nUnits); }

// Polls until no row of the upgrade shows the first text or the step timer
// ends; the rows that still show it get "No Response!".
void FirmwareJob::AwaitAnswers() {
    CFirmwareJobQueue& q = *m_pQueue;
    const CString waiting = Text(0);
    auto anyWaiting = [&q, &waiting] {
        for (const TakenRow& taken : q.TakenRows())
            if (q.GetProgressText(taken.row) == waiting) return true;
        return false;
    };
    for (bool timing = q.StartStepTimer(kNoRow, m_nUnits); timing; timing = q.m_bBusy != FALSE) {
        WaitPumping(kAnswerPollUnits);
        if (!anyWaiting()) {
            q.StopStepTimer();
            return;
        }
    }
    for (const TakenRow& taken : q.TakenRows())
        if (q.GetProgressText(taken.row) == waiting) q.SetProgressText(taken.row, kProgressNoResponse);
}

void FirmwareJob::StartTimer() { m_pQueue->StartStepTimer(m_nRow, m_nUnits); }
void FirmwareJob::StopTimer() { m_pQueue->StopStepTimer(); }
void FirmwareJob::ResetCounter() { m_pQueue->m_nCounter = 0; }

void FirmwareJob::ClearWhenCounted() {
    if (m_pQueue->m_nCounter == std::atoi(Text(0))) m_pQueue->ClearQueue();
}

void FirmwareJob::CountDown() { --m_pQueue->m_nCounter; }

void FirmwareJob::ReplaceProgress() {
    if (m_pQueue->GetProgressText(m_nRow) == Text(0)) m_pQueue->SetProgressText(m_nRow, Text(1));
}

void FirmwareJob::SetRetry() { m_pQueue->SetColumnText(m_nRow, kColumnRetry, Text(0)); }
void FirmwareJob::SendImage() { StartFirmwareTransfer(*m_pQueue, *this); }

void FirmwareJob::ReportSuccess() {
    CFirmwareJobQueue& q = *m_pQueue;
    ReportToHost(q.GetColumnText(m_nRow, kColumnMac) + kSuccessReport);
    q.SetStepText(m_nRow, kStepDone);
    q.SetProgressText(m_nRow, kProgressOk);
    q.SetColumnText(m_nRow, kColumnVersion, kUpdatedVersion);
}

void FirmwareJob::StartUpdate() { StartUpdateStep(*m_pQueue, *this); }
void FirmwareJob::StartReset() { StartResetStep(*m_pQueue, *this); }

void EnqueueFirmwareJob(CFirmwareJobQueue* queue, int type, int row, int timeoutMs, int units, ...) {
    FirmwareJob* job = new FirmwareJob(queue, type, row, units, timeoutMs);
    va_list texts;
    va_start(texts, units);
    for (const char* text = va_arg(texts, const char*); text; text = va_arg(texts, const char*))
        job->m_texts.Add(CString(text));
    va_end(texts);
    queue->AddTail(job);
}
