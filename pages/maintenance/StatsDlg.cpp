// The Statistics page and its two tabs' panels.
#include "StatsDlg.h"

#include "DeviceHandles.h"
#include "PageWait.h"
#include "resource.h"

namespace {

const char kPagePath[] = "Status \\ Stats";
const char kEthernetTabText[] = "Ethernet Traffic Statistics";
const char kWlanTabText[] = "WLAN Traffic Statistics";
const char kWaitText[] = "Refresh gettings, Please wait...";
const COLORREF kHeadingColour = RGB(200, 200, 200);

// Groups of the statistics object: reads select 1 and 4, clears mark 2 and 8.
const DWORD kEthernetReadMask = 1;
const DWORD kEthernetClearMask = 2;
const DWORD kWlanReadMask = 4;
const DWORD kWlanClearMask = 8;
// The selector for apStatisticInforClear is separate from the group mask: Ethernet clears with
// selector 0 and mask 2, WLAN with selector 1 and mask 8.
const int kEthernetClear = 0;
const int kWlanClear = 1;

// Placement of the panels on the tab control.
const int kPanelLeft = 3;
// A page of 600 by 400 gives a panel of 595 by 361 at (3, 24), which ends at x 598 and y 385,
// inside the tab control that fills the page.
const int kPanelTop = 24;
const int kPanelWidthLess = 5;
const int kPanelHeightLess = 39;

// The word of a record that a value control shows.
struct CounterControl {
    // Index into the record's words array. ShowCounters uses it without a range check, so it must
    // lie inside the record.
    int word;
    UINT control;
};

// An entry's position is also its index in m_strValues, so it ties one record word to one string
// and one control. The array size is fixed: an entry left out would be zero-filled and stand for
// word 0 and control 0 without a compile error.
const CounterControl kEthernetCounters[CEthernetStatsDlg::kValueCount] = {
    {3, IDC_ETH_TX_PACKETS},   {4, IDC_ETH_TX_BYTES},     {5, IDC_ETH_TX_DROPPED},   {10, IDC_ETH_RX_PACKETS},
    {11, IDC_ETH_RX_BYTES},    {12, IDC_ETH_RX_DROPPED},  {14, IDC_ETH_RX_MULTICAST}, {15, IDC_ETH_RX_BROADCAST},
    {20, IDC_ETH_LEN64},       {21, IDC_ETH_LEN127},      {22, IDC_ETH_LEN255},      {23, IDC_ETH_LEN511},
    {24, IDC_ETH_LEN1023},     {25, IDC_ETH_LEN1518},     {26, IDC_ETH_LENMAX},
};

// The record interleaves the bands: a 2.4GHz counter at an even word has its 5GHz counterpart in
// the next word, as with words 2 and 3 for TX packets and 24 and 25 for RX CRC.
const CounterControl kWlanCounters[CWlanStatsDlg::kValueCount] = {
    // 2.4GHz
    {2, IDC_WLAN1_TX_PACKETS}, {4, IDC_WLAN1_TX_BYTES},   {6, IDC_WLAN1_TX_DROPPED}, {8, IDC_WLAN1_TX_RETRY},
    {12, IDC_WLAN1_RX_PACKETS}, {14, IDC_WLAN1_RX_BYTES}, {16, IDC_WLAN1_RX_DROPPED}, {24, IDC_WLAN1_RX_CRC},
    {22, IDC_WLAN1_RX_DECRYPT}, {20, IDC_WLAN1_RX_MIC},   {18, IDC_WLAN1_RX_PHY},
    // 5GHz
    {3, IDC_WLAN2_TX_PACKETS}, {5, IDC_WLAN2_TX_BYTES},   {7, IDC_WLAN2_TX_DROPPED}, {9, IDC_WLAN2_TX_RETRY},
    {13, IDC_WLAN2_RX_PACKETS}, {15, IDC_WLAN2_RX_BYTES}, {17, IDC_WLAN2_RX_DROPPED}, {25, IDC_WLAN2_RX_CRC},
    {23, IDC_WLAN2_RX_DECRYPT}, {21, IDC_WLAN2_RX_MIC},   {19, IDC_WLAN2_RX_PHY},
};

// Rows of the model's page that stay hidden.
struct ItemRange {
    // Both ends are included and HideItems walks the ids between them, so the controls of a range
    // must keep adjoining ids in resource.h.
    int first;
    int last;
};

// One range covers the labels and the other the values of the same rows, so a change to one needs
// the matching change to the other.
const ItemRange kModelHiddenEthernet[] = {
    {IDC_ETH_RX_MULTICAST_LABEL, IDC_ETH_LENMAX_LABEL},
    {IDC_ETH_RX_MULTICAST, IDC_ETH_LENMAX},
};
// Both band headings go along with the 5GHz values, so the 2.4GHz values stand without a heading.
const ItemRange kModelHiddenWlan[] = {
    {IDC_STATS_BAND1_HEADING, IDC_STATS_BAND2_HEADING},
    {IDC_WLAN2_TX_PACKETS, IDC_WLAN2_RX_PHY},
};

// N is deduced from the table and from the strings, so a table and a panel of different sizes do
// not compile together.
template <size_t N>
void ExchangeValues(CDataExchange* pDX, const CounterControl (&table)[N], CString (&values)[N]) {
    for (size_t i = 0; i < N; ++i) DDX_Text(pDX, static_cast<int>(table[i].control), values[i]);
}

// A set flag writes "0" whatever the words hold. Otherwise the table picks the word: Ethernet
// entry 0 shows words[3], entry 3 shows words[10].
template <size_t N>
void ShowCounters(const int32_t* words, bool cleared, const CounterControl (&table)[N], CString (&values)[N]) {
    for (size_t i = 0; i < N; ++i) values[i].Format("%d", cleared ? 0 : words[table[i].word]);
}

// An id in the range that has no control on the panel is skipped.
template <size_t N>
void HideItems(CWnd& panel, const ItemRange (&ranges)[N]) {
    for (const ItemRange& range : ranges)
        for (int id = range.first; id <= range.last; ++id)
            if (CWnd* item = panel.GetDlgItem(id)) item->ShowWindow(SW_HIDE);
}

void EnableItem(CWnd& wnd, int id, BOOL enable) {
    if (CWnd* item = wnd.GetDlgItem(id)) item->EnableWindow(enable);
}

}  // namespace

// Panels.

// Each panel has one of the two Refresh buttons.
BEGIN_MESSAGE_MAP(CStatsPanelDlg, CConfigPageDlg)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_STATS_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_STATS_ETHERNET_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_STATS_WLAN_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CStatsPanelDlg::CStatsPanelDlg(UINT templateId, CStatsDlg* page, int tab, UINT refreshId)
    : CConfigPageDlg(templateId, page), m_nTab(tab), m_nRefreshId(refreshId), m_pPage(page) {
    // OnCtlColor hands this brush's handle to Windows, which does not take ownership, so the brush
    // has to live as long as the panel.
    m_brushHeading.CreateSolidBrush(kHeadingColour);
}

void CStatsPanelDlg::AdjustLayout() {
    CRect rect;
    GetWindowRect(&rect);
    SetScrollSize(rect.Width(), rect.Height());
}

void CStatsPanelDlg::EnableButtons(BOOL enable) {
    EnableItem(*this, static_cast<int>(m_nRefreshId), enable);
    EnableItem(*this, IDC_STATS_CLEAR, enable);
}

HBRUSH CStatsPanelDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    // Without a window the id becomes 0, which leaves the base class's brush in place.
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    if (id == IDC_STATS_TX_HEADING || id == IDC_STATS_RX_HEADING) {
        // The colour behind the text must match the brush, or the heading text would stand on a
        // box of another colour.
        dc->SetBkColor(kHeadingColour);
        return m_brushHeading;
    }
    return brush;
}

// The panel passes its own tab number and leaves the device work and the disabling of its buttons
// to the page.
void CStatsPanelDlg::OnRefresh() { m_pPage->OnPanelRefresh(m_nTab); }
void CStatsPanelDlg::OnClear() { m_pPage->OnPanelClear(m_nTab); }

CEthernetStatsDlg::CEthernetStatsDlg(CStatsDlg* page)
    : CStatsPanelDlg(IDD_STATS_ETHERNET, page, CStatsDlg::kEthernetTab, IDC_STATS_ETHERNET_REFRESH) {}

void CEthernetStatsDlg::DoDataExchange(CDataExchange* pDX) {
    CStatsPanelDlg::DoDataExchange(pDX);
    ExchangeValues(pDX, kEthernetCounters, m_strValues);
}

CWlanStatsDlg::CWlanStatsDlg(CStatsDlg* page)
    : CStatsPanelDlg(IDD_STATS_WLAN, page, CStatsDlg::kWlanTab, IDC_STATS_WLAN_REFRESH) {}

void CWlanStatsDlg::DoDataExchange(CDataExchange* pDX) {
    CStatsPanelDlg::DoDataExchange(pDX);
    ExchangeValues(pDX, kWlanCounters, m_strValues);
}

// The page.

BEGIN_MESSAGE_MAP(CStatsDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_NOTIFY(TCN_SELCHANGE, IDC_STATS_TAB, OnTabChanged)
END_MESSAGE_MAP()

CStatsDlg::CStatsDlg(CWnd* parent) : CTopPageDlg(IDD_STATS, parent) {}

// WM_CREATE arrives before WM_INITDIALOG, so the panels exist when OnInitDialog stores their
// pointers in the tab items. The Ethernet panel is the one shown here, matching the m_pShownPanel
// set there.
int CStatsDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pEthernetPanel = new CEthernetStatsDlg(this);
    if (m_pEthernetPanel->Create(IDD_STATS_ETHERNET, this)) m_pEthernetPanel->ShowWindow(SW_SHOW);
    m_pWlanPanel = new CWlanStatsDlg(this);
    m_pWlanPanel->Create(IDD_STATS_WLAN, this);
    m_hDeviceObj = apStatisticOpen(g_hPageSession, 0);
    return 0;
}

void CStatsDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    FreePageWait(m_pWaitDlg);
    // The casts give the braced list a single element type, since the two panels are of different
    // classes.
    for (CStatsPanelDlg* panel : {static_cast<CStatsPanelDlg*>(m_pEthernetPanel),
                                  static_cast<CStatsPanelDlg*>(m_pWlanPanel)}) {
        // The window is destroyed while its C++ object still exists to handle the last messages. A
        // panel whose Create failed has no window but is deleted all the same.
        if (panel && panel->m_hWnd) panel->DestroyWindow();
        delete panel;
    }
    m_pEthernetPanel = nullptr;
    m_pWlanPanel = nullptr;
    // This pointer only refers to one of the two panels and owns nothing, so it is cleared and not
    // deleted.
    m_pShownPanel = nullptr;
}

void CStatsDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATS_TAB, m_wndTab);
}

BOOL CStatsDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    // The insert position equals the tab number, which is what lets GetCurSel be compared with
    // kEthernetTab and kWlanTab. The pointer is stored as CStatsPanelDlg* because OnTabChanged
    // casts it back to exactly that type.
    m_wndTab.InsertItem(TCIF_TEXT | TCIF_PARAM, kEthernetTab, kEthernetTabText, 0,
                        reinterpret_cast<LPARAM>(static_cast<CStatsPanelDlg*>(m_pEthernetPanel)));
    m_wndTab.InsertItem(TCIF_TEXT | TCIF_PARAM, kWlanTab, kWlanTabText, 0,
                        reinterpret_cast<LPARAM>(static_cast<CStatsPanelDlg*>(m_pWlanPanel)));
    m_pShownPanel = m_pEthernetPanel;
    m_bClearPending = 0;
    return TRUE;
}

void CStatsDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    // A size message can arrive before the tab control is attached or the panels are created, so
    // the windows are tested before they are moved.
    if (m_wndTab.m_hWnd) m_wndTab.MoveWindow(0, 0, cx, cy);
    for (CStatsPanelDlg* panel : {static_cast<CStatsPanelDlg*>(m_pEthernetPanel),
                                  static_cast<CStatsPanelDlg*>(m_pWlanPanel)})
        if (panel && panel->m_hWnd)
            panel->MoveWindow(kPanelLeft, kPanelTop, cx - kPanelWidthLess, cy - kPanelHeightLess);
}

void CStatsDlg::OnShowWindow(BOOL show, UINT status) {
    CTopPageDlg::OnShowWindow(show, status);
    // A read that could not start has left its message in the status bar.
    if (show && !m_bReadPending) EndWait();
}

// Puts up the same wait as StartRead but starts no read itself.
BOOL CStatsDlg::BeforeSendGetPacket() {
    EnableTabControls(FALSE);
    OpenWait();
    return TRUE;
}

void CStatsDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    const int tab = m_wndTab.GetCurSel();
    auto* panel = reinterpret_cast<CStatsPanelDlg*>(m_wndTab.GetItemData(tab));
    if (!panel) return;
    if (m_pShownPanel) m_pShownPanel->ShowWindow(SW_HIDE);
    panel->ShowWindow(SW_SHOW);
    // Must be set before EnableTabControls, which disables the buttons of the panel named here.
    m_pShownPanel = panel;
    EnableTabControls(FALSE);
    RefreshTab(tab);
}

void CStatsDlg::OnPanelRefresh(int tab) {
    EnableTabControls(FALSE);
    RefreshTab(tab);
}

void CStatsDlg::OnPanelClear(int tab) {
    if (tab == kEthernetTab) ClearEthernetStats();
    else ClearWlanStats();
}

void CStatsDlg::RefreshTab(int tab) {
    if (tab == kEthernetTab) RefreshEthernetStats();
    else RefreshWlanStats();
}

void CStatsDlg::RefreshEthernetStats() { StartRead(kEthernetReadMask); }
void CStatsDlg::RefreshWlanStats() { StartRead(kWlanReadMask); }
void CStatsDlg::ClearEthernetStats() { StartClear(kEthernetClear, kEthernetClearMask); }
void CStatsDlg::ClearWlanStats() { StartClear(kWlanClear, kWlanClearMask); }

// The group has to be selected before the read starts; the last argument is 0 here and 1 for a
// clear. OnReadComplete is not told the group and goes by the selected tab, so the tab must not
// change while a read runs.
void CStatsDlg::StartRead(DWORD groupMask) {
    apStyleModify(m_hDeviceObj, groupMask, 0);
    OpenWait();
    // A read that cannot start shows its message and ends the wait at once.
    if (ReadFromDevice(TRUE) != 0) EndWait();
}

// A clear takes two rounds: this write, then the read that OnWriteComplete starts. The wait dialog
// opens only with that read, so the guard timer is set here directly.
void CStatsDlg::StartClear(int which, DWORD clearMask) {
    apStatisticInforClear(m_hDeviceObj, which);
    apStyleModify(m_hDeviceObj, clearMask, 1);
    EnableTabControls(FALSE);
    SetTimer(kWaitTimer, kGuardMs);
    if (WriteToDevice(TRUE) != 0) EndWait();
}

// Only clears write: the read that follows a completed one shows zeros.
void CStatsDlg::OnWriteComplete(int) {
    // Must be set before the read starts: OnReadComplete copies it into the record's clear word,
    // and the values then show as zeros.
    m_bClearPending = 1;
    RefreshTab(m_wndTab.GetCurSel());
}

// Takes the finished read's data for the selected tab into a zeroed record, formats it into the
// panel's strings and pushes them to the controls. The null argument of apStatisticInfor stands
// for the kind of record that is not wanted.
void CStatsDlg::OnReadComplete() {
    const int tab = m_wndTab.GetCurSel();
    int code = 0;
    if (tab == kEthernetTab && m_pEthernetPanel) {
        EthernetStatsRecord record = {};
        record.words[kEthernetClearWord] = m_bClearPending;
        code = apStatisticInfor(m_hDeviceObj, nullptr, &record);
        if (code == 0) ShowEthernetCounters(record);
        m_pEthernetPanel->EnableButtons(TRUE);
        m_wndTab.EnableWindow(TRUE);
        // After a failed call the strings are unchanged, so this puts the earlier values back on
        // the panel.
        m_pEthernetPanel->UpdateData(FALSE);
    } else if (tab == kWlanTab && m_pWlanPanel) {
        WlanStatsRecord record = {};
        record.words[kWlanClearWord] = m_bClearPending;
        code = apStatisticInfor(m_hDeviceObj, &record, nullptr);
        if (code == 0) ShowWlanCounters(record);
        m_pWlanPanel->EnableButtons(TRUE);
        m_wndTab.EnableWindow(TRUE);
        m_pWlanPanel->UpdateData(FALSE);
    }
    if (code != 0) {
        // The values stay as they were: no failure shown as zeros.
        char text[256] = {0};
        apSnmpGetErrorMsg(code, text);
        // Kept until OnTimer shows it in the status bar, after the wait has ended.
        m_strLastMessage = text;
    }
    // The flag counts for one completed read, whether it succeeded or not, so the next refresh
    // shows the device's words again.
    m_bClearPending = 0;
    // Uses the guard's timer id, so the 30000 ms guard is replaced by a 100 ms timer whose OnTimer
    // ends the wait.
    SetTimer(kWaitTimer, kEndWaitMs);
}

void CStatsDlg::ShowEthernetCounters(const EthernetStatsRecord& record) {
    if (!m_pEthernetPanel) return;
    ShowCounters(record.words, record.words[kEthernetClearWord] != 0, kEthernetCounters,
                 m_pEthernetPanel->m_strValues);
}

void CStatsDlg::ShowWlanCounters(const WlanStatsRecord& record) {
    if (!m_pWlanPanel) return;
    ShowCounters(record.words, record.words[kWlanClearWord] != 0, kWlanCounters, m_pWlanPanel->m_strValues);
}

// Runs shortly after a completed read, and also when the guard runs out without one; both ways the
// page becomes usable again.
void CStatsDlg::OnTimer(UINT_PTR id) {
    if (id != kWaitTimer) return;
    EndWait();
    ShowStatusText(m_strLastMessage);
}

// May be called while a wait is open: OpenPageWait replaces the dialog, and SetTimer with the same
// id restarts the 30 seconds instead of adding a second timer.
void CStatsDlg::OpenWait() {
    OpenPageWait(this, m_pWaitDlg, kWaitText);
    SetTimer(kWaitTimer, kGuardMs);
}

// Works without an open dialog too, as after a clear whose write could not start.
void CStatsDlg::EndWait() {
    KillTimer(kWaitTimer);
    EndPageWait(m_pWaitDlg);
    EnableTabControls(TRUE);
}

// Acts on the shown panel alone, since the other one cannot be reached while the tab control is
// disabled. The window tests allow calls made before the controls exist.
void CStatsDlg::EnableTabControls(BOOL enable) {
    if (m_wndTab.m_hWnd) m_wndTab.EnableWindow(enable);
    if (m_pShownPanel && m_pShownPanel->m_hWnd) m_pShownPanel->EnableButtons(enable);
}

// The model's page.

CModelStatsDlg::CModelStatsDlg(CWnd* parent) : CStatsDlg(parent) { m_strPagePath = kPagePath; }

// The items are hidden and not removed, so the exchange tables still find their controls and serve
// this page unchanged.
BOOL CModelStatsDlg::OnInitDialog() {
    CStatsDlg::OnInitDialog();
    if (m_pEthernetPanel) HideItems(*m_pEthernetPanel, kModelHiddenEthernet);
    HideWlanBand2();
    return TRUE;
}

// The 5GHz items are hidden again after a WLAN read, once the base class has updated the panel.
void CModelStatsDlg::OnReadComplete() {
    CStatsDlg::OnReadComplete();
    if (m_wndTab.GetCurSel() == kWlanTab) HideWlanBand2();
}

void CModelStatsDlg::HideWlanBand2() {
    if (m_pWlanPanel) HideItems(*m_pWlanPanel, kModelHiddenWlan);
}
