// The site survey panel.
#include "SiteSurveyDlg.h"

#include "ComboLists.h"
#include "ListColumns.h"
#include "MacMessages.h"
#include "TextFunctions.h"
#include "WdsMacListDlg.h"
#include "WirelessBasicDlg.h"

namespace {

// The order must match kColumns and the texts passed to AddListRow, because a click reads the
// channel, BSSID and SSID back by these numbers.
enum Column { kChannelColumn, kRssiColumn, kBssidColumn, kSecurityColumn, kSsidColumn };
const ListColumn kColumns[] = {
    {"CH", 60, LVCFMT_CENTER},       {"RSSI", 60, LVCFMT_CENTER}, {"BSSID", 120, LVCFMT_CENTER},
    {"Security", 60, LVCFMT_CENTER}, {"SSID", 60, LVCFMT_CENTER},
};

// The scan kind of each AP mode that scans; other modes keep the kind.
struct ModeScan {
    int mode;
    int kind;
};
const ModeScan kModeScans[] = {
    {kApModeWdsWithAp, kSurveySite},
    {kApModeWds, kSurveySite},
    {kApModeClient, kSurveyClient},
    {kApModeRepeater, kSurveyClient},
};

const char kNoPeer[] = "000000000000";

}  // namespace

BEGIN_MESSAGE_MAP(CSiteSurveyDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_SURVEY_SCAN, OnScan)
    ON_NOTIFY(NM_CLICK, IDC_SURVEY_LIST, OnListClick)
END_MESSAGE_MAP()

CSiteSurveyDlg::CSiteSurveyDlg(CWnd* parent, IWirelessPage* page)
    : CConfigPageDlg(IDD_SITE_SURVEY, parent), m_pPage(page) {}

void CSiteSurveyDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SURVEY_LIST, m_wndList);
}

BOOL CSiteSurveyDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The exchange attaches m_wndList to the list control, so the styles and columns can be set
    // only afterwards.
    UpdateData(FALSE);
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    InsertListColumns(m_wndList, kColumns);
    return TRUE;
}

// The mode only takes effect at the next scan, where OnScan turns it into a scan kind.
void CSiteSurveyDlg::KeepApMode(int mode) { m_nApMode = mode; }

void CSiteSurveyDlg::ClearList() { m_wndList.DeleteAllItems(); }

template <class Record>
void CSiteSurveyDlg::AddRows(const RecordCount& records) {
    // The records arrive untyped and the pointer advances by the size of Record, so the type must
    // be the one the scan delivered. Rows are added below those already listed; ClearList is the
    // way to empty the list.
    const Record* record = static_cast<const Record*>(records.records);
    for (int i = 0; i < records.count; ++i, ++record) {
        if (record->band != m_nBandFilter) continue;
        AddListRow(m_wndList, {IntText(record->channel), IntText(record->rssi), FieldText(record->bssid),
                                  FieldText(record->security), FieldText(record->ssid)});
    }
}

void CSiteSurveyDlg::FillSurveyList(const RecordCount& records) {
    if (!records.records || records.count <= 0) return;
    // The kind kept by OnScan tells which record type the results have, so it must not change
    // between starting a scan and filling the list.
    if (m_nScanKind == kSurveySite) AddRows<SiteSurveyRecord>(records);
    else if (m_nScanKind == kSurveyClient) AddRows<ClientSurveyRecord>(records);
}

void CSiteSurveyDlg::OnScan() {
    for (const ModeScan& scan : kModeScans)
        if (scan.mode == m_nApMode) m_nScanKind = scan.kind;
    if (!m_pPage) return;
    // A device with one band is filtered on band 1 without asking for the current band. Kind and
    // filter are both set before StartSurvey, since FillSurveyList depends on them.
    m_nBandFilter = m_pPage->GetBandCount() == 1 ? 1 : m_pPage->GetCurrentBand();
    m_pPage->StartSurvey(m_nScanKind);
}

void CSiteSurveyDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Gives -1 when no row is selected, as after a click on the empty part of the list.
    const int row = m_wndList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || !m_pPage) return;
    // The page's mode list is asked at the moment of the click, so a mode chosen since the scan
    // decides where the row goes.
    switch (m_pPage->GetModeListIndex()) {
    case kApModeClient:
    case kApModeRepeater: TakeIntoBandPanel(row); break;
    case kApModeWdsWithAp:
    case kApModeWds: AddToWdsPeers(row); break;
    default: break;
    }
}

// The channel by a prefix search from the top of the list, so that "1"
// finds "1" before "10" and "11".
void CSiteSurveyDlg::TakeIntoBandPanel(int row) {
    CWirelessBasicDlg* band = m_pPage->GetBandPanel();
    if (!band) return;
    // A channel missing from the band's list leaves its selection as it was; the SSID is taken
    // over all the same.
    DialogList(*band, IDC_BASIC_CHANNEL).SelectString(-1, m_wndList.GetItemText(row, kChannelColumn));
    band->SetDlgItemText(IDC_BASIC_SSID, m_wndList.GetItemText(row, kSsidColumn));
}

// The row's BSSID into the first free field of the WDS peers, unless it is
// listed already; without a free field nothing changes.
void CSiteSurveyDlg::AddToWdsPeers(int row) {
    CWdsMacListDlg* wds = m_pPage->GetWdsPanel();
    if (!wds) return;
    CString peers;
    // The checks are off while the fields are collected, so that free or half-filled ones do not
    // refuse the click. They are turned on again before the result is looked at, so that no return
    // path leaves them off.
    wds->m_bValidate = FALSE;
    const int collected = wds->CollectPeerList(peers);
    wds->m_bValidate = TRUE;
    if (!collected) return;
    const CString bssid = m_wndList.GetItemText(row, kBssidColumn);
    // Find gives the position of the match, and 0 is a match in the first field, hence the
    // comparison with 0 and not a plain test.
    if (peers.Find(bssid) >= 0) {
        ShowSameMacMessage(*this);
        return;
    }
    CStringList entries;
    SplitToList(peers, entries, ' ');
    // The search starts at the head, so the first free field is taken: "001122334455 000000000000
    // 000000000000" gets the new BSSID in second place and the third stays free.
    const POSITION free = entries.Find(kNoPeer);
    if (!free) return;
    entries.SetAt(free, bssid);
    CString joined;
    for (POSITION pos = entries.GetHeadPosition(); pos;) {
        joined += entries.GetNext(pos);
        // GetNext has already moved the position on, so it is null after the last entry and no
        // blank is left at the end.
        if (pos) joined += " ";
    }
    wds->FillPeerList(joined);
}
