// The radio panel of the Performance page: one band's radio values, with
// the rules of the band's AP mode, wireless mode and connection limit.
#pragma once

#include "ConfigPageDlg.h"
#include "WirelessPerformanceRecord.h"

class CWirelessPerformanceDlg : public CConfigPageDlg {
public:
    enum {
        kBeaconMaxChars = 3,
        kDtimMaxChars = 2,
        kAckTimeoutMaxChars = 3,
        kUserLimitMaxChars = 2,
        // List indexes of "On" and of "Disable" in the two-entry lists.
        kRadioOn = 0,
        kDisable = 0,
        kEnable = 1,
    };

    explicit CWirelessPerformanceDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Shows a band's record; the page gives the band index, the WEP-or-TKIP
    // flag and the device's rate lists first.
    virtual void SetPerformanceValues(WirelessPerformanceRecord record);

    // The operator's values into the record, which keeps what the panel
    // does not set; FALSE when a check fails (its message shown).
    BOOL GetPerformanceValues(WirelessPerformanceRecord& record);
    // Fills the list from a device's blank-separated rate list and selects
    // the first entry that begins with the current text, else entry 0.
    void FillRateCombo(const CString& listText, CComboBox& list, const CString& current);
    // The data-rate, short GI and multicast lists for the selected mode.
    void ApplyWirelessModeRule();
    // "Disable" disables the user limit and the network utilization.
    void ApplyConnectionLimitRule();
    // The model's layout: the "Network Utilization " row hidden and the
    // "Multicast Rate" row in its place; the panel ends with that row.
    void MoveMulticastRowUp();

    int m_nRadioIndex = 0;
    int m_nModeIndex = -1;  // none until a read gives a code of the table
    int m_nDataRateIndex = 0;
    int m_nTxPowerIndex = 0;
    int m_nWmmIndex = 0;
    int m_nShortGiIndex = 0;
    int m_nIgmpIndex = 0;
    int m_nConnectionLimitIndex = 0;
    int m_nUtilizationIndex = 0;
    int m_nMulticastIndex = 0;
    int m_nBeacon = 0;
    int m_nDtim = 0;
    int m_nAckTimeout = 0;
    int m_nUserLimit = 0;
    int m_nApMode = 0;
    int m_nBandIndex = 0;  // 0 2.4 GHz, 1 5 GHz
    BOOL m_bWepOrTkip = FALSE;
    CString m_strDataRateList;  // the device's lists
    CString m_strMulticastList;
    CString m_strDataRate;  // the record's texts
    CString m_strMulticastRate;

protected:
    afx_msg void OnModeChanged();
    afx_msg void OnConnectionLimitChanged();
    afx_msg void OnIgmpChanged();
    afx_msg void OnMulticastChanged();

    DECLARE_MESSAGE_MAP()

private:
    CComboBox& List(int id);
    void FillModeList();
    void ApplyApModeRule();
    // The beacon and DTIM edits are exchanged (not in the AP modes that
    // empty them).
    bool ExchangesBeaconAndDtim() const;
    void RefillMulticastForMode(const CString& mode);
};
