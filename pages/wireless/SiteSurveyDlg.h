// The site survey panel of the Basic Wireless page: the access points that
// a scan found. In the WDS modes a click adds the row's BSSID to the WDS
// peers; in the client modes it takes the row's channel and SSID into the
// band panel.
#pragma once

#include "ConfigPageDlg.h"
#include "DeviceRecords.h"
#include "FlatHeaderListCtrl.h"
#include "WirelessPage.h"
#include "resource.h"

class CSiteSurveyDlg : public CConfigPageDlg {
public:
    CSiteSurveyDlg(CWnd* parent, IWirelessPage* page);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The band's AP mode (the page's mode rules tell it); Scan picks the
    // scan kind from it.
    void KeepApMode(int mode);
    void ClearList();
    // Appends a row for each record of the band filter, in order; the
    // records are of the scan kind.
    void FillSurveyList(const RecordCount& records);

    // What the last Scan asked for, and so what the records are:
    // kSurveySite or kSurveyClient.
    int m_nScanKind = kSurveySite;
    int m_nApMode = 0;
    int m_nBandFilter = 0;  // the band that the last Scan scanned
    CFlatHeaderListCtrl m_wndList;

protected:
    afx_msg void OnScan();
    afx_msg void OnListClick(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    template <class Record>
    void AddRows(const RecordCount& records);
    void TakeIntoBandPanel(int row);
    void AddToWdsPeers(int row);

    IWirelessPage* m_pPage;
};
