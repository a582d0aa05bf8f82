// The DHCP server page's dynamic pool panel.
#include "DhcpDynamicPoolDlg.h"

#include <cstdlib>

#include "DhcpServerDlg.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Shows, checks and stages the dynamic pool on the DHCP server page. The page hands each record it
// reads to ShowDynamicPool, and from then on the controls hold the values. Save works in a fixed
// order: the checks if the list says "Enable", the server control, the pool record, then a refresh
// message that makes the page read the device again. With "Disable" the checks and the record are
// skipped, as the page writes the server control at once.
const int kRangeLength = 3;
const int kDomainLength = 30;
const int kLeaseLength = 8;
const char kWarning[] = "Warning";
const char kError[] = "Error";

// These fields follow the function list alone; the domain name edit has a rule of its own and so
// stays out. The Save button is not listed either, since "Disable" must remain possible to save.
const int kPoolFields[] = {IDC_DHCP_POOL_START, IDC_DHCP_POOL_RANGE, IDC_DHCP_POOL_MASK, IDC_DHCP_POOL_GATEWAY,
                           IDC_DHCP_POOL_WINS,  IDC_DHCP_POOL_DNS,   IDC_DHCP_POOL_LEASE};

// The domain name edit is locked while the pool kind is static (2), and enabling a server of kind
// 0 here gives it kind 1. The layout keeps only a pointer to kPoolFields, so the array must
// outlive the panel.
const CDhcpPoolPanelDlg::Layout kLayout = {
    IDC_DHCP_DYNAMIC_FUNCTION,
    kPoolFields,
    static_cast<int>(sizeof kPoolFields / sizeof kPoolFields[0]),
    IDC_DHCP_POOL_DOMAIN,
    CDhcpPoolPanelDlg::kStaticPool,
    CDhcpPoolPanelDlg::kDynamicPool,
};

// The last octet of a dotted address.
int LastOctet(const CString& address) { return std::atoi(address.Mid(address.ReverseFind('.') + 1)); }

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

}  // namespace

CDhcpDynamicPoolDlg::CDhcpDynamicPoolDlg(CDhcpServerDlg* page)
    : CDhcpPoolPanelDlg(IDD_DHCP_DYNAMIC_POOL, page, kLayout) {}

BOOL CDhcpDynamicPoolDlg::OnInitDialog() {
    CDhcpPoolPanelDlg::OnInitDialog();
    LimitEdit(IDC_DHCP_POOL_RANGE, kRangeLength);
    LimitEdit(IDC_DHCP_POOL_DOMAIN, kDomainLength);
    // Eight characters fit the longest lease, 31536000 seconds or 365 days, but also 99999999, so
    // CheckPool still has to test the limits.
    LimitEdit(IDC_DHCP_POOL_LEASE, kLeaseLength);
    return TRUE;
}

void CDhcpDynamicPoolDlg::ShowDynamicPool(const DhcpDynamicPoolRecord& record) {
    ShowAddress(IDC_DHCP_POOL_START, FieldText(record.startAddress), false);
    SetDlgItemText(IDC_DHCP_POOL_RANGE, Decimal(record.range));
    ShowAddress(IDC_DHCP_POOL_MASK, FieldText(record.subnetMask), false);
    ShowAddress(IDC_DHCP_POOL_GATEWAY, FieldText(record.gateway), true);
    ShowAddress(IDC_DHCP_POOL_WINS, FieldText(record.winsServer), true);
    ShowAddress(IDC_DHCP_POOL_DNS, FieldText(record.dnsServer), true);
    SetDlgItemText(IDC_DHCP_POOL_DOMAIN, FieldText(record.domainName));
    SetDlgItemText(IDC_DHCP_POOL_LEASE, Decimal(record.leaseTime));
}

int CDhcpDynamicPoolDlg::NumberOf(int id) const { return std::atoi(ItemText(id)); }

// Each condition is true for a bad value. Numbers go through atoi, so an empty text counts as 0
// and falls below both minimums. The range includes the start address: from .100, 155 addresses
// end at .254 and pass (100 + 155 = 255), while 156 are refused.
bool CDhcpDynamicPoolDlg::CheckPool() {
    const CString start = AddressText(IDC_DHCP_POOL_START);
    const CString rangeText = ItemText(IDC_DHCP_POOL_RANGE);
    const int range = std::atoi(rangeText);
    const int lease = NumberOf(IDC_DHCP_POOL_LEASE);
    return PassesChecks({
        {[&] { return IsBlank(IDC_DHCP_POOL_START) || !IsValidHostIp(start); }, "Please input valid IP address",
         kWarning, IDC_DHCP_POOL_START, Focus::Address},
        {[&] { return rangeText.IsEmpty() || range < kRangeMin || range > kRangeMax; },
         "Please input a number between 1 and 254.", kWarning, IDC_DHCP_POOL_RANGE, Focus::Edit},
        // The pool ends at .254 at most.
        {[&] { return LastOctet(start) + range > kLastOctetMax; }, "Invalid IP range!", kError, 0, Focus::None},
        {[&] { return IsBlank(IDC_DHCP_POOL_MASK) || !IsValidNetmask(AddressText(IDC_DHCP_POOL_MASK)); },
         "Please input valid SubMask.", kWarning, IDC_DHCP_POOL_MASK, Focus::Address},
        {[&] { return GatewayFails(IDC_DHCP_POOL_GATEWAY); }, "Please input valid Gateway.", kWarning,
         IDC_DHCP_POOL_GATEWAY, Focus::Address},
        {[&] {
             // A blank gateway is allowed, so it goes into the combined check as an empty text.
             const CString gateway = IsBlank(IDC_DHCP_POOL_GATEWAY) ? CString() : AddressText(IDC_DHCP_POOL_GATEWAY);
             return !CheckIpMaskGateway(start, AddressText(IDC_DHCP_POOL_MASK), gateway);
         },
         nullptr, nullptr, 0, Focus::None},
        {[&] { return OptionalAddressFails(IDC_DHCP_POOL_WINS); }, "Please input valid WINS.", kWarning,
         IDC_DHCP_POOL_WINS, Focus::Address},
        {[&] { return OptionalAddressFails(IDC_DHCP_POOL_DNS); }, "Please input valid DNS.", kWarning,
         IDC_DHCP_POOL_DNS, Focus::Address},
        {[&] { return !IsHostNameText(ItemText(IDC_DHCP_POOL_DOMAIN)); }, "Invalid Domain Name!", kWarning, 0,
         Focus::None},
        {[&] { return lease < kLeaseMin || lease > kLeaseMax; }, "Please input a number between 60 and 31536000.",
         kError, IDC_DHCP_POOL_LEASE, Focus::Edit},
    });
}

void CDhcpDynamicPoolDlg::FillRecord(DhcpDynamicPoolRecord& record) const {
    PutField(record.startAddress, AddressText(IDC_DHCP_POOL_START));
    record.range = NumberOf(IDC_DHCP_POOL_RANGE);
    PutField(record.subnetMask, AddressText(IDC_DHCP_POOL_MASK));
    PutField(record.gateway, AddressText(IDC_DHCP_POOL_GATEWAY));
    PutField(record.winsServer, AddressText(IDC_DHCP_POOL_WINS));
    PutField(record.dnsServer, AddressText(IDC_DHCP_POOL_DNS));
    PutField(record.domainName, ItemText(IDC_DHCP_POOL_DOMAIN));
    record.leaseTime = NumberOf(IDC_DHCP_POOL_LEASE);
}

void CDhcpDynamicPoolDlg::Save() {
    if (FunctionIndex() == kEnable && !CheckPool()) return;
    // The page has already written the switch-off here; edits to the pool are dropped and the
    // refresh shows the device's values again.
    if (StageServerControl() == kDisable) {
        m_pPage->SendMessage(WM_DHCP_REFRESH);
        return;
    }
    // Zeroed first because FillRecord leaves the reserved fields alone.
    DhcpDynamicPoolRecord record = {};
    FillRecord(record);
    m_pPage->StageDynamicPool(record);
    m_pPage->SendMessage(WM_DHCP_REFRESH);
}
