// The VLAN page.
#include "VlanDlg.h"

#include "DeviceHandles.h"
#include "ChildPanels.h"
#include "ListColumns.h"
#include "PvidSettingDlg.h"
#include "TabPanels.h"
#include "VlanEditDlg.h"
#include "VlanPorts.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Runs a tabbed page over two device objects: one holds the VLAN status, list and PVIDs, the other
// answers the port list. Two tabs are list controls of the page itself and two are child dialogs
// created in OnCreate, which stage their changes through this class. A change is staged in the
// VLAN object, usually with the status first, and then sent in one write. m_nWriteStep is the
// shared thread: it is set before a write or read, chooses what OnWriteComplete does, and its bits
// choose which parts FillFromDevice refreshes.
const char kPagePath[] = "Advanced \\ VLAN";
const char kReadingText[] = "Reading Config from... ...";
const char kSettingText[] = "Setting...";
const char kLimitAdminWarning[] = "If VLAN Status enable, Limit Administrator Status will be disable!";
const char kApModeWarning[] = "If you enable VLAN, AP Mode will be set to 'Access Point'!";
const char kDeleteQuestion[] = "Are you sure that you want to delete %s ?";

// Indexed by tab number together with TabWindow, so the order here and in that function must
// agree.
const char* const kTabTexts[CVlanDlg::kTabCount] = {"VLAN List", "PORT List", "Add/Edit VLAN", "PVID Setting"};
// Indexed by the mode value that the device reports; a reordered entry would show the wrong mode.
const char* const kModeTexts[CVlanDlg::kModeCount] = {
    "Static(2.4G),Static(5G)", "Static(2.4G),Dynamic(5G)", "Dynamic(2.4G),Static(5G)", "Dynamic(2.4G),Dynamic(5G)"};
const char* const kModelModeTexts[] = {"Static", "Dynamic"};
// The static texts of both sets of mode names, so IsStaticModeText works whichever set the page
// shows.
const char* const kStaticModeTexts[] = {"Static(2.4G),Static(5G)", "Static"};
// AP modes of the 2.4 GHz band that VLAN turns into "Access Point".
const char* const kApModesToWarn[] = {"Wireless Client", "WDS"};

// Limit Administrator relations that VLAN on rewrites, and what they become.
struct RelationRewrite {
    const char* relation;
    const char* rewritten;
};
// The new values do not occur in the left column, so a relation already rewritten is not matched
// again.
const RelationRewrite kRelationRewrites[] = {{"vlanID", "disable"}, {"both", "ipaddress"}};

// Cells are addressed by the class's column constants, so the order here must match them; the
// untagged ports come before the tagged ones.
const ListColumn kVlanColumns[] = {{"VID", 40},          {"VLAN Name", 70}, {"Untag VLAN Ports", 280},
                                   {"Tag VLAN Ports", 280}, {"Edit", 65},      {"Delete", 65}};
const ListColumn kPortColumns[] = {{"Port Name", 80}, {"Tag VID", 80}, {"Untag VID", 140}, {"PVID", 120}};

const UINT_PTR kBusyTimer = 1;
const DWORD kReadGroupMask = 63;
const DWORD kAutoAssignDoneMask = 16;
const DWORD kDeleteDoneMask = 2;
const UINT kReadBusyMs = 1000;
const UINT kPortListBusyMs = 1200;
const UINT kSettingBusyMs = 500;
const UINT kAutoAssignBusyMs = 2500;
const int kPortMonitorKind = 7;
const int kPortMonitorRefresh = 3;
const int kPortsPerLine = 6;
const int kPvidAutoAssignBand = 0;
const int kPvidFirstBand = 1;
const int kPvidSecondBand = 2;
const int kBlockPorts = 2;
const int kBlockBandValues = 4;
// Every row of the VLAN list is this high: its port cells hold several lines.
const int kRowImageWidth = 16;
const int kRowHeight = 70;
const int kEditImage = 0;
const int kDeleteImage = 1;

// The Add/Edit VLAN and PVID panels: the gap between their rows, Save's
// place and the margin of their scroll size.
const int kPanelRowGap = 8;
const int kSaveLeftOfRight = 100;
const int kPanelScrollMargin = 10;

// The tab control's margin in the page and the tab windows' place in it.
const int kTabMargin = 10;
const int kTabWindowInset = 4;
const int kTabWindowBelowMode = 32;

// The table's length is deduced, so entries can be added without touching a count. The comparison
// is exact and case-sensitive.
template <size_t N>
bool IsOneOf(const CString& text, const char* const (&texts)[N]) {
    for (const char* t : texts)
        if (text == t) return true;
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVlanDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_VLAN_SAVE, OnSaveClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_VLAN_STATUS_DISABLE, IDC_VLAN_STATUS_ENABLE, OnStatusRadio)
    ON_NOTIFY(TCN_SELCHANGE, IDC_VLAN_TAB, OnTabChanged)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
END_MESSAGE_MAP()

CVlanDlg::CVlanDlg(CWnd* parent) : CTopPageDlg(IDD_VLAN, parent), m_strPagePath(kPagePath) {
    // Copied into members so that a derived page can put its own texts in their place.
    for (int mode = 0; mode < kModeCount; ++mode) m_strModeTexts[mode] = kModeTexts[mode];
}

// The child dialogs are created here because OnInitDialog hands them to the tab control as panels.
int CVlanDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pEditDlg = new CVlanEditDlg(this);
    m_pPvidDlg = new CPvidSettingDlg(this);
    m_pEditDlg->Create(IDD_VLAN_EDIT, this);
    m_pPvidDlg->Create(IDD_PVID_SETTING, this);
    // Holds no images; a list view makes its rows as high as its small image list, and this one
    // lends its height to the VLAN list.
    m_rowHeightImages.Create(kRowImageWidth, kRowHeight, ILC_COLOR32 | ILC_MASK, 0, 1);
    m_hDeviceObj = apAdvVlanOpen(g_hPageSession, 0);
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, kPortMonitorKind, 0);
    return 0;
}

void CVlanDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    DeletePanels(m_pEditDlg, m_pPvidDlg);
    // It may point to one of the panels just deleted.
    m_pCurrentTabWnd = nullptr;
}

void CVlanDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VLAN_TAB, m_wndTab);
    DDX_Control(pDX, IDC_VLAN_LIST, m_wndVlanList);
    DDX_Control(pDX, IDC_VLAN_PORT_LIST, m_wndPortList);
    // The member is the position in the radio group: 0 for the Disable button and 1 for Enable.
    DDX_Radio(pDX, IDC_VLAN_STATUS_DISABLE, m_nVlanStatus);
}

BOOL CVlanDlg::OnInitDialog() {
    // Binds the three controls through the data exchange, so the columns and tabs can be set up
    // after it but not before.
    CTopPageDlg::OnInitDialog();
    InsertListColumns(m_wndVlanList, kVlanColumns);
    m_wndVlanList.SetExtendedStyle(m_wndVlanList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    m_wndVlanList.SetIconColumns(kEditColumn, kDeleteColumn);
    m_wndVlanList.SetImageList(&m_rowHeightImages, LVSIL_SMALL);
    InsertListColumns(m_wndPortList, kPortColumns);
    TabPanelOf<CWnd> tabs[kTabCount] = {};
    for (int tab = 0; tab < kTabCount; ++tab) tabs[tab] = {kTabTexts[tab], TabWindow(tab)};
    InsertTabPanels(m_wndTab, tabs);
    for (int tab = 0; tab < kTabCount; ++tab) TabWindow(tab)->ShowWindow(tab == kVlanListTab ? SW_SHOW : SW_HIDE);
    m_pCurrentTabWnd = TabWindow(kVlanListTab);
    CRect client;
    GetClientRect(&client);
    // OnSize did nothing while the tab control was unbound, so the first arrangement is made here.
    ArrangeTabWindows(client.Width(), client.Height());
    return TRUE;
}

// The const_casts let a const method hand out the page's own lists as plain windows. A tab number
// outside the range, such as -1 for no selection, gives null.
CWnd* CVlanDlg::TabWindow(int tab) const {
    CWnd* const windows[kTabCount] = {const_cast<CIconButtonListCtrl*>(&m_wndVlanList),
                                      const_cast<CListCtrl*>(&m_wndPortList), m_pEditDlg, m_pPvidDlg};
    return tab >= 0 && tab < kTabCount ? windows[tab] : nullptr;
}

void CVlanDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    ArrangeTabWindows(cx, cy);
}

// The tab control under the mode text; the tab windows inside it, above it.
void CVlanDlg::ArrangeTabWindows(int cx, int cy) {
    if (!m_wndTab.m_hWnd) return;
    const CRect mode = ChildRectIn(*this, *GetDlgItem(IDC_VLAN_MODE_TEXT));
    const int tabTop = mode.bottom + kTabMargin;
    // With the mode text ending at 60 in a page of 600 by 400, the tab control stands at (10, 70),
    // 580 wide and 320 high. The tab windows then start at (14, 92) and are 572 wide and 294 high,
    // ending 4 above its lower edge.
    m_wndTab.MoveWindow(kTabMargin, tabTop, cx - 2 * kTabMargin, cy - tabTop - kTabMargin);
    const int left = kTabMargin + kTabWindowInset;
    const int top = mode.bottom + kTabWindowBelowMode;
    const int width = cx - 2 * (kTabMargin + kTabWindowInset);
    const int height = cy - kTabMargin - kTabWindowInset - top;
    // Without SWP_NOZORDER the null first argument means HWND_TOP, which raises the windows over
    // the tab control, their sibling; below it they could be painted over.
    for (int tab = 0; tab < kTabCount; ++tab)
        if (CWnd* window = TabWindow(tab)) window->SetWindowPos(nullptr, left, top, width, height, SWP_NOACTIVATE);
}

BOOL CVlanDlg::BeforeSendGetPacket() {
    // Lets the AP mode warning appear once more after this read.
    m_bApModeWarned = FALSE;
    // Replaces the step of an earlier write, which could otherwise limit what FillFromDevice takes
    // from this read.
    m_nWriteStep = kStepReadAll;
    m_pEditDlg->m_nEditIndex = CVlanEditDlg::kNewEntry;
    // A write that failed brought no OnWriteComplete: Save is usable again here.
    m_pEditDlg->EnableSave(TRUE);
    ReturnToFirstTab();
    BeginBusyState(kReadGroupMask, kReadBusyMs);
    return TRUE;
}

void CVlanDlg::OnReadComplete() { FillFromDevice(); }

// Save is enabled and the first tab shown even after a failed write; the lists and values are then
// left as they were. Auto-assign and delete are followed by a new read, other steps by a refill
// from the object.
void CVlanDlg::OnWriteComplete(int status) {
    m_pEditDlg->EnableSave(TRUE);
    ReturnToFirstTab();
    if (status != 0) return;
    switch (m_nWriteStep) {
    case kStepPvidAutoAssign:
        apStyleModify(m_hDeviceObj, kAutoAssignDoneMask, 0);
        ReadFromDevice(TRUE);
        break;
    case kStepDelete:
        BeginBusyState(kDeleteDoneMask, kSettingBusyMs);
        ReadFromDevice(TRUE);
        break;
    default:
        // The object holds what the write left.
        OnReadComplete();
        break;
    }
}

void CVlanDlg::FillFromDevice() {
    // The step is tested bit by bit: 1 for the status, mode and relations, 2 for the VLAN list and
    // 4 for the PVIDs. A step of 3 would refresh the first two and leave the PVID panel alone.
    if (m_nWriteStep & 1) {
        apAdvVlanVlanGetParameter(m_hDeviceObj, &m_nVlanStatus, &m_nVlanMode);
        // A mode outside the table leaves the text shown before.
        if (m_nVlanMode >= 0 && m_nVlanMode < kModeCount) SetDlgItemText(IDC_VLAN_MODE_TEXT, m_strModeTexts[m_nVlanMode]);
        apAdvVlanGetRelationParam(m_hDeviceObj, &m_relation);
        m_strApMode24G = FieldText(m_relation.apMode24G);
        m_strApMode5G = FieldText(m_relation.apMode5G);
        m_strLimitAdminRelation = FieldText(m_relation.limitAdminRelation);
    }
    if (m_nWriteStep & 2) ReadVlanList();
    if (m_nWriteStep & 4) ReadPvid();
    UpdateData(FALSE);
    // Setting the radio buttons by code sends no BN_CLICKED, so the handler is called directly to
    // enable or disable the panels. With VLAN on, this can also bring up its warnings after a
    // read.
    OnStatusRadio(m_nVlanStatus == kStatusDisable ? IDC_VLAN_STATUS_DISABLE : IDC_VLAN_STATUS_ENABLE);
}

void CVlanDlg::ReadVlanList() {
    RecordCount header = {0, nullptr};
    CountedRecords<VlanEntry> entries = ReadCountedRecords<VlanEntry>(
        header, [this](RecordCount* query) { return apAdvVlanGetVlanList(m_hDeviceObj, query); });
    // Lives to the end of the function, so it covers both the emptying and the refilling of the
    // list.
    const CListDrawHold hold(m_wndVlanList);
    m_wndVlanList.DeleteAllItems();
    for (int i = 0; i < entries.Count(); ++i) {
        const VlanEntry& entry = entries[i];
        CString vid;
        vid.Format("%d", entry.vid);
        // Rows are appended in the order read, because EditRow and DeleteRow hand the row number
        // on as the entry's index.
        const int row = m_wndVlanList.InsertRecord(m_wndVlanList.GetItemCount(), vid);
        if (row < 0) continue;
        m_wndVlanList.SetItemText(row, kNameColumn, FieldText(entry.name));
        CString tagged = FieldText(entry.taggedPorts);
        CString untagged = FieldText(entry.untaggedPorts);
        // Breaks the port names into lines for the tall cells. EditRow later reads these same
        // cells back, so ParsePortTexts must understand what FormatPortText writes.
        FormatPortText(tagged);
        FormatPortText(untagged);
        m_wndVlanList.SetMultiLineItemText(row, kTaggedColumn, tagged);
        m_wndVlanList.SetMultiLineItemText(row, kUntaggedColumn, untagged);
        m_wndVlanList.SetItem(row, kEditColumn, LVIF_IMAGE, nullptr, kEditImage, 0, 0, 0);
        m_wndVlanList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, kDeleteImage, 0, 0, 0);
    }
}

// Band 1's values into the arrays' first halves, band 2's SSID and WDS
// values into their second halves; the flag shown is band 2's.
void CVlanDlg::ReadPvid() {
    // The ports get one array per band, unlike the SSID and WDS values, which share an array in
    // halves.
    int32_t ports[2][kBlockPorts] = {{0}};
    int32_t ssid[2 * kBlockBandValues] = {0};
    int32_t wds[2 * kBlockBandValues] = {0};
    PvidBlock block = {};
    block.portCount = kBlockPorts;
    block.ssidCount = kBlockBandValues;
    block.wdsCount = kBlockBandValues;
    const int bands[] = {kPvidFirstBand, kPvidSecondBand};
    // The block is pointed at the band's part before each call: for the second band the SSID and
    // WDS values land in elements 4 to 7.
    for (int i = 0; i < 2; ++i) {
        block.portPvids = ports[i];
        block.ssidPvids = ssid + i * kBlockBandValues;
        block.wdsPvids = wds + i * kBlockBandValues;
        apAdvVlanGetPVID(m_hDeviceObj, bands[i], &block);
    }
    // Back to the starts of the arrays: the panel gets band 1's port PVIDs and both bands' SSID
    // and WDS values. The pointers lead to local arrays and are valid only until this function
    // returns.
    block.portPvids = ports[0];
    block.ssidPvids = ssid;
    block.wdsPvids = wds;
    m_pPvidDlg->SetValues(&block);
}

// Reached by a click, but also from FillFromDevice and EditRow, so the warnings can appear without
// a click. It changes what is enabled and stages nothing.
void CVlanDlg::OnStatusRadio(UINT id) {
    if (id == IDC_VLAN_STATUS_DISABLE) {
        m_pEditDlg->EnableControls(FALSE);
        m_pPvidDlg->EnableControls(FALSE);
        return;
    }
    WarnOnEnable();
    m_pEditDlg->EnableControls(TRUE);
    m_pPvidDlg->EnableControls(TRUE);
}

// The relation can equal at most one table entry, so at most one box comes from the loop, and it
// returns at each enabling until SaveVlanStatus has rewritten the relation. The AP mode warning
// comes once per read, by m_bApModeWarned.
void CVlanDlg::WarnOnEnable() {
    for (const RelationRewrite& rewrite : kRelationRewrites)
        if (m_strLimitAdminRelation == rewrite.relation) MessageBox(kLimitAdminWarning);
    if (!m_bApModeWarned && IsOneOf(m_strApMode24G, kApModesToWarn)) {
        MessageBox(kApModeWarning);
        m_bApModeWarned = TRUE;
    }
}

CString CVlanDlg::ModeText() const {
    CString text;
    GetDlgItemText(IDC_VLAN_MODE_TEXT, text);
    return text;
}

bool CVlanDlg::IsStaticModeText(const CString& text) { return IsOneOf(text, kStaticModeTexts); }

// Each step builds on the last: the rows are stacked under the anchor, the panel's own Save button
// goes under the last row, and the scroll size is taken from where the two ended. A row added to
// the list therefore moves Save and the scroll range with it.
void CVlanDlg::LayOutTabPanel(CConfigPageDlg& panel, int anchorId, std::initializer_list<CWnd*> rows) {
    const CRect anchor = ChildRectIn(panel, *panel.GetDlgItem(anchorId));
    const CRect last = StackPanels(panel, rows, 0, anchor.bottom + kPanelRowGap, kPanelRowGap);
    const CRect save = PlaceUnderRightEdge(panel, *panel.GetDlgItem(IDC_VLAN_SAVE), last, kSaveLeftOfRight, kPanelRowGap);
    panel.SetScrollSize(last.right + kPanelScrollMargin, save.bottom + kPanelScrollMargin);
}

void CVlanDlg::OnSaveClicked() { SaveVlanStatus(TRUE); }

// With write FALSE it stages without sending, so that AddVlan, SetPvidAutoAssign and ApplyPvid can
// add their own change and send both in one write.
void CVlanDlg::SaveVlanStatus(BOOL write) {
    UpdateData(TRUE);
    apAdvVlanVlanSetParameter(m_hDeviceObj, m_nVlanStatus, 0);
    if (m_nVlanStatus == kStatusEnable) {
        for (const RelationRewrite& rewrite : kRelationRewrites) {
            if (m_strLimitAdminRelation != rewrite.relation) continue;
            // The member follows the rewrite, so a later save or enabling does not find the old
            // relation and stage or warn again.
            m_strLimitAdminRelation = rewrite.rewritten;
            VlanRelationRecord record = {};
            PutField(record.limitAdminRelation, m_strLimitAdminRelation);
            apAdvVlanSetRelationParam(m_hDeviceObj, &record);
            break;
        }
    }
    if (write) WriteToDevice(TRUE);
}

// TRUE means that VLAN was off and the write has been started, so the caller has nothing more to
// send. FALSE means that nothing was staged.
BOOL CVlanDlg::SaveIfDisabled() {
    UpdateData(TRUE);
    if (m_nVlanStatus != kStatusDisable) return FALSE;
    apAdvVlanVlanSetParameter(m_hDeviceObj, kStatusDisable, 0);
    WriteToDevice(TRUE);
    return TRUE;
}

void CVlanDlg::AddVlan(VlanEntry entry) {
    // Set before the write, because OnWriteComplete and FillFromDevice go by it when the answer
    // comes.
    m_nWriteStep = kStepVlanList;
    SaveVlanStatus(FALSE);
    apAdvVlanAddVlan(m_hDeviceObj, entry);
    ShowStatusText(kSettingText);
    BeginBusyFor(kSettingBusyMs);
    WriteToDevice(TRUE);
}

void CVlanDlg::SetPvidAutoAssign() {
    // Carries the flag alone: the counts stay 0 and the value pointers null.
    PvidBlock block = {};
    block.autoAssign = 1;
    m_nWriteStep = kStepPvidAutoAssign;
    SaveVlanStatus(FALSE);
    apAdvVlanSetPVID(m_hDeviceObj, kPvidAutoAssignBand, block);
    ShowStatusText(kSettingText);
    // Given five times the wait of the other settings, 2500 ms against 500.
    BeginBusyFor(kAutoAssignBusyMs);
    WriteToDevice(TRUE);
}

// Tabs.

void CVlanDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // The port list is fetched anew each time its tab is opened; the other tabs show what the last
    // read or write left.
    if (m_wndTab.GetCurSel() == kPortListTab) RefreshPortList();
    SwitchTabPanel(m_pCurrentTabWnd, SelectedTabPanel<CWnd>(m_wndTab));
    m_wndTab.SetFocus();
}

// Selects the tab as the operator does: the page hears TCN_SELCHANGE.
void CVlanDlg::SelectTab(int tab) {
    // SetCurSel sends no TCN_SELCHANGE, so the notification is built by hand. SendMessage returns
    // after the handler has run, so the panel has been switched when SelectTab returns.
    m_wndTab.SetCurSel(tab);
    NMHDR nm = {};
    nm.hwndFrom = m_wndTab.m_hWnd;
    nm.idFrom = IDC_VLAN_TAB;
    nm.code = TCN_SELCHANGE;
    SendMessage(WM_NOTIFY, IDC_VLAN_TAB, reinterpret_cast<LPARAM>(&nm));
}

// Also drops an edit in progress, so the edit panel's next entry counts as a new one. The tab is
// selected only when another one is open, which avoids a needless switch and move of the focus.
void CVlanDlg::ReturnToFirstTab() {
    m_pEditDlg->m_nEditIndex = CVlanEditDlg::kNewEntry;
    if (m_wndTab.GetCurSel() != kVlanListTab) SelectTab(kVlanListTab);
}

void CVlanDlg::RefreshPortList() {
    m_wndPortList.DeleteAllItems();
    // The request is asynchronous: the list stays empty until PortListCallback adds the rows. The
    // page travels as the context value, since the callback is static and has no object of its
    // own.
    const int code = apSysMonitorRefresh(m_hMonitorObj, kPortMonitorRefresh, &PortListCallback,
                                         reinterpret_cast<DWORD>(this), AP_MODE_ASYNC);
    // A refresh that did not start never completes: no busy state waits for it.
    if (code != 0) {
        ShowLibraryMessage(code);
        return;
    }
    ShowStatusText(kReadingText);
    BeginBusyFor(kPortListBusyMs);
}

// On success data is the handle to query for the ports; on failure it is not used, the message
// goes to the status text and the list stays empty. Rows are appended without clearing, which
// RefreshPortList has already done.
int AP_CALL CVlanDlg::PortListCallback(DWORD data, int code, const char* message, DWORD context, const char*) {
    auto* page = reinterpret_cast<CVlanDlg*>(context);
    if (code != 0) {
        page->m_strLastMessage = message;
        page->ShowStatusText(page->m_strLastMessage);
        return 0;
    }
    RecordCount header = {0, nullptr};
    CountedRecords<VlanPortInfo> ports = ReadCountedRecords<VlanPortInfo>(header, [data](RecordCount* query) {
        return apSysMonitorQueryInfor(reinterpret_cast<AP_HANDLE>(data), query);
    });
    const CListDrawHold hold(page->m_wndPortList);
    for (int i = 0; i < ports.Count(); ++i) page->AddPortRow(ports[i]);
    return 0;
}

// The texts must follow the order of kPortColumns, where the tagged VIDs come before the untagged
// ones. Hidden ports get no row, so a row number here is not a port number.
void CVlanDlg::AddPortRow(const VlanPortInfo& port) {
    const CString name = FieldText(port.portName);
    if (IsHiddenVlanPort(name)) return;
    AddListRow(m_wndPortList, {name, FieldText(port.taggedVids), FieldText(port.untaggedVids), FieldText(port.pvid)});
}

// Edit and delete icons.

LRESULT CVlanDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    const int r = static_cast<int>(row);
    if (r < 0 || r >= m_wndVlanList.GetItemCount()) return 0;
    // Editing is allowed with VLAN off, since EditRow switches it on in the page. Deleting is
    // ignored while the Disable button is checked, whether or not that choice was saved.
    if (static_cast<int>(column) == kEditColumn) EditRow(r);
    else if (static_cast<int>(column) == kDeleteColumn && IsDlgButtonChecked(IDC_VLAN_STATUS_DISABLE) != BST_CHECKED)
        DeleteRow(r);
    return 0;
}

// Rebuilds the entry from the row's cells, not from the device object.
void CVlanDlg::EditRow(int row) {
    int values[kVlanPortCount] = {0};
    ParsePortTexts(m_wndVlanList.GetItemText(row, kUntaggedColumn), m_wndVlanList.GetItemText(row, kTaggedColumn),
                   values);
    m_pEditDlg->SetEntry(row, m_wndVlanList.GetItemText(row, kVidColumn), m_wndVlanList.GetItemText(row, kNameColumn),
                         values);
    // With the status at Disable the edit panel would be greyed, so Enable is selected and its
    // handler called. This changes the page alone; the device learns of it at the next save.
    m_nVlanStatus = kStatusEnable;
    UpdateData(FALSE);
    OnStatusRadio(IDC_VLAN_STATUS_ENABLE);
    SelectTab(kEditTab);
}

// The row number tells the device object which entry to delete, so the list must still match the
// last read. The row itself disappears when the read after the write refills the list.
void CVlanDlg::DeleteRow(int row) {
    CString question;
    question.Format(kDeleteQuestion, static_cast<LPCTSTR>(m_wndVlanList.GetItemText(row, kNameColumn)));
    if (MessageBox(question, nullptr, MB_OKCANCEL) != IDOK) return;
    m_nWriteStep = kStepDelete;
    apAdvVlanDelVlan(m_hDeviceObj, row);
    WriteToDevice(TRUE);
}

void CVlanDlg::OnTimer(UINT_PTR id) {
    if (id == kBusyTimer) EndBusyOnTimer(id);
    else Default();
}

// The model.

void CModelVlanDlg::DoDataExchange(CDataExchange* pDX) {
    // Replaces the first two texts at every exchange, including the one during OnInitDialog, so
    // they are in place before a mode is shown: mode 0 reads "Static" and mode 1 "Dynamic". Later
    // entries keep the base class's texts.
    CVlanDlg::DoDataExchange(pDX);
    for (int mode = 0; mode < static_cast<int>(sizeof kModelModeTexts / sizeof kModelModeTexts[0]); ++mode)
        m_strModeTexts[mode] = kModelModeTexts[mode];
}

BOOL CModelVlanDlg::OnInitDialog() {
    CVlanDlg::OnInitDialog();
    m_pEditDlg->SetPortLayout(kVlanPortCount);
    m_pPvidDlg->SetBandLayout(1);
    return TRUE;
}

// The second band's block is ignored, as this page has one band. The status is staged first and
// goes out in the same write.
void CModelVlanDlg::ApplyPvid(PvidBlock band1, PvidBlock) {
    SaveVlanStatus(FALSE);
    apAdvVlanSetPVID(m_hDeviceObj, kPvidFirstBand, band1);
    ShowStatusText(kSettingText);
    BeginBusyFor(kSettingBusyMs);
    WriteToDevice(TRUE);
}

void CModelVlanDlg::ParsePortTexts(const CString& untagged, const CString& tagged, int* values) {
    ParseVlanPortTexts(untagged, tagged, values, kVlanPortCount);
}

// Overwrites the caller's text with its multi-line form, as ReadVlanList expects.
void CModelVlanDlg::FormatPortText(CString& text) { text = FormatPortLines(text, kPortsPerLine); }
