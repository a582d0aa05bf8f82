// The DHCP server page: a tab control over three panels (dynamic pool, static
// pool, current leases). The page owns the DHCP object and the DHCP monitor;
// the panels check the operator's values and call its staging operations.
#pragma once

#include "DhcpCurrentListDlg.h"
#include "DhcpDynamicPoolDlg.h"
#include "DhcpRecords.h"
#include "DhcpStaticPoolDlg.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CDhcpServerDlg : public CTopPageDlg {
public:
    enum {
        kDhcpMonitorKind = 5,
        kLeasesSelector = 3,
        kReadGroupMask = 15,
        kBusyPeriodMs = 500,
        // A server state from which both "Function Enable/Disable" lists stay disabled.
        kLockedServerState = 4,
        // Bits of the pending-read flags.
        kServerControlPending = 1,
        kDynamicPoolPending = 2,
    };

    explicit CDhcpServerDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnReadComplete() override;
    void OnWriteComplete(int status) override;

    // Staging operations of the panels.
    // Stages the server control; switching the server off is written at once.
    void StageServerControl(int enable, int poolKind);
    // Stages the pool and writes it with what is staged (synchronously).
    void StageDynamicPool(const DhcpDynamicPoolRecord& record);
    // Stages a new or replaced entry and writes it.
    void AddStaticEntry(const DhcpStaticPoolEntry& entry);
    // Deletes a row, with the static panel's server control and pool kind 1.
    void DeleteStaticEntry(int row);

    // Empties the lease lists and starts their refresh.
    void RefreshLeases();
    static int AP_CALL LeasesCallback(DWORD data, int code, const char* message, DWORD context,
                                      const char* address);

    CTabCtrl m_wndTab;
    CDhcpDynamicPoolDlg* m_pDynamicPool = nullptr;
    CDhcpStaticPoolDlg* m_pStaticPool = nullptr;
    CDhcpCurrentListDlg* m_pCurrentList = nullptr;
    CConfigPageDlg* m_pCurrentPanel = nullptr;
    int m_nPendingReads = 0;
    // What the last apAdvDHCPGetSetting gave first.
    int m_nServerState = 0;
    CString m_strPagePath;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnTabChanged(NMHDR* nm, LRESULT* result);
    afx_msg LRESULT OnDhcpRefresh(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void ReadServerControl();
    void ReadDynamicPool();
    void ReadStaticList();
    void LayoutPanels(int cx, int cy);
    void ShowLeases(AP_HANDLE monitor);
};
