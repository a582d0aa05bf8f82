// The Home information page.
// Winsock before the window headers.
#include "LocalAddress.h"

#include "HomeInfoDlg.h"

#include <cstring>

#include "DeviceHandles.h"
#include "MainFrm.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Shows one device information record as thirteen label and value rows, and closes up the gaps
// when some rows do not apply. OnInitDialog measures the full arrangement once and stores it as
// slots. Each completed read then presets a band count, fetches the record, publishes the address
// and modes, fills the values and moves the visible rows into the first free slots. The derived
// page adds two IPv6 rows placed relative to row 13, so its layout step must follow the base
// arrangement.
const char kPagePath[] = "Home \\ Information";
const char kReadingText[] = "Reading Config from... ...";
const UINT_PTR kBusyTimer = 1;
const UINT kBusyPeriodMs = 600;
const char kRangeSeparator[] = " ~ ";

// Band indexes of the record's two-band fields.
const int kBand1 = 0;
const int kBand2 = 1;

// Joins the first and last address of a band as "first ~ last"; the separator appears even when
// both fields are empty.
CString SsidRange(const DeviceInfoRecord& r, int band) {
    return FieldText(r.firstSsidMac[band]) + kRangeSeparator + FieldText(r.lastSsidMac[band]);
}

// The rows from the top: label, value and the value's text in the record.
struct HomeRow {
    UINT labelId;
    UINT valueId;
    // A plain function pointer; the table's lambdas convert to it because they capture nothing.
    CString (*value)(const DeviceInfoRecord& r);
};

// The order matters: row numbers in the hidden-row masks and the single-band labels are this index
// plus 1, and the slots follow the same order.
const HomeRow kHomeRows[CHomeInfoDlg::kRowCount] = {
    {IDC_HOME_MODEL_LABEL, IDC_HOME_MODEL, [](const DeviceInfoRecord& r) { return FieldText(r.modelName); }},
    {IDC_HOME_FIRMWARE_LABEL, IDC_HOME_FIRMWARE,
     [](const DeviceInfoRecord& r) { return FieldText(r.firmwareVersion); }},
    {IDC_HOME_SYSTEM_NAME_LABEL, IDC_HOME_SYSTEM_NAME,
     [](const DeviceInfoRecord& r) { return FieldText(r.systemName); }},
    {IDC_HOME_LOCATION_LABEL, IDC_HOME_LOCATION, [](const DeviceInfoRecord& r) { return FieldText(r.location); }},
    {IDC_HOME_SYSTEM_TIME_LABEL, IDC_HOME_SYSTEM_TIME,
     [](const DeviceInfoRecord& r) { return FieldText(r.systemTime); }},
    {IDC_HOME_UP_TIME_LABEL, IDC_HOME_UP_TIME, [](const DeviceInfoRecord& r) { return FieldText(r.upTime); }},
    {IDC_HOME_MODE_BAND1_LABEL, IDC_HOME_MODE_BAND1,
     [](const DeviceInfoRecord& r) { return FieldText(r.apMode[kBand1]); }},
    {IDC_HOME_MODE_BAND2_LABEL, IDC_HOME_MODE_BAND2,
     [](const DeviceInfoRecord& r) { return FieldText(r.apMode[kBand2]); }},
    {IDC_HOME_MAC_BAND1_LABEL, IDC_HOME_MAC_BAND1,
     [](const DeviceInfoRecord& r) { return FieldText(r.wirelessMac[kBand1]); }},
    {IDC_HOME_SSID_BAND1_LABEL, IDC_HOME_SSID_BAND1, [](const DeviceInfoRecord& r) { return SsidRange(r, kBand1); }},
    {IDC_HOME_MAC_BAND2_LABEL, IDC_HOME_MAC_BAND2,
     [](const DeviceInfoRecord& r) { return FieldText(r.wirelessMac[kBand2]); }},
    {IDC_HOME_SSID_BAND2_LABEL, IDC_HOME_SSID_BAND2, [](const DeviceInfoRecord& r) { return SsidRange(r, kBand2); }},
    {IDC_HOME_IP_ADDRESS_LABEL, IDC_HOME_IP_ADDRESS,
     [](const DeviceInfoRecord& r) { return FieldText(r.ipAddress); }},
};

// Row numbers as in the table above, from 1.
constexpr unsigned RowBit(int row) { return 1u << (row - 1); }

// Initial arrangement: row 9 below row 8, rows 10 to 13 below row 9.
const int kRow8 = 8;
const int kRow9 = 9;
const int kRow13 = 13;
const int kRow9GapBelowRow8 = 15;
// All four are measured from row 9's bottom, not from the row before, so they grow in steps of 23.
const int kGapsBelowRow9[] = {15, 38, 61, 84};  // rows 10, 11, 12, 13

struct BandStateLayout {
    const char* band1;
    const char* band2;
    HomeLayout layout;
};

// The four combinations of two exact lower-case texts; anything else finds no entry here.
const BandStateLayout kBandStateLayouts[] = {
    {"disabled", "disabled", kHomeLayoutNoSsidRanges},
    {"enabled", "disabled", kHomeLayoutBand1Ranges},
    {"disabled", "enabled", kHomeLayoutBand2Ranges},
    {"enabled", "enabled", kHomeLayoutAllRows},
};

struct LayoutRows {
    HomeLayout layout;
    // One bit per row, with row 1 in bit 0. Rows 10 and 12 together give 512 + 2048 = 2560.
    unsigned hiddenRows;
};

const LayoutRows kLayoutRows[] = {
    {kHomeLayoutNoSsidRanges, RowBit(10) | RowBit(12)},
    {kHomeLayoutBand1Ranges, RowBit(12)},
    {kHomeLayoutBand2Ranges, RowBit(10)},
    {kHomeLayoutAllRows, 0},
};

// A device with one band: in layout 1 its band-2 rows go and the labels lose
// their band.
const int kSingleBandCount = 1;
// Added to layout 1's own mask, which already hides row 12, so ten of the thirteen rows remain.
const unsigned kSingleBandHiddenRows = RowBit(8) | RowBit(11);

struct SingleBandLabel {
    int row;
    const char* text;
};

// Rows count from 1 here, so users subtract 1 to get the control index.
const SingleBandLabel kSingleBandLabels[] = {
    {7, "Operation Mode"},
    {9, "MAC Address"},
    {10, "SSID 1~7"},
};

// IPv6 rows of the model's page, below row 13.
const int kIpv6RowGap = 10;
const int kLinkLocalRowGap = 35;
const int kExtraStaticWidth = 150;
const int kExtraStaticHeight = 15;
const int kIpv6Shown = 1;

unsigned HiddenRowsOf(HomeLayout layout) {
    for (const LayoutRows& rows : kLayoutRows)
        if (rows.layout == layout) return rows.hiddenRows;
    // A layout without an entry hides nothing.
    return 0;
}

// The class check makes the cast valid; callers must handle null, for a missing main window or one
// of another class.
CMainFrame* MainFrame() {
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
}

}  // namespace

// The state texts count only for two bands: "enabled" and "disabled" give the band 1 ranges, while
// "Enabled" matches no entry and falls back to layout 0.
HomeLayout ChooseHomeLayout(int bandCount, const CString& band1State, const CString& band2State) {
    if (bandCount == 1) return kHomeLayoutBand1Ranges;
    if (bandCount != 2) return kHomeLayoutNoSsidRanges;
    for (const BandStateLayout& entry : kBandStateLayouts)
        if (band1State == entry.band1 && band2State == entry.band2) return entry.layout;
    return kHomeLayoutNoSsidRanges;
}

BEGIN_MESSAGE_MAP(CHomeInfoDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CHomeInfoDlg::CHomeInfoDlg(CWnd* parent) : CTopPageDlg(IDD_HOME_INFORMATION, parent) {
    std::memset(&m_deviceInfo, 0, sizeof m_deviceInfo);
}

// The handle opened here is the one every fetch uses, so it must exist before the first read
// completes.
int CHomeInfoDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_hDeviceObj = apSysDeviceInforOpen(g_hPageSession, 0);
    return 0;
}

void CHomeInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    for (int row = 0; row < kRowCount; ++row) {
        // Attaches the member to its dialog control. Rows can be moved or given text only after
        // the base OnInitDialog has run this exchange.
        DDX_Control(pDX, static_cast<int>(kHomeRows[row].labelId), m_wndLabels[row]);
        DDX_Control(pDX, static_cast<int>(kHomeRows[row].valueId), m_wndValues[row]);
    }
}

BOOL CHomeInfoDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    ArrangeInitialRows();
    return TRUE;
}

// Every row shown; rows 9 to 13 in the label and value columns below row 8.
// The places the rows then take, from row 1's label (which only scrolling
// moves), are the slots of every later arrangement.
void CHomeInfoDlg::ArrangeInitialRows() {
    const int labelColumn = ChildRectIn(*this, m_wndLabels[0]).left;
    const int valueColumn = ChildRectIn(*this, m_wndValues[0]).left;
    for (int row = 0; row < kRowCount; ++row) {
        m_wndLabels[row].ShowWindow(SW_SHOW);
        m_wndValues[row].ShowWindow(SW_SHOW);
    }
    // Rows 9 to 13 are placed from row 8's measured position, so the first eight rows keep their
    // places from the dialog template.
    const int row9Top = ChildRectIn(*this, m_wndLabels[kRow8 - 1]).bottom + kRow9GapBelowRow8;
    MoveWindowTo(m_wndLabels[kRow9 - 1], labelColumn, row9Top);
    MoveWindowTo(m_wndValues[kRow9 - 1], valueColumn, row9Top);
    const int row9Bottom = ChildRectIn(*this, m_wndLabels[kRow9 - 1]).bottom;
    for (int i = 0; i < static_cast<int>(sizeof kGapsBelowRow9 / sizeof kGapsBelowRow9[0]); ++i) {
        // Index 9 is row 10, since indexes run one behind row numbers.
        const int row = kRow9 + i;  // index of rows 10 to 13
        MoveWindowTo(m_wndLabels[row], labelColumn, row9Bottom + kGapsBelowRow9[i]);
        MoveWindowTo(m_wndValues[row], valueColumn, row9Bottom + kGapsBelowRow9[i]);
    }
    const CPoint origin = ChildRectIn(*this, m_wndLabels[0]).TopLeft();
    for (int row = 0; row < kRowCount; ++row) {
        const CRect label = ChildRectIn(*this, m_wndLabels[row]), value = ChildRectIn(*this, m_wndValues[row]);
        // Stored as offsets, so the slots survive scrolling. With row 1 at y 30 and a row at y 53
        // the offset is 23; after scrolling up by 100, row 1 is at -70 and the row belongs at -47.
        m_labelSlots[row] = CPoint(label.left - origin.x, label.top - origin.y);
        m_valueSlots[row] = CPoint(value.left - origin.x, value.top - origin.y);
    }
}

void CHomeInfoDlg::PlaceChild(CWnd& child, const CPoint& origin, const CPoint& offset) {
    MoveWindowTo(child, origin.x + offset.x, origin.y + offset.y);
}

// A hidden row keeps its own slot; each row is moved and shown or hidden once.
void CHomeInfoDlg::ArrangeHomeRows(HomeLayout layout) {
    unsigned hidden = HiddenRowsOf(layout);
    if (layout == kHomeLayoutBand1Ranges && m_deviceInfo.bandCount == kSingleBandCount) {
        // Widens the local mask only; the shared layout table stays unchanged.
        hidden |= kSingleBandHiddenRows;
        for (const SingleBandLabel& label : kSingleBandLabels) m_wndLabels[label.row - 1].SetWindowText(label.text);
    }
    // Read once before anything moves. No mask hides row 1, so it takes slot 0, whose offset is
    // zero, and the origin stays put.
    const CPoint origin = ChildRectIn(*this, m_wndLabels[0]).TopLeft();
    int slot = 0;
    for (int row = 0; row < kRowCount; ++row) {
        const bool shown = !(hidden & RowBit(row + 1));
        // Visible rows take the next free slot. For a single-band device rows 8, 11 and 12 are
        // hidden, so row 9 takes slot 7 (row 8's place), row 10 takes slot 8 and row 13 takes slot
        // 9.
        const int at = shown ? slot++ : row;
        PlaceChild(m_wndLabels[row], origin, m_labelSlots[at]);
        PlaceChild(m_wndValues[row], origin, m_valueSlots[at]);
        m_wndLabels[row].ShowWindow(shown ? SW_SHOW : SW_HIDE);
        m_wndValues[row].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
}

// Disables the main window and marks it busy before the read; the timer started here then passes
// each tick to EndBusyOnTimer.
BOOL CHomeInfoDlg::BeforeSendGetPacket() {
    ShowStatusText(kReadingText);
    CMainFrame* frame = MainFrame();
    if (frame) {
        frame->EnableWindow(FALSE);
        frame->m_bBusy = 1;
    }
    SetTimer(kBusyTimer, kBusyPeriodMs);
    return TRUE;
}

void CHomeInfoDlg::OnTimer(UINT_PTR id) { EndBusyOnTimer(id); }

void CHomeInfoDlg::ReadComplete(int presetBandCount) {
    // Goes into the record because the fetch picks the preset up from there. The call below is
    // virtual, so the derived page's version runs for its own reads.
    m_deviceInfo.bandCount = presetBandCount;
    ShowDeviceInfo();
}

void CHomeInfoDlg::OnReadComplete() { ReadComplete(2); }

void CHomeInfoDlg::ShowDeviceInfo() { FetchAndShowDeviceInfo(); }

bool CHomeInfoDlg::FetchAndShowDeviceInfo() {
    // A zeroed record, so that nothing of an earlier read is shown as new.
    const int32_t presetBandCount = m_deviceInfo.bandCount;
    // This wipes the band count as well, which is why it is saved above and put back before the
    // call. The selector must also be set again each time.
    std::memset(&m_deviceInfo, 0, sizeof m_deviceInfo);
    m_deviceInfo.selector = kDeviceInfoSelector;
    m_deviceInfo.bandCount = presetBandCount;
    const int code = apSysDeviceGetInfor(m_hDeviceObj, &m_deviceInfo);
    if (code != 0) {
        // The rows and the published values stay as the last fetch left them.
        char text[256] = {0};
        // The zeroed buffer leaves an empty message if no text is written.
        apSnmpGetErrorMsg(code, text);
        m_strLastMessage = text;
        ShowStatusText(m_strLastMessage);
        return false;
    }
    PublishDeviceInfo();
    FillRows();
    // Uses the record just fetched, so it runs only on success; after a failure the record no
    // longer matches the rows still on screen.
    ArrangeHomeRows(LayoutFromRecord());
    UpdateData(FALSE);
    return true;
}

void CHomeInfoDlg::PublishDeviceInfo() {
    const CString band1Mode = FieldText(m_deviceInfo.apMode[kBand1]);
    const CString band2Mode = FieldText(m_deviceInfo.apMode[kBand2]);
    CMainFrame* frame = MainFrame();
    // The frame gets the modes only when both are present, so a record with one empty mode leaves
    // its earlier pair alone. The address and netmask below are published either way.
    if (frame && !band1Mode.IsEmpty() && !band2Mode.IsEmpty()) frame->SetApModes(band1Mode, band2Mode);
    g_strDeviceIpAddress = FieldText(m_deviceInfo.ipAddress);
    g_strDeviceNetmask = FieldText(m_deviceInfo.subnetMask);
}

void CHomeInfoDlg::FillRows() {
    for (int row = 0; row < kRowCount; ++row) m_wndValues[row].SetWindowText(kHomeRows[row].value(m_deviceInfo));
}

HomeLayout CHomeInfoDlg::LayoutFromRecord() const {
    return ChooseHomeLayout(m_deviceInfo.bandCount, FieldText(m_deviceInfo.bandState[kBand1]),
                            FieldText(m_deviceInfo.bandState[kBand2]));
}

CModelHomeInfoDlg::CModelHomeInfoDlg(CWnd* parent) : CHomeInfoDlg(parent) { m_strPagePath = kPagePath; }

int CModelHomeInfoDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CHomeInfoDlg::OnCreate(cs) == -1) return -1;
    const CRect size(0, 0, kExtraStaticWidth, kExtraStaticHeight);
    // Without WS_VISIBLE the four controls start hidden, and AdjustLayout decides whether they
    // appear. SS_NOPREFIX shows an ampersand as itself.
    const DWORD style = WS_CHILD | SS_LEFT | SS_NOPREFIX;
    m_wndIpv6Label.Create("IPv6 IP Address", style, size, this, IDC_HOME_IPV6_LABEL);
    m_wndIpv6.Create("IPv6 IP Address2", style, size, this, IDC_HOME_IPV6);
    m_wndLinkLocalLabel.Create("Link-Local IP Address", style, size, this, IDC_HOME_LINK_LOCAL_LABEL);
    m_wndLinkLocal.Create("Link-Local IP Address2", style, size, this, IDC_HOME_LINK_LOCAL);
    return 0;
}

BOOL CModelHomeInfoDlg::OnInitDialog() {
    CHomeInfoDlg::OnInitDialog();
    // Controls created in code do not get the dialog's font by themselves, so it is set here to
    // match the template's rows.
    CFont* font = GetFont();
    for (CStatic* extra : {&m_wndIpv6Label, &m_wndIpv6, &m_wndLinkLocalLabel, &m_wndLinkLocal})
        if (extra->m_hWnd) extra->SetFont(font);
    return TRUE;
}

// This page presets one band where the base page presets two.
void CModelHomeInfoDlg::OnReadComplete() { ReadComplete(1); }

void CModelHomeInfoDlg::ShowDeviceInfo() {
    // On failure the IPv6 rows keep their last texts, state and places, like the base rows.
    if (!FetchAndShowDeviceInfo()) return;
    m_nIpv6State = m_deviceInfo.ipv6State;
    m_wndIpv6.SetWindowText(FieldText(m_deviceInfo.ipv6Address));
    m_wndLinkLocal.SetWindowText(FieldText(m_deviceInfo.linkLocalAddress));
    // Comes last: it needs the new IPv6 state, and row 13 must already be in its final slot.
    AdjustLayout();
}

void CModelHomeInfoDlg::AdjustLayout() {
    // Without the extra controls there is nothing to place.
    if (!m_wndIpv6.m_hWnd || !m_wndLinkLocal.m_hWnd) return;
    const CRect label13 = ChildRectIn(*this, RowLabel(kRow13 - 1));
    const CRect value13 = ChildRectIn(*this, RowValue(kRow13 - 1));
    const struct {
        CStatic& label;
        CStatic& value;
        int gap;
    } rows[] = {
        {m_wndIpv6Label, m_wndIpv6, kIpv6RowGap},
        {m_wndLinkLocalLabel, m_wndLinkLocal, kLinkLocalRowGap},
    };
    // Only state 1 shows the rows; any other value hides both, though they are still moved.
    const int show = m_nIpv6State == kIpv6Shown ? SW_SHOW : SW_HIDE;
    for (const auto& row : rows) {
        // Both rows are measured from row 13's label. At 15 high, the first spans 10 to 25 below
        // it and the second starts at 35, leaving a gap of 10. The value takes its top from the
        // label's bottom too, so each pair lines up.
        MoveWindowTo(row.label, label13.left, label13.bottom + row.gap);
        MoveWindowTo(row.value, value13.left, label13.bottom + row.gap);
        row.label.ShowWindow(show);
        row.value.ShowWindow(show);
    }
}
