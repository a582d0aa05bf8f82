// The Performance page: the radio parameters of a band, read into one
// performance record, shown and edited in the radio panel and written back
// whole.
#pragma once

#include "SecurityRecords.h"
#include "TopPageDlg.h"
#include "WirelessPerformanceRecord.h"

class CWirelessPerformanceDlg;

class CPerformanceDlg : public CTopPageDlg {
public:
    enum { kReadGroupMask = 0xC21, kBusyPeriodMs = 300 };

    explicit CPerformanceDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;

    // Reads band 2 for a non-zero band list index, band 1 otherwise.
    virtual void SelectPerformanceBand(int index);
    // Stages the record of the band (1 2.4 GHz, 2 5 GHz).
    virtual void StagePerformance(int band);
    // Shows the band's values as the last read fetched them.
    virtual void ReadBandPerformance(int band);
    // The page window's creation: the radio panel and the wireless object.
    virtual int CreatePerformanceControls(LPCREATESTRUCT cs);
    // Takes the operator's values, stages and sends them.
    virtual void SavePerformance();

    CString m_strPagePath;
    CWirelessPerformanceDlg* m_pPanel = nullptr;
    WirelessPerformanceRecord m_record = {};
    int m_nBandCount = 0;
    int m_nApMode = 0;
    int m_nBandIndex = 0;  // the band list's index: 0 2.4 GHz, 1 5 GHz
    BOOL m_bWepOrTkip = FALSE;
    int m_nSecurityKind = 0;
    WirelessSecurityRecord m_securityRecord = {};
    // The HT20/40 coexistence row; the model page creates it.
    CStatic m_wndCoexistenceLabel;
    CButton m_wndCoexistenceEnable;
    CButton m_wndCoexistenceDisable;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnBandChanged();
    afx_msg void OnSaveClicked();

    // Steps of a save: the page's and the panel's values into the record
    // (FALSE when a check fails), then the record staged and sent.
    BOOL CollectPerformance();
    void SendPerformance();

    DECLARE_MESSAGE_MAP()

private:
    bool ReadWepOrTkip(int band);
    void ReadRecordAndLists(int band);
    void ShowCoexistence();
    void LayoutBelowBandRow();
};

// The model's page: the device's current band only, without the network
// utilization, with the HT20/40 coexistence row.
class CModelPerformanceDlg : public CPerformanceDlg {
public:
    explicit CModelPerformanceDlg(CWnd* parent) : CPerformanceDlg(parent) {}

    BOOL OnInitDialog() override;
    void StagePerformance(int band) override;
    int CreatePerformanceControls(LPCREATESTRUCT cs) override;
    void SavePerformance() override;

private:
    void LayoutModelRows();
};
