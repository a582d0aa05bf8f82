// The Schedule page.
#include "ScheduleDlg.h"

#include <memory>

#include "ChildPanels.h"
#include "ComboLists.h"
#include "DeviceHandles.h"
#include "ListColumns.h"
#include "PageChecks.h"
#include "ScheduleRuleDlg.h"
#include "resource.h"

namespace {

// Shows the device's wireless schedule rules in a list with a rule form above it, and stages
// changes in a device object before each write. A completed read is turned into rows by ListRules,
// which drops the rules of a band that serves no SSIDs. Each row has an entry at the same position
// in m_listedRules, leading back to the rule's place in the read, its slot and its SSID. Add,
// edit, delete and Save stage their change together with the switch and then write. A successful
// write starts a new read, which rebuilds the rows and ends any edit.
const char kPagePath[] = "Advanced \\ Schedule";
// Split at the commas into the form's choices; a name's position is the choice number that
// SsidIndexOfChoice turns into an SSID index, so neither the order nor the number of names can
// change alone.
const char kModelSsidChoices[] = "Primary SSID,SSID 1,SSID 2,SSID 3,SSID 4,SSID 5,SSID 6,SSID 7";
const char kNoBand[] = "INVALID NODE";
// AP modes in which a band serves no SSIDs of its own.
const char* const kModesWithoutSsids[] = {"Wireless Client", "AP Repeater"};
// The position is the switch value: DDX_CBIndex exchanges the combo's index with
// m_nScheduleEnable, so "Disable" must stay at 0 and "Enable" at 1.
const char* const kSwitchTexts[] = {"Disable", "Enable"};
const char kWirelessOn[] = "On";
const char kWirelessOff[] = "Off";

const UINT_PTR kBusyTimer = 1;
const DWORD kReadGroupMask = 31;

// The order must match the Column enum, which addresses the cells: the name is column 0, "Edit" is
// 6 and "Delete" is 7.
const ListColumn kColumns[] = {
    {"Name", 80},       {"SSID Index", 80}, {"SSID", 100}, {"Day(s)", 100},
    {"Time Frame", 80}, {"Wireless", 60},   {"Edit", 60},  {"Delete", 60},
};
const int kEditImage = 0;
const int kDeleteImage = 1;

// The match is exact and case-sensitive; an empty or unlisted mode counts as a band that serves
// SSIDs.
bool ServesNoSsids(const CString& mode) {
    for (const char* text : kModesWithoutSsids)
        if (mode == text) return true;
    return false;
}

// Which rules a read lists, by the two bands' modes.
enum class Listed { Every, Band1, Band2 };

}  // namespace

BEGIN_MESSAGE_MAP(CScheduleDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_SCHEDULE_SWITCH, OnSwitchChanged)
    ON_BN_CLICKED(IDC_SCHEDULE_SAVE, OnSaveClicked)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_SCHEDULE_LIST, OnItemChanging)
END_MESSAGE_MAP()

CScheduleDlg::CScheduleDlg(CWnd* parent) : CTopPageDlg(IDD_SCHEDULE, parent), m_strPagePath(kPagePath) {}

// WM_CREATE comes before the page's own controls are bound, so the form exists by the time
// OnInitDialog and the first read use it. Create runs the form's OnInitDialog at once, which
// therefore must not touch the page's list.
int CScheduleDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pRuleForm = new CScheduleRuleDlg(this);
    m_pRuleForm->Create(IDD_SCHEDULE_RULE, this);
    m_pRuleForm->ShowWindow(SW_SHOW);
    m_hDeviceObj = apAdvScheduleListOpen(g_hPageSession, 0);
    return 0;
}

void CScheduleDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    DeletePanels(m_pRuleForm);
}

void CScheduleDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHEDULE_LIST, m_wndList);
    DDX_CBIndex(pDX, IDC_SCHEDULE_SWITCH, m_nScheduleEnable);
}

// The switch's combo is filled before the exchange, because an index cannot be selected in an
// empty combo. The list's columns wait until the exchange has bound m_wndList.
BOOL CScheduleDlg::OnInitDialog() {
    FillList(DialogList(*this, IDC_SCHEDULE_SWITCH), kSwitchTexts);
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list, shows the switch
    SetUpCheckedRuleList(m_wndList, m_imageList, kColumns, kEditColumn, kDeleteColumn);
    return TRUE;
}

int CScheduleDlg::SwitchIndex() const {
    return static_cast<int>(SendDlgItemMessage(IDC_SCHEDULE_SWITCH, CB_GETCURSEL));
}

// A failed write leaves the list and the form as they are, so the operator can try again. After a
// success the rules are read anew, since the slots and positions kept for the rows may no longer
// hold.
void CScheduleDlg::OnWriteComplete(int status) {
    if (status != 0) return;
    BeforeSendGetPacket();
    apStyleModify(m_hDeviceObj, kReadGroupMask, 0);
    ReadFromDevice(TRUE);
}

void CScheduleDlg::OnReadComplete() {
    // Reset leaves this box alone, and loading an all-day rule disables it; without this line it
    // could stay grey after the edit ended.
    m_pRuleForm->GetDlgItem(IDC_SCHEDULE_OVERNIGHT)->EnableWindow(TRUE);
    m_bEditing = FALSE;
    int enable = 0;
    auto info = std::make_unique<ScheduleListInfo>();
    *info = ScheduleListInfo{};
    const CountedRecords<ScheduleRule> rules = ReadCountedRecords<ScheduleRule>(
        *info, [&](ScheduleListInfo* query) { return apAdvScheduleList(m_hDeviceObj, &enable, query); });
    // Any nonzero value becomes kEnable, so the member is a valid index for the two-entry combo.
    m_nScheduleEnable = enable != 0 ? kEnable : kDisable;
    m_nScheduleRules = rules.Count();
    m_ruleStates.clear();
    m_ruleSsids.clear();
    // These arrays also take the rules that ListRules will hide: SsidHasRule must see their SSIDs,
    // and Save must send their states back.
    for (int i = 0; i < rules.Count(); ++i) {
        m_ruleStates.push_back(rules[i].enabled);
        m_ruleSsids.push_back(rules[i].ssidIndex);
    }
    // The names must be in place before ListRules, whose FillSsidChoices resets the form and shows
    // the name of the first choice.
    m_pRuleForm->SetSsidNames(*info);
    ListRules(*info, rules);
}

// A band in client or repeater mode serves no SSIDs: the other band's rules
// are listed, and its SSIDs offered.
void CScheduleDlg::ListRules(const ScheduleListInfo& info, const CountedRecords<ScheduleRule>& rules) {
    // Held until the function returns, because SetCheck in AddRow raises LVN_ITEMCHANGING, which
    // OnItemChanging passes to the same gate. This matters most while the switch is off and
    // changes by the operator are refused.
    const CListCheckGate::Filling filling(m_checkGate);
    m_wndList.DeleteAllItems();
    // Emptied together with the list, so that a row number stays valid as an index here.
    m_listedRules.clear();
    const CString band1Mode = FieldText(info.band1Mode);
    const CString band2Mode = FieldText(info.band2Mode);
    Listed listed = Listed::Every;
    // Band 2 is tested first, so when neither band serves SSIDs, band 1's rules are listed and
    // band 1 is not excluded.
    if (ServesNoSsids(band2Mode)) {
        listed = Listed::Band1;
        m_bExcludeBand1 = FALSE;
        m_bExcludeBand2 = TRUE;
    } else if (ServesNoSsids(band1Mode)) {
        // With band 2 reported as kNoBand, band 1's rules stay listed although m_bExcludeBand1 is
        // set.
        listed = band2Mode == kNoBand ? Listed::Band1 : Listed::Band2;
        m_bExcludeBand1 = TRUE;
        m_bExcludeBand2 = FALSE;
    } else {
        m_bExcludeBand1 = FALSE;
        m_bExcludeBand2 = FALSE;
    }
    // Must come before the rows: AddRow takes the SSID Index text from the choices filled here.
    FillSsidChoices(m_bExcludeBand1, m_bExcludeBand2);
    for (int i = 0; i < rules.Count(); ++i) {
        const ScheduleRule& rule = rules[i];
        const bool band1 = rule.ssidIndex < kSsidsPerBand;
        if ((listed == Listed::Band1 && !band1) || (listed == Listed::Band2 && band1)) continue;
        // The order passed is the position in the read, not the row. When band 2 alone is listed,
        // the shift turns its indexes into choice numbers: SSID index 10 less 8 is choice 2.
        AddRow(rule, i, listed == Listed::Band2 ? kSsidsPerBand : 0);
    }
}

// An index that no choice stands for gives an empty cell, for example 10 when eight choices are
// offered.
CString CScheduleDlg::ChoiceText(int choice) const {
    const CComboBox& choices = DialogList(*m_pRuleForm, IDC_SCHEDULE_SSID);
    return choice >= 0 && choice < choices.GetCount() ? choices.GetLBTextString(choice) : CString();
}

// A rule whose row cannot be inserted gets no m_listedRules entry either, which keeps rows and
// entries in step. The slot counts from 0 while the rule's index counts from 1, so index 3 is kept
// as slot 2.
void CScheduleDlg::AddRow(const ScheduleRule& rule, int order, int choiceShift) {
    const int row = m_wndList.InsertRecordWithImage(m_wndList.GetItemCount(), FieldText(rule.name), I_IMAGENONE);
    if (row < 0) return;
    m_wndList.SetItemText(row, kSsidIndexColumn, ChoiceText(rule.ssidIndex - choiceShift));
    m_wndList.SetItemText(row, kSsidColumn, FieldText(rule.ssidName));
    m_wndList.SetItemText(row, kDaysColumn, FieldText(rule.daysText));
    m_wndList.SetItemText(row, kTimeFrameColumn, FieldText(rule.timeFrame));
    m_wndList.SetItemText(row, kWirelessColumn, rule.wireless == 0 ? kWirelessOn : kWirelessOff);
    m_wndList.SetItem(row, kEditColumn, LVIF_IMAGE, nullptr, kEditImage, 0, 0, 0);
    m_wndList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, kDeleteImage, 0, 0, 0);
    m_wndList.SetCheck(row, rule.enabled != 0);
    m_listedRules.push_back({order, rule.index - 1, rule.ssidIndex, rule.overnight != 0});
}

// Searches the rules hidden from the list too. The edited rule is left out so that it can keep its
// own SSID: with SSIDs {0, 3} and the second rule being edited, 3 is free and 0 is taken. An order
// of -1 matches no rule, so outside an edit nothing is skipped.
bool CScheduleDlg::SsidHasRule(int ssidIndex) const {
    const int edited = m_bEditing && m_nEditRow >= 0 && m_nEditRow < static_cast<int>(m_listedRules.size())
                           ? m_listedRules[static_cast<size_t>(m_nEditRow)].order
                           : -1;
    for (size_t order = 0; order < m_ruleSsids.size(); ++order)
        if (static_cast<int>(order) != edited && m_ruleSsids[order] == ssidIndex) return true;
    return false;
}

// An edit or delete for a row that is not listed returns before anything is staged or written. The
// device object addresses an edit by slot but a delete by SSID index.
void CScheduleDlg::ApplyScheduleRule(Action action, int row) {
    const bool rowListed = row >= 0 && row < static_cast<int>(m_listedRules.size());
    if (action != kAdd && !rowListed) return;
    ScheduleRule rule;
    if (action == kAdd) {
        // Brings the switch shown into m_nScheduleEnable, which is staged below.
        UpdateData(TRUE);
        m_pRuleForm->FillRule(rule);
        apAdvScheduleAdd(m_hDeviceObj, rule.ssidIndex, rule);
    } else if (action == kEdit) {
        UpdateData(TRUE);
        m_pRuleForm->FillRule(rule);
        apAdvScheduleEdit(m_hDeviceObj, rule, m_listedRules[static_cast<size_t>(row)].slot);
    } else {
        apAdvScheduleDelete(m_hDeviceObj, m_listedRules[static_cast<size_t>(row)].ssidIndex);
    }
    // No block of enabled states goes along here, unlike in OnSaveClicked.
    apAdvScheduleSetState(m_hDeviceObj, m_nScheduleEnable, nullptr);
    WriteToDevice(TRUE);
}

// The texts come from the row's cells; the SSID index and the overnight flag have no cell and come
// from m_listedRules. Setting m_bEditing makes the form's next Add replace this rule instead of
// adding one.
void CScheduleDlg::EditRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_listedRules.size())) return;
    const ListedRule& listed = m_listedRules[static_cast<size_t>(row)];
    m_bEditing = TRUE;
    m_nEditRow = row;
    m_pRuleForm->LoadRule(m_wndList.GetItemText(row, 0), listed.ssidIndex, m_wndList.GetItemText(row, kSsidColumn),
                          m_wndList.GetItemText(row, kDaysColumn), m_wndList.GetItemText(row, kTimeFrameColumn),
                          listed.overnight);
}

LRESULT CScheduleDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    const int item = static_cast<int>(row);
    if (item < 0 || item >= m_wndList.GetItemCount()) return 0;
    if (column == kEditColumn) EditRow(item);
    else if (column == kDeleteColumn && ConfirmEntryDelete(this)) ApplyScheduleRule(kDelete, item);
    return 0;
}

// Every rule read, in order: a listed row's check box, the others' states
// as read.
void CScheduleDlg::OnSaveClicked() {
    UpdateData(TRUE);
    std::vector<ScheduleRule> states(m_ruleStates.size(), ScheduleRule{});
    // First the states as read, then the check boxes over them. With states {1, 0, 1} read, orders
    // 0 and 2 listed and the second row unticked, {1, 0, 0} is sent.
    for (size_t order = 0; order < states.size(); ++order) states[order].enabled = m_ruleStates[order];
    for (size_t row = 0; row < m_listedRules.size(); ++row)
        states[static_cast<size_t>(m_listedRules[row].order)].enabled =
            m_wndList.GetCheck(static_cast<int>(row)) ? 1 : 0;
    auto block = std::make_unique<ScheduleListInfo>();
    *block = ScheduleListInfo{};
    block->count = static_cast<int32_t>(states.size());
    // The block borrows the vector's memory, so the vector must live until the call below returns.
    block->records = states.empty() ? nullptr : states.data();
    apAdvScheduleSetState(m_hDeviceObj, m_nScheduleEnable, block.get());
    WriteToDevice(TRUE);
}

// Opens or closes the form at once, but stages nothing; the new switch value goes out with the
// next Save or Add.
void CScheduleDlg::OnSwitchChanged() { m_pRuleForm->EnableWindow(SwitchIndex() != kDisable); }

// A nonzero result makes the list view refuse the change; the switch's state is taken from the
// combo, so the check boxes lock as soon as "Disable" is chosen.
void CScheduleDlg::OnItemChanging(NMHDR* nm, LRESULT* result) {
    *result = m_checkGate.Refuses(reinterpret_cast<NMLISTVIEW*>(nm), SwitchIndex() == kDisable) ? 1 : 0;
}

// Times typed and not added are dropped each time the page is shown; the form's other fields keep
// their content.
void CScheduleDlg::OnShowWindow(BOOL show, UINT status) {
    CTopPageDlg::OnShowWindow(show, status);
    if (show && m_pRuleForm) m_pRuleForm->EmptyTimes();
}

// WM_SIZE can arrive before the list is bound or the form created, hence the test. At 600 by 500
// the list's group runs from 270 to 440 and Save stands at (500, 450).
void CScheduleDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    if (!m_wndList.m_hWnd || !m_pRuleForm) return;
    GetDlgItem(IDC_SCHEDULE_FORM_GROUP)->MoveWindow(7, 30, cx - 14, 240);
    m_pRuleForm->MoveWindow(8, 31, cx - 15, 239);
    GetDlgItem(IDC_SCHEDULE_LIST_GROUP)->MoveWindow(7, 270, cx - 14, cy - 330);
    m_wndList.MoveWindow(13, 286, cx - 30, cy - 360);
    GetDlgItem(IDC_SCHEDULE_SAVE)->MoveWindow(cx - 100, cy - 50, 80, 20);
}

void CScheduleDlg::OnTimer(UINT_PTR id) {
    if (id == kBusyTimer) EndBusyOnTimer(id);
    else Default();
}

CModelScheduleDlg::CModelScheduleDlg(CWnd* parent) : CScheduleDlg(parent) { m_strSsidChoices = kModelSsidChoices; }

// The combo must show the switch before SwitchIndex is asked for it. Reset sets the edits and day
// boxes one by one, so the form's own enabling comes last and settles the state of its controls.
void CModelScheduleDlg::FillSsidChoices(BOOL excludeBand1, BOOL) {
    CComboBox& choices = DialogList(*m_pRuleForm, IDC_SCHEDULE_SSID);
    choices.ResetContent();
    CStringList names;
    SplitToList(m_strSsidChoices, names, ',');
    for (POSITION at = names.GetHeadPosition(); at;) choices.AddString(names.GetNext(at));
    choices.SetCurSel(0);
    SendDlgItemMessage(IDC_SCHEDULE_SWITCH, CB_SETCURSEL, static_cast<WPARAM>(m_nScheduleEnable));
    GetDlgItem(IDC_SCHEDULE_SWITCH)->EnableWindow(!excludeBand1);
    const BOOL open = SwitchIndex() == kEnable;
    m_pRuleForm->Reset(open);
    m_pRuleForm->EnableWindow(open);
}
