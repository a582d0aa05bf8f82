// The DHCP server page's current lease lists.
#include "DhcpCurrentListDlg.h"

#include "ListColumns.h"
#include "resource.h"

namespace {

// Displays the DHCP server's current leases in two read-only lists, dynamic above static.
// ShowLeases replaces the contents of both lists with the records it is given, and OnSize divides
// the panel between them. The lists are bound to their controls in OnInitDialog, so rows can be
// shown only after that.
const int kMargin = 8;
const int kLabelHeight = 16;

// Shared by both lists, and the order must match the texts passed to InsertLease. "Lease Time"
// stays last so that the static list can leave it out by taking only the first four.
const ListColumn kLeaseColumns[] = {
    {"Index", 0}, {"Host Name", 105}, {"Binding MAC Address", 130}, {"Assigned IP Address", 130}, {"Lease Time", 105},
};
const int kStaticColumnCount = 4;  // all but "Lease Time"

// A row of the lease's index and texts.
void InsertLease(CListCtrl& list, int index, std::initializer_list<CString> texts) {
    CString first;
    first.Format("%d", index);
    const int row = list.InsertItem(list.GetItemCount(), first);
    // Column 0 already holds the index as the item's text, so the texts start at column 1: four
    // for a dynamic lease, three for a static one.
    int column = 1;
    for (const CString& text : texts) list.SetItemText(row, column++, text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDhcpCurrentListDlg, CConfigPageDlg)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDhcpCurrentListDlg::CDhcpCurrentListDlg(CWnd* parent) : CConfigPageDlg(IDD_DHCP_CURRENT_LIST, parent) {}

void CDhcpCurrentListDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCP_DYNAMIC_LEASES, m_wndDynamicLeases);
    DDX_Control(pDX, IDC_DHCP_STATIC_LEASES, m_wndStaticLeases);
}

BOOL CDhcpCurrentListDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the lists
    const DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_ONECLICKACTIVATE;
    m_wndDynamicLeases.SetExtendedStyle(style);
    m_wndStaticLeases.SetExtendedStyle(style);
    InsertListColumns(m_wndDynamicLeases, kLeaseColumns);
    InsertListColumns(m_wndStaticLeases, kLeaseColumns, kStaticColumnCount);
    return TRUE;
}

void CDhcpCurrentListDlg::ClearLeases() {
    m_wndDynamicLeases.DeleteAllItems();
    m_wndStaticLeases.DeleteAllItems();
}

void CDhcpCurrentListDlg::ShowLeases(const DhcpLeases& leases) {
    const CListDrawHold holdDynamic(m_wndDynamicLeases);
    const CListDrawHold holdStatic(m_wndStaticLeases);
    // Old rows go first, so the lists show just the given leases; an empty set leaves them empty.
    ClearLeases();
    for (int i = 0; i < leases.dynamicLeases.Count(); ++i) {
        const DhcpDynamicLease& lease = leases.dynamicLeases[i];
        InsertLease(m_wndDynamicLeases, lease.index,
                    {FieldText(lease.hostName), FieldText(lease.macAddress), FieldText(lease.ipAddress),
                     FieldText(lease.leaseTime)});
    }
    for (int i = 0; i < leases.staticLeases.Count(); ++i) {
        const DhcpStaticLease& lease = leases.staticLeases[i];
        InsertLease(m_wndStaticLeases, lease.index,
                    {FieldText(lease.hostName), FieldText(lease.macAddress), FieldText(lease.ipAddress)});
    }
}

// Each list with its title takes half of the panel's height.
void CDhcpCurrentListDlg::OnSize(UINT type, int cx, int cy) {
    CConfigPageDlg::OnSize(type, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has bound the lists.
    if (!m_wndDynamicLeases.m_hWnd || !m_wndStaticLeases.m_hWnd) return;
    // For a panel of 300 by 200, half is 100 and the width 284. The titles start at 4 and 104, and
    // the lists at 20 and 120 with a height of 100 - 16 - 8 = 76, which leaves 4 pixels below
    // each.
    const int half = cy / 2;
    const int width = cx - 2 * kMargin;
    const struct {
        int labelId;
        CListCtrl* list;
        int top;
    } parts[] = {{IDC_DHCP_DYNAMIC_LEASES_LABEL, &m_wndDynamicLeases, 0},
                 {IDC_DHCP_STATIC_LEASES_LABEL, &m_wndStaticLeases, half}};
    for (const auto& part : parts) {
        if (CWnd* label = GetDlgItem(part.labelId)) label->MoveWindow(kMargin, part.top + kMargin / 2, width, kLabelHeight);
        part.list->MoveWindow(kMargin, part.top + kLabelHeight + kMargin / 2, width, half - kLabelHeight - kMargin);
    }
}
