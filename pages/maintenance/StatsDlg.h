// The Statistics page: the device's Ethernet and WLAN traffic counters on
// two tabs, each read under the please-wait dialog and cleared by a write
// followed by a read.
#pragma once

#include "DeviceRecords.h"
#include "PleaseWaitDlg.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CStatsDlg;

// A tab's panel: the counter values, two heading bars on 0xC8C8C8, Refresh
// and Clear.
class CStatsPanelDlg : public CConfigPageDlg {
public:
    CStatsPanelDlg(UINT templateId, CStatsDlg* page, int tab, UINT refreshId);

    BOOL OnInitDialog() override { return OnInitDialogLayout(); }
    // The scroll size is the panel's own window size.
    void AdjustLayout() override;

    void EnableButtons(BOOL enable);

    const int m_nTab;
    const UINT m_nRefreshId;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnRefresh();
    afx_msg void OnClear();

    CStatsDlg* m_pPage;
    CBrush m_brushHeading;

    DECLARE_MESSAGE_MAP()
};

class CEthernetStatsDlg : public CStatsPanelDlg {
public:
    enum { kValueCount = 15 };

    explicit CEthernetStatsDlg(CStatsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strValues[kValueCount];
};

class CWlanStatsDlg : public CStatsPanelDlg {
public:
    enum { kValueCount = 22 };

    explicit CWlanStatsDlg(CStatsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strValues[kValueCount];
};

class CStatsDlg : public CTopPageDlg {
public:
    enum { kEthernetTab = 0, kWlanTab = 1 };
    enum { kWaitTimer = 1 };
    // The guard of every read and clear, and the end of a completed read.
    static const UINT kGuardMs = 30000;
    static const UINT kEndWaitMs = 100;

    explicit CStatsDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;

    void RefreshEthernetStats();
    void RefreshWlanStats();
    void ClearEthernetStats();
    void ClearWlanStats();
    // All values "0" while the record's clear flag is set, else its words.
    void ShowEthernetCounters(const EthernetStatsRecord& record);
    void ShowWlanCounters(const WlanStatsRecord& record);

    // The panels' buttons.
    void OnPanelRefresh(int tab);
    void OnPanelClear(int tab);

    CTabCtrl m_wndTab;
    int m_bClearPending = 0;
    CWlanStatsDlg* m_pWlanPanel = nullptr;
    CEthernetStatsDlg* m_pEthernetPanel = nullptr;
    CStatsPanelDlg* m_pShownPanel = nullptr;
    CPleaseWaitDlg* m_pWaitDlg = nullptr;
    CString m_strPagePath;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void RefreshTab(int tab);
    // Selects the group, opens the wait and starts the read.
    void StartRead(DWORD groupMask);
    // Stages the clear, marks its group and starts the write.
    void StartClear(int which, DWORD clearMask);
    // The wait dialog with the guard timer.
    void OpenWait();
    // Ends the wait: timer, main window, wait dialog, tab control and buttons.
    void EndWait();
    void EnableTabControls(BOOL enable);
};

// The page that the view creates: one band and the basic Ethernet counters.
class CModelStatsDlg : public CStatsDlg {
public:
    explicit CModelStatsDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnReadComplete() override;

private:
    void HideWlanBand2();
};
