// The queue of a firmware upgrade of the host's list: jobs run in order
// inside a message-pumping wait; progress goes to two columns of the list.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "afxcmn.h"
#include "afxcoll.h"
#include "afxstr.h"
#include "apHelp.h"

class FirmwareJob;

// A row of the upgrade and its address when it was taken.
struct TakenRow {
    int row;
    CString address;
};

// Step texts (column 7) and progress texts (column 8).
extern const char kStepWriteConfig[];
extern const char kStepUpdate[];
extern const char kStepReset[];
extern const char kStepDone[];
extern const char kProgressRunning[];
extern const char kProgressWaiting[];
extern const char kProgressOk[];
extern const char kProgressNoResponse[];
extern const char kProgressInvalidIp[];
extern const char kProgressInvalidPath[];
extern const char kProgressAborted[];

// Header names of the host's columns.
extern const char kColumnAddress[];
extern const char kColumnMac[];
extern const char kColumnNetmask[];
extern const char kColumnVersion[];
extern const char kColumnRetry[];

enum HostListColumn {
    COL_ADDRESS = 0,
    COL_MODEL = 1,
    COL_SUFFIX = 2,
    COL_MAC = 3,
    COL_NETMASK = 4,
    COL_VERSION = 5,
    COL_STEP = 7,
    COL_PROGRESS = 8,
    COL_RETRY = 9,
};

class CFirmwareJobQueue : public CPtrList {
public:
    CFirmwareJobQueue(int mode, CListCtrl* list);
    virtual ~CFirmwareJobQueue();
    CFirmwareJobQueue(const CFirmwareJobQueue&) = delete;
    CFirmwareJobQueue& operator=(const CFirmwareJobQueue&) = delete;

    // Runs every job; returns when none is left.
    void RunQueue();
    // Stops the upgrade: every selected row not "OK" becomes "Aborted!".
    void Abort();
    // Deletes all jobs and stops the step timer.
    virtual void ClearQueue();
    void RunNextJob();

    // False when no timer could be made: the step has then timed out at once.
    bool StartStepTimer(int row, int units);
    void StopStepTimer();
    void OnStepTimeout();

    // The rows of the upgrade are taken once, at its start, with their
    // addresses: what the host selects meanwhile changes nothing.
    void TakeRow(int row);
    const std::vector<TakenRow>& TakenRows() const { return m_takenRows; }
    // The first taken row whose address (when taken) is the address, or -1.
    int FindRowByAddress(const CString& address) const;
    bool IsSelected(int row) const;
    int RowCount() const;

    CString GetColumnText(int row, const char* header) const;
    void SetColumnText(int row, const char* header, const char* text);
    CString GetStepText(int row) const { return Cell(row, COL_STEP); }
    void SetStepText(int row, const char* text) { SetCell(row, COL_STEP, text); }
    CString GetProgressText(int row) const { return Cell(row, COL_PROGRESS); }
    void SetProgressText(int row, const char* text) { SetCell(row, COL_PROGRESS, text); }
    CString Cell(int row, int column) const;
    void SetCell(int row, int column, const char* text);

    // The library's context of this queue's requests, and the live queue it
    // names (null once that queue is gone).
    DWORD Context() const { return m_nSerial; }
    static CFirmwareJobQueue* FromContext(DWORD context);

    int m_nMode;
    int m_nTimerPeriod = 1000;
    CListCtrl* m_pList;
    UINT_PTR m_nTimerId = 0;
    BOOL m_bBusy = FALSE;
    BOOL m_bRunning = FALSE;
    int m_nCounter = 0;
    int m_nTimerRow = -1;

private:
    int FindColumn(const char* header) const;
    static void CALLBACK StepTimerProc(HWND, UINT, UINT_PTR id, DWORD);

    DWORD m_nSerial;
    std::vector<TakenRow> m_takenRows;
};

// How step timers are made: the system's thread timer by default; a test may
// put its own (an empty function restores the system's). Returns the
// previous one.
typedef std::function<UINT_PTR(UINT elapseMs, TIMERPROC proc)> StepTimerMaker;
StepTimerMaker SetStepTimerMaker(StepTimerMaker maker);

// The queue of the running upgrade, for PlugUpFirCallBack; null when none.
extern CFirmwareJobQueue* g_pFirmwareQueue;
