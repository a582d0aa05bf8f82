// The base of every page and panel of the configuration window: the page's
// device objects, its read and write cycle, status texts, busy state and
// scrolling.
#pragma once

#include "afxwin.h"
#include "apHelp.h"
#include "ModuleMessages.h"

class CPageScroller;
class CScrollBarPicture;

class CConfigPageDlg : public CDialog {
public:
    CConfigPageDlg(UINT templateId, CWnd* parent);
    ~CConfigPageDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;

    // Arranges the controls or panels and sets the scroll size.
    virtual void AdjustLayout();
    // Prepares a read; TRUE lets it go ahead.
    virtual BOOL BeforeSendGetPacket();
    // After a successful asynchronous write (status 0).
    virtual void OnWriteComplete(int status);
    // Moves what a successful read fetched into the controls.
    virtual void OnReadComplete();
    virtual void ShowStatusText(CString text);
    virtual void ShowStatusTextId(UINT id);

    int ReadFromDevice(BOOL async);
    int WriteToDevice(BOOL async);
    static void SplitToList(CString text, CStringList& list, char separator);
    void EnableDlgItems(int firstId, int lastId, BOOL enable);
    // Every descendant window but the static texts.
    void EnableDescendants(BOOL enable);
    static CString EmptyText(const CString& a, const CString& b);
    void SetScrollSize(int cx, int cy);
    // The content scrolled back to its origin before a new layout.
    void ScrollToOrigin();

    // Shared page operations.
    BOOL ReturnTrue() { return TRUE; }
    void DoNothing() {}
    BOOL SelectFirstGroupForGet();
    BOOL BeginBusyWithTimer();
    void EndBusyOnTimer(UINT_PTR id);
    int ApplySettings() { return WriteToDevice(TRUE); }
    int CommitSettings(int) { return WriteToDevice(TRUE); }
    int RefreshFromDevice() { return ReadFromDevice(TRUE); }
    void PrepareAndReadFromDevice();
    BOOL OnInitDialogPlain();
    BOOL OnInitDialogLayout();
    BOOL ForwardPreTranslateMessage(MSG* msg) { return CConfigPageDlg::PreTranslateMessage(msg); }

    // Starts the busy state: main window disabled, the frame's busy flag, timer 1.
    void BeginBusyState(DWORD groupMask, UINT periodMs);
    // The busy state alone, for the period given, without choosing groups.
    void BeginBusyFor(UINT periodMs);
    // The busy state that leaves the main window enabled: the groups, the
    // frame's busy flag and timer 1.
    void BeginBusyKeepingWindow(DWORD groupMask, UINT periodMs);

    CString m_strLastMessage;
    AP_HANDLE m_hDeviceObj = nullptr;
    AP_HANDLE m_hMonitorObj = nullptr;
    int m_nChildEnableFlags = 0;  // bit 0: enable children with the page, bit 1: disable them
    CPageScroller* m_pScroller = nullptr;
    CScrollBarPicture* m_pScrollBarPicture = nullptr;  // shared by the pages
    int m_bReadPending = 0;

    enum { kChildEnableOnEnable = 1, kChildDisableOnDisable = 2 };
    static const int kNoDeviceObject = -600;

protected:
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg LRESULT OnPageReadDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageWriteDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageIsBusy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);

    static int AP_CALL ReadCompletionCallback(DWORD data, int code, const char* message, DWORD context,
                                              const char* address);
    static int AP_CALL WriteCompletionCallback(DWORD data, int code, const char* message, DWORD context,
                                               const char* address);
    void ShowLibraryMessage(int code);

    DECLARE_MESSAGE_MAP()
};
