// The Client Information and WDS Information pages and their band panels.
#include "ClientWdsInfoDlg.h"

#include <cstring>

#include "DeviceHandles.h"
#include "ListColumns.h"
#include "TextFunctions.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

const char kClientPagePath[] = "Status \\ Client Information";
const char kWdsPagePath[] = "Status \\ WDS Information";
const char kBand1Label[] = "(2.4GHz):";
const char kBand2Label[] = "(5GHz):";
const char kEmptyLink[] = "empty";
// Compared as text with the peer address, so LinkMac leaves the cell blank for a link that has no
// peer yet.
const char kNoPeerMac[] = "000000000000";
const char kNoAuthentication[] = "0";

const int kStationMonitorKind = 0;
const int kWdsMonitorKind = 1;
const int kBand1 = 1;
const int kBand2 = 2;
// The client page passes this once and separates the stations afterwards by their band field. The
// WDS page passes a band number in the same argument and makes one call for each band.
const int kRefreshAllBands = 1;
const int kInitialContentWidth = 600;
const int kModelScrollWidth = 450;
const int kModelScrollHeight = 100;
const int kContentBottomMargin = 10;
const DWORD kListStyles = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE;

// Station columns.

struct WirelessModeName {
    const char* mode;
    const char* shown;
};

// Matched exactly, including case. A mode that is not in the table reaches the list as the device
// sent it.
const WirelessModeName kWirelessModes[] = {
    {"dot11a", "A"}, {"dot11b", "B"}, {"dot11g", "G"}, {"dot11n", "N"},
};

CString StationIndex(const MonitorStationRecord& r) { return IntText(r.index); }
CString StationSsid(const MonitorStationRecord& r) { return FieldText(r.ssid); }
CString StationMac(const MonitorStationRecord& r) { return FieldText(r.mac); }
// The Band column is derived from the wireless mode text, not from the record's numeric band:
// "dot11g" shows as "G". The numeric band only decides which panel gets the row.
CString StationBand(const MonitorStationRecord& r) {
    const CString mode = FieldText(r.wirelessMode);
    for (const WirelessModeName& entry : kWirelessModes)
        if (mode == entry.mode) return entry.shown;
    return mode;
}
CString StationAuthentication(const MonitorStationRecord& r) { return FieldText(r.authentication); }
CString StationRssi(const MonitorStationRecord& r) { return PercentText(r.rssi); }
CString StationPowerSaving(const MonitorStationRecord& r) {
    CString text = FieldText(r.powerSaving);
    text.MakeUpper();
    return text;
}

// One entry describes a column completely, heading and cell text alike, so the two cannot drift
// apart. The position in the table is the column number in the list.
template <class Record>
struct ListColumn {
    const char* heading;
    int format;
    int width;
    CString (*text)(const Record&);
};

// The index column has width 0: its text is the row's item text but stays out of sight, and SSID
// is the first column the user sees.
const ListColumn<MonitorStationRecord> kStationColumns[] = {
    {"Index", LVCFMT_LEFT, 0, &StationIndex},
    {"SSID", LVCFMT_LEFT, 100, &StationSsid},
    {"MAC", LVCFMT_CENTER, 100, &StationMac},
    {"Band", LVCFMT_CENTER, 80, &StationBand},
    {"Authentication", LVCFMT_CENTER, 100, &StationAuthentication},
    {"RSSI", LVCFMT_CENTER, 80, &StationRssi},
    {"Power Saving Mode", LVCFMT_CENTER, 130, &StationPowerSaving},
};

// WDS link columns.

CString LinkIndex(const WdsLinkRecord& r) { return IntText(r.index); }
CString LinkName(const WdsLinkRecord& r) { return FieldText(r.name); }
CString LinkMac(const WdsLinkRecord& r) {
    const CString mac = FieldText(r.peerMac);
    return mac == kNoPeerMac ? CString() : mac;
}
// The text "0" stands for no authentication and gives a blank cell. Other values are shown
// unchanged.
CString LinkAuthentication(const WdsLinkRecord& r) {
    const CString text = FieldText(r.authentication);
    return text == kNoAuthentication ? CString() : text;
}
// A signal of 0 gives a blank cell rather than a zero percentage.
CString LinkSignal(const WdsLinkRecord& r) { return r.signal == 0 ? CString() : PercentText(r.signal); }
CString LinkStatus(const WdsLinkRecord& r) { return FieldText(r.status); }

const ListColumn<WdsLinkRecord> kLinkColumns[] = {
    {"Index", LVCFMT_LEFT, 0, &LinkIndex},
    {"Name", LVCFMT_CENTER, 100, &LinkName},
    {"MAC", LVCFMT_CENTER, 120, &LinkMac},
    {"Authentication", LVCFMT_CENTER, 150, &LinkAuthentication},
    {"Signal", LVCFMT_CENTER, 100, &LinkSignal},
    {"Status", LVCFMT_CENTER, 100, &LinkStatus},
};

// N is deduced from the table, so a new entry becomes a column without a count to maintain. The
// list must already be bound to its control, which is why both callers run the base OnInitDialog
// first.
template <class Record, size_t N>
void SetUpColumns(CListCtrl& list, const ListColumn<Record> (&columns)[N]) {
    list.SetExtendedStyle(kListStyles);
    for (size_t i = 0; i < N; ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].heading, columns[i].format, columns[i].width);
}

// Inserting at the current item count puts the row last. InsertItem fills column 0, so the loop
// starts at 1, and it must use the returned row number. A negative result means that no row was
// made, and the cells are skipped.
template <class Record, size_t N>
void AppendRow(CListCtrl& list, const ListColumn<Record> (&columns)[N], const Record& record) {
    const int row = list.InsertItem(list.GetItemCount(), columns[0].text(record));
    if (row < 0) return;
    for (size_t i = 1; i < N; ++i) list.SetItemText(row, static_cast<int>(i), columns[i].text(record));
}

// Does nothing when the panel has no control with this id.
void ShowDlgItem(CWnd& panel, int id, BOOL show) {
    if (CWnd* item = panel.GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The rectangle is in screen coordinates, so callers use only its width and height, never its
// position.
CRect WindowSize(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

}  // namespace

// The station panel.

BEGIN_MESSAGE_MAP(CClientListDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_CLIENT_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CClientListDlg::CClientListDlg(CClientInfoDlg* page) : CConfigPageDlg(IDD_CLIENT_LIST, page), m_pPage(page) {}

void CClientListDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLIENT_LIST, m_wndList);
    DDX_Text(pDX, IDC_CLIENT_BAND, m_strBand);
    DDX_Text(pDX, IDC_CLIENT_COUNT, m_strCount);
}

BOOL CClientListDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();  // binds the list
    SetUpColumns(m_wndList, kStationColumns);
    return TRUE;
}

void CClientListDlg::OnRefresh() { m_pPage->RefreshClients(); }

// UpdateData(FALSE) writes all the text fields, so the band label is also rewritten from
// m_strBand. That member must therefore hold the right label before this runs.
void CClientListDlg::ClearStations() {
    m_wndList.DeleteAllItems();
    m_strCount = IntText(0);
    UpdateData(FALSE);
}

// Leaves the count text alone; call ShowCount once after the last row has been added.
void CClientListDlg::AddStation(const MonitorStationRecord& station) {
    AppendRow(m_wndList, kStationColumns, station);
}

// Counts the rows in the list, not the records received, so skipped records and failed inserts are
// not included.
void CClientListDlg::ShowCount() {
    m_strCount = IntText(m_wndList.GetItemCount());
    UpdateData(FALSE);
}

void CClientListDlg::EnableRefresh(BOOL enable) {
    if (CWnd* refresh = GetDlgItem(IDC_CLIENT_REFRESH)) refresh->EnableWindow(enable);
}

void CClientListDlg::ShowRefresh(BOOL show) { ShowDlgItem(*this, IDC_CLIENT_REFRESH, show); }

// The WDS panel.

BEGIN_MESSAGE_MAP(CWdsInfoListDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_WDS_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CWdsInfoListDlg::CWdsInfoListDlg(CWdsInfoDlg* page) : CConfigPageDlg(IDD_WDS_LIST, page), m_pPage(page) {}

void CWdsInfoListDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WDS_LIST, m_wndList);
    DDX_Text(pDX, IDC_WDS_CHANNEL, m_strChannel);
    DDX_Text(pDX, IDC_WDS_FREQUENCY, m_strFrequency);
}

BOOL CWdsInfoListDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();  // binds the list
    SetUpColumns(m_wndList, kLinkColumns);
    return TRUE;
}

void CWdsInfoListDlg::OnRefresh() { m_pPage->RefreshWdsLinks(); }

void CWdsInfoListDlg::AddLink(const WdsLinkRecord& link) { AppendRow(m_wndList, kLinkColumns, link); }

// The frequency arrives without a unit: "5.18" is shown as "(5.18GHz)".
void CWdsInfoListDlg::ShowChannel(int channel, const CString& frequency) {
    m_strChannel = IntText(channel);
    m_strFrequency = "(" + frequency + "GHz)";
    UpdateData(FALSE);
}

void CWdsInfoListDlg::ShowRefresh(BOOL show) { ShowDlgItem(*this, IDC_WDS_REFRESH, show); }

// What both pages share.

BEGIN_MESSAGE_MAP(CBandListPageDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CBandListPageDlg::CBandListPageDlg(UINT templateId, CWnd* parent, UINT panelDialog, int monitorKind)
    : CTopPageDlg(templateId, parent), m_nPanelDialog(panelDialog), m_nMonitorKind(monitorKind) {}

// The panels are created here because WM_CREATE comes before OnInitDialog, which measures panel 1.
// Only panel 1 is shown at this point; PlaceBandPanels decides on panel 2 later. Returning -1
// makes the window creation fail.
int CBandListPageDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    CConfigPageDlg& panel1 = Panel(1);
    if (panel1.Create(m_nPanelDialog, this)) panel1.ShowWindow(SW_SHOW);
    Panel(2).Create(m_nPanelDialog, this);
    m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, m_nMonitorKind, 0);
    return 0;
}

void CBandListPageDlg::SetContentSize(int width, int height) {
    m_nContentWidth = width;
    m_nContentHeight = height;
}

BOOL CBandListPageDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    m_nContentWidth = kInitialContentWidth;
    CConfigPageDlg& panel1 = Panel(1);
    // Height 0 is used when panel 1 could not be created, as there is no window to measure.
    SetScrollSize(kInitialContentWidth, panel1.m_hWnd ? WindowSize(panel1).Height() : 0);
    return TRUE;
}

void CBandListPageDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    AdjustLayout();
}

// Needs both panel windows and returns without any change if one is missing. The content size is
// taken from the panels after they have been placed, so callers set the scroll size after this
// call.
void CBandListPageDlg::PlaceBandPanels(int layout) {
    CConfigPageDlg& panel1 = Panel(1);
    CConfigPageDlg& panel2 = Panel(2);
    if (!panel1.m_hWnd || !panel2.m_hWnd) return;
    m_nLayout = layout;
    CConfigPageDlg* last = &panel1;
    switch (layout) {
    case kBandPanel1Only:
        panel1.ShowWindow(SW_SHOW);
        panel2.ShowWindow(SW_HIDE);
        break;
    case kBandPanel2Only:
        panel1.ShowWindow(SW_HIDE);
        // The layout with both panels puts panel 2 below panel 1, so it has to be brought back to
        // the top when it is shown alone.
        MoveWindowTo(panel2, 0, 0);
        panel2.ShowWindow(SW_SHOW);
        last = &panel2;
        break;
    case kBandPanelsBoth:
        MoveWindowTo(panel1, 0, 0);
        MoveWindowTo(panel2, 0, WindowSize(panel1).Height());
        panel1.ShowWindow(SW_SHOW);
        panel2.ShowWindow(SW_SHOW);
        last = &panel2;
        break;
    // An unknown layout leaves the panels and the content size as they were, although m_nLayout
    // has already taken the value.
    default:
        return;
    }
    const CRect placed = WindowSize(*last);
    // With both panels shown and each 200 high, the content height is 200 + 200 + 10 = 410.
    SetContentSize(placed.Width(), placed.Height() + WindowSize(panel1).Height() + kContentBottomMargin);
}

void CBandListPageDlg::ReadCurrentBand() { m_nCurrentBand = apWirelessGetCurBand(m_hDeviceObj); }

// Prefers the text that came with the failure. A null or empty text falls back to the message for
// the code, which is the case for refreshes that could not be started.
void CBandListPageDlg::ShowRefreshFailure(int code, const char* message) {
    if (message && *message) {
        ShowStatusText(message);
        return;
    }
    ShowLibraryMessage(code);
}

// The Client Information page.

CClientInfoDlg::CClientInfoDlg(CWnd* parent)
    : CBandListPageDlg(IDD_CLIENT_INFORMATION, parent, IDD_CLIENT_LIST, kStationMonitorKind),
      m_panel1(this),
      m_panel2(this) {}

// Any index other than 1 gives panel 2.
CConfigPageDlg& CClientInfoDlg::Panel(int index) { return index == 1 ? m_panel1 : m_panel2; }

// The labels are set before the panels are placed, and only for the panels that the layout shows.
void CClientInfoDlg::ArrangeBandPanels(int layout) {
    if (!m_panel1.m_hWnd || !m_panel2.m_hWnd) return;
    if (layout == kBandPanel1Only || layout == kBandPanelsBoth) {
        m_panel1.m_strBand = kBand1Label;
        m_panel1.UpdateData(FALSE);
    }
    if (layout == kBandPanel2Only || layout == kBandPanelsBoth) {
        m_panel2.m_strBand = kBand2Label;
        m_panel2.UpdateData(FALSE);
    }
    // With both panels visible, panel 1's button is enough, because RefreshClients refills both
    // lists.
    m_panel2.ShowRefresh(layout != kBandPanelsBoth);
    // Every arrangement resets panel 1 to band 1. A page that wants band 2 there must set the band
    // and the label after this call.
    m_nPanel1Band = kBand1;
    PlaceBandPanels(layout);
}

void CClientInfoDlg::AdjustLayout() {
    ArrangeBandPanels(kBandPanelsBoth);
    SetScrollSize(m_nContentWidth, m_nContentHeight);
}

// The layout comes first because it sets m_nPanel1Band, by which the refreshed stations are later
// sorted into the panels.
void CClientInfoDlg::OnReadComplete() {
    AdjustLayout();
    RefreshClients();
}

// The button is disabled and the lists emptied before the asynchronous refresh starts. The button
// comes back in FillClientLists on success, in ClientRefreshDone on failure, or below when the
// refresh cannot be started.
void CClientInfoDlg::RefreshClients() {
    m_panel1.EnableRefresh(FALSE);
    m_panel1.ClearStations();
    m_panel2.ClearStations();
    const int code = apSysMonitorRefresh(m_hMonitorObj, kRefreshAllBands, &OnClientRefreshDone,
                                         reinterpret_cast<DWORD>(this), AP_MODE_ASYNC);
    if (code == 0) return;
    ShowRefreshFailure(code, nullptr);
    m_panel1.EnableRefresh(TRUE);
}

// The library takes a plain function, so the page travels as the context value and is recovered
// here. The page must still exist when the refresh completes.
int AP_CALL CClientInfoDlg::OnClientRefreshDone(DWORD data, int code, const char* message, DWORD context,
                                                const char*) {
    reinterpret_cast<CClientInfoDlg*>(context)->ClientRefreshDone(data, code, message);
    return 0;
}

// After a failure the lists stay empty with a count of 0, as RefreshClients left them.
void CClientInfoDlg::ClientRefreshDone(DWORD data, int code, const char* message) {
    if (code != 0) {
        ShowRefreshFailure(code, message);
        m_panel1.EnableRefresh(TRUE);
        return;
    }
    // On success the data value is the handle through which the results are queried.
    const AP_HANDLE handle = reinterpret_cast<AP_HANDLE>(data);
    RecordCount header;
    FillClientLists(ReadCountedRecords<MonitorStationRecord>(
        header, [handle](RecordCount* query) { return apSysMonitorQueryInfor(handle, query); }));
}

void CClientInfoDlg::FillClientLists(const CountedRecords<MonitorStationRecord>& stations) {
    // A refresh that overlapped another fills the lists once.
    const CListDrawHold hold1(m_panel1.m_wndList);
    const CListDrawHold hold2(m_panel2.m_wndList);
    m_panel1.ClearStations();
    m_panel2.ClearStations();
    // Panel 2 takes the opposite band. With m_nPanel1Band 2, stations of bands 2, 1, 2 put two
    // rows in panel 1 and one in panel 2. A record with any other band goes to neither.
    const int panel2Band = m_nPanel1Band == kBand1 ? kBand2 : kBand1;
    for (int i = 0; i < stations.Count(); ++i) {
        const MonitorStationRecord& station = stations[i];
        if (station.band == m_nPanel1Band) m_panel1.AddStation(station);
        else if (station.band == panel2Band) m_panel2.AddStation(station);
    }
    m_panel1.ShowCount();
    m_panel2.ShowCount();
    m_panel1.EnableRefresh(TRUE);
}

// The WDS Information page.

CWdsInfoDlg::CWdsInfoDlg(CWnd* parent)
    : CBandListPageDlg(IDD_WDS_INFORMATION, parent, IDD_WDS_LIST, kWdsMonitorKind),
      m_panel1(this),
      m_panel2(this) {}

CConfigPageDlg& CWdsInfoDlg::Panel(int index) { return index == 1 ? m_panel1 : m_panel2; }

// RefreshWdsLinks covers both bands, so panel 2 needs its own button only when it is shown without
// panel 1.
void CWdsInfoDlg::ArrangeBandPanels(int layout) {
    if (!m_panel1.m_hWnd || !m_panel2.m_hWnd) return;
    m_panel2.ShowRefresh(layout != kBandPanelsBoth);
    PlaceBandPanels(layout);
}

void CWdsInfoDlg::AdjustLayout() {
    ArrangeBandPanels(kBandPanelsBoth);
    SetScrollSize(m_nContentWidth, m_nContentHeight);
}

void CWdsInfoDlg::OnReadComplete() {
    ReadCurrentBand();
    AdjustLayout();
    RefreshWdsLinks();
}

// The two refreshes are independent: if one cannot be started, its message is shown and the other
// still runs. Each completes through its own callback.
void CWdsInfoDlg::RefreshWdsLinks() {
    m_panel1.m_wndList.DeleteAllItems();
    m_panel2.m_wndList.DeleteAllItems();
    StartWdsRefresh(kBand1);
    StartWdsRefresh(kBand2);
}

void CWdsInfoDlg::StartWdsRefresh(int selector) {
    const int code = apSysMonitorRefresh(m_hMonitorObj, selector, &OnWdsRefreshDone, reinterpret_cast<DWORD>(this),
                                         AP_MODE_ASYNC);
    if (code != 0) ShowRefreshFailure(code, nullptr);
}

int AP_CALL CWdsInfoDlg::OnWdsRefreshDone(DWORD data, int code, const char* message, DWORD context,
                                          const char*) {
    reinterpret_cast<CWdsInfoDlg*>(context)->WdsRefreshDone(data, code, message);
    return 0;
}

// A failure only reports its message; rows that the other band's refresh has already added stay in
// place.
void CWdsInfoDlg::WdsRefreshDone(DWORD data, int code, const char* message) {
    if (code != 0) {
        ShowRefreshFailure(code, message);
        return;
    }
    const AP_HANDLE handle = reinterpret_cast<AP_HANDLE>(data);
    // The result carries the channels and frequencies besides the count, so it is zeroed to give
    // fields that no query fills a defined value.
    WdsQueryResult result;
    std::memset(&result, 0, sizeof result);
    // The second query also after a count of 0: it carries the channels.
    CountedRecords<WdsLinkRecord> links = ReadCountedRecords<WdsLinkRecord>(
        result, [handle](WdsQueryResult* query) { return apSysMonitorQueryInfor(handle, query); },
        kQueryWhenEmpty);
    FillWdsLists(result, links);
}

void CWdsInfoDlg::FillWdsLists(WdsQueryResult result, const CountedRecords<WdsLinkRecord>& links) {
    m_panel1.ShowChannel(result.band1Channel, FieldText(result.band1Frequency));
    m_panel2.ShowChannel(result.band2Channel, FieldText(result.band2Frequency));
    const CListDrawHold hold1(m_panel1.m_wndList);
    const CListDrawHold hold2(m_panel2.m_wndList);
    // Both lists are emptied again because each completion rebuilds both. Without this, the second
    // of two completions would add its rows below those of the first.
    m_panel1.m_wndList.DeleteAllItems();
    m_panel2.m_wndList.DeleteAllItems();
    // Links with the status "empty" are unused entries and get no row. Unlike on the client page,
    // a link of any band other than 1 lands in panel 2.
    for (int i = 0; i < links.Count(); ++i) {
        const WdsLinkRecord& link = links[i];
        if (FieldText(link.status) == kEmptyLink) continue;
        (link.band == kBand1 ? m_panel1 : m_panel2).AddLink(link);
    }
}

// The model's pages.

CModelClientInfoDlg::CModelClientInfoDlg(CWnd* parent) : CClientInfoDlg(parent) { m_strPagePath = kClientPagePath; }

// The base arrangement labels panel 1 as band 1, so the change to band 2 must follow it. Before
// the first read m_nCurrentBand is 0 and panel 1 stays on band 1.
void CModelClientInfoDlg::AdjustLayout() {
    ArrangeBandPanels(kBandPanel1Only);
    // Panel 1 lists the band that its label names.
    if (m_nCurrentBand == kBand2 && m_panel1.m_hWnd) {
        m_panel1.m_strBand = kBand2Label;
        m_panel1.UpdateData(FALSE);
        m_nPanel1Band = kBand2;
    }
    // A fixed scroll size replaces the measured content size that the base page uses.
    SetScrollSize(kModelScrollWidth, kModelScrollHeight);
}

// The band is read first because the base call runs AdjustLayout, which chooses panel 1's band
// from it, and then starts the refresh.
void CModelClientInfoDlg::OnReadComplete() {
    ReadCurrentBand();
    CClientInfoDlg::OnReadComplete();
}

CModelWdsInfoDlg::CModelWdsInfoDlg(CWnd* parent) : CWdsInfoDlg(parent) { m_strPagePath = kWdsPagePath; }

void CModelWdsInfoDlg::AdjustLayout() {
    ArrangeBandPanels(kBandPanel1Only);
    SetScrollSize(kModelScrollWidth, kModelScrollHeight);
}

// Panel 2 is hidden on this page, so only band 1 is requested. Panel 1's Refresh button also
// arrives here, through the virtual call.
void CModelWdsInfoDlg::RefreshWdsLinks() {
    m_panel1.m_wndList.DeleteAllItems();
    StartWdsRefresh(kBand1);
}
