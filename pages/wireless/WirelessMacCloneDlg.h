// The wireless MAC clone panel of the Basic Wireless page (client mode):
// whether the AP takes another MAC address, from where, and the addresses
// that a scan found.
#pragma once

#include "ConfigPageDlg.h"
#include "DeviceRecords.h"
#include "FlatHeaderListCtrl.h"
#include "WirelessSettings.h"
#include "resource.h"

class IWirelessPage;

class CWirelessMacCloneDlg : public CConfigPageDlg {
public:
    enum SourceIndex { kAutoIndex = 0, kManualIndex = 1 };  // "MAC Source" entries

    CWirelessMacCloneDlg(CWnd* parent, IWirelessPage* page);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Shows the device's settings (source MacCloneSource, 0 as "Auto"); the
    // text "000000000000" keeps the address shown.
    void SetMacClone(int enable, int source, const CString& mac);
    // The controls' values into the settings; 1, or 0 with a message while
    // the "MAC Address" edit is enabled and holds no valid unicast address.
    int CollectMacClone(MacCloneSettings* settings);
    // The list emptied, then a row per MacCloneScanRecord, in order.
    void FillCloneList(const RecordCount& records);

    // "Enable" checked: "MAC Source" enabled, "MAC Address" and "Scan" only
    // with "Manual"; clear: all three disabled.
    void ApplyEnableRules();
    // The second half: "MAC Address" and "Scan" exactly with "Manual".
    void ApplySourceRule();

    BOOL m_bEnable = FALSE;
    CString m_strMac;
    int m_nSourceIndex = kAutoIndex;
    CFlatHeaderListCtrl m_wndList;

protected:
    afx_msg void OnEnableClicked();
    afx_msg void OnSourceChanged();
    afx_msg void OnScan();
    afx_msg void OnListClick(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    IWirelessPage* m_pPage;
};
