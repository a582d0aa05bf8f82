// The DHCP server page's static pool panel.
#include "DhcpStaticPoolDlg.h"

#include "DhcpServerDlg.h"
#include "ListColumns.h"
#include "Validators.h"
#include "ZRX4410App.h"
#include "resource.h"

namespace {

// Edits the static pool: a list of reserved addresses and one editor that serves both new and
// existing entries. ShowStaticList fills the list after each read and resets the editor; clicking
// a row's edit icon loads that row into it. m_nEditIndex ties these together: it is
// kNewStaticEntry for a new entry, otherwise the row being replaced, and it steers the duplicate
// checks, the entry limit and the index sent to the device. Save checks, stages and writes through
// the page, then asks for a refresh, which brings the list up to date.
const int kHostNameLength = 20;
const int kMacLength = 12;
const int kDomainLength = 30;
const char kWarning[] = "Warning";
const char kNoMac[] = "000000000000";
const char kDeleteQuestion[] = "Are you sure that you want to delete this entry ?";

// The domain name edit is left out because its state also depends on the pool kind.
const int kEntryFields[] = {IDC_DHCP_STATIC_HOST,    IDC_DHCP_STATIC_IP,   IDC_DHCP_STATIC_MAC,
                            IDC_DHCP_STATIC_MASK,    IDC_DHCP_STATIC_GATEWAY, IDC_DHCP_STATIC_WINS,
                            IDC_DHCP_STATIC_DNS};

// The reverse of the dynamic panel: the domain name edit is locked while the kind is dynamic (1),
// and enabling a server of kind 0 here gives it kind 2.
const CDhcpPoolPanelDlg::Layout kLayout = {
    IDC_DHCP_STATIC_FUNCTION,
    kEntryFields,
    static_cast<int>(sizeof kEntryFields / sizeof kEntryFields[0]),
    IDC_DHCP_STATIC_DOMAIN,
    CDhcpPoolPanelDlg::kDynamicPool,
    CDhcpPoolPanelDlg::kStaticPool,
};

// Columns 4 to 8 hold the rest of the entry, unseen.
const ListColumn kColumns[] = {
    {"Index", 0}, {"Host Name", 105}, {"MAC Address", 115}, {"IP Address", 105}, {"Mask", 0},   {"GateWay", 0},
    {"Wins", 0},  {"Dns", 0},         {"Domain Name", 0},   {"Edit", 60},        {"Delete", 60},
};

// The editor's controls, in the order of the list's columns 1 to 8.
struct EditorField {
    int id;
    // True for an address control, which is filled through ShowAddress; false for a plain edit.
    bool address;
    bool zeroAsBlank;
};
const EditorField kEditorFields[] = {
    {IDC_DHCP_STATIC_HOST, false, false},   {IDC_DHCP_STATIC_MAC, false, false},  {IDC_DHCP_STATIC_IP, true, false},
    {IDC_DHCP_STATIC_MASK, true, false},    {IDC_DHCP_STATIC_GATEWAY, true, true}, {IDC_DHCP_STATIC_WINS, true, true},
    {IDC_DHCP_STATIC_DNS, true, true},      {IDC_DHCP_STATIC_DOMAIN, false, false},
};

// The test for an empty text comes first, since the last character would otherwise be read at
// index -1. " host" and "host " are caught, "my host" is not.
bool HasEdgeBlank(const CString& text) {
    return !text.IsEmpty() && (text[0] == ' ' || text[text.GetLength() - 1] == ' ');
}

}  // namespace

BEGIN_MESSAGE_MAP(CDhcpStaticPoolDlg, CDhcpPoolPanelDlg)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
END_MESSAGE_MAP()

CDhcpStaticPoolDlg::CDhcpStaticPoolDlg(CDhcpServerDlg* page)
    : CDhcpPoolPanelDlg(IDD_DHCP_STATIC_POOL, page, kLayout) {}

void CDhcpStaticPoolDlg::DoDataExchange(CDataExchange* pDX) {
    CDhcpPoolPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCP_STATIC_LIST, m_wndList);
}

BOOL CDhcpStaticPoolDlg::OnInitDialog() {
    CDhcpPoolPanelDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list
    LimitEdit(IDC_DHCP_STATIC_HOST, kHostNameLength);
    // Twelve hexadecimal digits without separators, the form the record holds.
    LimitEdit(IDC_DHCP_STATIC_MAC, kMacLength);
    LimitEdit(IDC_DHCP_STATIC_DOMAIN, kDomainLength);
    UseCellIcons(m_wndList, m_imageList, {IDI_LIST_CELL_A, IDI_LIST_CELL_B});
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    InsertListColumns(m_wndList, kColumns);
    m_wndList.SetClickColumns(kEditColumn, kDeleteColumn);
    return TRUE;
}

// Offers the dynamic pool's mask, servers and domain as a start for a new entry. Zero addresses
// are shown as such here; ShowStaticList, which the page calls next, blanks them where they mean
// "not set".
void CDhcpStaticPoolDlg::SetPoolDefaults(const DhcpDynamicPoolRecord& pool) {
    ShowAddress(IDC_DHCP_STATIC_MASK, FieldText(pool.subnetMask), false);
    ShowAddress(IDC_DHCP_STATIC_GATEWAY, FieldText(pool.gateway), false);
    ShowAddress(IDC_DHCP_STATIC_WINS, FieldText(pool.winsServer), false);
    ShowAddress(IDC_DHCP_STATIC_DNS, FieldText(pool.dnsServer), false);
    SetDlgItemText(IDC_DHCP_STATIC_DOMAIN, FieldText(pool.domainName));
}

void CDhcpStaticPoolDlg::ShowStaticList(const CountedRecords<DhcpStaticPoolEntry>& entries) {
    // Save disables the button and leaves it so after staging; this is where it comes back.
    GetDlgItem(IDC_DHCP_SAVE)->EnableWindow(TRUE);
    SetDlgItemText(IDC_DHCP_STATIC_HOST, "");
    ShowAddress(IDC_DHCP_STATIC_IP, CString(), false);
    SetDlgItemText(IDC_DHCP_STATIC_MAC, "");
    for (int id : {IDC_DHCP_STATIC_GATEWAY, IDC_DHCP_STATIC_DNS, IDC_DHCP_STATIC_WINS})
        ShowAddress(id, AddressText(id), true);
    // The editor holds no row now: its next save adds a new entry.
    m_nEditIndex = kNewStaticEntry;
    const CListDrawHold hold(m_wndList);
    m_wndList.DeleteAllItems();
    for (int i = 0; i < entries.Count(); ++i) InsertEntry(entries[i]);
}

// The texts must stay in the order of columns 1 to 8, because LoadRow reads them back by position:
// MAC is column 2 and IP column 3. The hidden columns are the only place where the panel keeps the
// rest of the entry.
void CDhcpStaticPoolDlg::InsertEntry(const DhcpStaticPoolEntry& entry) {
    CString index;
    index.Format("%d", entry.index);
    const int row = m_wndList.InsertRecord(m_wndList.GetItemCount(), index);
    const CString texts[] = {FieldText(entry.hostName), FieldText(entry.macAddress), FieldText(entry.ipAddress),
                             FieldText(entry.subnetMask), FieldText(entry.gateway), FieldText(entry.winsServer),
                             FieldText(entry.dnsServer), FieldText(entry.domainName)};
    int column = 1;
    for (const CString& text : texts) m_wndList.SetItemText(row, column++, text);
    // The last two columns carry only an image, which the list draws because LVS_EX_SUBITEMIMAGES
    // is set.
    m_wndList.SetItem(row, kEditColumn, LVIF_IMAGE, nullptr, kEditImage, 0, 0, 0);
    m_wndList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, kDeleteImage, 0, 0, 0);
}

void CDhcpStaticPoolDlg::LoadRow(int row) {
    // The position in the list is kept, not the number shown in the "Index" column. FillEntry
    // later sends it as the entry to replace.
    m_nEditIndex = row;
    int column = 1;
    for (const EditorField& field : kEditorFields) {
        const CString text = m_wndList.GetItemText(row, column++);
        if (field.address) ShowAddress(field.id, text, field.zeroAsBlank);
        else SetDlgItemText(field.id, text);
    }
}

LRESULT CDhcpStaticPoolDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    // A row of -1 means that the click hit no row.
    if (m_wndList.GetItemCount() == 0 || row == -1) return 0;
    if (column == kEditColumn) {
        LoadRow(static_cast<int>(row));
    } else if (column == kDeleteColumn) {
        if (MessageBox(kDeleteQuestion, nullptr, MB_OKCANCEL) == IDOK) m_pPage->DeleteStaticEntry(static_cast<int>(row));
    }
    return 0;
}

// Skips the row in the editor, so that saving it with its address unchanged is not taken for a
// duplicate. For a new entry the value is 0xFFFF, which matches no row of this short list, and all
// rows are compared.
bool CDhcpStaticPoolDlg::OtherRowHolds(int column, const CString& text, bool ignoreCase) const {
    return ListRowHolds(m_wndList, column, text, ignoreCase, m_nEditIndex);
}

// Each condition is true for a bad value. The order counts: the MAC is put into upper case before
// it is compared with other rows. The entry limit applies to new entries only, so a full list can
// still be edited.
bool CDhcpStaticPoolDlg::CheckEntry() {
    const CString hostName = ItemText(IDC_DHCP_STATIC_HOST);
    const CString ip = AddressText(IDC_DHCP_STATIC_IP);
    const CString mask = AddressText(IDC_DHCP_STATIC_MASK);
    return PassesChecks({
        {[&] { return hostName.IsEmpty() || !IsHostNameText(hostName) || HasEdgeBlank(hostName); },
         "Invalid Host Name!", kWarning, IDC_DHCP_STATIC_HOST, Focus::Edit},
        {[&] { return IsBlank(IDC_DHCP_STATIC_IP) || !IsValidHostIp(ip); }, "Please input valid IP address", kWarning,
         IDC_DHCP_STATIC_IP, Focus::Address},
        {[&] { return ip == theApp.m_strCurrentDevice; }, "Invalid IP address", kWarning, IDC_DHCP_STATIC_IP,
         Focus::Address},
        {[&] { return OtherRowHolds(kIpColumn, ip, false); },
         "There is a existent entry with the same IP Address.Please change the IP Address. ", kWarning,
         IDC_DHCP_STATIC_IP, Focus::Address},
        {[&] {
             // This check also changes the control: "00a0f8112233" becomes "00A0F8112233", and
             // FillEntry later reads that upper-case text into the record.
             CString mac = ItemText(IDC_DHCP_STATIC_MAC);
             mac.MakeUpper();
             SetDlgItemText(IDC_DHCP_STATIC_MAC, mac);
             // All zeros is refused by an explicit comparison, besides the unicast test.
             return !IsValidUnicastMac(mac) || mac == kNoMac;
         },
         "Please input valid MAC.", kWarning, IDC_DHCP_STATIC_MAC, Focus::Edit},
        {[&] { return OtherRowHolds(kMacColumn, ItemText(IDC_DHCP_STATIC_MAC), true); },
         "There is a existent entry with the same MAC Address.Please change the MAC Address. ", kWarning, 0,
         Focus::None},
        {[&] { return !IsValidNetmask(mask); }, "Please input valid Submask.", kWarning, IDC_DHCP_STATIC_MASK,
         Focus::Address},
        {[&] { return GatewayFails(IDC_DHCP_STATIC_GATEWAY); }, "Please input valid Gateway.", kWarning,
         IDC_DHCP_STATIC_GATEWAY, Focus::Address},
        {[&] {
             // A blank gateway is allowed and goes into the combined check as an empty text.
             const CString gateway =
                 IsBlank(IDC_DHCP_STATIC_GATEWAY) ? CString() : AddressText(IDC_DHCP_STATIC_GATEWAY);
             return !CheckIpMaskGateway(ip, mask, gateway);
         },
         nullptr, nullptr, 0, Focus::None},
        {[&] { return OptionalAddressFails(IDC_DHCP_STATIC_WINS); }, "Please input valid WINS.", kWarning,
         IDC_DHCP_STATIC_WINS, Focus::Address},
        {[&] { return OptionalAddressFails(IDC_DHCP_STATIC_DNS); }, "Please input valid DNS.", kWarning,
         IDC_DHCP_STATIC_DNS, Focus::Address},
        {[&] { return !IsHostNameText(ItemText(IDC_DHCP_STATIC_DOMAIN)); }, "Invalid Domain Name!", kWarning,
         IDC_DHCP_STATIC_DOMAIN, Focus::Edit},
        {[&] { return m_nEditIndex == kNewStaticEntry && m_wndList.GetItemCount() >= kMaxEntries; },
         "Maximun number of Static DHCP List is 25!", kWarning, 0, Focus::None},
    });
}

void CDhcpStaticPoolDlg::FillEntry(DhcpStaticPoolEntry& entry) const {
    // Either the row being replaced or kNewStaticEntry, so the same call to the page serves both
    // cases.
    entry.index = m_nEditIndex;
    PutField(entry.hostName, ItemText(IDC_DHCP_STATIC_HOST));
    PutField(entry.macAddress, ItemText(IDC_DHCP_STATIC_MAC));
    PutField(entry.ipAddress, AddressText(IDC_DHCP_STATIC_IP));
    PutField(entry.subnetMask, AddressText(IDC_DHCP_STATIC_MASK));
    PutField(entry.gateway, AddressText(IDC_DHCP_STATIC_GATEWAY));
    PutField(entry.winsServer, AddressText(IDC_DHCP_STATIC_WINS));
    PutField(entry.dnsServer, AddressText(IDC_DHCP_STATIC_DNS));
    PutField(entry.domainName, ItemText(IDC_DHCP_STATIC_DOMAIN));
}

void CDhcpStaticPoolDlg::Save() {
    CWnd* save = GetDlgItem(IDC_DHCP_SAVE);
    // Keeps a second click from saving again while this one is under way. A failed check enables
    // the button at once; otherwise ShowStaticList does so after the next read.
    save->EnableWindow(FALSE);
    // Entry fields are checked only for "Enable"; switching the server off must work with an empty
    // or half-filled editor.
    if (FunctionIndex() == kEnable && !CheckEntry()) {
        save->EnableWindow(TRUE);
        return;
    }
    if (StageServerControl() == kDisable) {
        m_pPage->SendMessage(WM_DHCP_REFRESH);
        return;
    }
    DhcpStaticPoolEntry entry = {};
    FillEntry(entry);
    // Must come after FillEntry, which has copied the index by now; reset earlier, an edited row
    // would be sent as a new entry.
    m_nEditIndex = kNewStaticEntry;
    m_pPage->AddStaticEntry(entry);
    m_pPage->SendMessage(WM_DHCP_REFRESH);
}
