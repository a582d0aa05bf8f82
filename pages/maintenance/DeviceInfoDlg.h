// The Device Information page: a read-only report of the managed device from
// one device information record, shown in eight stacked panels.
#pragma once

#include "DeviceRecords.h"
#include "TopPageDlg.h"

// Which band panels the page shows.
enum DeviceInfoLayout {
    kDeviceInfoNoBands = 0,
    kDeviceInfoBand1 = 1,
    kDeviceInfoBand2 = 2,
    kDeviceInfoBothBands = 3,
};

// Band count 1: from the single band's text; 2: from the two radio states,
// compared exactly; any other count: no band panels.
DeviceInfoLayout ChooseDeviceInfoLayout(int bandCount, const CString& singleBand, const CString& radio1,
                                        const CString& radio2);

// Twelve hex digits as six colon-separated pairs; missing digits stay empty.
CString FormatMacText(const CString& text);

class CDevFirmwareInfoDlg : public CConfigPageDlg {
public:
    explicit CDevFirmwareInfoDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strFirmwareVersion;
    CString m_strEthernetMac;
};

// A band's wireless MAC addresses in four rows; the fourth row is fixed.
class CDevWirelessMacDlg : public CConfigPageDlg {
public:
    explicit CDevWirelessMacDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CString m_strTitle;
    CString m_strPrimaryMac;
    CString m_strFirstSsidMac;
    CString m_strLastSsidMac;
    CStatic m_wndSsid3Label;
    CStatic m_wndSsid3Value;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()

private:
    void ArrangeRows();
};

class CDevEthernetInfoDlg : public CConfigPageDlg {
public:
    explicit CDevEthernetInfoDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strIpAddress;
    CString m_strSubnetMask;
    CString m_strGateway;
};

class CDevWirelessInfoDlg : public CConfigPageDlg {
public:
    explicit CDevWirelessInfoDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strFrame;
    CString m_strSsid;
    CString m_strChannel;
    CString m_strDataRate;
    CString m_strSecurity;
};

class CDevApArrayInfoDlg : public CConfigPageDlg {
public:
    explicit CDevApArrayInfoDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strApArray;
    CString m_strRole;
    CString m_strLocation;
};

class CDevStatusDlg : public CConfigPageDlg {
public:
    explicit CDevStatusDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strCpu;
    CString m_strMemory;
};

class CDeviceInfoDlg : public CTopPageDlg {
public:
    explicit CDeviceInfoDlg(CWnd* parent);

    // Places the Ethernet panel at (x, y) and gives its client rectangle;
    // width and height are the area above it, macHeight the MAC panels'.
    virtual void PlaceEthernetPanel(int x, int y, int width, int height, int macHeight, CRect* result);
    // Stacks the panels of the layout and sets the scroll size.
    virtual void StackPanels(int layout);
    // Fetches the record and fills the panels.
    virtual void FillDeviceInfo();
    virtual int OnCreate(LPCREATESTRUCT cs);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnReadComplete() override;

    // A child's (or grandchild's) rectangle in the page's client coordinates.
    CRect ChildRect(CWnd& child) const;

    DeviceInfoRecord m_deviceInfo;
    CString m_strPagePath;

    CDevFirmwareInfoDlg m_firmwarePanel;
    CDevWirelessMacDlg m_macBand1Panel;
    CDevWirelessMacDlg m_macBand2Panel;
    CDevEthernetInfoDlg m_ethernetPanel;
    CDevWirelessInfoDlg m_wirelessBand1Panel;
    CDevWirelessInfoDlg m_wirelessBand2Panel;
    CDevApArrayInfoDlg m_apArrayPanel;
    CDevStatusDlg m_statusPanel;

protected:
    // Fetches the record with the preset band count kept; false (record
    // and panels kept, the library's message shown) when the fetch fails.
    bool FetchRecord();
    bool FetchAndFillPanels();
    void StackPanelsWithStatus(int layout, bool showStatus);

    DECLARE_MESSAGE_MAP()

private:
    void FillPanels();
    int PlaceBandPanels(CConfigPageDlg& band1, CConfigPageDlg& band2, int layout, int y);
    int PlacePanel(CConfigPageDlg& panel, int y);
    DeviceInfoRecord m_fetchBuffer;
};

// The page that the view creates: five IPv6 rows under the Ethernet panel,
// shown when the device has IPv6 on; no status panel.
class CModelDeviceInfoDlg : public CDeviceInfoDlg {
public:
    enum { kIpv6RowCount = 5 };

    explicit CModelDeviceInfoDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void AdjustLayout() override;
    void OnReadComplete() override;
    void PlaceEthernetPanel(int x, int y, int width, int height, int macHeight, CRect* result) override;
    void StackPanels(int layout) override;
    void FillDeviceInfo() override;
    int OnCreate(LPCREATESTRUCT cs) override;

    CStatic m_wndIpv6Labels[kIpv6RowCount];
    CStatic m_wndIpv6Values[kIpv6RowCount];
    int m_nIpv6Flag = 0;
    int m_nIpv6Word = 0;
    // Saved in OnInitDialog: the Ethernet panel (page coordinates) and its
    // frame (panel coordinates).
    CRect m_rectEthernetPanel;
    CRect m_rectEthernetFrame;

private:
    void FillIpv6Rows();
};
