// The Administration page and its panels.
#include "AdminSettingsDlg.h"

#include <cstdlib>

#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "ListColumns.h"
#include "Validators.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Builds a page of stacked, collapsible panels that edit a device's administration settings.
// LoadAdminSettings fills the panels through their Show methods. Save runs the panels' Get
// methods, which exchange and check the controls, then stages the values on the shared
// m_hDeviceObj and commits them together. Adding or deleting an IP range skips that path and
// commits at once, with the VLAN limit as last loaded. A panel's header check box holds its open
// state, and a toggle restacks the panels from there down. Panel indexes start at 1.
const char kPagePath[] = "Maintenance \\Administration Settings";
const int kSaveLeftOfRight = 100;
const int kSaveBelowPanel = 30;
const int kScrollMargin = 70;
const int kRangeEditLength = 15;
const int kNameLength = 32;
const int kLoginLength = 64;
const int kRangesBufferSize = 512;
const int kTextBufferSize = 256;
const int kTrapBufferSize = 30;
// LoadAdminSettings compares these with m_nFunctionState4 and m_nFunctionState5; a match of either
// one disables both limit check boxes.
const int kBlockedState4 = 4;
const int kBlockedState5 = 1;
const int kVlanIdMin = 1;
const int kVlanIdMax = 4094;
// Marks an unused slot in the range list and stands in for the trap server while traps are off.
const char kNoAddress[] = "0.0.0.0";

const char kWarnLimitAdmin[] =
    "If Limit Administrator Status enable,VLAN status,WEB Redirection \nand Network Access protection status will "
    "be disable.";
const char kNoRangeRule[] = "Please add Limit Admin Ip rule!";
const char kNameBlank[] = "The System Name field can't be blank!";
const char kFirstBlank[] = "The first character can't be blank!";
const char kNoLoginName[] = "Please input The Login Name!";
const char kPasswordMismatch[] = "The New Password is not match Confirm Password! Please Enter Again.";
const char kTrapInvalid[] = "Invalid IP Address.";
const char kRangeInvalid[] = "Invalid IP Address!";
const char kRangeOrder[] = "The IP Range is not right!\nPlease check...";
const char kRangeSubnet[] = "The Two IP Address is not in the same subnet!\nPlease check...!";
const char kRangeMax[] = "Maximum number of IP Range List is 4!";
const char kDeleteLast[] = "Limit Admin IP will be disabled if the Limit Admin IP rule list is null!";
const char kDeleteOne[] = "Do you want to delete this item ?";

// The position in this list is the timeout value exchanged with the device, so the order must
// stay.
const char* const kTimeouts[] = {"1 Mins", "3 Mins", "5 Mins", "10 Mins", "15 Mins", "Never"};

// FillRanges and the delete handler address these columns by number: 0 holds the slot number, 1
// and 2 the ends of the range.
const ListColumn kRangeColumns[] = {{"Item", 50}, {"From", 120}, {"To", 120}, {"Delete", 60}};

// Panel index, header text and heights (pixels).
struct PanelSpec {
    // The template that OnCreate hands to the panel's Create.
    UINT dialog;
    int expanded;
    int collapsed;
};

// Entry index - 1 belongs to panel index. OnCreate looks the template up that way while the
// constructors name their entry directly, so a change of order must be made here, in the
// constructors and in PanelAt together.
const PanelSpec kPanels[CAdminSettingsDlg::kPanelCount] = {
    {IDD_ADMIN_LIMIT, 276, 40},   {IDD_ADMIN_SYSTEM_NAME, 104, 40}, {IDD_ADMIN_LOGIN, 135, 40},
    {IDD_ADMIN_CONSOLE, 123, 40}, {IDD_ADMIN_SNMP, 90, 40},         {IDD_ADMIN_PING, 69, 40},
};

// A text of the library, wiped before its memory goes.
void WipeText(CString& text) {
    // GetBuffer gives this string a buffer of its own when the text is shared with another
    // CString, so the wipe leaves that other string intact. The length is taken first because it
    // sets how many bytes are cleared.
    const int length = text.GetLength();
    if (length) SecureZeroMemory(text.GetBuffer(length), length);
    text.ReleaseBuffer(0);
}

// The text before the last ".".
CString SubnetPart(const CString& address) {
    const int dot = address.ReverseFind('.');
    return dot < 0 ? address : address.Left(dot);
}

void Focus(CWnd* panel, int id) {
    if (CWnd* item = panel->GetDlgItem(id)) item->SetFocus();
}

}  // namespace

// Panels.

BEGIN_MESSAGE_MAP(CAdminPanelDlg, CConfigPageDlg)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_ADMIN_PANEL_HEADER, OnHeaderClicked)
END_MESSAGE_MAP()

CAdminPanelDlg::CAdminPanelDlg(UINT templateId, CAdminSettingsDlg* page, int index, int expandedHeight,
                               int collapsedHeight)
    : CConfigPageDlg(templateId, page),
      m_nIndex(index),
      m_nExpandedHeight(expandedHeight),
      m_nCollapsedHeight(collapsedHeight),
      m_pPage(page) {}

// The check box is the one place where the open state is kept; no member mirrors it.
BOOL CAdminPanelDlg::IsExpanded() const { return IsDlgButtonChecked(IDC_ADMIN_PANEL_HEADER) == BST_CHECKED; }

// Changes the height alone and leaves the panels below where they are, so a layout has to follow.
void CAdminPanelDlg::ResizeFor(BOOL expanded) {
    CRect rect;
    GetWindowRect(&rect);
    SetWindowPos(nullptr, 0, 0, rect.Width(), HeightFor(expanded), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// CheckDlgButton sends no click notification, so the handler is called directly to resize the
// panel and restack the page.
void CAdminPanelDlg::SetExpanded(BOOL expanded) {
    CheckDlgButton(IDC_ADMIN_PANEL_HEADER, expanded ? BST_CHECKED : BST_UNCHECKED);
    OnHeaderClicked();
}

void CAdminPanelDlg::OnHeaderClicked() {
    const BOOL expanded = IsExpanded();
    ResizeFor(expanded);
    // Opening goes through the page's toggle, which sets the same check and height once more
    // before the layout. That can't loop back here, because setting the check raises no click.
    // Closing needs just the layout, as the height is already set.
    if (expanded) m_pPage->OnPanelToggled(m_nIndex, TRUE);
    else m_pPage->LayoutPanels(m_nIndex);
}

HBRUSH CAdminPanelDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    // The base handler runs first so that its changes to the device context hold for the controls
    // that keep its brush.
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    if (wnd && wnd->GetDlgCtrlID() == IDC_ADMIN_PANEL_HEADER) return m_brushHeader.Paint(dc);
    return brush;
}

// EM_LIMITTEXT restricts what the user types, not text set by the program, so a longer value from
// the device still shows in full.
void CAdminPanelDlg::LimitEdit(int id, int length) { SendDlgItemMessage(id, EM_LIMITTEXT, length, 0); }

// Ids that the template doesn't hold are skipped.
void CAdminPanelDlg::EnableItems(const int* ids, int count, BOOL enable) {
    for (int i = 0; i < count; ++i)
        if (CWnd* item = GetDlgItem(ids[i])) item->EnableWindow(enable);
}

// Limit Administrator.

BEGIN_MESSAGE_MAP(CLimitAdminDlg, CAdminPanelDlg)
    ON_BN_CLICKED(IDC_ADMIN_VLAN_LIMIT, OnVlanLimitClicked)
    ON_BN_CLICKED(IDC_ADMIN_IP_LIMIT, OnIpLimitClicked)
    ON_BN_CLICKED(IDC_ADMIN_RANGE_ADD, OnAddRange)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
END_MESSAGE_MAP()

CLimitAdminDlg::CLimitAdminDlg(CAdminSettingsDlg* page)
    : CAdminPanelDlg(IDD_ADMIN_LIMIT, page, 1, kPanels[0].expanded, kPanels[0].collapsed) {}

void CLimitAdminDlg::DoDataExchange(CDataExchange* pDX) {
    CAdminPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADMIN_RANGE_LIST, m_wndRangeList);
    DDX_Check(pDX, IDC_ADMIN_VLAN_LIMIT, m_bVlanLimit);
    DDX_Text(pDX, IDC_ADMIN_VLAN_ID, m_nVlanId);
    // The range is checked only with the limit on, which relies on the check box having been
    // exchanged above. With the limit off, 0 passes, though the integer exchange itself still
    // needs a number in the box.
    if (m_bVlanLimit) DDV_MinMaxInt(pDX, m_nVlanId, kVlanIdMin, kVlanIdMax);
    DDX_Check(pDX, IDC_ADMIN_IP_LIMIT, m_bIpLimit);
    DDX_Text(pDX, IDC_ADMIN_RANGE_FROM, m_strFrom);
    DDX_Text(pDX, IDC_ADMIN_RANGE_TO, m_strTo);
}

BOOL CLimitAdminDlg::OnInitDialog() {
    CAdminPanelDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list
    LimitEdit(IDC_ADMIN_RANGE_FROM, kRangeEditLength);
    LimitEdit(IDC_ADMIN_RANGE_TO, kRangeEditLength);
    UseCellIcons(m_wndRangeList, m_imageList, {IDI_LIST_CELL_B});
    // Without HDS_BUTTONS the column headings no longer act as push buttons.
    if (CHeaderCtrl* header = m_wndRangeList.GetHeaderCtrl()) header->ModifyStyle(HDS_BUTTONS, 0);
    m_wndRangeList.SetExtendedStyle(LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);
    InsertListColumns(m_wndRangeList, kRangeColumns);
    m_wndRangeList.SetClickColumns(-1, kDeleteColumn);
    return TRUE;
}

void CLimitAdminDlg::EnableIpItems(BOOL enable) {
    const int ids[] = {IDC_ADMIN_RANGE_FROM, IDC_ADMIN_RANGE_TO, IDC_ADMIN_RANGE_ADD};
    EnableItems(ids, 3, enable);
}

// Runs on a click and also from ShowLimitAdmin, so a limit that is loaded as on goes through the
// same warning check as one the user ticks.
void CLimitAdminDlg::OnVlanLimitClicked() {
    const BOOL on = IsDlgButtonChecked(IDC_ADMIN_VLAN_LIMIT) == BST_CHECKED;
    GetDlgItem(IDC_ADMIN_VLAN_ID)->EnableWindow(on);
    if (on) m_pPage->WarnLimitAdministrator(TRUE);
}

void CLimitAdminDlg::OnIpLimitClicked() { EnableIpItems(IsDlgButtonChecked(IDC_ADMIN_IP_LIMIT) == BST_CHECKED); }

// Keeps the values as loaded apart from the edited ones, because adding or deleting a range stages
// the loaded VLAN limit and not the user's unsaved edits. The two click handlers are called by
// hand, since UpdateData(FALSE) fills the check boxes without raising clicks and the dependent
// edits would keep their old enabling.
void CLimitAdminDlg::ShowLimitAdmin(int vlanLimit, int vlanId, int ipLimit, const CString& ranges,
                                    BOOL checksEnabled) {
    m_bLoadedVlanLimit = vlanLimit;
    m_nLoadedVlanId = vlanId;
    m_bLoadedIpLimit = ipLimit;
    RestoreLoadedLimits(ipLimit);
    OnVlanLimitClicked();
    OnIpLimitClicked();
    FillRanges(ranges);
    // Only the check boxes are locked here; the edits keep the enabling that the two handlers gave
    // them from the check states.
    GetDlgItem(IDC_ADMIN_VLAN_LIMIT)->EnableWindow(checksEnabled);
    GetDlgItem(IDC_ADMIN_IP_LIMIT)->EnableWindow(checksEnabled);
}

// The text is a blank-separated list in which the first and last addresses of the ranges
// alternate. An empty text leaves the list empty.
void CLimitAdminDlg::FillRanges(const CString& ranges) {
    const CListDrawHold hold(m_wndRangeList);
    m_wndRangeList.DeleteAllItems();
    CString text = ranges;
    text.TrimLeft(' ');
    // The closing blank ends the last address like all the others.
    text += " ";
    int at = 0;
    // Skips a run of blanks, returns the next address and moves past the blank behind it. At the
    // end of the text it returns an empty string, so missing pairs need no separate test.
    auto next = [&]() {
        while (at < text.GetLength() && text[at] == ' ') ++at;
        const int end = text.Find(' ', at);
        CString token = end < 0 ? text.Mid(at) : text.Mid(at, end - at);
        at = end < 0 ? text.GetLength() : end + 1;
        return token;
    };
    for (int pair = 1; pair <= kMaxRanges; ++pair) {
        const CString from = next();
        const CString to = next();
        if (from.IsEmpty() || from == kNoAddress) continue;
        CString item;
        // The slot number is stored as the row's text because the row position stops matching it
        // after a skipped slot; OnListIconClicked reads it back to delete the right range.
        item.Format("%d", pair);
        const int row = m_wndRangeList.InsertRecord(m_wndRangeList.GetItemCount(), item);
        m_wndRangeList.SetItemText(row, 1, from);
        m_wndRangeList.SetItemText(row, 2, to);
        // Sets image 0 and no text; a click in this cell is what deletes the row.
        m_wndRangeList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, 0, 0, 0, 0);
    }
}

bool CLimitAdminDlg::GetLimitAdmin() {
    // UpdateData returns FALSE when an exchange or range check refuses, and that check has then
    // already told the user.
    if (!UpdateData(TRUE)) return false;
    // An IP limit without a single range is refused. The list control itself is counted, as the
    // ranges are kept in no member.
    if (m_bIpLimit && m_wndRangeList.GetItemCount() == 0) {
        AfxMessageBox(kNoRangeRule);
        return false;
    }
    return true;
}

// Sends the members as GetLimitAdmin left them, so that must have succeeded first. The ranges are
// not part of this call; they are added and deleted one at a time.
void CLimitAdminDlg::StageLimitAdmin() {
    apSysLimitAdministratorSet(m_pPage->m_hDeviceObj, m_bVlanLimit, m_nVlanId, m_bIpLimit, 0);
}

// Throws away unsaved edits of the VLAN limit and clears both range boxes, so the panel shows what
// is about to be staged. The IP limit is a parameter because deleting the last range turns it off.
// No click handler runs, so the enabling of the edits is the caller's matter.
void CLimitAdminDlg::RestoreLoadedLimits(int ipLimit) {
    m_bVlanLimit = m_bLoadedVlanLimit;
    m_nVlanId = m_nLoadedVlanId;
    m_bIpLimit = ipLimit;
    m_strFrom.Empty();
    m_strTo.Empty();
    UpdateData(FALSE);
}

void CLimitAdminDlg::OnAddRange() {
    CString from, to;
    GetDlgItemText(IDC_ADMIN_RANGE_FROM, from);
    GetDlgItemText(IDC_ADMIN_RANGE_TO, to);
    const struct {
        const CString& text;
        int id;
    } edits[] = {{from, IDC_ADMIN_RANGE_FROM}, {to, IDC_ADMIN_RANGE_TO}};
    // The first bad address stops the loop, and the focus goes to its box.
    for (const auto& edit : edits) {
        if (IsValidHostIp(edit.text)) continue;
        AfxMessageBox(kRangeInvalid);
        Focus(this, edit.id);
        return;
    }
    if (IpTextToUInt(to) < IpTextToUInt(from)) {
        AfxMessageBox(kRangeOrder);
        return;
    }
    if (SubnetPart(from) != SubnetPart(to)) {
        AfxMessageBox(kRangeSubnet);
        return;
    }
    if (m_wndRangeList.GetItemCount() >= kMaxRanges) {
        AfxMessageBox(kRangeMax);
        return;
    }
    // Comes after the last check, so a refused range stays in the boxes to be corrected. Clearing
    // them here does no harm, because from and to are local copies.
    RestoreLoadedLimits(m_bLoadedIpLimit);
    m_pPage->AddLimitAdminRange(from, to, m_bLoadedVlanLimit, m_nLoadedVlanId);
}

LRESULT CLimitAdminDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    const int count = m_wndRangeList.GetItemCount();
    // Clicks in other columns or outside the rows are ignored.
    if (static_cast<int>(column) != kDeleteColumn || row < 0 || row >= count) return 0;
    if (AfxMessageBox(count == 1 ? kDeleteLast : kDeleteOne, MB_OKCANCEL) != IDOK) return 0;
    if (count == 1) {
        // Without a range the IP limit can't stay on, so it is cleared before the state is read
        // below. CheckDlgButton raises no click, hence the explicit call that disables the edits.
        CheckDlgButton(IDC_ADMIN_IP_LIMIT, BST_UNCHECKED);
        EnableIpItems(FALSE);
    }
    // The device is given the slot number from column 0, not the row: with slots 1 and 3 in use,
    // deleting the second row must send 3.
    const int index = std::atoi(m_wndRangeList.GetItemText(static_cast<int>(row), 0));
    // Read from the check box after the last-range step above, so deleting the only range stages
    // the limit as off.
    const int ipLimit = IsDlgButtonChecked(IDC_ADMIN_IP_LIMIT) == BST_CHECKED;
    RestoreLoadedLimits(ipLimit);
    m_pPage->DeleteLimitAdminRange(index, m_bLoadedVlanLimit, m_nLoadedVlanId, ipLimit);
    return 0;
}

// System name.

CSystemNameDlg::CSystemNameDlg(CAdminSettingsDlg* page)
    : CAdminPanelDlg(IDD_ADMIN_SYSTEM_NAME, page, 2, kPanels[1].expanded, kPanels[1].collapsed) {}

void CSystemNameDlg::DoDataExchange(CDataExchange* pDX) {
    CAdminPanelDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ADMIN_SYSTEM_NAME, m_strName);
    // Each character check directly follows the exchange of its own box, because a refusal puts
    // the focus on the control exchanged last.
    DDV_Ascii(pDX, m_strName, IDS_INVALID_CHARACTERS);
    DDX_Text(pDX, IDC_ADMIN_LOCATION, m_strLocation);
    DDV_Ascii(pDX, m_strLocation, IDS_INVALID_CHARACTERS);
}

BOOL CSystemNameDlg::OnInitDialog() {
    CAdminPanelDlg::OnInitDialog();
    LimitEdit(IDC_ADMIN_SYSTEM_NAME, kNameLength);
    LimitEdit(IDC_ADMIN_LOCATION, kNameLength);
    return TRUE;
}

void CSystemNameDlg::ShowSystemName(const CString& name, const CString& location) {
    m_strName = name;
    m_strLocation = location;
    UpdateData(FALSE);
}

bool CSystemNameDlg::GetSystemName() {
    if (!UpdateData(TRUE)) return false;
    // The checks run in the order listed and the first that fails ends the save. The name is
    // required, while the location may be empty but, like the name, must not begin with a blank.
    const struct {
        bool fails;
        const char* message;
        int id;
    } checks[] = {
        {m_strName.IsEmpty(), kNameBlank, IDC_ADMIN_SYSTEM_NAME},
        {!m_strName.IsEmpty() && m_strName[0] == ' ', kFirstBlank, IDC_ADMIN_SYSTEM_NAME},
        {!m_strLocation.IsEmpty() && m_strLocation[0] == ' ', kFirstBlank, IDC_ADMIN_LOCATION},
    };
    for (const auto& check : checks) {
        if (!check.fails) continue;
        AfxMessageBox(check.message);
        Focus(this, check.id);
        return false;
    }
    return true;
}

void CSystemNameDlg::StageSystemName() {
    char name[kTextBufferSize] = {0};
    char location[kTextBufferSize] = {0};
    // lstrcpynA cuts at 255 characters and always adds the closing zero, so a long text can't
    // overrun the buffer.
    lstrcpynA(name, m_strName, kTextBufferSize);
    lstrcpynA(location, m_strLocation, kTextBufferSize);
    apSysNameSettingSet(m_pPage->m_hDeviceObj, name, location);
}

// Login.

CLoginSettingsDlg::CLoginSettingsDlg(CAdminSettingsDlg* page)
    : CAdminPanelDlg(IDD_ADMIN_LOGIN, page, 3, kPanels[2].expanded, kPanels[2].collapsed) {}

// Clears the password text before the CString member frees its memory.
CLoginSettingsDlg::~CLoginSettingsDlg() { ForgetPassword(); }

void CLoginSettingsDlg::ForgetPassword() { WipeText(m_strCurrentPassword); }

// The current password is not exchanged with a control; it lives in its member just so that
// StageLogin can send it again.
void CLoginSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CAdminPanelDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ADMIN_LOGIN_NAME, m_strLoginName);
    DDV_KeyChars(pDX, m_strLoginName, IDS_INVALID_CHARACTERS);
    DDX_Text(pDX, IDC_ADMIN_NEW_PASSWORD, m_strNewPassword);
    DDX_Text(pDX, IDC_ADMIN_CONFIRM_PASSWORD, m_strConfirmPassword);
    DDX_Check(pDX, IDC_ADMIN_APPLY_PASSWORD, m_bApplyNewPassword);
}

BOOL CLoginSettingsDlg::OnInitDialog() {
    CAdminPanelDlg::OnInitDialog();
    const int limited[] = {IDC_ADMIN_LOGIN_NAME, IDC_ADMIN_OLD_PASSWORD, IDC_ADMIN_NEW_PASSWORD};
    for (int id : limited) LimitEdit(id, kLoginLength);
    return TRUE;
}

void CLoginSettingsDlg::ShowLogin(const CString& name, const CString& password) {
    m_strLoginName = name;
    // The old text is wiped before the assignment, which could otherwise free its buffer with the
    // password still in it. The password argument must therefore not be m_strCurrentPassword
    // itself.
    ForgetPassword();
    m_strCurrentPassword = password;
    UpdateData(FALSE);
}

bool CLoginSettingsDlg::GetLogin() {
    if (!UpdateData(TRUE)) return false;
    if (m_strLoginName.IsEmpty()) {
        AfxMessageBox(kNoLoginName);
        return false;
    }
    // Compared even when the apply box is clear, so two differing entries block the save in either
    // case.
    if (m_strNewPassword != m_strConfirmPassword) {
        AfxMessageBox(kPasswordMismatch);
        return false;
    }
    return true;
}

void CLoginSettingsDlg::StageLogin() {
    char name[kTextBufferSize] = {0};
    char password[kTextBufferSize] = {0};
    lstrcpynA(name, m_strLoginName, kTextBufferSize);
    // Name and password go to the device in one call, so a save that changes just the name has to
    // send the current password along. The new one is used only with the apply box ticked.
    lstrcpynA(password, m_bApplyNewPassword ? m_strNewPassword : m_strCurrentPassword, kTextBufferSize);
    apSysLoginSet(m_pPage->m_hDeviceObj, name, password);
    // SecureZeroMemory is used because a plain memset of a buffer that is about to go out of scope
    // may be optimised away.
    SecureZeroMemory(password, sizeof password);
}

// Must run after StageLogin, which still needs both the tick and the new password. The final
// UpdateData empties the two edit boxes as well, so the password doesn't stay in the controls.
void CLoginSettingsDlg::ClearNewPassword() {
    m_bApplyNewPassword = 0;
    WipeText(m_strNewPassword);
    WipeText(m_strConfirmPassword);
    UpdateData(FALSE);
}

// Console.

BEGIN_MESSAGE_MAP(CConsoleSettingsDlg, CAdminPanelDlg)
    ON_BN_CLICKED(IDC_ADMIN_CONSOLE_STATUS, OnStatusClicked)
END_MESSAGE_MAP()

CConsoleSettingsDlg::CConsoleSettingsDlg(CAdminSettingsDlg* page)
    : CAdminPanelDlg(IDD_ADMIN_CONSOLE, page, 4, kPanels[3].expanded, kPanels[3].collapsed) {}

void CConsoleSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CAdminPanelDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ADMIN_CONSOLE_STATUS, m_bStatus);
    // Zero-based position in the radio group that starts at the Telnet button.
    DDX_Radio(pDX, IDC_ADMIN_TELNET, m_nProtocol);
    DDX_CBIndex(pDX, IDC_ADMIN_CONSOLE_TIMEOUT, m_nTimeout);
}

BOOL CConsoleSettingsDlg::OnInitDialog() {
    CAdminPanelDlg::OnInitDialog();
    for (const char* text : kTimeouts)
        SendDlgItemMessage(IDC_ADMIN_CONSOLE_TIMEOUT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return TRUE;
}

// The protocol buttons and the timeout are usable only while the console is on.
void CConsoleSettingsDlg::OnStatusClicked() {
    const int ids[] = {IDC_ADMIN_TELNET, IDC_ADMIN_SSH, IDC_ADMIN_CONSOLE_TIMEOUT};
    EnableItems(ids, 3, IsDlgButtonChecked(IDC_ADMIN_CONSOLE_STATUS) == BST_CHECKED);
}

void CConsoleSettingsDlg::ShowConsole(int status, int protocol, int timeout) {
    m_bStatus = status;
    m_nProtocol = protocol;
    m_nTimeout = timeout;
    UpdateData(FALSE);
    OnStatusClicked();
}

// Has no rule of its own beyond the exchange. The page stages these members itself, because the
// console and ping settings share one device call.
bool CConsoleSettingsDlg::GetConsole() { return UpdateData(TRUE) != FALSE; }

// SNMP.

BEGIN_MESSAGE_MAP(CSnmpSettingsDlg, CAdminPanelDlg)
    ON_BN_CLICKED(IDC_ADMIN_TRAP_STATUS, OnStatusClicked)
END_MESSAGE_MAP()

CSnmpSettingsDlg::CSnmpSettingsDlg(CAdminSettingsDlg* page)
    : CAdminPanelDlg(IDD_ADMIN_SNMP, page, 5, kPanels[4].expanded, kPanels[4].collapsed) {}

void CSnmpSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CAdminPanelDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ADMIN_TRAP_STATUS, m_bTrapStatus);
    DDX_Text(pDX, IDC_ADMIN_TRAP_SERVER, m_strTrapServer);
}

void CSnmpSettingsDlg::OnStatusClicked() {
    GetDlgItem(IDC_ADMIN_TRAP_SERVER)->EnableWindow(IsDlgButtonChecked(IDC_ADMIN_TRAP_STATUS) == BST_CHECKED);
}

void CSnmpSettingsDlg::ShowTrap(int status, const CString& server) {
    m_bTrapStatus = status;
    // The placeholder address is shown as an empty box, the counterpart of StageTrap, which sends
    // it back while traps are off.
    m_strTrapServer = server == kNoAddress ? CString() : server;
    UpdateData(FALSE);
    OnStatusClicked();
}

bool CSnmpSettingsDlg::GetTrap() {
    if (!UpdateData(TRUE)) return false;
    // The address matters only with traps on, so an empty or half-typed one doesn't block the save
    // while they are off.
    if (m_bTrapStatus && !IsValidHostIp(m_strTrapServer)) {
        AfxMessageBox(kTrapInvalid);
        return false;
    }
    return true;
}

void CSnmpSettingsDlg::StageTrap() {
    const CString server = m_bTrapStatus ? m_strTrapServer : CString(kNoAddress);
    apSysTrapSettingSet(m_pPage->m_hDeviceObj, m_bTrapStatus, server);
}

// Ping control.

CPingControlDlg::CPingControlDlg(CAdminSettingsDlg* page)
    : CAdminPanelDlg(IDD_ADMIN_PING, page, 6, kPanels[5].expanded, kPanels[5].collapsed) {}

void CPingControlDlg::DoDataExchange(CDataExchange* pDX) {
    CAdminPanelDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ADMIN_PING_STATUS, m_bStatus);
}

void CPingControlDlg::ShowPing(int status) {
    m_bStatus = status;
    UpdateData(FALSE);
}

// Leaves the value in m_bStatus, from where SaveAdminSettings sends it together with the console
// settings.
bool CPingControlDlg::GetPing() { return UpdateData(TRUE) != FALSE; }

// The page.

BEGIN_MESSAGE_MAP(CAdminSettingsDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_ADMIN_SAVE, OnSave)
END_MESSAGE_MAP()

CAdminSettingsDlg::CAdminSettingsDlg(CWnd* parent) : CTopPageDlg(IDD_ADMINISTRATION, parent) {}

int CAdminSettingsDlg::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 from WM_CREATE cancels the window, so no panels are built on a page that
    // failed.
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pLimitAdmin = new CLimitAdminDlg(this);
    m_pSystemName = new CSystemNameDlg(this);
    m_pLogin = new CLoginSettingsDlg(this);
    m_pConsole = new CConsoleSettingsDlg(this);
    m_pSnmp = new CSnmpSettingsDlg(this);
    m_pPing = new CPingControlDlg(this);
    // All six objects are made before this loop because PanelAt picks from the full set of
    // pointers. The windows must exist by the time OnInitDialog lays them out.
    for (int index = 1; index <= kPanelCount; ++index) PanelAt(index)->Create(kPanels[index - 1].dialog, this);
    m_hDeviceObj = apSysAdministratorOpen(g_hPageSession, 0);
    return 0;
}

void CAdminSettingsDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    for (int index = 1; index <= kPanelCount; ++index) {
        CAdminPanelDlg* panel = PanelAt(index);
        // The window goes while its panel object is still whole; a panel that never got a window
        // is simply deleted.
        if (panel->m_hWnd) panel->DestroyWindow();
        delete panel;
    }
    // Cleared because PanelAt and the guard in StackPanels test these pointers, and a stale one
    // would pass for a live panel.
    m_pLimitAdmin = nullptr;
    m_pSystemName = nullptr;
    m_pLogin = nullptr;
    m_pConsole = nullptr;
    m_pSnmp = nullptr;
    m_pPing = nullptr;
}

// Takes indexes from 1 and returns null outside 1 to kPanelCount. The result is also null before
// OnCreate and after OnDestroy, when the members are unset.
CAdminPanelDlg* CAdminSettingsDlg::PanelAt(int index) const {
    CAdminPanelDlg* const panels[] = {m_pLimitAdmin, m_pSystemName, m_pLogin, m_pConsole, m_pSnmp, m_pPing};
    return index >= 1 && index <= kPanelCount ? panels[index - 1] : nullptr;
}

void CAdminSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADMIN_SAVE, m_btnSave);
}

BOOL CAdminSettingsDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the Save button
    // Index 0 names no panel, so this just runs the first layout. It follows the exchange above
    // because the Save button can't be placed until it is bound.
    OnPanelToggled(0, FALSE);
    return TRUE;
}

// Closes the panels whenever the page is shown or hidden, as the show flag isn't tested. The null
// and window checks cover calls that come while the panels don't exist.
void CAdminSettingsDlg::OnShowWindow(BOOL show, UINT status) {
    CTopPageDlg::OnShowWindow(show, status);
    for (int index = 1; index <= kPanelCount; ++index) {
        CAdminPanelDlg* panel = PanelAt(index);
        if (panel && panel->m_hWnd) panel->SetExpanded(FALSE);
    }
}

void CAdminSettingsDlg::OnReadComplete() { LoadAdminSettings(); }

void CAdminSettingsDlg::OnWriteComplete(int status) {
    // Status 0 starts a new read from the device; with any other status the panels keep what they
    // show.
    if (status == 0) ReadFromDevice(TRUE);
}

// Warns when one of the three other features is on, and changes none of them. It relies on the
// states that LoadAdminSettings reads.
void CAdminSettingsDlg::WarnLimitAdministrator(BOOL enabling) {
    if (enabling && (m_nVlanState || m_nWebRedirectionState || m_nAccessProtectionState))
        AfxMessageBox(kWarnLimitAdmin);
}

void CAdminSettingsDlg::TogglePanel(int index, BOOL expanded, int lastIndex) {
    // An index of 0 or past lastIndex resizes nothing, yet the layout below still runs.
    CAdminPanelDlg* panel = index <= lastIndex ? PanelAt(index) : nullptr;
    if (panel) {
        panel->CheckDlgButton(IDC_ADMIN_PANEL_HEADER, expanded ? BST_CHECKED : BST_UNCHECKED);
        panel->ResizeFor(expanded);
    }
    LayoutPanels(index);
}

void CAdminSettingsDlg::OnPanelToggled(int index, BOOL expanded) { TogglePanel(index, expanded, kPanelCount); }

void CAdminSettingsDlg::LayoutPanels(int index) { StackPanels(index, kPanelCount); }

void CAdminSettingsDlg::StackPanels(int index, int lastIndex) {
    // A layout can be asked for before the panels exist or after they are gone.
    if (!m_pLimitAdmin || !m_pLimitAdmin->m_hWnd) return;
    const CRect first = ChildRectIn(*this, *m_pLimitAdmin);
    // The first panel keeps its top, and the others hang from it.
    MoveWindowTo(*m_pLimitAdmin, 0, first.top);
    // Panels above the toggled one haven't moved, so stacking starts at index: 4 moves panels 4, 5
    // and 6. It never starts below 2, since panel 1 has none above it.
    const int from = index > 1 ? index : 2;
    for (int at = from; at <= lastIndex; ++at) {
        // Measured afresh on each pass, because the panel above may have been moved by the pass
        // before.
        const CRect above = ChildRectIn(*this, *PanelAt(at - 1));
        MoveWindowTo(*PanelAt(at), 0, above.bottom);
    }
    int heights = 0;
    // Sums all panels up to lastIndex, not just the moved ones, as the scroll height covers the
    // whole stack. Six panels of 40 make 240, and with the margin 310.
    for (int at = 1; at <= lastIndex; ++at) {
        CAdminPanelDlg* panel = PanelAt(at);
        panel->ShowWindow(SW_SHOW);
        heights += ChildRectIn(*this, *panel).Height();
    }
    const CRect last = ChildRectIn(*this, *PanelAt(lastIndex));
    // With the last panel ending at 600 across and 240 down, the button goes to 500, 270. It is
    // skipped until the exchange has bound it.
    if (m_btnSave.m_hWnd) MoveWindowTo(m_btnSave, last.right - kSaveLeftOfRight, last.bottom + kSaveBelowPanel);
    SetScrollSize(first.Width(), heights + kScrollMargin);
}

void CAdminSettingsDlg::LoadAdminSettings() {
    // Read before anything is shown, because ShowLimitAdmin can lead to WarnLimitAdministrator,
    // which tests these states.
    apSysLimitAdminFunctionStatusGet(m_hDeviceObj, &m_nVlanState, &m_nWebRedirectionState,
                                     &m_nAccessProtectionState, &m_nFunctionState4, &m_nFunctionState5);
    int vlanLimit = 0, vlanId = 0, ipLimit = 0, ignored = 0;
    char ranges[kRangesBufferSize] = {0};
    apSysLimitAdministratorGet(m_hDeviceObj, &vlanLimit, &vlanId, &ipLimit, ranges, &ignored);
    const BOOL checksEnabled = !(m_nFunctionState4 == kBlockedState4 || m_nFunctionState5 == kBlockedState5);
    m_pLimitAdmin->ShowLimitAdmin(vlanLimit, vlanId, ipLimit, FieldText(ranges), checksEnabled);

    char name[kTextBufferSize] = {0};
    char location[kTextBufferSize] = {0};
    apSysNameSettingGet(m_hDeviceObj, name, location);
    m_pSystemName->ShowSystemName(FieldText(name), FieldText(location));

    char login[kTextBufferSize] = {0};
    char password[kTextBufferSize] = {0};
    apSysLoginGet(m_hDeviceObj, login, password);
    CString current = FieldText(password);
    // The raw buffer is cleared as soon as its text has been taken over.
    SecureZeroMemory(password, sizeof password);
    m_pLogin->ShowLogin(FieldText(login), current);
    // ShowLogin has stored the text in the panel by now, and wiping this string doesn't touch that
    // one.
    WipeText(current);

    int trapStatus = 0;
    char server[kTrapBufferSize] = {0};
    apSysTrapSettingGet(m_hDeviceObj, &trapStatus, server);
    m_pSnmp->ShowTrap(trapStatus, FieldText(server));

    int console = 0, protocol = 0, timeout = 0, ping = 0;
    // One call returns the console and ping settings, which then go to two panels.
    apSysConsolSettingGet(m_hDeviceObj, &console, &protocol, &timeout, &ping);
    m_pConsole->ShowConsole(console, protocol, timeout);
    m_pPing->ShowPing(ping);
}

void CAdminSettingsDlg::OnSave() { SaveAdminSettings(); }

// Every panel's checks first: a refused save stages nothing and keeps the
// new password that was typed.
void CAdminSettingsDlg::SaveAdminSettings() {
    // The chain stops at the first refusal, so the user sees one message at a time. The Get
    // methods also fill the members that the staging below sends.
    if (!m_pLimitAdmin->GetLimitAdmin() || !m_pSystemName->GetSystemName() || !m_pLogin->GetLogin() ||
        !m_pSnmp->GetTrap() || !m_pConsole->GetConsole() || !m_pPing->GetPing())
        return;
    m_pLimitAdmin->StageLimitAdmin();
    m_pSystemName->StageSystemName();
    m_pLogin->StageLogin();
    m_pSnmp->StageTrap();
    // Takes the members of two panels, so both Get methods must have run.
    apSysConsolSettingSet(m_hDeviceObj, m_pConsole->m_bStatus, m_pConsole->m_nProtocol, m_pConsole->m_nTimeout,
                          m_pPing->m_bStatus);
    // The new password is staged by now and need not stay in memory during the commit.
    m_pLogin->ClearNewPassword();
    CommitSettings(0);
}

void CAdminSettingsDlg::AddLimitAdminRange(const CString& from, const CString& to, int vlanLimit, int vlanId) {
    apSysLimitAdministratorAdd(m_hDeviceObj, from, to);
    // Adding a range always turns the IP limit on, whatever the check box says. The VLAN values
    // come from the last load, so other unsaved edits are not committed along with it.
    apSysLimitAdministratorSet(m_hDeviceObj, vlanLimit, vlanId, 1, 0);
    CommitSettings(0);
}

// index is the slot number shown in the list, counted from 1. ipLimit arrives as 0 when the last
// range goes.
void CAdminSettingsDlg::DeleteLimitAdminRange(int index, int vlanLimit, int vlanId, int ipLimit) {
    apSysLimitAdministratorDelete(m_hDeviceObj, index);
    apSysLimitAdministratorSet(m_hDeviceObj, vlanLimit, vlanId, ipLimit, 0);
    CommitSettings(0);
}

// The model's page.

CModelAdminSettingsDlg::CModelAdminSettingsDlg(CWnd* parent) : CAdminSettingsDlg(parent) {
    m_strPagePath = kPagePath;
}

// Same toggle as the base page, but limited to the panels this model shows.
void CModelAdminSettingsDlg::OnPanelToggled(int index, BOOL expanded) { TogglePanel(index, expanded, kShownPanels); }

void CModelAdminSettingsDlg::LayoutPanels(int index) {
    StackPanels(index, kShownPanels);
    // The ping panel is hidden, not removed: it is still loaded and still takes part in a save, so
    // the ping value that was read goes back unchanged.
    if (m_pPing && m_pPing->m_hWnd) m_pPing->ShowWindow(SW_HIDE);
    // Repaints the page, as moved panels can leave uncovered areas behind.
    Invalidate();
}
