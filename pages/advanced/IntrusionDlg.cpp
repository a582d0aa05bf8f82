// The Intrusion page.
#include "IntrusionDlg.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "ListColumns.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Lists the access points the device reports for one band and lets the user scan again, filter
// them and give the checked rows a class. Rows come from m_hDeviceObj: a finished read reaches
// OnReadComplete, which picks the band and goes through DoGetConfig to ApplyFilter, the step that
// fills the list. A mark takes the reverse path: indexes are gathered from the rows, staged on the
// same handle, a busy state is started and ApplySettings is called. A successful write or a
// completed scan ends in another ReadFromDevice, so the list is refilled from the library and not
// patched in place.
const char kPagePath[] = "Advanced \\ Intrusion";
const char kNoEntry[] = "No entry click !";
const char kDetectText[] = "Detect... ...";
const char kSettingText[] = "Setting...";
const char kNewType[] = "NEW";

const UINT_PTR kBusyTimer = 1;
const DWORD kReadGroupMask = 3;
const DWORD kWriteDoneGroupMask = 1;
const DWORD kMarkAllMask = 2;
const UINT kReadBusyMs = 2000;
const UINT kDetectBusyMs = 12000;
const UINT kMarkBusyMs = 5000;
const UINT kLargeMarkBusyMs = 10000;
const int kNeighbourMonitorKind = 2;
const int kMarkAllReserved = 0;
const int kMarkAllValid = 2;
// Detect moves this far left of the hidden band list's place.
const int kModelDetectShift = 90;

// Order matters: entry 0 stands for band 1 and entry 1 for band 2, as PageBand and OnReadComplete
// convert between the two by position.
const char* const kBandTexts[] = {"2.4GHz", "5GHz"};
// The filter list's entries, and the type each of them lists (none: all).
const char* const kFilterTexts[] = {"All", "Valid", "Neighborhood", "Rogue", "New"};

// Describes one list column. The width applies only until the first resize after the columns
// exist; from then on the share decides.
struct ColumnSpec {
    const char* heading;
    int width;
    int shareNumerator;  // of the page width, on every resize
    int shareDenominator;
};

// The order must match the texts built in AddRow and the Column enumerators. "Index" has width 0
// and share 0/1, so it stays invisible at every page size while still holding the number that
// MarkCheckedRows needs.
const ColumnSpec kColumns[] = {
    {"Type", 60, 2, 15},  {"Band", 60, 1, 15},      {"CH", 60, 1, 15},    {"SSID", 100, 1, 5},
    {"BSSID", 100, 2, 15}, {"LastSeen", 160, 1, 5}, {"Status", 60, 1, 10}, {"Index", 0, 0, 1},
};
// Columns whose width the header keeps from dragging.
const int kFixedColumns[] = {6, 7};

// Each large mask is the small one plus the same bit four places higher: for "Rogue", 16 + 256 =
// 272. The type text is compared with the Type column, so it must be spelled as the device reports
// it.
const CIntrusionDlg::MarkRule kMarkRules[] = {
    {IDC_INTRUSION_SET_VALID, "Valid", 2, 4, 68},
    {IDC_INTRUSION_SET_NEIGHBORHOOD, "Neighborhood", 3, 8, 136},
    {IDC_INTRUSION_SET_ROGUE, "Rogue", 4, 16, 272},
    {IDC_INTRUSION_SET_NEW, "New", 1, 32, 544},
};
// These two references pick rules by position, so reordering kMarkRules would silently change what
// Save marks.
const CIntrusionDlg::MarkRule& kValidRule = kMarkRules[0];
const CIntrusionDlg::MarkRule& kRogueRule = kMarkRules[2];

// Places of the controls that follow the page's size; a marked coordinate
// is an offset from the page's width or height.
struct Placement {
    int id;
    int x;
    bool xFromWidth;  // x is added to the page's width
    int y;
    bool yFromHeight;  // y is added to the page's height
};

// With a page of 800 by 600, Save (-100 from the width, -40 from the height) lands at 700, 560,
// while the filter list stays at 13, 60 whatever the size. Only positions are set from this table,
// never sizes.
const Placement kPlacements[] = {
    {IDC_INTRUSION_SAVE, -100, true, -40, true},
    {IDC_INTRUSION_SET_VALID, 13, false, -110, true},
    {IDC_INTRUSION_SET_NEIGHBORHOOD, 110, false, -110, true},
    {IDC_INTRUSION_SET_ROGUE, 260, false, -110, true},
    {IDC_INTRUSION_SET_NEW, 360, false, -110, true},
    {IDC_INTRUSION_MARK_VALID, 13, false, -80, true},
    {IDC_INTRUSION_MARK_ROGUE, 13, false, -60, true},
    {IDC_INTRUSION_FILTER, 13, false, 60, false},
};

// The index list of a mark: {count, pointer to count int32 indexes}, in a
// buffer of count x 4 bytes and the one spare byte.
class IndexList {
public:
    // The spare byte keeps the buffer non-empty, so the record has a real address even for an
    // empty list. Three indexes give 3 x 4 + 1 = 13 bytes.
    explicit IndexList(const std::vector<int32_t>& indexes)
        : m_bytes(indexes.size() * sizeof(int32_t) + 1, 0) {
        if (!indexes.empty()) std::memcpy(m_bytes.data(), indexes.data(), indexes.size() * sizeof(int32_t));
        m_record.count = static_cast<int32_t>(indexes.size());
        m_record.records = m_bytes.data();
    }
    // The returned record points into this object's own buffer, so the object has to stay alive
    // for as long as the record is used.
    const RecordCount* Record() const { return &m_record; }

private:
    std::vector<char> m_bytes;
    RecordCount m_record = {0, nullptr};
};

// Returns null for an id without a rule. The message map forwards a whole range of ids, so
// OnMarkClicked relies on that null to ignore one that is not a mark button.
const CIntrusionDlg::MarkRule* RuleOfButton(UINT id) {
    for (const CIntrusionDlg::MarkRule& rule : kMarkRules)
        if (rule.nButton == id) return &rule;
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CIntrusionDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_INTRUSION_BAND, OnBandChanged)
    ON_CBN_SELCHANGE(IDC_INTRUSION_FILTER, OnFilterChanged)
    ON_BN_CLICKED(IDC_INTRUSION_DETECT, OnDetect)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_INTRUSION_SET_VALID, IDC_INTRUSION_SET_NEW, OnMarkClicked)
    ON_BN_CLICKED(IDC_INTRUSION_SAVE, OnSaveClicked)
    ON_BN_CLICKED(IDC_INTRUSION_SELECT_ALL, OnCheckAll)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_INTRUSION_MARK_VALID, IDC_INTRUSION_MARK_ROGUE, OnMarkChoice)
END_MESSAGE_MAP()

CIntrusionDlg::CIntrusionDlg(CWnd* parent) : CTopPageDlg(IDD_INTRUSION, parent), m_strPagePath(kPagePath) {}

// Both handles are opened when the window is created, ahead of OnInitDialog and of any read: the
// monitor handle serves Detect, the device handle everything else on the page.
int CIntrusionDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, kNeighbourMonitorKind, 0);
    m_hDeviceObj = apAdvInstrusionOpen(g_hPageSession, 0);
    return 0;
}

void CIntrusionDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INTRUSION_LIST, m_wndList);
    DDX_CBIndex(pDX, IDC_INTRUSION_BAND, m_nBand);
    DDX_CBIndex(pDX, IDC_INTRUSION_FILTER, m_nFilter);
}

// The two combo boxes are filled before the base call because its data exchange selects entries by
// index, and an index cannot be selected in an empty list. The list columns come after it, since
// m_wndList is attached to its control only by that exchange.
BOOL CIntrusionDlg::OnInitDialog() {
    for (const char* text : kBandTexts)
        SendDlgItemMessage(IDC_INTRUSION_BAND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const char* text : kFilterTexts)
        SendDlgItemMessage(IDC_INTRUSION_FILTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    CTopPageDlg::OnInitDialog();
    for (int i = 0; i < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++i)
        m_wndList.InsertColumn(i, kColumns[i].heading, LVCFMT_LEFT, kColumns[i].width);
    for (int column : kFixedColumns) m_wndList.m_wndFixedHeader.AddFixedColumn(column);
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CheckRadioButton(IDC_INTRUSION_MARK_VALID, IDC_INTRUSION_MARK_ROGUE, IDC_INTRUSION_MARK_VALID);
    return TRUE;
}

BOOL CIntrusionDlg::BeforeSendGetPacket() {
    m_nReportedBand = 0;
    BeginBusyState(kReadGroupMask, kReadBusyMs);
    return TRUE;
}

// A failed write leaves the rows as they are. After a successful one the page reads back, so the
// types shown are those now reported and not those requested.
void CIntrusionDlg::OnWriteComplete(int status) {
    if (status != 0) return;
    apStyleModify(m_hDeviceObj, kWriteDoneGroupMask, 0);
    ReadFromDevice(TRUE);
}

// This first query has no record buffer; it is made for the band. Band 1 selects entry 0 and band
// 2 entry 1, and the selection must be in place before DoGetConfig, because ApplyFilter lists only
// the rows of the selected band.
void CIntrusionDlg::OnReadComplete() {
    RecordCount count = {0, nullptr};
    apAdvInstrusionInfoGet(m_hDeviceObj, &m_nReportedBand, &count);
    SendDlgItemMessage(IDC_INTRUSION_BAND, CB_SETCURSEL, static_cast<WPARAM>(m_nReportedBand - 1));
    DoGetConfig();
}

// Setting a combo box or a check from code sends no change or click notification, so ApplyFilter
// and OnCheckAll are called explicitly. For the same reason, choosing the Valid radio button here
// does not check the "New" rows as a user's click would.
void CIntrusionDlg::DoGetConfig() {
    SendDlgItemMessage(IDC_INTRUSION_FILTER, CB_SETCURSEL, kFilterAll);
    ApplyFilter();
    CheckDlgButton(IDC_INTRUSION_SELECT_ALL, BST_UNCHECKED);
    OnCheckAll();
    CheckRadioButton(IDC_INTRUSION_MARK_VALID, IDC_INTRUSION_MARK_ROGUE, IDC_INTRUSION_MARK_VALID);
}

// Reads the control and not m_nBand, so the answer is current without UpdateData. It also works
// while the list is hidden and disabled, which CModelIntrusionDlg depends on. No selection counts
// as 2.
int CIntrusionDlg::PageBand() const {
    return SendDlgItemMessage(IDC_INTRUSION_BAND, CB_GETCURSEL) == 0 ? 1 : 2;
}

// Rebuilds the list from a fresh query each time, so checks made earlier are lost; "Select All" is
// cleared first to agree with that.
void CIntrusionDlg::ApplyFilter() {
    CheckDlgButton(IDC_INTRUSION_SELECT_ALL, BST_UNCHECKED);
    RecordCount header = {0, nullptr};
    CountedRecords<IntrusionApRecord> records = ReadCountedRecords<IntrusionApRecord>(
        header, [this](RecordCount* query) { return apAdvInstrusionInfoGet(m_hDeviceObj, &m_nReportedBand, query); });
    const int band = PageBand();
    int filter = static_cast<int>(SendDlgItemMessage(IDC_INTRUSION_FILTER, CB_GETCURSEL));
    // With nothing selected the control answers -1, which would index outside kFilterTexts; that
    // and other out-of-range values fall back to "All".
    if (filter < kFilterAll || filter > kFilterNew) filter = kFilterAll;
    {
        const CListDrawHold hold(m_wndList);
        m_wndList.DeleteAllItems();
        for (int i = 0; i < records.Count(); ++i) {
            const IntrusionApRecord& record = records[i];
            if (record.band != band) continue;
            // The class is matched by its text without regard to case: filter 3 keeps the records
            // whose classification reads "Rogue" or "ROGUE".
            if (filter != kFilterAll && FieldText(record.classification).CompareNoCase(kFilterTexts[filter]) != 0)
                continue;
            AddRow(record);
        }
    }
    SetMarkChoiceForFilter(filter);
}

// The texts are in column order with the device's index last, in column 7. That index, not the row
// position, identifies the access point, because filtering makes the two differ.
void CIntrusionDlg::AddRow(const IntrusionApRecord& record) {
    CString index;
    index.Format("%d", record.index);
    const CString texts[] = {FieldText(record.classification), FieldText(record.bandText), FieldText(record.channel),
                             FieldText(record.ssid),           FieldText(record.bssid),    FieldText(record.lastSeen),
                             FieldText(record.status),         index};
    // The row returned by the insertion is used for the other columns; a negative one means the
    // insertion failed and nothing more can be written.
    const int row = m_wndList.InsertItem(m_wndList.GetItemCount(), texts[0]);
    if (row < 0) return;
    for (int column = 1; column < static_cast<int>(sizeof texts / sizeof texts[0]); ++column)
        m_wndList.SetItemText(row, column, texts[column]);
}

// The Save choice is open only where "New" rows can be listed.
void CIntrusionDlg::SetMarkChoiceForFilter(int filter) {
    const BOOL open = filter == kFilterAll || filter == kFilterNew;
    GetDlgItem(IDC_INTRUSION_MARK_VALID)->EnableWindow(open);
    GetDlgItem(IDC_INTRUSION_MARK_ROGUE)->EnableWindow(open);
    if (!open) CheckRadioButton(IDC_INTRUSION_MARK_VALID, IDC_INTRUSION_MARK_ROGUE, IDC_INTRUSION_MARK_VALID);
}

// The filter goes back to "All" before the rows are listed, so a class chosen for one band does
// not hide rows of the other.
void CIntrusionDlg::OnBandChanged() {
    SendDlgItemMessage(IDC_INTRUSION_FILTER, CB_SETCURSEL, kFilterAll);
    m_nReportedBand = 0;
    ApplyFilter();
}

void CIntrusionDlg::OnFilterChanged() { ApplyFilter(); }

void CIntrusionDlg::OnDetect() {
    m_wndList.DeleteAllItems();
    ShowStatusText(kDetectText);
    // The call returns at once and the result arrives in DetectCallback. The page travels as a
    // DWORD context, which holds a pointer only where pointers have 32 bits.
    const int code = apSysMonitorRefresh(m_hMonitorObj, PageBand(), &DetectCallback, reinterpret_cast<DWORD>(this),
                                         AP_MODE_ASYNC);
    // A refresh that did not start never completes: no busy state waits for it.
    if (code != 0) {
        ShowLibraryMessage(code);
        return;
    }
    BeginBusyFor(kDetectBusyMs);
}

// Static because the library calls it as a plain function; the page is recovered from the context.
// It fills no rows itself but starts a read, whose completion refills the list that OnDetect
// emptied.
int AP_CALL CIntrusionDlg::DetectCallback(DWORD, int, const char*, DWORD context, const char*) {
    auto* page = reinterpret_cast<CIntrusionDlg*>(context);
    apStyleModify(page->m_hDeviceObj, kReadGroupMask, 0);
    page->m_nReportedBand = 0;
    page->ReadFromDevice(TRUE);
    return 0;
}

void CIntrusionDlg::OnMarkClicked(UINT id) {
    if (const MarkRule* rule = RuleOfButton(id)) MarkCheckedRows(*rule);
}

// Takes two passes: it collects the index of every checked row while counting those of another
// type, then stages the whole set in one call. If a single row has another type, all checked rows
// are sent, including those that already match.
void CIntrusionDlg::MarkCheckedRows(const MarkRule& rule) {
    const int rows = m_wndList.GetItemCount();
    if (rows == 0) {
        MessageBox(kNoEntry);
        return;
    }
    std::vector<int32_t> indexes;
    int otherType = 0;
    for (int row = 0; row < rows; ++row) {
        if (!m_wndList.GetCheck(row)) continue;
        indexes.push_back(std::atoi(m_wndList.GetItemText(row, kIndexColumn)));
        if (m_wndList.GetItemText(row, kTypeColumn) != rule.type) ++otherType;
    }
    if (indexes.empty()) {
        MessageBox(kNoEntry);
        return;
    }
    // Rows that already have the type need no mark.
    if (otherType == 0) return;
    // 48 checked rows still use the small mask and 5000 ms; the 49th switches to the large mask
    // and 10000 ms. For "Rogue" that is 16 against 272.
    const bool large = indexes.size() > static_cast<size_t>(kSmallMarkRows);
    const IndexList list(indexes);
    apAdvInstrusionInfoAdd(m_hDeviceObj, PageBand(), list.Record(), rule.nCode);
    // The style mask and the busy state are set before ApplySettings starts the write, and after
    // the indexes have been staged.
    StartMarkBusy(large ? rule.largeMask : rule.smallMask, large ? kLargeMarkBusyMs : kMarkBusyMs);
    ApplySettings();
}

// Shared by both ways of marking. It passes 1 with the mask, whereas OnWriteComplete and
// DetectCallback pass 0 with theirs.
void CIntrusionDlg::StartMarkBusy(DWORD mask, UINT periodMs) {
    ShowStatusText(kSettingText);
    apStyleModify(m_hDeviceObj, mask, 1);
    BeginBusyFor(periodMs);
}

void CIntrusionDlg::OnSaveClicked() {
    // With no row checked there is no index list: one call covers the page's band, using the same
    // code 2 that the "Valid" rule carries.
    if (CheckedRowCount() == 0) {
        apAdvInstrusionInfoMarlAll(m_hDeviceObj, PageBand(), kMarkAllReserved, kMarkAllValid);
        StartMarkBusy(kMarkAllMask, kMarkBusyMs);
        ApplySettings();
        MessageBox(kNoEntry);
        return;
    }
    // From here at least one row is checked, and the radio buttons decide which rule applies to
    // the checked rows, whether or not they are "New".
    if (IsDlgButtonChecked(IDC_INTRUSION_MARK_VALID)) MarkCheckedRows(kValidRule);
    else if (IsDlgButtonChecked(IDC_INTRUSION_MARK_ROGUE)) MarkCheckedRows(kRogueRule);
}

int CIntrusionDlg::CheckedRowCount() const {
    int checked = 0;
    for (int row = 0; row < m_wndList.GetItemCount(); ++row)
        if (m_wndList.GetCheck(row)) ++checked;
    return checked;
}

void CIntrusionDlg::CheckAllRows(BOOL check) {
    for (int row = 0; row < m_wndList.GetItemCount(); ++row) m_wndList.SetCheck(row, check);
}

void CIntrusionDlg::OnCheckAll() { CheckAllRows(IsDlgButtonChecked(IDC_INTRUSION_SELECT_ALL) == BST_CHECKED); }

// Either choice of Save checks exactly the "New" rows.
void CIntrusionDlg::OnMarkChoice(UINT) {
    CheckAllRows(FALSE);
    for (int row = 0; row < m_wndList.GetItemCount(); ++row) {
        CString type = m_wndList.GetItemText(row, kTypeColumn);
        type.MakeUpper();
        if (type == kNewType) m_wndList.SetCheck(row, TRUE);
    }
    UpdateData(TRUE);
}

// Only the busy timer is handled here; other ids go on to default processing.
void CIntrusionDlg::OnTimer(UINT_PTR id) {
    if (id == kBusyTimer) EndBusyOnTimer(id);
    else Default();
}

void CIntrusionDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    ArrangeControls(cx, cy);
}

void CIntrusionDlg::ArrangeControls(int cx, int cy) {
    // Size messages already arrive while the window is being created, before the list is attached
    // and the controls can be looked up.
    if (!m_wndList.m_hWnd) return;
    // The list keeps fixed margins: a page of 800 by 600 gives it 780 by 390 at 13, 86, so it ends
    // at 476, above the "Set As" buttons at 490.
    m_wndList.MoveWindow(13, 86, cx - 20, cy - 210);
    GetDlgItem(IDC_INTRUSION_GROUP)->MoveWindow(7, 40, cx - 6, cy - 160);
    for (const Placement& p : kPlacements) {
        CWnd* control = GetDlgItem(p.id);
        if (!control) continue;
        control->SetWindowPos(nullptr, p.xFromWidth ? cx + p.x : p.x, p.yFromHeight ? cy + p.y : p.y, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetColumnShares(cx);
}

void CIntrusionDlg::SetColumnShares(int cx) {
    for (int i = 0; i < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++i)
        m_wndList.SetColumnWidth(i, cx * kColumns[i].shareNumerator / kColumns[i].shareDenominator);
}

// Hides the band list but keeps it in use: OnReadComplete still selects the reported band in it
// and PageBand still reads it, so the inherited code needs no change.
BOOL CModelIntrusionDlg::OnInitDialog() {
    CIntrusionDlg::OnInitDialog();
    CWnd* band = GetDlgItem(IDC_INTRUSION_BAND);
    band->ShowWindow(SW_HIDE);
    band->EnableWindow(FALSE);
    GetDlgItem(IDC_INTRUSION_BAND_LABEL)->ShowWindow(SW_HIDE);
    CWnd* detect = GetDlgItem(IDC_INTRUSION_DETECT);
    const CRect bandPlace = ChildRectIn(*this, *band);
    const CRect detectPlace = ChildRectIn(*this, *detect);
    // Detect moves sideways only: with the band list at 200 it goes to 110 and keeps its own top.
    // The zero sizes are ignored because of SWP_NOSIZE.
    detect->SetWindowPos(nullptr, bandPlace.left - kModelDetectShift, detectPlace.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
