// The DHCP server page.
#include "DhcpServerDlg.h"

#include <commctrl.h>

#include "ChildPanels.h"
#include "DeviceHandles.h"
#include "TabPanels.h"
#include "resource.h"

namespace {

// Hosts the three DHCP panels under one tab control and carries data between them and the device
// library. A completed read fills the two pool panels through the Read methods; the panels' saves
// come back through the staging methods, which write to the device. A successful write, or
// WM_DHCP_REFRESH from a panel, starts another read. Leases take a separate path: selecting their
// tab starts an asynchronous monitor refresh, whose callback fills the list.
const char kPagePath[] = "Advanced \\ DHCP Server";
// In a client area of 600 by 400 the panels start at y 24 and measure 590 by 360, so they end at y
// 384, inside the tab control.
const int kPanelTop = 24;
const int kPanelWidthLess = 10;
const int kPanelHeightLess = 40;

}  // namespace

BEGIN_MESSAGE_MAP(CDhcpServerDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_NOTIFY(TCN_SELCHANGE, IDC_DHCP_TAB, OnTabChanged)
    ON_MESSAGE(WM_DHCP_REFRESH, OnDhcpRefresh)
END_MESSAGE_MAP()

CDhcpServerDlg::CDhcpServerDlg(CWnd* parent) : CTopPageDlg(IDD_DHCP_SERVER, parent), m_strPagePath(kPagePath) {
    // The address, tab and list classes must be registered before the dialogs that use them are
    // created; a dialog with a control of an unknown class normally fails to create.
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_INTERNET_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
}

int CDhcpServerDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // The panels must exist before OnInitDialog, which ties them to the tabs. The dynamic panel is
    // shown first because its tab is inserted first.
    m_pDynamicPool = new CDhcpDynamicPoolDlg(this);
    m_pStaticPool = new CDhcpStaticPoolDlg(this);
    m_pCurrentList = new CDhcpCurrentListDlg(this);
    m_pDynamicPool->Create(IDD_DHCP_DYNAMIC_POOL, this);
    m_pStaticPool->Create(IDD_DHCP_STATIC_POOL, this);
    m_pCurrentList->Create(IDD_DHCP_CURRENT_LIST, this);
    m_pDynamicPool->ShowWindow(SW_SHOW);
    m_pCurrentPanel = m_pDynamicPool;
    m_hDeviceObj = apAdvDHCPOpen(g_hPageSession, 0);
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, kDhcpMonitorKind, 0);
    return 0;
}

void CDhcpServerDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    DeletePanels(m_pDynamicPool, m_pStaticPool, m_pCurrentList);
    // It pointed to one of the panels just deleted.
    m_pCurrentPanel = nullptr;
}

void CDhcpServerDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCP_TAB, m_wndTab);
}

BOOL CDhcpServerDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the tab control
    const TabPanel tabs[] = {{"Dynamic Pool Settings", m_pDynamicPool},
                             {"Static Pool Settings", m_pStaticPool},
                             {"Current IP List", m_pCurrentList}};
    InsertTabPanels(m_wndTab, tabs);
    // The panels lie over the tab control.
    ::SetWindowPos(m_wndTab.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    // Sizes that arrived before the tab control was bound could not move it, so the layout is done
    // once more here.
    LayoutPanels(client.Width(), client.Height());
    return TRUE;
}

void CDhcpServerDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    LayoutPanels(cx, cy);
}

// The tab control fills the page; the panels lie in it below the tabs.
void CDhcpServerDlg::LayoutPanels(int cx, int cy) {
    // WM_SIZE can come before the tab control is bound or the panels are created, hence the tests
    // of pointers and handles.
    if (m_wndTab.m_hWnd) m_wndTab.MoveWindow(0, 0, cx, cy);
    CConfigPageDlg* const panels[] = {m_pDynamicPool, m_pStaticPool, m_pCurrentList};
    for (CConfigPageDlg* panel : panels)
        if (panel && panel->m_hWnd) panel->MoveWindow(0, kPanelTop, cx - kPanelWidthLess, cy - kPanelHeightLess);
}

void CDhcpServerDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    CConfigPageDlg* panel = SelectedTabPanel(m_wndTab);
    // Leases are not part of the page's normal read. Refreshing before the switch means the old
    // rows are already cleared when the panel appears.
    if (panel == m_pCurrentList) RefreshLeases();
    SwitchTabPanel(m_pCurrentPanel, panel);
    *result = 0;
}

BOOL CDhcpServerDlg::BeforeSendGetPacket() {
    // ReadServerControl and ReadDynamicPool each clear their own bit; the static list has none,
    // and OnReadComplete zeroes the whole at the end.
    m_nPendingReads = kServerControlPending | kDynamicPoolPending;
    BeginBusyState(kReadGroupMask, kBusyPeriodMs);
    return TRUE;
}

void CDhcpServerDlg::OnTimer(UINT_PTR id) { EndBusyOnTimer(id); }

LRESULT CDhcpServerDlg::OnDhcpRefresh(WPARAM, LPARAM) {
    PrepareAndReadFromDevice();
    return 0;
}

void CDhcpServerDlg::OnWriteComplete(int status) {
    if (status == 0) PrepareAndReadFromDevice();
}

// The order matters: ReadDynamicPool puts the pool's values into the static editor as defaults,
// showing zero addresses as they are, and ReadStaticList then turns those zeros blank for gateway,
// DNS and WINS.
void CDhcpServerDlg::OnReadComplete() {
    ReadServerControl();
    ReadDynamicPool();
    ReadStaticList();
    m_nPendingReads = 0;
}

void CDhcpServerDlg::ReadServerControl() {
    int enable = 0, poolKind = 0;
    apAdvDHCPGetSetting(m_hDeviceObj, &m_nServerState, &enable, &poolKind, nullptr, nullptr);
    // States up to 3 leave both lists usable; from 4 on they are disabled.
    const BOOL listsEnabled = m_nServerState < kLockedServerState;
    m_pDynamicPool->EnableFunctionList(listsEnabled);
    m_pStaticPool->EnableFunctionList(listsEnabled);
    m_pDynamicPool->SetServerControl(enable, poolKind);
    m_pStaticPool->SetServerControl(enable, poolKind);
    m_nPendingReads &= ~kServerControlPending;
}

void CDhcpServerDlg::ReadDynamicPool() {
    DhcpDynamicPoolRecord record = {};
    apAdvDHCPGetSetting(m_hDeviceObj, &m_nServerState, nullptr, nullptr, &record, nullptr);
    m_pDynamicPool->ShowDynamicPool(record);
    m_pStaticPool->SetPoolDefaults(record);
    m_nPendingReads &= ~kDynamicPoolPending;
}

void CDhcpServerDlg::ReadStaticList() {
    DhcpStaticPoolList list = {0, nullptr};
    const CountedRecords<DhcpStaticPoolEntry> entries =
        ReadCountedRecords<DhcpStaticPoolEntry>(list, [this](DhcpStaticPoolList* header) {
            return apAdvDHCPGetSetting(m_hDeviceObj, &m_nServerState, nullptr, nullptr, nullptr, header);
        });
    m_pStaticPool->ShowStaticList(entries);
}

void CDhcpServerDlg::StageServerControl(int enable, int poolKind) {
    apAdvDHCPServerControl(m_hDeviceObj, enable, poolKind);
    // After "Disable" the panel stages nothing more, so the write must happen here. "Enable" waits
    // for the pool or entry that follows, and both go out together.
    if (enable == CDhcpPoolPanelDlg::kDisable) WriteToDevice(FALSE);
}

void CDhcpServerDlg::StageDynamicPool(const DhcpDynamicPoolRecord& record) {
    apAdvDHCPDynamicSet(m_hDeviceObj, &record);
    WriteToDevice(FALSE);
}

void CDhcpServerDlg::AddStaticEntry(const DhcpStaticPoolEntry& entry) {
    apAdvDHCPStaticPoolAdd(m_hDeviceObj, &entry);
    WriteToDevice(TRUE);
}

void CDhcpServerDlg::DeleteStaticEntry(int row) {
    apAdvDHCPStaticPoolDelete(m_hDeviceObj, row);
    // The kind is the device's to interpret: 1 whatever it was.
    apAdvDHCPServerControl(m_hDeviceObj, m_pStaticPool->FunctionIndex(), CDhcpPoolPanelDlg::kDynamicPool);
    WriteToDevice(TRUE);
}

void CDhcpServerDlg::RefreshLeases() {
    m_pCurrentList->ClearLeases();
    // The page travels as the context value, which is how the static callback finds it again.
    const int code = apSysMonitorRefresh(m_hMonitorObj, kLeasesSelector, &LeasesCallback,
                                         reinterpret_cast<DWORD>(this), AP_MODE_ASYNC);
    // Empty lists alone would read as "no leases".
    if (code != 0) ShowLibraryMessage(code);
}

int AP_CALL CDhcpServerDlg::LeasesCallback(DWORD data, int code, const char* message, DWORD context, const char*) {
    auto* page = reinterpret_cast<CDhcpServerDlg*>(context);
    if (code != 0) {
        // The message that came with the failure is preferred; an empty or null one falls back to
        // the library's text for the code.
        if (message && *message) page->ShowStatusText(message);
        else page->ShowLibraryMessage(code);
        return 0;
    }
    page->ShowLeases(reinterpret_cast<AP_HANDLE>(data));
    return 0;
}

void CDhcpServerDlg::ShowLeases(AP_HANDLE monitor) {
    // Reads both lists from the refreshed monitor; the records live in the local result, which
    // outlasts the call that shows them.
    DhcpLeaseQuery query = {};
    const DhcpLeases leases =
        ReadDhcpLeases(query, [monitor](DhcpLeaseQuery* header) { return apSysMonitorQueryInfor(monitor, header); });
    m_pCurrentList->ShowLeases(leases);
}
