// The IPv6 page.
#include "Ipv6Dlg.h"

#include <cstring>
#include <memory>

#include "DeviceHandles.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Shows the IPv6 settings held by a device object and writes the user's edits back through it. The
// object is opened while the window is being created; OnReadComplete then copies its record into
// members and controls. OnSave goes the other way, through the data exchange, the address checks
// and a fresh record, and ends in WriteToDevice. The enable box and the mode list together decide
// which edits accept input, and that state is worked out again after a read.
const char kPagePath[] = "Basic \\ IPv6";
const char kInvalidAddress[] = "Invaild IP address!";
const char kInvalidGateway[] = "Invaild gateway address!";
// The position in this array becomes the list index and so the stored mode, which holds as long as
// the list does not sort its entries: sorted, "Auto" would move to index 0.
const char* const kAddressModeTexts[] = {"Static", "Auto"};
const int kAddressEdits[] = {IDC_IPV6_ADDRESS, IDC_IPV6_PREFIX, IDC_IPV6_GATEWAY};
// The address and gateway texts fit their 1,024-byte record fields.
const int kTextEdits[] = {IDC_IPV6_ADDRESS, IDC_IPV6_GATEWAY};
const int kMaxTextChars = 1023;

// The record starts all zero, so a field that OnSave leaves unset goes out as zero and short texts
// are followed by zeros.
std::unique_ptr<Ipv6ConfigRecord> NewIpv6Record() {
    std::unique_ptr<Ipv6ConfigRecord> record(new Ipv6ConfigRecord());
    std::memset(record.get(), 0, sizeof(Ipv6ConfigRecord));
    return record;
}

}  // namespace

BEGIN_MESSAGE_MAP(CIpv6Dlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_IPV6_ENABLE, OnEnableClicked)
    ON_CBN_SELCHANGE(IDC_IPV6_ADDRESS_MODE, OnAddressModeChanged)
    ON_BN_CLICKED(IDC_IPV6_SAVE, OnSave)
END_MESSAGE_MAP()

CIpv6Dlg::CIpv6Dlg(CWnd* parent) : CTopPageDlg(IDD_IPV6, parent), m_strPagePath(kPagePath) {}

// Returning -1 makes the window creation fail, so the object is opened once the base class has
// succeeded.
int CIpv6Dlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_hDeviceObj = apAdvIPv6Open(g_hPageSession, 0);
    return 0;
}

BOOL CIpv6Dlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    for (const char* text : kAddressModeTexts)
        SendDlgItemMessage(IDC_IPV6_ADDRESS_MODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // These limits apply to typing and pasting; text set by the program is not cut by them.
    SendDlgItemMessage(IDC_IPV6_PREFIX, EM_LIMITTEXT, kPrefixMaxChars);
    for (int id : kTextEdits) SendDlgItemMessage(id, EM_LIMITTEXT, kMaxTextChars);
    return TRUE;
}

BOOL CIpv6Dlg::BeforeSendGetPacket() { return SelectFirstGroupForGet(); }

void CIpv6Dlg::OnWriteComplete(int status) { CTopPageDlg::OnWriteComplete(status); }

void CIpv6Dlg::OnReadComplete() {
    std::unique_ptr<Ipv6ConfigRecord> record = NewIpv6Record();
    apAdvIPv6Get(m_hDeviceObj, record.get());
    m_bEnabled = record->enable != 0;
    m_strAddress = FieldText(record->address);
    m_strGateway = FieldText(record->gateway);
    m_nAddressMode = record->addressMode;
    SetDlgItemText(IDC_IPV6_ADDRESS, m_strAddress);
    SetDlgItemText(IDC_IPV6_GATEWAY, m_strGateway);
    // The list is selected by hand and then read back, so that the later UpdateData(FALSE) puts
    // the same selection in again. A record mode of 5, say, would otherwise reach DDX_CBIndex and
    // clear the list.
    if (m_nAddressMode == kStaticAddress || m_nAddressMode == kAutoAddress)
        SendDlgItemMessage(IDC_IPV6_ADDRESS_MODE, CB_SETCURSEL, m_nAddressMode);
    // Another mode value keeps the list's selection through the exchange.
    m_nAddressMode = static_cast<int>(SendDlgItemMessage(IDC_IPV6_ADDRESS_MODE, CB_GETCURSEL));
    CheckDlgButton(IDC_IPV6_ENABLE, m_bEnabled ? BST_CHECKED : BST_UNCHECKED);
    // Reads the checkbox and the list from the controls, so both must be set before this call.
    OnEnableClicked();
    UpdateData(FALSE);
    m_nPrefixLength = record->prefixLength;
    CString prefix;
    // A length of 0 is shown as an empty edit.
    if (m_nPrefixLength != 0) prefix.Format("%d", m_nPrefixLength);
    SetDlgItemText(IDC_IPV6_PREFIX, prefix);
}

void CIpv6Dlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IPV6_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_IPV6_GATEWAY, m_strGateway);
    DDX_CBIndex(pDX, IDC_IPV6_ADDRESS_MODE, m_nAddressMode);
    DDX_Check(pDX, IDC_IPV6_ENABLE, m_bEnabled);
    // The prefix edit is filled by the read itself.
    if (!pDX->m_bSaveAndValidate || !m_bEnabled || m_nAddressMode != kStaticAddress) return;
    // Reached in a save with IPv6 on and static mode; in other saves the member keeps its earlier
    // length. The edit takes three characters, so 999 can be typed, and the range check then stops
    // the save.
    DDX_Text(pDX, IDC_IPV6_PREFIX, m_nPrefixLength);
    DDV_MinMaxInt(pDX, m_nPrefixLength, 0, kPrefixMax);
}

void CIpv6Dlg::EnableEdits(BOOL enable) {
    for (int id : kAddressEdits)
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(enable);
}

void CIpv6Dlg::ApplyModeRule() {
    const int index = static_cast<int>(SendDlgItemMessage(IDC_IPV6_ADDRESS_MODE, CB_GETCURSEL));
    if (index == kStaticAddress) EnableEdits(TRUE);
    else if (index == kAutoAddress) EnableEdits(FALSE);
}

// Also called after a read. Ticking the box with no mode selected frees the list but leaves the
// edits as they were, until a mode is picked.
void CIpv6Dlg::OnEnableClicked() {
    const BOOL checked = IsDlgButtonChecked(IDC_IPV6_ENABLE) == BST_CHECKED;
    if (CWnd* list = GetDlgItem(IDC_IPV6_ADDRESS_MODE)) list->EnableWindow(checked);
    if (checked) ApplyModeRule();
    else EnableEdits(FALSE);
}

void CIpv6Dlg::OnAddressModeChanged() { ApplyModeRule(); }

void CIpv6Dlg::Refuse(const char* text, int focusId) {
    AfxMessageBox(text);
    if (CWnd* edit = GetDlgItem(focusId)) edit->SetFocus();
}

// A failed exchange, such as a prefix of 129, has already been reported by MFC, so the save just
// ends. With IPv6 off or in automatic mode the address checks are skipped and the current texts
// are still sent.
void CIpv6Dlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    if (m_bEnabled && m_nAddressMode == kStaticAddress) {
        if (!IsValidIpv6Text(m_strAddress)) return Refuse(kInvalidAddress, IDC_IPV6_ADDRESS);
        if (!m_strGateway.IsEmpty() && !IsValidIpv6Text(m_strGateway))
            return Refuse(kInvalidGateway, IDC_IPV6_GATEWAY);
        // Case is ignored because hexadecimal digits may be written either way: FE80::1 and
        // fe80::1 count as equal.
        if (m_strGateway.CompareNoCase(m_strAddress) == 0) return Refuse(kInvalidGateway, IDC_IPV6_GATEWAY);
    }
    std::unique_ptr<Ipv6ConfigRecord> record = NewIpv6Record();
    record->enable = m_bEnabled;
    PutField(record->address, m_strAddress);
    PutField(record->gateway, m_strGateway);
    record->addressMode = m_nAddressMode;
    record->prefixLength = m_nPrefixLength;
    apAdvIPv6Set(m_hDeviceObj, record.get());
    WriteToDevice(TRUE);
}
