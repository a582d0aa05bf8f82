// One step of a firmware upgrade, queued in a CFirmwareJobQueue.
#pragma once

#include "afxcoll.h"
#include "afxstr.h"

class CFirmwareJobQueue;

enum FirmwareJobType {
    FWJOB_WAIT = 1,
    FWJOB_AWAIT_ANSWERS = 2,
    FWJOB_START_TIMER = 3,
    FWJOB_STOP_TIMER = 4,
    FWJOB_RESET_COUNTER = 5,
    FWJOB_CLEAR_WHEN_COUNTED = 6,
    FWJOB_COUNT_DOWN = 8,
    FWJOB_REPLACE_PROGRESS = 9,
    FWJOB_SET_RETRY = 10,
    FWJOB_SEND_IMAGE = 11,
    FWJOB_REPORT_SUCCESS = 12,
    FWJOB_UPDATE = 13,
    FWJOB_RESET = 14,
    FWJOB_NOTHING = 15,
};

const int kNoRow = -1;

class FirmwareJob {
public:
    FirmwareJob(CFirmwareJobQueue* queue, int type, int row, int units, int timeoutMs)
        : m_nType(type), m_nRow(row), m_nUnits(units), m_nTimeout(timeoutMs), m_pQueue(queue) {}

    void Run();
    CString Text(int index) const { return index < m_texts.GetSize() ? m_texts[index] : CString(); }

    int m_nType;
    int m_nRow;       // kNoRow: no row
    int m_nUnits;     // 10 ms (wait) or 30 ms (step timer) units
    int m_nTimeout;   // ms, for the library
    CStringArray m_texts;
    CFirmwareJobQueue* m_pQueue;

private:
    friend struct FirmwareJobTable;
    void Wait();
    void AwaitAnswers();
    void StartTimer();
    void StopTimer();
    void ResetCounter();
    void ClearWhenCounted();
    void CountDown();
    void ReplaceProgress();
    void SetRetry();
    void SendImage();
    void ReportSuccess();
    void StartUpdate();
    void StartReset();
    void Nothing() {}
};

// Creates a job with the texts up to a null pointer and appends it.
void EnqueueFirmwareJob(CFirmwareJobQueue* queue, int type, int row, int timeoutMs, int units, ...);
