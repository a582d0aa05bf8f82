// The AP Array page.
#include "ApArrayDlg.h"

#include <algorithm>

#include "ApArrayRecords.h"
#include "ChildPanels.h"
#include "DeviceHandles.h"
#include "ListColumns.h"
#include "PageScroller.h"
#include "TextFunctions.h"
#include "Validators.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

const char kPagePath[] = "Advanced \\AP Array";
const char kLimitAdminWarning[] = "If Ap Array Status enable,Limit Administrator Status will be disable!";
const char kConnected[] = "Connect";
const char kDisconnected[] = "Disconnect";
const int kScanMonitorKind = 6;
const int kScanSelector = 1;
const int kTextBufferSize = 256;
const int kBands[] = {1, 2};
// A band in one of these modes keeps AP Array off.
const int kHighestArrayMode = 1;

// Pixels: the panel below the members' group, Save below the panel.
const int kPanelBelowMembers = 5;
// Measured from the group's right edge to the button's left edge: a group ending at 500 puts Save
// at 400.
const int kSaveLeftOfRight = 100;
const int kSaveBelowPanel = 10;
const int kScrollMargin = 10;

// AddArrayRow fills the cells by position, so a column moved here has to move there too. The name
// must stay in column 0, where OnArrayListClick reads it.
const ListColumn kArrayColumns[] = {
    {"Array Name", 80},         {"Master IP", 80, LVCFMT_CENTER}, {"MAC", 100, LVCFMT_CENTER},
    {"Master", 50, LVCFMT_CENTER}, {"Backup Master", 50},          {"Slave", 50},
    {"Total", 50},
};
// In the same order as the cells in AddMemberRow.
const ListColumn kMemberColumns[] = {
    {"Index", 50}, {"Role", 80, LVCFMT_CENTER}, {"IP Address", 100, LVCFMT_CENTER},
    {"MAC Address", 110, LVCFMT_CENTER}, {"Location", 120},
};

// The controls that follow the enable check box.
const int kArrayControls[] = {IDC_APARRAY_MASTER, IDC_APARRAY_BACKUP_MASTER, IDC_APARRAY_SLAVE, IDC_APARRAY_NAME,
                              IDC_APARRAY_PASSWORD};

// Member roles 1 and 2; any other is a slave.
const char* const kMemberRoles[] = {"Master", "Backup Master"};
const char kSlaveRole[] = "Slave";

// Role 2 gives index 1, "Backup Master". The range test comes first, so 0, 3 or a negative role
// yields "Slave" and never indexes outside the table.
const char* RoleText(int role) { return role >= 1 && role <= 2 ? kMemberRoles[role - 1] : kSlaveRole; }

}  // namespace

BEGIN_MESSAGE_MAP(CApArrayDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_APARRAY_ENABLE, OnEnableClicked)
    ON_BN_CLICKED(IDC_APARRAY_SCAN, OnScan)
    ON_BN_CLICKED(IDC_APARRAY_SAVE, OnSave)
    ON_NOTIFY(NM_CLICK, IDC_APARRAY_LIST, OnArrayListClick)
END_MESSAGE_MAP()

CApArrayDlg::CApArrayDlg(CWnd* parent) : CTopPageDlg(IDD_AP_ARRAY, parent), m_strPagePath(kPagePath) {}

// Runs before WM_INITDIALOG, so the parameter panel already exists when OnInitDialog lays out the
// page. The two handles opened here serve different work: m_hDeviceObj reads and writes the
// settings, m_hMonitorObj runs the scans.
int CApArrayDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pSyncParams = new CApArraySyncParamsDlg(this);
    if (m_pSyncParams->Create(IDD_APARRAY_SYNC_PARAMS, this)) m_pSyncParams->ShowWindow(SW_SHOW);
    m_hDeviceObj = apAdvAPArrayOpen(g_hPageSession, 0);
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, kScanMonitorKind, 0);
    return 0;
}

void CApArrayDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    DeletePanels(m_pSyncParams);
}

// A size message can arrive before the panel or the controls exist; AdjustLayout then returns
// without moving anything.
void CApArrayDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    AdjustLayout();
}

// Each DDV call directly follows the DDX call of its control, because MFC puts the focus on the
// control exchanged last when a check fails.
void CApArrayDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_APARRAY_LIST, m_wndArrayList);
    DDX_Control(pDX, IDC_APARRAY_MEMBERS, m_wndMemberList);
    DDX_Check(pDX, IDC_APARRAY_ENABLE, m_bApArrayEnable);
    // Holds the zero-based position in the radio group, -1 when no button is checked; the device's
    // role is one higher.
    DDX_Radio(pDX, IDC_APARRAY_MASTER, m_nRole);
    DDX_Text(pDX, IDC_APARRAY_PASSWORD, m_strArrayPassword);
    DDV_MaxChars(pDX, m_strArrayPassword, kNameLength);
    DDX_Text(pDX, IDC_APARRAY_NAME, m_strArrayName);
    DDV_MaxChars(pDX, m_strArrayName, kNameLength);
    // The check box has been exchanged above, so on a save this tests its new state. With the
    // array off, a blank name passes and only the length limits apply.
    if (m_bApArrayEnable) {
        DDV_NotBlank(pDX, m_strArrayName, IDS_ARRAY_NAME_BLANK);
        DDV_NoEdgeBlank(pDX, m_strArrayName, IDS_EDGE_BLANK);
        DDV_KeyChars(pDX, m_strArrayName, IDS_INVALID_CHARACTERS);
    }
}

BOOL CApArrayDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the lists
    InsertListColumns(m_wndArrayList, kArrayColumns);
    InsertListColumns(m_wndMemberList, kMemberColumns);
    // Lets a click in any column select the row; otherwise only a click on the name would, and
    // OnArrayListClick relies on the selection.
    m_wndArrayList.SetExtendedStyle(m_wndArrayList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    AdjustLayout();
    return TRUE;
}

// Stacks the panel under the members' group and Save under the panel, each rectangle being read
// only after the move it depends on. With the group's bottom at 200 the panel starts at 205; if it
// ends at 305, Save starts at 315.
void CApArrayDlg::AdjustLayout() {
    CWnd* members = GetDlgItem(IDC_APARRAY_MEMBERS_GROUP);
    CWnd* save = GetDlgItem(IDC_APARRAY_SAVE);
    if (!m_pSyncParams || !m_pSyncParams->m_hWnd || !members || !save) return;
    const CRect group = ChildRectIn(*this, *members);
    MoveWindowTo(*m_pSyncParams, group.left, group.bottom + kPanelBelowMembers);
    const CRect panel = ChildRectIn(*this, *m_pSyncParams);
    MoveWindowTo(*save, group.right - kSaveLeftOfRight, panel.bottom + kSaveBelowPanel);
    const CRect button = ChildRectIn(*this, *save);
    // The rectangles shift as the page scrolls, so the scroll offset is added back to get the full
    // extent. A button bottom at 300 on a page scrolled by 150 gives a height of 300 + 150 + 10 =
    // 460.
    SetScrollSize(std::max(group.right, panel.right) + m_pScroller->ScrollX() + kScrollMargin,
                  button.bottom + m_pScroller->ScrollY() + kScrollMargin);
}

void CApArrayDlg::OnReadComplete() {
    ShowStatusText(m_strLastMessage);
    ReadApArray();
}

// Goes from the device to the members, then to the controls, and last to the enabled states, which
// ApplyEnableState derives from the check box and not from the member.
void CApArrayDlg::ReadApArray() {
    int enable = 0, role = 0, scanAllowed = 0, limitAdmin = 0, unused = 0;
    char name[kTextBufferSize] = {0};
    char password[kTextBufferSize] = {0};
    char version[kTextBufferSize] = {0};
    apAdvAPArrayGet(m_hDeviceObj, &enable, &role, &scanAllowed, name, password, &limitAdmin, &unused, version);
    m_bApArrayEnable = enable;
    m_bScanAllowed = scanAllowed;
    m_bLimitAdminActive = limitAdmin;
    m_strArrayName = FieldText(name);
    m_strArrayPassword = FieldText(password);
    // Wipes the plain copy on the stack; unlike memset, this call is not optimised away.
    // m_strArrayPassword still holds the text for the edit.
    SecureZeroMemory(password, sizeof password);
    m_strVersion = FieldText(version);

    // The same array is refreshed by GetValues in OnSave and written back by ApplyApArray.
    apAdvAPArrayParamatersGet(m_hDeviceObj, m_nParamBits);
    if (m_pSyncParams && m_pSyncParams->m_hWnd) {
        m_pSyncParams->SetValues(m_nParamBits);
        m_pSyncParams->Group(kWirelessBasicGroup)->HideRow(kBandRow);
    }

    // One band is enough: modes 1 and 2 on the two bands set the flag. The mode starts at 0 for
    // each band, so nothing carries over from the band before.
    bool modeKeepsOff = false;
    for (int band : kBands) {
        int mode = 0;
        apAdvAPArrayApModeGet(m_hDeviceObj, band, &mode);
        if (mode > kHighestArrayMode) modeKeepsOff = true;
    }
    // Must precede UpdateData(FALSE), so that the box is shown cleared whatever the device
    // reported. A save made in this state sends the array as off.
    if (modeKeepsOff) m_bApArrayEnable = 0;
    GetDlgItem(IDC_APARRAY_ENABLE)->EnableWindow(!modeKeepsOff);

    SetDlgItemText(IDC_APARRAY_VERSION, m_strVersion);
    // Device role 1 selects the first button and role 3 the third; role 0 becomes -1 and leaves
    // all of them unchecked.
    m_nRole = role - 1;
    UpdateData(FALSE);
    ApplyEnableState();
}

// Asks the control for its state because a click changes the box without updating
// m_bApArrayEnable. It runs after each read as well as on a click, so the warning can also appear
// when the page is filled.
void CApArrayDlg::ApplyEnableState() {
    const BOOL enabled = IsDlgButtonChecked(IDC_APARRAY_ENABLE) == BST_CHECKED;
    for (int id : kArrayControls) GetDlgItem(id)->EnableWindow(enabled);
    // Scanning needs both the checked box and the permission read from the device.
    GetDlgItem(IDC_APARRAY_SCAN)->EnableWindow(enabled && m_bScanAllowed);
    if (m_pSyncParams && m_pSyncParams->m_hWnd) m_pSyncParams->EnableWindow(enabled);
    if (enabled && m_bLimitAdminActive) MessageBox(kLimitAdminWarning);
}

void CApArrayDlg::OnEnableClicked() { ApplyEnableState(); }

// Both the page's own fields and the panel's have to be accepted before anything is sent; a
// refusal by either ends the save with the device untouched.
void CApArrayDlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    if (!m_pSyncParams || !m_pSyncParams->GetValues(m_nParamBits)) return;
    ApplyApArray();
}

void CApArrayDlg::ApplyApArray() {
    // Adding 1 undoes the subtraction in ReadApArray: the second button, m_nRole 1, is sent as
    // role 2.
    apAdvAPArraySet(m_hDeviceObj, m_bApArrayEnable, m_nRole + 1, m_strArrayName, m_strArrayPassword);
    apAdvAPArrayParamatersSet(m_hDeviceObj, m_nParamBits);
    WriteToDevice(TRUE);
}

// A scan that does not start, or fails, leaves the lists and the connection
// status as they are; the library's message tells why.
void CApArrayDlg::OnScan() {
    // The returned code tells only whether the scan started; its outcome arrives in ScanCallback.
    // The page passes itself as the context and so has to exist until then.
    const int code =
        apSysMonitorRefresh(m_hMonitorObj, kScanSelector, &ScanCallback, reinterpret_cast<DWORD>(this), AP_MODE_ASYNC);
    if (code != 0) ShowLibraryMessage(code);
}

// Static, since the library takes a plain function; the page comes back through the context. Only
// on success is data used as the handle from which the results are read.
int AP_CALL CApArrayDlg::ScanCallback(DWORD data, int code, const char* message, DWORD context, const char*) {
    auto* page = reinterpret_cast<CApArrayDlg*>(context);
    if (code != 0) {
        page->ShowStatusText(CString(message ? message : ""));
        return 0;
    }
    page->ShowScan(reinterpret_cast<AP_HANDLE>(data));
    return 0;
}

// Both lists are read in full before the old rows are deleted, and a result with neither arrays
// nor members leaves the previous rows and status in place.
void CApArrayDlg::ShowScan(AP_HANDLE monitor) {
    ApArrayScanQuery query = {};
    const TwoCountedLists<ApArrayScanRecord, ApArrayMemberRecord> found =
        ReadTwoCountedLists<ApArrayScanRecord, ApArrayMemberRecord>(
            query, [monitor](ApArrayScanQuery* header) { return apSysMonitorQueryInfor(monitor, header); });
    if (found.first.Count() == 0 && found.second.Count() == 0) return;
    // Members alone decide the status: three arrays found with no members still show "Disconnect".
    SetDlgItemText(IDC_APARRAY_STATUS, found.second.Count() > 0 ? kConnected : kDisconnected);
    // Both holds last until the function returns, so they span the clearing and the refilling.
    const CListDrawHold holdArrays(m_wndArrayList);
    const CListDrawHold holdMembers(m_wndMemberList);
    m_wndArrayList.DeleteAllItems();
    m_wndMemberList.DeleteAllItems();
    for (int i = 0; i < found.first.Count(); ++i) AddArrayRow(found.first[i]);
    for (int i = 0; i < found.second.Count(); ++i) AddMemberRow(found.second[i]);
}

void CApArrayDlg::AddArrayRow(const ApArrayScanRecord& array) {
    AddListRow(m_wndArrayList, {FieldText(array.name), FieldText(array.masterIp), FieldText(array.masterMac),
                            IntText(array.masterCount), IntText(array.backupMasterCount), IntText(array.slaveCount),
                            IntText(array.memberCount)});
}

void CApArrayDlg::AddMemberRow(const ApArrayMemberRecord& member) {
    AddListRow(m_wndMemberList, {IntText(member.index), RoleText(member.role), FieldText(member.ipAddress),
                             FieldText(member.macAddress), FieldText(member.location)});
}

void CApArrayDlg::OnArrayListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    POSITION position = m_wndArrayList.GetFirstSelectedItemPosition();
    // A click on the empty part of the list leaves no selection, and the name edit keeps its text.
    if (!position) return;
    const int row = m_wndArrayList.GetNextSelectedItem(position);
    // Changes only the edit; the name reaches the device when OnSave reads the controls.
    SetDlgItemText(IDC_APARRAY_NAME, m_wndArrayList.GetItemText(row, 0));
}

// The model's page.

BOOL CModelApArrayDlg::OnInitDialog() {
    CApArrayDlg::OnInitDialog();
    // The panel was created in OnCreate, so its rows can be reached here.
    if (m_pSyncParams && m_pSyncParams->m_hWnd) m_pSyncParams->Group(kAdministrationGroup)->HideRow(kPingControlRow);
    return TRUE;
}

// The first row shows "SNMP Settings" in place of "Limit Administrator";
// the fifth row is hidden. Each shown row edits the parameter it shows;
// those without a shown row keep their values.
void CModelApArrayDlg::ReadApArray() {
    // The base fills the panel with the device's values first; the rows are reassigned on top of
    // that after each read.
    CApArrayDlg::ReadApArray();
    if (!m_pSyncParams || !m_pSyncParams->m_hWnd) return;
    CApArrayParamGroupDlg* group = m_pSyncParams->Group(kAdministrationGroup);
    group->ShowParamOnRow(kLimitAdminRow, kSnmpRow);
    group->ShowParamOnRow(kSnmpRow, kPingControlRow);
    group->HideRow(kSnmpRow);
}
