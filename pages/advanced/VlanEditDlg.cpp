// The Add/Edit VLAN panel, its member rows and band panels.
#include "VlanEditDlg.h"

#include "ChildPanels.h"
#include "DeviceRecords.h"
#include "PageChecks.h"
#include "Validators.h"
#include "VlanDlg.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

const char kWarningCaption[] = "Warning";
const char kVidRange[] = "The VID value range is 1~4094.";
const char kVidExists[] = "There is an existent entry with the same VID.\nPlease change the VID.";
const char kNameBlank[] = "The VLAN Name field can't be blank!";
const char kListFull[] = "Maximum Number of VLAN list is 15!";
const char kPortRowTitle[] = "Port";
const char kSsidRowTitle[] = "MultiSSID Port";
const char kWdsRowTitle[] = "WDS Port";
const char kSecondBandTitle[] = "5GHz";
// A new VLAN is refused once the list has this many rows. kListFull spells the number out, so the
// two must change together.
const int kMaxVlans = 15;
const int kNameLength = 32;

// Ports of the rows: Mgmt and LAN, then Primary to S-7, then W-1 to W-8.
const int kPortRowPorts = 2;
// Port numbers index the values arrays: 0 and 1 are the port row, 2 to 9 the SSID row, 10 to 17
// the WDS row, so 10 + 8 gives 18 values in all.
const int kFirstSsidPort = 2;
const int kFirstWdsPort = 10;
const int kBandRowColumns = 8;
// A band row shows four of its eight columns, yet its values are copied for all eight, see
// kBandRowColumns.
const int kShownBandColumns = 4;

// The gap between a band panel's rows, in pixels.
const int kRowGap = 8;

// A column: its label and the first buttons of its three rows.
struct MemberColumn {
    // The untag button heads the column's radio group: DDX_Radio starts from it and yields the
    // index of the checked button within the group.
    int label;
    int untag;
    int tag;
    int notMember;
};

const MemberColumn kMemberColumns[CVlanMemberRowDlg::kColumns] = {
    {IDC_VLAN_PORT1_LABEL, IDC_VLAN_PORT1_UNTAG, IDC_VLAN_PORT1_TAG, IDC_VLAN_PORT1_NOT_MEMBER},
    {IDC_VLAN_PORT2_LABEL, IDC_VLAN_PORT2_UNTAG, IDC_VLAN_PORT2_TAG, IDC_VLAN_PORT2_NOT_MEMBER},
    {IDC_VLAN_PORT3_LABEL, IDC_VLAN_PORT3_UNTAG, IDC_VLAN_PORT3_TAG, IDC_VLAN_PORT3_NOT_MEMBER},
    {IDC_VLAN_PORT4_LABEL, IDC_VLAN_PORT4_UNTAG, IDC_VLAN_PORT4_TAG, IDC_VLAN_PORT4_NOT_MEMBER},
    {IDC_VLAN_PORT5_LABEL, IDC_VLAN_PORT5_UNTAG, IDC_VLAN_PORT5_TAG, IDC_VLAN_PORT5_NOT_MEMBER},
    {IDC_VLAN_PORT6_LABEL, IDC_VLAN_PORT6_UNTAG, IDC_VLAN_PORT6_TAG, IDC_VLAN_PORT6_NOT_MEMBER},
    {IDC_VLAN_PORT7_LABEL, IDC_VLAN_PORT7_UNTAG, IDC_VLAN_PORT7_TAG, IDC_VLAN_PORT7_NOT_MEMBER},
    {IDC_VLAN_PORT8_LABEL, IDC_VLAN_PORT8_UNTAG, IDC_VLAN_PORT8_TAG, IDC_VLAN_PORT8_NOT_MEMBER},
};

void ShowItem(CWnd* parent, int id, BOOL show) {
    if (CWnd* item = parent->GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

// Member rows.

BEGIN_MESSAGE_MAP(CVlanMemberRowDlg, CConfigPageDlg)
    ON_WM_ENABLE()
    ON_BN_CLICKED(IDC_VLAN_ALL_UNTAG, OnAllUntag)
    ON_BN_CLICKED(IDC_VLAN_ALL_TAG, OnAllTag)
    ON_BN_CLICKED(IDC_VLAN_ALL_NOT_MEMBER, OnAllNotMember)
END_MESSAGE_MAP()

CVlanMemberRowDlg::CVlanMemberRowDlg(CWnd* parent, const char* title, int firstPort, int shownColumns,
                                     bool tagAllowed)
    : CConfigPageDlg(IDD_VLAN_MEMBER_ROW, parent),
      m_strTitle(title),
      m_nFirstPort(firstPort),
      m_nShownColumns(shownColumns),
      m_bTagAllowed(tagAllowed) {
    // Gives every column a valid choice before the dialog's first data exchange; hidden columns
    // and those never filled by PutValues keep it.
    for (int& value : m_nValues) value = kVlanUntag;
    m_nChildEnableFlags = kChildEnableOnEnable | kChildDisableOnDisable;
}

BOOL CVlanMemberRowDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    SetDlgItemText(IDC_VLAN_ROW_TITLE, m_strTitle);
    for (int column = 0; column < kColumns; ++column) {
        const MemberColumn& c = kMemberColumns[column];
        const int port = m_nFirstPort + column;
        // The guard keeps a row that starts near the last port from reading past the name table.
        if (port < kVlanPortCount) SetDlgItemText(c.label, VlanPortShortNames[port]);
        const BOOL shown = column < m_nShownColumns;
        for (int id : {c.label, c.untag, c.tag, c.notMember}) ShowItem(this, id, shown);
    }
    // A new row has had no WM_ENABLE yet, so OnEnable cannot be relied on for the starting state.
    DisableTagButtons();
    return TRUE;
}

void CVlanMemberRowDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    // Hidden columns are exchanged too, so their buttons must exist in the dialog template even
    // though nobody sees them.
    for (int column = 0; column < kColumns; ++column) DDX_Radio(pDX, kMemberColumns[column].untag, m_nValues[column]);
}

// Columns from count on keep their earlier values. The row's window must exist, as the values go
// straight to the radio buttons.
void CVlanMemberRowDlg::PutValues(const int* values, int count) {
    for (int column = 0; column < kColumns && column < count; ++column) m_nValues[column] = values[column];
    UpdateData(FALSE);
}

// Reads the buttons first, then copies at most count columns; the caller's array is left alone
// beyond that. The port row passes 2, so its six hidden columns never reach the caller.
void CVlanMemberRowDlg::TakeValues(int* values, int count) {
    UpdateData(TRUE);
    for (int column = 0; column < kColumns && column < count; ++column) values[column] = m_nValues[column];
}

// Sets the hidden columns as well. In a band row that shows four ports, one click therefore
// changes eight, for example ports 2 to 9 of the SSID row, and TakeValues returns them all.
void CVlanMemberRowDlg::SetAll(int value) {
    for (int& v : m_nValues) v = value;
    UpdateData(FALSE);
}

// SSID ports are untagged members or none.
void CVlanMemberRowDlg::DisableTagButtons() {
    if (m_bTagAllowed) return;
    for (const MemberColumn& c : kMemberColumns) GetDlgItem(c.tag)->EnableWindow(FALSE);
    GetDlgItem(IDC_VLAN_ALL_TAG)->EnableWindow(FALSE);
}

void CVlanMemberRowDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    // Must come after the base handler: enabling the row can enable its child buttons, and the tag
    // buttons of a row without tagging have to be switched off again.
    DisableTagButtons();
}

// Band panels.

BEGIN_MESSAGE_MAP(CVlanBandMemberDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CVlanBandMemberDlg::CVlanBandMemberDlg(CWnd* parent, const char* title)
    : CConfigPageDlg(IDD_VLAN_BAND_MEMBER, parent), m_strTitle(title) {}

// The panel owns both rows, which OnCreate allocates.
CVlanBandMemberDlg::~CVlanBandMemberDlg() {
    DeletePanels(m_pSsidRow, m_pWdsRow);
}

// WM_CREATE reaches a dialog before its template controls exist and before WM_INITDIALOG. The rows
// are made here so that OnInitDialog finds them ready, while placing them has to wait for the
// title control.
int CVlanBandMemberDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    m_pSsidRow = new CVlanMemberRowDlg(this, kSsidRowTitle, kFirstSsidPort, kShownBandColumns, false);
    m_pWdsRow = new CVlanMemberRowDlg(this, kWdsRowTitle, kFirstWdsPort, kShownBandColumns, true);
    m_pSsidRow->Create(IDD_VLAN_MEMBER_ROW, this);
    m_pWdsRow->Create(IDD_VLAN_MEMBER_ROW, this);
    return 0;
}

BOOL CVlanBandMemberDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    SetDlgItemText(IDC_VLAN_ROW_TITLE, m_strTitle);
    m_pSsidRow->ShowWindow(SW_SHOW);
    m_pWdsRow->ShowWindow(SW_SHOW);
    const CRect frame = ChildRectIn(*this, *GetDlgItem(IDC_VLAN_ROW_TITLE));
    // The rows start 8 pixels right of and 16 pixels below the title control's corner, which
    // leaves room for the title text.
    StackPanels(*this, {m_pSsidRow, m_pWdsRow}, frame.left + kRowGap, frame.top + 2 * kRowGap, kRowGap);
    return TRUE;
}

// Takes the array of the whole port set, not of one band, and picks out ports 2 to 17; it must
// hold at least 18 values.
void CVlanBandMemberDlg::PutValues(const int* values) {
    m_pSsidRow->PutValues(values + kFirstSsidPort, kBandRowColumns);
    m_pWdsRow->PutValues(values + kFirstWdsPort, kBandRowColumns);
}

void CVlanBandMemberDlg::TakeValues(int* values) {
    m_pSsidRow->TakeValues(values + kFirstSsidPort, kBandRowColumns);
    m_pWdsRow->TakeValues(values + kFirstWdsPort, kBandRowColumns);
}

void CVlanBandMemberDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    m_pSsidRow->EnableWindow(enable);
    m_pWdsRow->EnableWindow(enable);
}

// The panel.

BEGIN_MESSAGE_MAP(CVlanEditDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_VLAN_SAVE, OnSave)
END_MESSAGE_MAP()

CVlanEditDlg::CVlanEditDlg(CVlanDlg* page) : CConfigPageDlg(IDD_VLAN_EDIT, page), m_pPage(page) {}

CVlanEditDlg::~CVlanEditDlg() {
    DeletePanels(m_pPortRow, m_pBandPanel, m_pBandPanel5G);
}

int CVlanEditDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    m_pPortRow = new CVlanMemberRowDlg(this, kPortRowTitle, 0, kPortRowPorts, true);
    m_pBandPanel = new CVlanBandMemberDlg(this, "");
    m_pBandPanel5G = new CVlanBandMemberDlg(this, kSecondBandTitle);
    m_pPortRow->Create(IDD_VLAN_MEMBER_ROW, this);
    m_pBandPanel->Create(IDD_VLAN_BAND_MEMBER, this);
    m_pBandPanel5G->Create(IDD_VLAN_BAND_MEMBER, this);
    return 0;
}

BOOL CVlanEditDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The limit holds for typing and pasting only; text set by SetEntry is not cut by it.
    SendDlgItemMessage(IDC_VLAN_NAME, EM_LIMITTEXT, kNameLength, 0);
    for (CWnd* panel : {static_cast<CWnd*>(m_pPortRow), static_cast<CWnd*>(m_pBandPanel),
                        static_cast<CWnd*>(m_pBandPanel5G)})
        panel->ShowWindow(SW_SHOW);
    AdjustLayout();
    return TRUE;
}

void CVlanEditDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VLAN_VID, m_strVid);
    DDX_Text(pDX, IDC_VLAN_NAME, m_strName);
    // Has to follow the name's DDX_Text directly, because a failed check returns the focus to the
    // control exchanged last. The failure makes UpdateData return FALSE, which stops OnSave.
    DDV_Ascii(pDX, m_strName, IDS_INVALID_CHARACTERS);
}

// The port count matters only for the port texts built in OnSave. The 5GHz panel is hidden for any
// count, before the layout, which places shown panels only. The window must already be created.
void CVlanEditDlg::SetPortLayout(int portCount) {
    m_nPortCount = portCount;
    m_pBandPanel5G->ShowWindow(SW_HIDE);
    AdjustLayout();
}

// The rows under the name, each band panel under the one before, Save under
// the last one shown.
void CVlanEditDlg::AdjustLayout() {
    // The panels are made in OnCreate, so a call before that has nothing to lay out.
    if (!m_pPortRow || !m_pPortRow->m_hWnd) return;
    CVlanDlg::LayOutTabPanel(*this, IDC_VLAN_NAME, {m_pPortRow, m_pBandPanel, m_pBandPanel5G});
}

// Writes both the members and the controls, so that a later exchange in either direction finds the
// same text. The index decides whether OnSave adds or edits: kNewEntry stands for a new VLAN.
void CVlanEditDlg::SetEntry(int index, const CString& vid, const CString& name, const int* values) {
    m_nEditIndex = index;
    m_strVid = vid;
    m_strName = name;
    SetDlgItemText(IDC_VLAN_VID, vid);
    SetDlgItemText(IDC_VLAN_NAME, name);
    m_pPortRow->PutValues(values, kPortRowPorts);
    m_pBandPanel->PutValues(values);
}

void CVlanEditDlg::EnableControls(BOOL enable) {
    // In the adding state every call empties the form, whatever enable says, so typed input is
    // lost; an entry being edited keeps its contents.
    if (m_nEditIndex == kNewEntry) {
        GetDlgItem(IDC_VLAN_VID)->EnableWindow(TRUE);
        const int untagged[kVlanPortCount] = {kVlanUntag};
        SetEntry(kNewEntry, CString(), CString(), untagged);
    }
    const BOOL open = enable && CVlanDlg::IsStaticModeText(m_pPage->ModeText());
    // The VID of an existing entry stays locked, which is why CheckEntry can leave out the
    // duplicate check when editing.
    GetDlgItem(IDC_VLAN_VID)->EnableWindow(open && m_nEditIndex == kNewEntry);
    GetDlgItem(IDC_VLAN_NAME)->EnableWindow(open);
    m_pPortRow->EnableWindow(open);
    m_pBandPanel->EnableWindow(open);
    m_pBandPanel5G->EnableWindow(open);
}

void CVlanEditDlg::EnableSave(BOOL enable) { GetDlgItem(IDC_VLAN_SAVE)->EnableWindow(enable); }

// VIDs are compared as numbers: "010" is VID 10.
bool CVlanEditDlg::HasRowWithVid(int vid) const {
    const CListCtrl& list = m_pPage->m_wndVlanList;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (LeadingDigitsNumber(list.GetItemText(row, CVlanDlg::kVidColumn)) == vid) return true;
    return false;
}

// Sets vid even when a check fails. Text not accepted as digits becomes 0 and so falls to the
// range check. Duplicate VID and full list are tested for new entries only: with 15 rows an edit
// still passes, since it adds none.
bool CVlanEditDlg::CheckEntry(int& vid) {
    const bool newEntry = m_nEditIndex == kNewEntry;
    vid = IsDigitText(m_strVid) ? LeadingDigitsNumber(m_strVid) : 0;
    const int number = vid;
    return PassesChecks(
        this,
        {{[number] { return number < kMinVlanId || number > kMaxVlanId; }, kVidRange, kWarningCaption, IDC_VLAN_VID,
          CheckFocus::Edit},
         {[this, newEntry, number] { return newEntry && HasRowWithVid(number); }, kVidExists, kWarningCaption, 0,
          CheckFocus::None},
         {[this] { return m_strName.IsEmpty(); }, kNameBlank, kWarningCaption, IDC_VLAN_NAME, CheckFocus::Edit},
         LeadingBlankCheck(m_strName, IDC_VLAN_NAME),
         {[this, newEntry] { return newEntry && m_pPage->m_wndVlanList.GetItemCount() >= kMaxVlans; }, kListFull,
          kWarningCaption, 0, CheckFocus::None}});
}

void CVlanEditDlg::OnSave() {
    // With the status Disable the page writes just that, and the fields are neither read nor
    // checked.
    if (m_pPage->SaveIfDisabled()) return;
    if (!UpdateData(TRUE)) return;
    int vid = 0;
    if (!CheckEntry(vid)) return;
    int values[kVlanPortCount] = {0};
    m_pPortRow->TakeValues(values, kPortRowPorts);
    m_pBandPanel->TakeValues(values);
    // Save stays off from here, and nothing in this method turns it on again; that takes a call of
    // EnableSave.
    EnableSave(FALSE);
    VlanEntry entry = {};
    entry.index = m_nEditIndex;
    entry.vid = vid;
    PutField(entry.name, m_strName);
    CString untagged, tagged;
    BuildPortTexts(values, m_nPortCount, untagged, tagged);
    PutField(entry.untaggedPorts, untagged);
    PutField(entry.taggedPorts, tagged);
    // Comes after the index was copied into the entry. The panel is back in the adding state, so
    // the next EnableControls clears the form.
    m_nEditIndex = kNewEntry;
    m_pPage->AddVlan(entry);
}
