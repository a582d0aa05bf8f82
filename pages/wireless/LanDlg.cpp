// The LAN page.
#include "LanDlg.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "DeviceHandles.h"
#include "IpAddressControl.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Shows the device's LAN address settings and saves them as one record, with the address typed in
// or obtained by DHCP. A read fills the members from the record, passes them to the controls
// through the data exchange, and then enables the address controls to suit the mode. Save runs the
// exchange in reverse, applies checks that span several fields, and hands a new record to the same
// device object before starting the write.
const char kPagePath[] = "Basic \\ LAN";
const DWORD kReadGroupMask = 2;
const char kNoGateway[] = "N/A";
const char kNoDns[] = "0.0.0.0";
const char kGatewaySameAsIp[] = "Gateway can't be the same of IP address!";
const char kInvalidDns[] = "Please input valid DNS.";
const char kDnsSameAsIp[] = "DNS can't be the same of IP address!";
const char kWarningCaption[] = "Warning";
// The address-mode combo's entries by index.
const char* const kAddressModeTexts[] = {"Static IP( Manual)", "Dynamic IP( DHCP)"};

// The four address controls, enabled only in static mode.
const int kAddressControls[] = {IDC_LAN_IP_ADDRESS, IDC_LAN_SUBNET_MASK, IDC_LAN_GATEWAY, IDC_LAN_DNS};

// Used for both reading and saving, so the two calls name the same settings through the selector.
// It is set after the memset, which would wipe it.
std::unique_ptr<DeviceInfoRecord> NewLanRecord() {
    std::unique_ptr<DeviceInfoRecord> record(new DeviceInfoRecord());
    std::memset(record.get(), 0, sizeof(DeviceInfoRecord));
    record->selector = kLanSettingsSelector;
    return record;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLanDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_LAN_SAVE, OnSaveClicked)
    ON_CBN_SELCHANGE(IDC_LAN_ADDRESS_MODE, OnAddressModeChanged)
END_MESSAGE_MAP()

CLanDlg::CLanDlg(CWnd* parent) : CTopPageDlg(IDD_LAN, parent), m_strPagePath(kPagePath) { InitAddressControls(); }

int CLanDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_hDeviceObj = apSysDeviceInforOpen(g_hPageSession, 0);
    return 0;
}

BOOL CLanDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    // UpdateAddressMode and the exchange work with list indexes, so the entries have to stay in
    // the order they are added here.
    for (const char* text : kAddressModeTexts)
        SendDlgItemMessage(IDC_LAN_ADDRESS_MODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return TRUE;
}

// Prepares the device object before the get packet is sent. The result of apStyleModify is not
// looked at, and TRUE is returned in either case.
BOOL CLanDlg::BeforeSendGetPacket() {
    apStyleModify(m_hDeviceObj, kReadGroupMask, 0);
    return TRUE;
}

void CLanDlg::OnWriteComplete(int status) { CTopPageDlg::OnWriteComplete(status); }

void CLanDlg::OnReadComplete() {
    std::unique_ptr<DeviceInfoRecord> record = NewLanRecord();
    apSysDeviceGetInfor(m_hDeviceObj, record.get());
    m_strIpAddress = FieldText(record->lanIpAddress);
    m_strSubnetMask = FieldText(record->lanSubnetMask);
    m_strGateway = FieldText(record->lanGateway);
    m_strDnsServer = FieldText(record->lanDnsServer);
    if (m_strGateway == kNoGateway) m_strGateway.Empty();
    if (m_strDnsServer == kNoDns) m_strDnsServer.Empty();
    SetAddressControlText(GetDlgItem(IDC_LAN_GATEWAY)->m_hWnd, m_strGateway);
    m_nAddressMode = record->lanAddressSource;
    UpdateData(FALSE);
    // Must follow UpdateData(FALSE), which sets the list selection that this call reads.
    UpdateAddressMode();
}

void CLanDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_LAN_ADDRESS_MODE, m_nAddressMode);
    DDX_AddressText(pDX, IDC_LAN_IP_ADDRESS, m_strIpAddress);
    DDX_AddressText(pDX, IDC_LAN_SUBNET_MASK, m_strSubnetMask);
    DDX_AddressText(pDX, IDC_LAN_GATEWAY, m_strGateway);
    DDX_AddressText(pDX, IDC_LAN_DNS, m_strDnsServer);
    // The mode was exchanged first, so this tests the selection being saved and not the one last
    // read. In dynamic mode the addresses are still copied into the members but not validated
    // here.
    if (!pDX->m_bSaveAndValidate || m_nAddressMode != kStaticAddress) return;
    DDV_HostIp(pDX, m_strIpAddress, IDS_INVALID_IP);
    DDV_Netmask(pDX, m_strSubnetMask, IDS_INVALID_SUBNET_MASK);
    // The gateway is optional: a blank control skips the check. Blankness is asked of the control,
    // not judged from the exchanged text.
    if (!IsBlank(IDC_LAN_GATEWAY)) DDV_NonZeroHostIp(pDX, m_strGateway, IDS_INVALID_GATEWAY);
}

// Anything but the static entry disables the four controls, including no selection, where the
// index is -1.
void CLanDlg::UpdateAddressMode() {
    const int index = static_cast<int>(SendDlgItemMessage(IDC_LAN_ADDRESS_MODE, CB_GETCURSEL));
    const BOOL enable = index == kStaticAddress;
    for (int id : kAddressControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

bool CLanDlg::IsBlank(int id) { return IsAddressControlBlank(GetDlgItem(id)->m_hWnd); }

// Returns false after telling the user why. It compares against m_strIpAddress, so the exchange
// must have run first; Save calls it after UpdateData(TRUE).
bool CLanDlg::CheckDnsServer(const CString& dns) {
    const int lastDot = dns.ReverseFind('.');
    // Text without a dot gives an empty last octet, which does not match "0" in the test below.
    const CString lastOctet = lastDot < 0 ? CString() : dns.Mid(lastDot + 1);
    const bool invalid = (!IsValidHostIp(dns) && IpTextToUInt(dns) != 0) || dns == kNoDns || lastOctet == "0";
    if (invalid) {
        MessageBox(kInvalidDns, kWarningCaption, MB_OK);
        if (CWnd* control = GetDlgItem(IDC_LAN_DNS)) FocusAddressControl(control->m_hWnd);
        return false;
    }
    if (dns == m_strIpAddress) {
        AfxMessageBox(kDnsSameAsIp);
        return false;
    }
    return true;
}

// Each check that fails ends the save before a record is built, so the device object keeps its
// settings. The exchange comes first because the later checks read the members it fills.
void CLanDlg::Save() {
    if (!UpdateData(TRUE)) return;
    if (!CheckIpMaskGateway(m_strIpAddress, m_strSubnetMask, m_strGateway)) return;
    if (m_strIpAddress == m_strGateway) {
        AfxMessageBox(kGatewaySameAsIp);
        return;
    }
    const bool dnsBlank = IsBlank(IDC_LAN_DNS);
    // A blank DNS server is accepted, and in dynamic mode the DNS text is not checked.
    if (!dnsBlank && m_nAddressMode == kStaticAddress) {
        if (!CheckDnsServer(AddressControlText(GetDlgItem(IDC_LAN_DNS)->m_hWnd))) return;
    }
    std::unique_ptr<DeviceInfoRecord> record = NewLanRecord();
    PutField(record->lanIpAddress, m_strIpAddress);
    PutField(record->lanSubnetMask, m_strSubnetMask);
    PutField(record->lanGateway, m_strGateway);
    PutField(record->lanDnsServer, m_strDnsServer);
    record->lanAddressSource = m_nAddressMode;
    // Puts the record into the device object; WriteToDevice then starts the write, so the order
    // matters.
    apSysDeviceSetInfor(m_hDeviceObj, record.get());
    WriteToDevice(TRUE);
}

void CLanDlg::OnSaveClicked() { Save(); }

void CLanDlg::OnAddressModeChanged() { UpdateAddressMode(); }
