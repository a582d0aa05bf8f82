// The Device Information page and its panels.
#include "DeviceInfoDlg.h"

#include <cstring>

#include "DeviceHandles.h"
#include "PageScroller.h"
#include "TextFunctions.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Shows the device's status record in a stack of child panels, one for each group of values.
// FetchRecord reads the record, FillPanels copies it into the panels, and StackPanels places the
// ones that fit the radio bands in use below the firmware panel and sets the scroll size. The band
// count in m_deviceInfo is both an input to the next fetch and part of its result, so it must be
// set before filling. The model's page reuses this path, leaves out the status panel and adds IPv6
// rows, which are children of the page laid over an enlarged Ethernet panel.
const char kPagePath[] = "Status \\ Device Information";

// Band indexes of the record's two-band fields.
const int kBand1 = 0;
const int kBand2 = 1;

const char kSingleBandTitle[] = "Wireless MAC Address: ";
const char kBand1Title[] = "Wireless MAC Address(2.4GHz): ";
const char kBand2Title[] = "Wireless MAC Address(5GHz): ";
const char kBand1Frame[] = "Wireless (2.4GHz) ";
const char kBand2Frame[] = "Wireless (5GHz) ";
const char kSsid3Label[] = "SSID3: ";
const char kSsid3Value[] = "00:00:00:00:00:00 ";
const char kFirstSsidLabel[] = "SSID1: ";
const char kLastSsidLabel[] = "SSID2: ";
const char kSingleBand24[] = "band2dot4gHz";
const char kNoGateway[] = "N/A";

const int kSsid3LabelWidth = 100;
const int kSsid3ValueWidth = 200;
const int kScrollWidth = 600;
const int kScrollBottomMargin = 10;
const int kIpv6On = 1;
const int kIpv6PanelGrowth = 95;
// The five rows need 5 + 4 * 20 + 15 = 100 pixels below the gateway: the first gap, four row steps
// and the height of the last row. The frame grows by exactly that.
const int kIpv6FrameGrowth = 100;
const int kIpv6LabelX = 23;
const int kIpv6FirstRowGap = 5;
const int kIpv6RowPitch = 20;
const int kIpv6StaticWidth = 150;
// Also the starting height of the SSID3 texts, until ArrangeRows sizes them.
const int kIpv6StaticHeight = 15;

struct RadioLayout {
    const char* band1;
    const char* band2;
    DeviceInfoLayout layout;
};

// The texts are compared exactly, including case, so a state such as "On" matches no row.
const RadioLayout kRadioLayouts[] = {
    {"off", "off", kDeviceInfoNoBands},
    {"on", "off", kDeviceInfoBand1},
    {"off", "on", kDeviceInfoBand2},
    {"on", "on", kDeviceInfoBothBands},
};

struct BandPanels {
    DeviceInfoLayout layout;
    bool band1;
    bool band2;
};

// Tells PlaceBandPanels which panel of a pair to show. It serves both the MAC pair and the
// wireless pair, so the two follow the same choice.
const BandPanels kBandPanels[] = {
    {kDeviceInfoNoBands, false, false},
    {kDeviceInfoBand1, true, false},
    {kDeviceInfoBand2, false, true},
    {kDeviceInfoBothBands, true, true},
};

// The model page's IPv6 rows: ids and labels.
struct Ipv6Row {
    UINT labelId;
    UINT valueId;
    const char* label;
};

// Row order matters: FillIpv6Rows lists its values in the same order, and AdjustLayout stacks the
// rows by index.
const Ipv6Row kIpv6Rows[CModelDeviceInfoDlg::kIpv6RowCount] = {
    {IDC_DEV_IPV6_ADDRESS_LABEL, IDC_DEV_IPV6_ADDRESS, "IPv6 IP Address"},
    {IDC_DEV_IPV6_PREFIX_LABEL, IDC_DEV_IPV6_PREFIX, "IPv6 Prefix"},
    {IDC_DEV_LINK_LOCAL_LABEL, IDC_DEV_LINK_LOCAL, "Link-Local IP Address"},
    {IDC_DEV_LINK_LOCAL_PREFIX_LABEL, IDC_DEV_LINK_LOCAL_PREFIX, "Link-Local Prefix"},
    {IDC_DEV_IPV6_GATEWAY_LABEL, IDC_DEV_IPV6_GATEWAY, "IPv6 Gateway"},
};

// A prefix length, empty when neither the address nor the prefix is set.
CString PrefixText(const CString& address, int prefix) {
    // Both parts are tested so that a prefix of 0 still shows when an address is set.
    if (address.IsEmpty() && prefix == 0) return CString();
    return IntText(prefix);
}

// The parameter is a reference to a 20-character array, so a field of another size doesn't compile
// here.
CString MacField(const char (&field)[20]) { return FormatMacText(FieldText(field)); }

int ClientHeight(CWnd& wnd) {
    CRect rect;
    wnd.GetClientRect(&rect);
    return rect.Height();
}

}  // namespace

// With one band, the band's name decides: "band2dot4gHz" gives band 1 and any other text, even an
// empty one, gives band 2. With two bands the on/off states decide, so "on" and "off" give band 1.
// Any other count, or a state that is neither text, gives no bands.
DeviceInfoLayout ChooseDeviceInfoLayout(int bandCount, const CString& singleBand, const CString& radio1,
                                        const CString& radio2) {
    if (bandCount == 1) return singleBand == kSingleBand24 ? kDeviceInfoBand1 : kDeviceInfoBand2;
    if (bandCount != 2) return kDeviceInfoNoBands;
    for (const RadioLayout& entry : kRadioLayouts)
        if (radio1 == entry.band1 && radio2 == entry.band2) return entry.layout;
    return kDeviceInfoNoBands;
}

// Puts colons between six pairs of characters, so "001122AABBCC" becomes "00:11:22:AA:BB:CC". The
// input must have no separators of its own. Characters after the twelfth are dropped.
CString FormatMacText(const CString& text) {
    const int kPairs = 6;
    const int kPairWidth = 2;
    CString result;
    for (int pair = 0; pair < kPairs; ++pair) {
        const int at = pair * kPairWidth;
        if (pair) result += ":";
        // Short input leaves the missing pairs empty but keeps their colons: "00112" gives
        // "00:11:2:::" and an empty text gives five colons.
        if (at < text.GetLength()) result += text.Mid(at, kPairWidth);
    }
    return result;
}

// Panels.

CDevFirmwareInfoDlg::CDevFirmwareInfoDlg(CWnd* parent) : CConfigPageDlg(IDD_DEV_FIRMWARE_INFO, parent) {}

void CDevFirmwareInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEV_FIRMWARE, m_strFirmwareVersion);
    DDX_Text(pDX, IDC_DEV_ETHERNET_MAC, m_strEthernetMac);
}

BEGIN_MESSAGE_MAP(CDevWirelessMacDlg, CConfigPageDlg)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CDevWirelessMacDlg::CDevWirelessMacDlg(CWnd* parent) : CConfigPageDlg(IDD_DEV_WIRELESS_MAC, parent) {}

void CDevWirelessMacDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEV_MAC_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_DEV_MAC_PRIMARY, m_strPrimaryMac);
    DDX_Text(pDX, IDC_DEV_MAC_FIRST, m_strFirstSsidMac);
    DDX_Text(pDX, IDC_DEV_MAC_LAST, m_strLastSsidMac);
}

int CDevWirelessMacDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    const DWORD style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    // Created at the corner with a provisional size; ArrangeRows gives both texts their place once
    // the template's controls can be measured.
    m_wndSsid3Label.Create(kSsid3Label, style, CRect(0, 0, kSsid3LabelWidth, kIpv6StaticHeight), this);
    m_wndSsid3Value.Create(kSsid3Value, style, CRect(0, 0, kSsid3ValueWidth, kIpv6StaticHeight), this);
    return 0;
}

BOOL CDevWirelessMacDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // Can't be done in OnCreate, because a dialog's template controls don't exist until after
    // WM_CREATE.
    ArrangeRows();
    return TRUE;
}

// Rows from the "Primary: " row: SSID1 under it in its place, SSID2 at
// 2h + 20 (value 2h + 23), SSID3 at 3h + 30 (value 3h + 33).
void CDevWirelessMacDlg::ArrangeRows() {
    CWnd& primaryLabel = *GetDlgItem(IDC_DEV_MAC_PRIMARY_LABEL);
    CWnd& firstLabel = *GetDlgItem(IDC_DEV_MAC_FIRST_LABEL);
    CWnd& lastLabel = *GetDlgItem(IDC_DEV_MAC_LAST_LABEL);
    const CRect labelRect = ChildRectIn(*this, primaryLabel);
    const CRect valueRect = ChildRectIn(*this, *GetDlgItem(IDC_DEV_MAC_PRIMARY));
    const int h = labelRect.Height();
    const int top = labelRect.top;
    const int labelWidth = labelRect.Width();

    firstLabel.SetWindowText(kFirstSsidLabel);
    const CRect firstRect = ChildRectIn(*this, firstLabel);
    PlaceWindow(firstLabel, labelRect.left, firstRect.top, labelWidth, firstRect.Height());
    CWnd& firstValue = *GetDlgItem(IDC_DEV_MAC_FIRST);
    MoveWindowTo(firstValue, valueRect.left, ChildRectIn(*this, firstValue).top);

    lastLabel.SetWindowText(kLastSsidLabel);
    PlaceWindow(lastLabel, labelRect.left, top + 2 * h + 20, labelWidth, h);
    MoveWindowTo(*GetDlgItem(IDC_DEV_MAC_LAST), valueRect.left, top + 2 * h + 23);

    PlaceWindow(m_wndSsid3Label, labelRect.left, top + 3 * h + 30, kSsid3LabelWidth, h);
    PlaceWindow(m_wndSsid3Value, valueRect.left, top + 3 * h + 33, kSsid3ValueWidth, h);
    // Controls created in code start with the system font, unlike those from the template, so they
    // are given the dialog's font.
    m_wndSsid3Label.SetFont(GetFont());
    m_wndSsid3Value.SetFont(GetFont());

    CRect own;
    GetWindowRect(&own);
    // Makes room for the added rows. For a label height of 15 the panel grows by 55 pixels.
    SizeWindowTo(*this, own.Width(), own.Height() + 3 * h + 10);
}

CDevEthernetInfoDlg::CDevEthernetInfoDlg(CWnd* parent) : CConfigPageDlg(IDD_DEV_ETHERNET_INFO, parent) {}

void CDevEthernetInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEV_IP_ADDRESS, m_strIpAddress);
    DDX_Text(pDX, IDC_DEV_SUBNET_MASK, m_strSubnetMask);
    DDX_Text(pDX, IDC_DEV_GATEWAY, m_strGateway);
}

CDevWirelessInfoDlg::CDevWirelessInfoDlg(CWnd* parent) : CConfigPageDlg(IDD_DEV_WIRELESS_INFO, parent) {}

void CDevWirelessInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEV_WIRELESS_FRAME, m_strFrame);
    DDX_Text(pDX, IDC_DEV_SSID, m_strSsid);
    DDX_Text(pDX, IDC_DEV_CHANNEL, m_strChannel);
    DDX_Text(pDX, IDC_DEV_DATA_RATE, m_strDataRate);
    DDX_Text(pDX, IDC_DEV_SECURITY, m_strSecurity);
}

CDevApArrayInfoDlg::CDevApArrayInfoDlg(CWnd* parent) : CConfigPageDlg(IDD_DEV_AP_ARRAY_INFO, parent) {}

void CDevApArrayInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEV_AP_ARRAY, m_strApArray);
    DDX_Text(pDX, IDC_DEV_AP_ROLE, m_strRole);
    DDX_Text(pDX, IDC_DEV_AP_LOCATION, m_strLocation);
}

CDevStatusDlg::CDevStatusDlg(CWnd* parent) : CConfigPageDlg(IDD_DEV_STATUS, parent) {}

void CDevStatusDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEV_CPU, m_strCpu);
    DDX_Text(pDX, IDC_DEV_MEMORY, m_strMemory);
}

// The page.

BEGIN_MESSAGE_MAP(CDeviceInfoDlg, CTopPageDlg)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CDeviceInfoDlg::CDeviceInfoDlg(CWnd* parent)
    : CTopPageDlg(IDD_DEVICE_INFORMATION, parent),
      m_firmwarePanel(this),
      m_macBand1Panel(this),
      m_macBand2Panel(this),
      m_ethernetPanel(this),
      m_wirelessBand1Panel(this),
      m_wirelessBand2Panel(this),
      m_apArrayPanel(this),
      m_statusPanel(this) {
    // Both records are cleared and copied as raw bytes, so their type must stay plain data,
    // without members such as CString.
    std::memset(&m_deviceInfo, 0, sizeof m_deviceInfo);
    std::memset(&m_fetchBuffer, 0, sizeof m_fetchBuffer);
}

int CDeviceInfoDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // Pairs each panel with its template. The two bands use separate objects on the same template,
    // so a change to that template affects both.
    const struct {
        CConfigPageDlg& panel;
        UINT dialog;
    } panels[] = {
        {m_firmwarePanel, IDD_DEV_FIRMWARE_INFO},     {m_macBand1Panel, IDD_DEV_WIRELESS_MAC},
        {m_macBand2Panel, IDD_DEV_WIRELESS_MAC},      {m_ethernetPanel, IDD_DEV_ETHERNET_INFO},
        {m_wirelessBand1Panel, IDD_DEV_WIRELESS_INFO}, {m_wirelessBand2Panel, IDD_DEV_WIRELESS_INFO},
        {m_apArrayPanel, IDD_DEV_AP_ARRAY_INFO},      {m_statusPanel, IDD_DEV_STATUS},
    };
    // Each panel's own OnInitDialog has run when Create returns, so the panels can be measured and
    // filled from here on.
    for (const auto& entry : panels) entry.panel.Create(entry.dialog, this);
    m_hDeviceObj = apSysDeviceInforOpen(g_hPageSession, 0);
    return 0;
}

void CDeviceInfoDlg::DoDataExchange(CDataExchange* pDX) { CTopPageDlg::DoDataExchange(pDX); }

BOOL CDeviceInfoDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    // This panel anchors the stack and is the one StackPanelsWithStatus doesn't move. The others
    // are shown when they are placed.
    if (m_firmwarePanel.m_hWnd) m_firmwarePanel.ShowWindow(SW_SHOW);
    return TRUE;
}

CRect CDeviceInfoDlg::ChildRect(CWnd& child) const { return ChildRectIn(*this, child); }

void CDeviceInfoDlg::OnReadComplete() {
    // Asks for both bands; FetchRecord passes the count along with the request.
    m_deviceInfo.bandCount = 2;
    FillDeviceInfo();
}

void CDeviceInfoDlg::FillDeviceInfo() { FetchAndFillPanels(); }

// Reads into a separate buffer and copies it over on success, so a failed read leaves m_deviceInfo
// as it was. The error text then goes to the status line and the caller gets false.
bool CDeviceInfoDlg::FetchRecord() {
    // A zeroed record, so that nothing of an earlier fetch is shown as new.
    std::memset(&m_fetchBuffer, 0, sizeof m_fetchBuffer);
    m_fetchBuffer.selector = kDeviceInfoSelector;
    // Carried over because the buffer has just been cleared. After the copy below, the count in
    // m_deviceInfo is whatever the buffer holds when the call returns.
    m_fetchBuffer.bandCount = m_deviceInfo.bandCount;
    const int code = apSysDeviceGetInfor(m_hDeviceObj, &m_fetchBuffer);
    if (code != 0) {
        char text[256] = {0};
        apSnmpGetErrorMsg(code, text);
        m_strLastMessage = text;
        ShowStatusText(m_strLastMessage);
        return false;
    }
    std::memcpy(&m_deviceInfo, &m_fetchBuffer, sizeof m_deviceInfo);
    return true;
}

bool CDeviceInfoDlg::FetchAndFillPanels() {
    // After a failed read the panels keep their earlier values and places.
    if (!FetchRecord()) return false;
    FillPanels();
    const DeviceInfoRecord& r = m_deviceInfo;
    // The layout comes from the record just read, including its band count, and not from the count
    // that was asked for.
    StackPanels(ChooseDeviceInfoLayout(r.bandCount, FieldText(r.singleBand), FieldText(r.radioState[kBand1]),
                                       FieldText(r.radioState[kBand2])));
    return true;
}

// Fills both bands' panels whatever the layout, since hiding the unused ones is left to the
// stacking. Each UpdateData(FALSE) moves one panel's strings into its controls, so it must follow
// that panel's assignments.
void CDeviceInfoDlg::FillPanels() {
    const DeviceInfoRecord& r = m_deviceInfo;
    m_firmwarePanel.m_strFirmwareVersion = FieldText(r.firmwareVersion);
    m_firmwarePanel.m_strEthernetMac = MacField(r.ethernetMac);
    m_firmwarePanel.UpdateData(FALSE);

    // With a single band the title names no frequency, as there is no second panel to tell it
    // from.
    m_macBand1Panel.m_strTitle = r.bandCount == 1 ? kSingleBandTitle : kBand1Title;
    m_macBand1Panel.m_strPrimaryMac = MacField(r.wirelessMac[kBand1]);
    m_macBand1Panel.m_strFirstSsidMac = MacField(r.firstSsidMac[kBand1]);
    m_macBand1Panel.m_strLastSsidMac = MacField(r.lastSsidMac[kBand1]);
    m_macBand1Panel.UpdateData(FALSE);

    m_wirelessBand1Panel.m_strFrame = kBand1Frame;
    m_wirelessBand1Panel.m_strSsid = FieldText(r.ssid[kBand1]);
    m_wirelessBand1Panel.m_strChannel = FieldText(r.channel[kBand1]);
    m_wirelessBand1Panel.m_strDataRate = FieldText(r.dataRate[kBand1]);
    m_wirelessBand1Panel.m_strSecurity = FieldText(r.security[kBand1]);
    m_wirelessBand1Panel.UpdateData(FALSE);

    m_macBand2Panel.m_strTitle = kBand2Title;
    m_macBand2Panel.m_strPrimaryMac = MacField(r.wirelessMac[kBand2]);
    m_macBand2Panel.m_strFirstSsidMac = MacField(r.firstSsidMac[kBand2]);
    m_macBand2Panel.m_strLastSsidMac = MacField(r.lastSsidMac[kBand2]);
    m_macBand2Panel.UpdateData(FALSE);

    m_wirelessBand2Panel.m_strFrame = kBand2Frame;
    m_wirelessBand2Panel.m_strSsid = FieldText(r.ssid[kBand2]);
    m_wirelessBand2Panel.m_strChannel = FieldText(r.channel[kBand2]);
    m_wirelessBand2Panel.m_strDataRate = FieldText(r.dataRate[kBand2]);
    m_wirelessBand2Panel.m_strSecurity = FieldText(r.security[kBand2]);
    m_wirelessBand2Panel.UpdateData(FALSE);

    m_ethernetPanel.m_strIpAddress = FieldText(r.ipAddress);
    m_ethernetPanel.m_strSubnetMask = FieldText(r.subnetMask);
    m_ethernetPanel.m_strGateway = FieldText(r.gateway);
    m_ethernetPanel.UpdateData(FALSE);

    m_apArrayPanel.m_strApArray = FieldText(r.apArrayState);
    m_apArrayPanel.m_strRole = FieldText(r.apArrayRole);
    m_apArrayPanel.m_strLocation = FieldText(r.apArrayLocation);
    m_apArrayPanel.UpdateData(FALSE);

    m_statusPanel.m_strCpu = PercentText(r.cpuUsage);
    m_statusPanel.m_strMemory = PercentText(r.memoryUsage);
    m_statusPanel.UpdateData(FALSE);
}

// Returns the y just below the panel, which the caller passes on as the top of the next one.
int CDeviceInfoDlg::PlacePanel(CConfigPageDlg& panel, int y) {
    MoveWindowTo(panel, 0, y);
    panel.ShowWindow(SW_SHOW);
    return y + ClientHeight(panel);
}

// A hidden panel takes no space. With the band 2 layout, y = 100 and a panel 60 high, band 1 is
// hidden, band 2 goes to 100 and the result is 160. A layout missing from the table hides both.
int CDeviceInfoDlg::PlaceBandPanels(CConfigPageDlg& band1, CConfigPageDlg& band2, int layout, int y) {
    bool show1 = false, show2 = false;
    for (const BandPanels& entry : kBandPanels)
        if (entry.layout == layout) show1 = entry.band1, show2 = entry.band2;
    if (show1) y = PlacePanel(band1, y);
    else band1.ShowWindow(SW_HIDE);
    if (show2) y = PlacePanel(band2, y);
    else band2.ShowWindow(SW_HIDE);
    return y;
}

// The unnamed arguments aren't used here. The result is a client rectangle, which starts at 0, 0,
// so the caller can use its height but not its position.
void CDeviceInfoDlg::PlaceEthernetPanel(int x, int y, int, int, int, CRect* result) {
    MoveWindowTo(m_ethernetPanel, x, y);
    m_ethernetPanel.ShowWindow(SW_SHOW);
    m_ethernetPanel.GetClientRect(result);
}

void CDeviceInfoDlg::StackPanels(int layout) { StackPanelsWithStatus(layout, true); }

// Panels are placed in the page's client coordinates; the scroll size is
// counted from the content's top, which lies above them when scrolled.
void CDeviceInfoDlg::StackPanelsWithStatus(int layout, bool showStatus) {
    // The firmware panel's bottom is the starting point, so nothing can be placed before its
    // window exists.
    if (!m_firmwarePanel.m_hWnd) return;
    const CRect firmware = ChildRect(m_firmwarePanel);
    const int scrolled = m_pScroller->ScrollY();
    // The y value runs through every placement from here on, so the order of these calls is the
    // order of the panels on the page.
    int y = PlaceBandPanels(m_macBand1Panel, m_macBand2Panel, layout, firmware.bottom);
    CRect ethernet;
    PlaceEthernetPanel(0, y, firmware.Width(), y, y - firmware.bottom, &ethernet);
    y += ethernet.Height();
    y = PlaceBandPanels(m_wirelessBand1Panel, m_wirelessBand2Panel, layout, y);
    y = PlacePanel(m_apArrayPanel, y);
    if (showStatus) y = PlacePanel(m_statusPanel, y);
    else m_statusPanel.ShowWindow(SW_HIDE);
    // Example: scrolled down by 200 with the last panel ending at 700 on screen, the content is
    // 700 + 200 + 10 = 910 high. Without the scroll offset the page would lose height each time it
    // was filled while scrolled.
    SetScrollSize(kScrollWidth, y + scrolled + kScrollBottomMargin);
}

// The model's page.

CModelDeviceInfoDlg::CModelDeviceInfoDlg(CWnd* parent) : CDeviceInfoDlg(parent) { m_strPagePath = kPagePath; }

int CModelDeviceInfoDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CDeviceInfoDlg::OnCreate(cs) == -1) return -1;
    const CRect size(0, 0, kIpv6StaticWidth, kIpv6StaticHeight);
    const DWORD style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    for (int row = 0; row < kIpv6RowCount; ++row) {
        // Made as children of the page and not of the Ethernet panel, so AdjustLayout has to move
        // them in page coordinates and raise them above that panel.
        m_wndIpv6Labels[row].Create(kIpv6Rows[row].label, style, size, this, kIpv6Rows[row].labelId);
        m_wndIpv6Values[row].Create("", style, size, this, kIpv6Rows[row].valueId);
    }
    return 0;
}

BOOL CModelDeviceInfoDlg::OnInitDialog() {
    CDeviceInfoDlg::OnInitDialog();
    CFont* font = GetFont();
    for (int row = 0; row < kIpv6RowCount; ++row) {
        if (m_wndIpv6Labels[row].m_hWnd) m_wndIpv6Labels[row].SetFont(font);
        if (m_wndIpv6Values[row].m_hWnd) m_wndIpv6Values[row].SetFont(font);
    }
    if (m_ethernetPanel.m_hWnd) {
        // Taken before any growth. Later sizing starts from these saved rectangles and not from
        // the current ones, so repeated fills don't add up. The frame is measured inside its
        // panel, the panel inside the page.
        m_rectEthernetPanel = ChildRect(m_ethernetPanel);
        m_rectEthernetFrame = ChildRectIn(m_ethernetPanel, *m_ethernetPanel.GetDlgItem(IDC_DEV_ETHERNET_FRAME));
    }
    return TRUE;
}

void CModelDeviceInfoDlg::OnReadComplete() {
    CDeviceInfoDlg::OnReadComplete();
    // The base step has set the count to 2 and filled the page, so the single-band count must be
    // set after it, followed by another fill.
    m_deviceInfo.bandCount = 1;
    FillDeviceInfo();
}

void CModelDeviceInfoDlg::PlaceEthernetPanel(int x, int y, int, int, int, CRect* result) {
    // Starts from the saved height: a panel of 120 becomes 215 while IPv6 is on and is 120 again
    // once it is off.
    const int growth = m_nIpv6Flag == kIpv6On ? kIpv6PanelGrowth : 0;
    PlaceWindow(m_ethernetPanel, x, y, m_rectEthernetPanel.Width(), m_rectEthernetPanel.Height() + growth);
    m_ethernetPanel.ShowWindow(SW_SHOW);
    m_ethernetPanel.GetClientRect(result);
}

// Same stack without the status panel, which is hidden and adds nothing to the scroll size.
void CModelDeviceInfoDlg::StackPanels(int layout) { StackPanelsWithStatus(layout, false); }

// Fills and stacks the shared panels first, then reads the record again for the IPv6 part. If
// either read fails, the IPv6 rows and the frame stay as they were.
void CModelDeviceInfoDlg::FillDeviceInfo() {
    // Band 2's first SSID address stays as the panel shows it.
    if (!FetchAndFillPanels()) return;
    if (!FetchRecord()) return;
    m_nIpv6Flag = m_deviceInfo.ipv6State;
    m_nIpv6Word = m_deviceInfo.ipv6Word;
    FillIpv6Rows();
    // Comes last because it needs the new IPv6 flag and the place the Ethernet panel got in the
    // stacking.
    AdjustLayout();
}

void CModelDeviceInfoDlg::FillIpv6Rows() {
    const DeviceInfoRecord& r = m_deviceInfo;
    const CString address = FieldText(r.ipv6Address);
    const CString linkLocal = FieldText(r.linkLocalAddress);
    const CString gateway = FieldText(r.ipv6Gateway);
    // Listed in the order of kIpv6Rows. An empty gateway shows as "N/A", while the other rows stay
    // blank when empty.
    const CString values[kIpv6RowCount] = {
        address,
        PrefixText(address, r.ipv6PrefixLength),
        linkLocal,
        PrefixText(linkLocal, r.linkLocalPrefixLength),
        gateway.IsEmpty() ? CString(kNoGateway) : gateway,
    };
    for (int row = 0; row < kIpv6RowCount; ++row) m_wndIpv6Values[row].SetWindowText(values[row]);
}

void CModelDeviceInfoDlg::AdjustLayout() {
    // The last value control is the last one OnCreate makes, so it is tested in place of the whole
    // set.
    if (!m_ethernetPanel.m_hWnd || !m_wndIpv6Values[kIpv6RowCount - 1].m_hWnd) return;
    CWnd& frame = *m_ethernetPanel.GetDlgItem(IDC_DEV_ETHERNET_FRAME);
    const bool ipv6 = m_nIpv6Flag == kIpv6On;
    SizeWindowTo(frame, m_rectEthernetFrame.Width(), m_rectEthernetFrame.Height() + (ipv6 ? kIpv6FrameGrowth : 0));
    const int show = ipv6 ? SW_SHOW : SW_HIDE;
    // The gateway text belongs to the Ethernet panel but is measured in page coordinates, because
    // the rows aligned to it are children of the page.
    const CRect gateway = ChildRect(*m_ethernetPanel.GetDlgItem(IDC_DEV_GATEWAY));
    for (int row = 0; row < kIpv6RowCount; ++row) {
        // Row 0 starts 5 pixels below the gateway text and row 4 starts 85 below it.
        const int top = gateway.bottom + kIpv6FirstRowGap + kIpv6RowPitch * row;
        if (ipv6) {
            MoveWindowTo(m_wndIpv6Labels[row], kIpv6LabelX, top);
            MoveWindowTo(m_wndIpv6Values[row], gateway.left, top);
            // Above the Ethernet panel that they stand on.
            for (CStatic* wnd : {&m_wndIpv6Labels[row], &m_wndIpv6Values[row]})
                ::SetWindowPos(wnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        // With IPv6 off, the rows are hidden where they stand; their place is worked out again
        // when it is on.
        m_wndIpv6Labels[row].ShowWindow(show);
        m_wndIpv6Values[row].ShowWindow(show);
    }
    // Repaints the page, since the frame and the rows may have uncovered areas they filled before.
    Invalidate();
}
