// "Current IP List": the DHCP server's current leases of both pools, fetched
// when the tab is selected.
#pragma once

#include "ConfigPageDlg.h"
#include "DhcpRecords.h"
#include "afxcmn.h"

class CDhcpCurrentListDlg : public CConfigPageDlg {
public:
    explicit CDhcpCurrentListDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void ClearLeases();
    // One row per lease: index, host name, MAC, IP and, for dynamic leases,
    // the lease time.
    void ShowLeases(const DhcpLeases& leases);

    CListCtrl m_wndDynamicLeases;
    CListCtrl m_wndStaticLeases;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
