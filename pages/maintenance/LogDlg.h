// The Log page: a tab control over the Log View pane, which lists the log
// file that the device sends to the page's TFTP server, and the log settings
// panes. The page owns the log-settings object and the TFTP server, which
// serves from the window's creation to its destruction.
#pragma once

#include "LogRecords.h"
#include "TopPageDlg.h"
#include "afxcmn.h"
#include "kvTftp.h"

class CLogDlg;
class CLogSettingsTabDlg;

// The UDP port that the page's TFTP server serves: 69. Tests put one of
// their own before the window is created (0: one the system picks).
extern int g_nLogTftpPort;

// The name under which the device sends its log.
extern const char kLogFileName[];

// A line of the log file in its three columns.
struct LogLine {
    CString time;
    CString priority;
    CString message;
};

// The time is the text before " | ", else before the character ahead of the
// first "[", else before the character ahead of "Last" (trimmed; empty when
// the marker starts the line or there is none). The rest gives the priority
// between its first "[" and the next "]" and the message after that "]";
// without both, the priority is empty and the rest is the message.
LogLine SplitLogLine(const CString& line);

class CLogViewDlg : public CConfigPageDlg {
public:
    enum { kColumnWidth = 100, kListTop = 40 };

    explicit CLogViewDlg(CLogDlg* page);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Lists the file's lines and shows their count. A file that is not there
    // (no log came yet) gives an empty list without a message; one that
    // cannot be read shows the file-error box.
    virtual void ParseLogFile(CString path);

    CListCtrl m_wndList;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClear();
    afx_msg void OnRefresh();

    DECLARE_MESSAGE_MAP()

private:
    void ShowCount(int count);

    CLogDlg* m_pPage;
};

class CLogDlg : public CTopPageDlg {
public:
    enum {
        kBusyPeriodMs = 500,
        kEndPeriodMs = 100,
        kSmtpKindGroup = 48,  // apStyleModify's group before a new SMTP kind
        kTftpTimeoutMs = 500,
        kTftpRepeats = 3,
    };

    explicit CLogDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override { return BeginBusyWithTimer(); }
    void OnReadComplete() override;
    void OnWriteComplete(int status) override;

    // Has the device send its log to the page's server.
    void RefreshLog();
    void ClearDeviceLog();
    void SaveLogSettings(LogSettingsRecord* log, EmailNotifyRecord* email);
    // Sends the SMTP kind (1 to 3) alone, at once.
    void SelectSmtpKind(int kind);
    // The last read into the settings panes, and the log file into the list.
    void ShowSettingsAndLog();

    // The TFTP server's progress callback: a write request is let in only for
    // the log file from the managed device.
    static void OnTftpMessage(KvTFTPMsg* msg, bool& accept);
    static bool IsLogTransferAllowed(const KvTFTPMsg& msg);

    KvTFTPServer* m_pTftpServer = nullptr;
    CString m_strLogFilePath;
    CTabCtrl m_wndTab;
    CLogViewDlg* m_pLogView = nullptr;
    CLogSettingsTabDlg* m_pSettingsTab = nullptr;
    CConfigPageDlg* m_pCurrentPane = nullptr;
    int m_bClearPending = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTabChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    void StartTftpServer();
    // A write of what is staged; a write that is no clear ends a clear's
    // wait for its completion.
    void WriteStaged(bool clear);
    void LayoutPanes(int cx, int cy);
};

// The model's page: the Log page as it stands.
class CModelLogDlg : public CLogDlg {
public:
    explicit CModelLogDlg(CWnd* parent) : CLogDlg(parent) {}
};
