// The ARP spoofing prevention page.
#include "ArpSpoofingDlg.h"

#include "ArpRecords.h"
#include "ComboLists.h"
#include "DeviceHandles.h"
#include "PageChecks.h"
#include "IpAddressControl.h"
#include "ListColumns.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Shows the gateways read from the device and turns each user action into staged calls on
// m_hDeviceObj followed by WriteToDevice. Two fields carry state between the handlers:
// m_nEditIndex tells OnAdd whether to add a gateway or change one, and m_nPendingWrite tells
// OnWriteComplete whether the list must be read again. Changes are not entered in the list
// directly; it is refilled by OnReadComplete after a successful write. SaveSwitch overwrites
// m_nPendingWrite, so handlers that change the list call it first and set kPendingList afterwards.
const char kPagePath[] = "Advanced \\ARP Spoofing Prevention";
const char kWarning[] = "Warning";
const char kError[] = "Error";
// Refused by CheckGateway in addition to whatever fails the unicast check.
const char kNoMac[] = "000000000000";
const char kCountFormat[] = "Total Entries: %d";
const char kDeleteAllQuestion[] = "Are you sure delete all the rules?";
const char* const kSwitchTexts[] = {"Disable", "Enable"};

// The order must match the column enum of the class. The zero width keeps the index out of sight
// while it still serves as the row's item text.
const ListColumn kColumns[] = {
    {"Index", 0}, {"Gateway IP Address", 130}, {"Gateway MAC Address", 130}, {"Edit", 60}, {"Delete", 60},
};

}  // namespace

BEGIN_MESSAGE_MAP(CArpSpoofingDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_CBN_SELCHANGE(IDC_ARP_SWITCH, OnSwitchChanged)
    ON_BN_CLICKED(IDC_ARP_ADD, OnAdd)
    ON_BN_CLICKED(IDC_ARP_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_ARP_SAVE, OnSave)
    ON_BN_CLICKED(IDC_ARP_DELETE_ALL, OnDeleteAll)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
END_MESSAGE_MAP()

CArpSpoofingDlg::CArpSpoofingDlg(CWnd* parent) : CTopPageDlg(IDD_ARP_SPOOFING, parent), m_strPagePath(kPagePath) {}

int CArpSpoofingDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // WM_CREATE comes before WM_INITDIALOG, so the handle is set before OnInitDialog and any read
    // or write.
    m_hDeviceObj = apAdvARPOpen(g_hPageSession, 0);
    return 0;
}

void CArpSpoofingDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARP_LIST, m_wndList);
}

BOOL CArpSpoofingDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list
    FillList(DialogList(*this, IDC_ARP_SWITCH), kSwitchTexts);
    // Twelve characters are the hexadecimal digits of a MAC address without separators.
    SendDlgItemMessage(IDC_ARP_MAC, EM_LIMITTEXT, kMacLength);
    UseCellIcons(m_wndList, m_imageList, {IDI_LIST_CELL_A, IDI_LIST_CELL_B});
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    InsertListColumns(m_wndList, kColumns);
    m_wndList.m_wndFixedHeader.ClearFixedColumns();
    m_wndList.SetClickColumns(kEditColumn, kDeleteColumn);
    ApplySwitchRules();
    return TRUE;
}

void CArpSpoofingDlg::OnReadComplete() {
    // Stays at "Disable" if the call does not fill it.
    int enable = 0;
    apAdvARPGetParam(m_hDeviceObj, &enable);
    RecordCount header = {0, nullptr};
    const CountedRecords<ArpEntry> gateways = ReadCountedRecords<ArpEntry>(
        header, [this](RecordCount* query) { return apAdvARPGetList(m_hDeviceObj, query); });
    // The switch and the rows are both set before ApplySwitchRules at the end, because the rules
    // depend on the two together.
    SendDlgItemMessage(IDC_ARP_SWITCH, CB_SETCURSEL, static_cast<WPARAM>(enable));
    {
        const CListDrawHold hold(m_wndList);
        m_wndList.DeleteAllItems();
        for (int i = 0; i < gateways.Count(); ++i) {
            CString index;
            index.Format("%d", gateways[i].index);
            const int row = m_wndList.InsertRecord(m_wndList.GetItemCount(), index);
            // A row that cannot be inserted is skipped; the total below counts the list's rows,
            // not the records read.
            if (row < 0) continue;
            m_wndList.SetItemText(row, kIpColumn, FieldText(gateways[i].ipAddress));
            m_wndList.SetItemText(row, kMacColumn, FieldText(gateways[i].macAddress));
            m_wndList.SetItem(row, kEditColumn, LVIF_IMAGE, nullptr, kEditImage, 0, 0, 0);
            m_wndList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, kDeleteImage, 0, 0, 0);
        }
    }
    CString count;
    count.Format(kCountFormat, m_wndList.GetItemCount());
    SetDlgItemText(IDC_ARP_COUNT, count);
    ApplySwitchRules();
}

void CArpSpoofingDlg::OnWriteComplete(int status) {
    // After a failed write nothing is read and the pending mark stays until the next action
    // replaces it.
    if (status != 0) return;
    // A write of the switch alone leaves the list as it is, so only kPendingList causes a read.
    if (m_nPendingWrite & kPendingList) ReadFromDevice(TRUE);
    m_nPendingWrite = 0;
}

int CArpSpoofingDlg::SwitchIndex() const {
    // Gives -1 (CB_ERR) when nothing is selected, which is neither kEnable nor kDisable.
    return static_cast<int>(SendDlgItemMessage(IDC_ARP_SWITCH, CB_GETCURSEL));
}

void CArpSpoofingDlg::SaveSwitch(BOOL write) {
    // Assigned rather than combined, so it drops an earlier kPendingList.
    m_nPendingWrite = kPendingSwitch;
    apAdvARPSetParam(m_hDeviceObj, SwitchIndex());
    if (write) WriteToDevice(TRUE);
}

void CArpSpoofingDlg::ApplySwitchRules() {
    // With "Enable" and seven rows both Add and Delete All are usable; with eight, Add and Clear
    // are disabled and Delete All stays; with none, only Delete All is disabled.
    const BOOL enabled = SwitchIndex() == kEnable;
    const int rows = m_wndList.GetItemCount();
    const struct {
        int id;
        BOOL enable;
    } rules[] = {
        {IDC_ARP_IP, enabled},
        {IDC_ARP_MAC, enabled},
        {IDC_ARP_ADD, enabled && rows < kMaxGateways},
        {IDC_ARP_CLEAR, enabled && rows < kMaxGateways},
        {IDC_ARP_DELETE_ALL, enabled && rows > 0},
    };
    for (const auto& rule : rules) GetDlgItem(rule.id)->EnableWindow(rule.enable);
}

// The form then adds a new gateway, and the switch rules hold again (Edit
// may have opened Add on a full list).
void CArpSpoofingDlg::ClearForm() {
    SendDlgItemMessage(IDC_ARP_IP, IPM_CLEARADDRESS);
    SetDlgItemText(IDC_ARP_MAC, "");
    // Must be reset before the rules are applied again and the next Add, or that Add would change
    // the row edited last.
    m_nEditIndex = kNoEditRow;
    ApplySwitchRules();
}

void CArpSpoofingDlg::OnSwitchChanged() { ApplySwitchRules(); }

void CArpSpoofingDlg::OnClear() { ClearForm(); }

void CArpSpoofingDlg::OnSave() {
    SaveSwitch(TRUE);
    ClearForm();
}

// Each condition returns true when the input is to be refused, and its entry names the message and
// the control concerned. The order matters, since later conditions use what earlier ones prepared.
// On success ip and mac hold the texts to stage.
bool CArpSpoofingDlg::CheckGateway(CString& ip, CString& mac) {
    HWND address = GetDlgItem(IDC_ARP_IP)->m_hWnd;
    ip = AddressControlText(address);
    return PassesChecks(
        this,
        {
            {[&] { return IsAddressControlBlank(address); }, "Please Input IP Address!", kWarning, IDC_ARP_IP,
             CheckFocus::Address},
            {[&] { return !IsValidHostIp(ip); }, "Invalid IP Address.", kWarning, IDC_ARP_IP, CheckFocus::Address,
             [&] { ::SendMessage(address, IPM_CLEARADDRESS, 0, 0); }},
            {[&] { return OtherRowHolds(kIpColumn, ip, false); }, "The IP Address has already been added in the list!",
             kWarning, IDC_ARP_IP, CheckFocus::Address},
            {[&] {
                 // This condition also fills mac for the two after it and shows the upper-case
                 // text in the form, so it has to stay ahead of them.
                 mac = GetDlgItem(IDC_ARP_MAC)->GetWindowTextString();
                 mac.MakeUpper();
                 SetDlgItemText(IDC_ARP_MAC, mac);
                 return mac.IsEmpty();
             },
             "Please Input MAC Address!", kWarning, IDC_ARP_MAC, CheckFocus::Edit},
            {[&] { return !IsValidUnicastMac(mac) || mac == kNoMac; }, "Please input valid MAC Address.", kError,
             IDC_ARP_MAC, CheckFocus::Edit, [&] { SendDlgItemMessage(IDC_ARP_MAC, WM_CLEAR); }},
            {[&] { return OtherRowHolds(kMacColumn, mac, true); }, "The MAC Address has already been added in the list!",
             kWarning, IDC_ARP_MAC, CheckFocus::Edit},
        });
}

bool CArpSpoofingDlg::OtherRowHolds(int column, const CString& text, bool ignoreCase) const {
    // The edited row is passed as the one to leave out, so that saving a gateway with its own
    // unchanged address is not taken for a duplicate. When adding, kNoEditRow (65535) lies far
    // beyond the rows of this short list.
    return ListRowHolds(m_wndList, column, text, ignoreCase, m_nEditIndex);
}

void CArpSpoofingDlg::OnAdd() {
    CString ip, mac;
    if (!CheckGateway(ip, mac)) return;
    // Stages the switch without writing, so that the write below carries the current switch
    // setting along with the gateway.
    SaveSwitch(FALSE);
    if (m_nEditIndex == kNoEditRow) apAdvARPAdd(m_hDeviceObj, ip, mac);
    else apAdvARPEdit(m_hDeviceObj, m_nEditIndex, ip, mac);
    m_nEditIndex = kNoEditRow;
    // Set before the write starts, since OnWriteComplete relies on it to fetch the changed list.
    m_nPendingWrite = kPendingList;
    WriteToDevice(TRUE);
    ClearForm();
}

LRESULT CArpSpoofingDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    // Ignores clicks that hit no row.
    if (m_wndList.GetItemCount() == 0 || row == -1) return 0;
    if (column == kEditColumn) EditRow(static_cast<int>(row));
    else if (column == kDeleteColumn) DeleteRow(static_cast<int>(row));
    return 0;
}

void CArpSpoofingDlg::EditRow(int row) {
    // Changing a gateway adds no row, so Add and Clear are opened even when eight rows had
    // disabled them; ClearForm brings the row limit back.
    if (SwitchIndex() != kDisable) {
        GetDlgItem(IDC_ARP_ADD)->EnableWindow(TRUE);
        GetDlgItem(IDC_ARP_CLEAR)->EnableWindow(TRUE);
    }
    // This is the row's position counted from zero, not the text of its index column; OnAdd passes
    // it to apAdvARPEdit.
    m_nEditIndex = row;
    SetAddressControlText(GetDlgItem(IDC_ARP_IP)->m_hWnd, m_wndList.GetItemText(row, kIpColumn));
    SetDlgItemText(IDC_ARP_MAC, m_wndList.GetItemText(row, kMacColumn));
}

void CArpSpoofingDlg::StageDeletion(int row) {
    // The gateway is identified by the addresses shown in the list, so the row must still be there
    // when this runs.
    apAdvARPDel(m_hDeviceObj, m_wndList.GetItemText(row, kIpColumn), m_wndList.GetItemText(row, kMacColumn));
}

// Without confirmation.
void CArpSpoofingDlg::DeleteRow(int row) {
    SaveSwitch(FALSE);
    m_nPendingWrite = kPendingList;
    StageDeletion(row);
    WriteToDevice(TRUE);
    // Also ends an edit in progress, whose stored row number could point to another gateway once a
    // row is gone.
    ClearForm();
}

// Every row but the last is written at once; a failing write is reported
// and the deletions go on.
void CArpSpoofingDlg::OnDeleteAll() {
    const int rows = m_wndList.GetItemCount();
    if (rows == 0) return;
    if (MessageBox(kDeleteAllQuestion, kWarning, MB_OKCANCEL) != IDOK) return;
    SaveSwitch(FALSE);
    m_nPendingWrite = kPendingList;
    // No row is removed from the list here, so the row numbers keep matching. With three rows,
    // rows 0 and 1 are written with FALSE and row 2 after the loop with TRUE; with a single row
    // the loop does not run.
    for (int row = 0; row < rows - 1; ++row) {
        StageDeletion(row);
        WriteToDevice(FALSE);
    }
    StageDeletion(rows - 1);
    WriteToDevice(TRUE);
    ClearForm();
}
