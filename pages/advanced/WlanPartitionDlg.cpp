// The WLAN partition panels of the Filters page.
#include "WlanPartitionDlg.h"

#include "FilterDlg.h"
#include "resource.h"

namespace {

// Puts values handed in by the caller into two sets of controls and greys them by operating mode.
// ShowPartition and ShowStates copy the values into members, push them out with UpdateData(FALSE)
// and then set the enabling, for which both ask LocksPartition. The dialog windows must exist
// before either runs. A band change is passed on to the page through SelectFilterBand.
const char* const kBands[] = {"2.4GHz", "5GHz"};
const char kEthernetWarning[] = "AP will block all multicast/broadcast packets from Ethernet to Wireless,except DHCP's.";
const int kPartitionChecks[] = {IDC_PARTITION_LINK, IDC_PARTITION_ETHERNET, IDC_PARTITION_INTERNAL};

// Operating modes 4 and 5 lock the partition settings.
bool LocksPartition(int operatingMode) { return operatingMode == 4 || operatingMode == 5; }

}  // namespace

BEGIN_MESSAGE_MAP(CWlanPartitionDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_PARTITION_BAND, OnBandChanged)
    ON_BN_CLICKED(IDC_PARTITION_ETHERNET, OnEthernetClicked)
END_MESSAGE_MAP()

CWlanPartitionDlg::CWlanPartitionDlg(CFilterDlg* page, CWnd* parent)
    : CConfigPageDlg(IDD_WLAN_PARTITION, parent), m_pPage(page) {}

void CWlanPartitionDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PARTITION_BAND, m_nBandIndex);
    DDX_Check(pDX, IDC_PARTITION_INTERNAL, m_bInternalStation);
    DDX_Check(pDX, IDC_PARTITION_ETHERNET, m_bEthernetToWlan);
    DDX_Check(pDX, IDC_PARTITION_LINK, m_bLinkIntegrity);
}

BOOL CWlanPartitionDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    for (const char* band : kBands) SendDlgItemMessage(IDC_PARTITION_BAND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(band));
    UpdateData(FALSE);
    return TRUE;
}

void CWlanPartitionDlg::ShowPartition(int band, int linkIntegrity, int ethernetToWlan, int operatingMode) {
    // Band 1 becomes index 0 and band 2 index 1; a band of 0 or less also falls back to index 0.
    m_nBandIndex = band > 1 ? band - 1 : 0;
    m_bLinkIntegrity = linkIntegrity;
    m_bEthernetToWlan = ethernetToWlan;
    UpdateData(FALSE);
    for (int id : kPartitionChecks) GetDlgItem(id)->EnableWindow(!LocksPartition(operatingMode));
}

void CWlanPartitionDlg::OnBandChanged() {
    // The selection is read straight from the control, so m_nBandIndex still holds the old value
    // here.
    m_pPage->SelectFilterBand(static_cast<int>(SendDlgItemMessage(IDC_PARTITION_BAND, CB_GETCURSEL)));
}

void CWlanPartitionDlg::OnEthernetClicked() {
    // A click that leaves the box cleared brings the warning; one that ticks it is silent.
    if (IsDlgButtonChecked(IDC_PARTITION_ETHERNET) != BST_CHECKED) AfxMessageBox(kEthernetWarning, MB_OK);
}

// The SSID pane.

CSsidPartitionDlg::CSsidPartitionDlg(CWnd* parent) : CConfigPageDlg(IDD_SSID_PARTITION, parent) {}

void CSsidPartitionDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    // The hidden rows keep the states as read.
    for (int row = 0; row < kShownRows; ++row)
        DDX_Radio(pDX, IDC_SSID_STATE_FIRST + kStatesPerRow * row, m_nStates[row]);
}

// Button ids run in sequence, three to a row, so row 2 starts at IDC_SSID_STATE_FIRST + 6.
// ShowStates calls this for the hidden rows too, so their buttons must exist in the template.
void CSsidPartitionDlg::EnableRow(int row, BOOL enable) {
    for (int state = 0; state < kStatesPerRow; ++state)
        GetDlgItem(IDC_SSID_STATE_FIRST + kStatesPerRow * row + state)->EnableWindow(enable);
}

void CSsidPartitionDlg::ShowStates(CSsidPartitionBuffer& states, int multiSsid, int operatingMode) {
    for (int row = 0; row < kRows; ++row) m_nStates[row] = states[row];
    UpdateData(FALSE);
    const bool locked = LocksPartition(operatingMode);
    EnableRow(0, !locked);
    for (int row = 1; row < kRows; ++row) EnableRow(row, !locked && multiSsid);
}
