// The Intrusion page: the access points that the device hears, with their
// classification (new, valid, neighbourhood, rogue), a scan and the marking
// of the checked rows.
#pragma once

#include "FlatHeaderListCtrl.h"
#include "TopPageDlg.h"

struct IntrusionApRecord;

class CIntrusionDlg : public CTopPageDlg {
public:
    // Entries of the filter list, by index.
    enum Filter { kFilterAll = 0, kFilterValid, kFilterNeighborhood, kFilterRogue, kFilterNew };
    // Columns of the list; "Index" holds the device's index in decimal.
    enum Column { kTypeColumn = 0, kIndexColumn = 7 };

    // A "Set As" button: the type it gives, its classification code and the
    // masks for at most and more than kSmallMarkRows checked rows.
    struct MarkRule {
        UINT nButton;
        const char* type;
        int nCode;
        DWORD smallMask;
        DWORD largeMask;
    };
    static const int kSmallMarkRows = 48;

    explicit CIntrusionDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The filter at "All", the rows read again, every check and "Select All"
    // cleared, the Valid choice of Save taken.
    virtual void DoGetConfig();
    // Lists the page band's neighbours that pass the filter.
    void ApplyFilter();
    // Stages the rule's class for the checked rows and writes.
    void MarkCheckedRows(const MarkRule& rule);
    void StartMarkBusy(DWORD mask, UINT periodMs);
    // The band of the band list: 1 for its first entry, otherwise 2.
    int PageBand() const;

    static int AP_CALL DetectCallback(DWORD data, int code, const char* message, DWORD context,
                                      const char* address);

    CString m_strPagePath;
    CFlatHeaderListCtrl m_wndList;
    int m_nReportedBand = 0;  // the band the library reported at the last read
    int m_nBand = 0;
    int m_nFilter = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnBandChanged();
    afx_msg void OnFilterChanged();
    afx_msg void OnDetect();
    afx_msg void OnMarkClicked(UINT id);
    afx_msg void OnSaveClicked();
    afx_msg void OnCheckAll();
    afx_msg void OnMarkChoice(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    void AddRow(const IntrusionApRecord& record);
    void SetMarkChoiceForFilter(int filter);
    void CheckAllRows(BOOL check);
    int CheckedRowCount() const;
    void ArrangeControls(int cx, int cy);
    void SetColumnShares(int cx);
};

// The model's page: one band, the one the device reports; no band list.
class CModelIntrusionDlg : public CIntrusionDlg {
public:
    explicit CModelIntrusionDlg(CWnd* parent) : CIntrusionDlg(parent) {}
    BOOL OnInitDialog() override;
};
