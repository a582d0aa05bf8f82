// The wireless MAC clone panel.
#include "WirelessMacCloneDlg.h"

#include "ComboLists.h"
#include "ListColumns.h"
#include "MacMessages.h"
#include "TextFunctions.h"
#include "Validators.h"
#include "WirelessPage.h"

namespace {

const char* const kSources[] = {"Auto", "Manual"};
const int kMaxMacLength = 12;
// Twelve zeros mean no address in both directions: SetMacClone does not take them over, and
// CollectMacClone refuses them while the edit is enabled.
const char kNoMac[] = "000000000000";

// The order must match kColumns and the cells of each row in FillCloneList, since OnListClick
// reads the address by kMacColumn.
enum Column { kIndexColumn, kMacColumn };
// Shares of the list's width.
struct ColumnShare {
    const char* title;
    int divisor;
};
// A list 240 pixels wide gets columns of 60 and 80, so part of the width stays free.
const ColumnShare kColumns[] = {{"Index", 4}, {"MAC Address", 3}};

}  // namespace

BEGIN_MESSAGE_MAP(CWirelessMacCloneDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_CLONE_ENABLE, OnEnableClicked)
    ON_CBN_SELCHANGE(IDC_CLONE_SOURCE, OnSourceChanged)
    ON_BN_CLICKED(IDC_CLONE_SCAN, OnScan)
    ON_NOTIFY(NM_CLICK, IDC_CLONE_LIST, OnListClick)
END_MESSAGE_MAP()

CWirelessMacCloneDlg::CWirelessMacCloneDlg(CWnd* parent, IWirelessPage* page)
    : CConfigPageDlg(IDD_WIRELESS_MAC_CLONE, parent), m_pPage(page) {}

void CWirelessMacCloneDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLONE_LIST, m_wndList);
    DDX_Check(pDX, IDC_CLONE_ENABLE, m_bEnable);
    DDX_CBIndex(pDX, IDC_CLONE_SOURCE, m_nSourceIndex);
    DDX_Text(pDX, IDC_CLONE_MAC, m_strMac);
    // Has to follow the DDX_Text of the same edit, as MFC applies the check to the control
    // exchanged last.
    DDV_MaxChars(pDX, m_strMac, kMaxMacLength);
}

BOOL CWirelessMacCloneDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The entries must exist before UpdateData, whose DDX_CBIndex can select only an entry already
    // in the list.
    FillList(DialogList(*this, IDC_CLONE_SOURCE), kSources);
    UpdateData(FALSE);
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect list;
    m_wndList.GetClientRect(&list);
    for (int column = 0; column < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++column)
        m_wndList.InsertColumn(column, kColumns[column].title, LVCFMT_CENTER, list.Width() / kColumns[column].divisor);
    ApplyEnableRules();
    return TRUE;
}

void CWirelessMacCloneDlg::SetMacClone(int enable, int source, const CString& mac) {
    m_bEnable = enable;
    // The device counts sources from 1: 2 becomes index 1 (Manual), 0 and 1 become index 0.
    // CollectMacClone adds the 1 back, so a stored 0 is collected as 1.
    m_nSourceIndex = source == 0 ? kAutoIndex : source - 1;
    if (mac != kNoMac) m_strMac = mac;
    UpdateData(FALSE);
    ApplyEnableRules();
}

void CWirelessMacCloneDlg::ApplyEnableRules() {
    // Reads the button itself, because a click does not update m_bEnable until the next
    // UpdateData(TRUE).
    const BOOL enabled = IsDlgButtonChecked(IDC_CLONE_ENABLE) == BST_CHECKED;
    GetDlgItem(IDC_CLONE_SOURCE)->EnableWindow(enabled);
    if (enabled) {
        ApplySourceRule();
        return;
    }
    GetDlgItem(IDC_CLONE_MAC)->EnableWindow(FALSE);
    GetDlgItem(IDC_CLONE_SCAN)->EnableWindow(FALSE);
}

void CWirelessMacCloneDlg::ApplySourceRule() {
    const BOOL manual = DialogList(*this, IDC_CLONE_SOURCE).GetCurSel() == kManualIndex;
    GetDlgItem(IDC_CLONE_MAC)->EnableWindow(manual);
    GetDlgItem(IDC_CLONE_SCAN)->EnableWindow(manual);
}

void CWirelessMacCloneDlg::OnEnableClicked() { ApplyEnableRules(); }

void CWirelessMacCloneDlg::OnSourceChanged() { ApplySourceRule(); }

void CWirelessMacCloneDlg::OnScan() {
    if (m_pPage) m_pPage->StartSurvey(kSurveyMacClone);
}

int CWirelessMacCloneDlg::CollectMacClone(MacCloneSettings* settings) {
    if (!settings || !UpdateData(TRUE)) return 0;
    CWnd* edit = GetDlgItem(IDC_CLONE_MAC);
    // A disabled edit is not checked, so with Auto or the clone off its text is collected as it
    // stands, even when empty.
    if (edit->IsWindowEnabled() && (!IsValidUnicastMac(m_strMac) || m_strMac == kNoMac)) {
        ShowInvalidMacMessage();
        edit->SetFocus();
        return 0;
    }
    // Reached only after every check, so a refused collect leaves the caller's settings unchanged.
    settings->enable = m_bEnable ? 1 : 0;
    settings->source = m_nSourceIndex + 1;
    PutField(settings->mac, m_strMac);
    return 1;
}

void CWirelessMacCloneDlg::FillCloneList(const RecordCount& records) {
    m_wndList.DeleteAllItems();
    // With a null record pointer the list just stays empty, whatever the count.
    const MacCloneScanRecord* record = static_cast<const MacCloneScanRecord*>(records.records);
    for (int i = 0; record && i < records.count; ++i, ++record)
        AddListRow(m_wndList, {IntText(record->index), FieldText(record->mac)});
}

void CWirelessMacCloneDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = m_wndList.GetNextItem(-1, LVNI_SELECTED);
    // A click beside the rows gives -1 and keeps the edit's text. A picked address reaches
    // m_strMac only with the next UpdateData(TRUE).
    if (row >= 0) SetDlgItemText(IDC_CLONE_MAC, m_wndList.GetItemText(row, kMacColumn));
}
