// The WLAN partition panels of the Filters page: link integrity and
// Ethernet to WLAN access of the band, and the partition state of each SSID.
#pragma once

#include "ConfigPageDlg.h"
#include "FilterRecords.h"

class CFilterDlg;

class CWlanPartitionDlg : public CConfigPageDlg {
public:
    CWlanPartitionDlg(CFilterDlg* page, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Operating mode 4 or 5 locks the check boxes.
    void ShowPartition(int band, int linkIntegrity, int ethernetToWlan, int operatingMode);

    int m_nBandIndex = 0;
    int m_bInternalStation = 0;
    int m_bEthernetToWlan = 0;
    int m_bLinkIntegrity = 0;

protected:
    afx_msg void OnBandChanged();
    afx_msg void OnEthernetClicked();

    CFilterDlg* m_pPage;

    DECLARE_MESSAGE_MAP()
};

// Eight rows of "Enable ", "Disable ", "Guest mode ": the primary SSID and
// "Multi-SSID 1" to "Multi-SSID 7". Rows 4 to 7 are hidden: their states stay
// as read.
class CSsidPartitionDlg : public CConfigPageDlg {
public:
    enum { kRows = kSsidPartitionCount, kShownRows = 4, kStatesPerRow = 3 };

    explicit CSsidPartitionDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    // The primary row enabled, rows 1 to 7 by the multi-SSID flag; operating
    // mode 4 or 5 disables every radio button.
    void ShowStates(CSsidPartitionBuffer& states, int multiSsid, int operatingMode);

    int m_nStates[kRows] = {};

protected:
    void EnableRow(int row, BOOL enable);
};
