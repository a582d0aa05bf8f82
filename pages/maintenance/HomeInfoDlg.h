// The Home information page: a read-only summary of the managed device from
// one device information record. Each completed read also publishes the
// device's address and netmask and hands the main frame both AP modes.
#pragma once

#include "DeviceRecords.h"
#include "TopPageDlg.h"

// Row arrangements of the page, chosen from the band count and the band
// states of the record.
enum HomeLayout {
    kHomeLayoutNoSsidRanges = 0,
    kHomeLayoutBand1Ranges = 1,
    kHomeLayoutBand2Ranges = 2,
    kHomeLayoutAllRows = 3,
};

// Band count 1: layout 1; band count 2: from the two state texts, compared
// exactly; any other count: layout 0.
HomeLayout ChooseHomeLayout(int bandCount, const CString& band1State, const CString& band2State);

class CHomeInfoDlg : public CTopPageDlg {
public:
    // Rows of the page, from the top.
    enum { kRowCount = 13 };

    explicit CHomeInfoDlg(CWnd* parent);

    // Fetches the record from the device object and fills the rows.
    virtual void ShowDeviceInfo();
    virtual int OnCreate(LPCREATESTRUCT cs);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnReadComplete() override;

    // Hides the layout's rows (each in its initial place) and closes up the
    // visible ones in table order in the places of the initial arrangement.
    void ArrangeHomeRows(HomeLayout layout);

    // The page's label and value of a row (from 0).
    CStatic& RowLabel(int row) { return m_wndLabels[row]; }
    CStatic& RowValue(int row) { return m_wndValues[row]; }

    DeviceInfoRecord m_deviceInfo;
    CString m_strPagePath;

protected:
    // The band count preset before each fetch.
    void ReadComplete(int presetBandCount);
    afx_msg void OnTimer(UINT_PTR id);

    CStatic m_wndLabels[kRowCount];
    CStatic m_wndValues[kRowCount];

    // Fetches and shows the record; false (rows kept) when the fetch fails.
    bool FetchAndShowDeviceInfo();
    // Moves a child to the origin plus the offset (left alone if there).
    void PlaceChild(CWnd& child, const CPoint& origin, const CPoint& offset);

    DECLARE_MESSAGE_MAP()

private:
    void ArrangeInitialRows();
    // Top lefts of the rows in the initial arrangement, from the top, as
    // offsets from row 1's label.
    CPoint m_labelSlots[kRowCount];
    CPoint m_valueSlots[kRowCount];
    void PublishDeviceInfo();
    void FillRows();
    HomeLayout LayoutFromRecord() const;
};

// The page that the view creates: two more rows for the IPv6 and link-local
// addresses, shown when the device has IPv6 on.
class CModelHomeInfoDlg : public CHomeInfoDlg {
public:
    explicit CModelHomeInfoDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void AdjustLayout() override;
    void OnReadComplete() override;
    void ShowDeviceInfo() override;
    int OnCreate(LPCREATESTRUCT cs) override;

    CStatic m_wndIpv6Label;
    CStatic m_wndIpv6;
    CStatic m_wndLinkLocalLabel;
    CStatic m_wndLinkLocal;
    // The record's IPv6 state: 1 shows the two rows.
    int m_nIpv6State = 0;
};
