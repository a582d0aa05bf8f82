// The Schedule page's rule form.
#include "ScheduleRuleDlg.h"

#include "PageChecks.h"
#include "ScheduleDlg.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Edits one schedule rule for the page and hands it over when Add is clicked. Reset or LoadRule
// puts a blank or a listed rule into the controls; Add refuses an SSID that another rule has,
// validates through DoDataExchange, builds the time strings and calls the page's
// ApplyScheduleRule. The page then calls back into FillRule, which relies on the members and
// strings that Add has just prepared. Whether Add creates or replaces a rule depends on the page's
// m_bEditing, and m_nKeptSsidIndex carries an edited SSID that the combo cannot show.
const char kWarning[] = "Warning";
const char kSsidExists[] = "The SSID has existed already !";
// Compared with the whole days text of a listed rule; any other text is searched for the names of
// the days.
const char kAllWeekText[] = "All Week";
const char kAllDay[] = "allday";
// The time frame texts of an all-day rule: what the page sends, and what
// the list may show.
const char* const kAllDayFrames[] = {"allday", "All Day(s)"};
const int kNameLength = 32;
const int kTimeLength = 2;

// One table serves both directions: the name is looked up in a listed rule's text, and the bit is
// added to the rule sent.
struct DayBox {
    int id;
    const char* name;
    int32_t bit;
};
const DayBox kDays[] = {
    {IDC_SCHEDULE_SUN, "Sun", 1}, {IDC_SCHEDULE_MON, "Mon", 2},  {IDC_SCHEDULE_TUE, "Tue", 4},
    {IDC_SCHEDULE_WED, "Wed", 8}, {IDC_SCHEDULE_THU, "Thu", 16}, {IDC_SCHEDULE_FRI, "Fri", 32},
    {IDC_SCHEDULE_SAT, "Sat", 64},
};

// A time edit: its message when blank, its largest number and its member.
struct TimeEdit {
    int id;
    UINT blankMessage;
    int largest;
    // A pointer to member, so one loop can exchange all four numbers.
    int CScheduleRuleDlg::*value;
    int textStart;  // of the number in a listed "hh:mm-hh:mm"
};
// The offsets rely on two-digit numbers: "08:30-17:45" gives "08" at 0, "30" at 3, "17" at 6 and
// "45" at 9.
const TimeEdit kTimes[] = {
    {IDC_SCHEDULE_START_HOUR, IDS_INVALID_HOUR, 23, &CScheduleRuleDlg::m_nStartHour, 0},
    {IDC_SCHEDULE_START_MINUTE, IDS_INVALID_MINUTE, 59, &CScheduleRuleDlg::m_nStartMinute, 3},
    {IDC_SCHEDULE_END_HOUR, IDS_INVALID_HOUR, 23, &CScheduleRuleDlg::m_nEndHour, 6},
    {IDC_SCHEDULE_END_MINUTE, IDS_INVALID_MINUTE, 59, &CScheduleRuleDlg::m_nEndMinute, 9},
};

bool IsAllDayFrame(const CString& frame) {
    for (const char* text : kAllDayFrames)
        if (frame == text) return true;
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CScheduleRuleDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_SCHEDULE_ADD, OnAddClicked)
    ON_BN_CLICKED(IDC_SCHEDULE_CLEAR, OnClearClicked)
    ON_CBN_SELCHANGE(IDC_SCHEDULE_SSID, OnSsidChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SCHEDULE_ALL_WEEK, IDC_SCHEDULE_SELECT_DAYS, OnDayModeClicked)
    ON_BN_CLICKED(IDC_SCHEDULE_ALL_DAY, OnAllDayClicked)
    ON_BN_CLICKED(IDC_SCHEDULE_OVERNIGHT, OnOvernightClicked)
END_MESSAGE_MAP()

CScheduleRuleDlg::CScheduleRuleDlg(CScheduleDlg* page) : CConfigPageDlg(IDD_SCHEDULE_RULE, page), m_pPage(page) {
    m_nChildEnableFlags = kChildEnableOnEnable | kChildDisableOnDisable;
}

BOOL CScheduleRuleDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The edit control applies this limit to typing, not to text set by code, so the exchange
    // checks the lengths again.
    SendDlgItemMessage(IDC_SCHEDULE_NAME, EM_LIMITTEXT, kNameLength);
    for (const TimeEdit& time : kTimes) SendDlgItemMessage(time.id, EM_LIMITTEXT, kTimeLength);
    SetDayMode(m_nDayMode);
    return TRUE;
}

void CScheduleRuleDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCHEDULE_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kNameLength);
    DDV_NotBlank(pDX, m_strName, IDS_NAME_BLANK);
    DDV_Ascii(pDX, m_strName, IDS_INVALID_CHARACTERS);
    DDX_Text(pDX, IDC_SCHEDULE_SSID_NAME, m_strSsidName);
    DDX_Radio(pDX, IDC_SCHEDULE_ALL_WEEK, m_nDayMode);
    // Showing data ends here, so the time edits stay blank instead of receiving the members'
    // zeros.
    if (!pDX->m_bSaveAndValidate) return;
    bool anyDay = false;
    // "All Week" passes this check too, because SetDayMode ticks the seven boxes for it.
    for (const DayBox& day : kDays) anyDay = anyDay || IsDlgButtonChecked(day.id) == BST_CHECKED;
    DDV_Check(pDX, anyDay, IDS_SELECT_DAYS);
    // An all-day rule has blank, disabled time edits, which would fail the checks in
    // ExchangeTimes.
    if (IsDlgButtonChecked(IDC_SCHEDULE_ALL_DAY) == BST_CHECKED) return;
    ExchangeTimes(pDX);
}

// Each time edit: at most two characters, not blank, in its range; then the
// frame: later end, or with overnight an earlier one.
void CScheduleRuleDlg::ExchangeTimes(CDataExchange* pDX) {
    // Each edit is read twice: first as text, so that a blank one gets its own hour or minute
    // message, then as a number. Reading the number first would bring MFC's general message about
    // integers instead.
    for (const TimeEdit& time : kTimes) {
        CString text;
        DDX_Text(pDX, time.id, text);
        DDV_MaxChars(pDX, text, kTimeLength);
        DDV_NotBlank(pDX, text, time.blankMessage);
        DDX_Text(pDX, time.id, this->*time.value);
        DDV_MinMaxInt(pDX, this->*time.value, 0, time.largest);
    }
    // Minutes since midnight: 22:30 is 1350 and 06:15 is 375, which passes with overnight ticked
    // and fails without it. Equal times fail either way.
    const int start = m_nStartHour * 60 + m_nStartMinute;
    const int end = m_nEndHour * 60 + m_nEndMinute;
    const bool overnight = IsDlgButtonChecked(IDC_SCHEDULE_OVERNIGHT) == BST_CHECKED;
    DDV_Check(pDX, overnight ? start > end : end > start, IDS_INVALID_TIME_FRAME);
}

// Copied because the page's block is freed when its read handler returns, while the form needs the
// names at every change of choice.
void CScheduleRuleDlg::SetSsidNames(const ScheduleListInfo& info) {
    for (int i = 0; i < kScheduleSsidCount; ++i) m_ssidNames[i] = FieldText(info.ssidNames[i]);
}

int CScheduleRuleDlg::ChoiceIndex() const { return static_cast<int>(SendDlgItemMessage(IDC_SCHEDULE_SSID, CB_GETCURSEL)); }

// A kept index wins over the combo. Otherwise choice 2 means SSID index 2, or 10 while band 1 is
// excluded; no selection gives -1.
int CScheduleRuleDlg::ChosenSsidIndex() const {
    if (m_nKeptSsidIndex >= 0) return m_nKeptSsidIndex;
    const int choice = ChoiceIndex();
    return choice < 0 ? -1 : m_pPage->SsidIndexOfChoice(choice);
}

void CScheduleRuleDlg::ShowSsidName() {
    const int index = ChosenSsidIndex();
    SetDlgItemText(IDC_SCHEDULE_SSID_NAME, index >= 0 && index < kScheduleSsidCount ? m_ssidNames[index] : CString());
}

void CScheduleRuleDlg::EmptyTimes() {
    for (const TimeEdit& time : kTimes) SetDlgItemText(time.id, "");
}

// Sets the member along with the radio buttons, since FillRule goes by the member. Going to
// "Select Day(s)" clears every day box, so a caller that wants days ticked must do it afterwards.
void CScheduleRuleDlg::SetDayMode(int mode) {
    m_nDayMode = mode;
    CheckRadioButton(IDC_SCHEDULE_ALL_WEEK, IDC_SCHEDULE_SELECT_DAYS,
                     mode == kAllWeek ? IDC_SCHEDULE_ALL_WEEK : IDC_SCHEDULE_SELECT_DAYS);
    for (const DayBox& day : kDays) {
        CheckDlgButton(day.id, mode == kAllWeek ? BST_CHECKED : BST_UNCHECKED);
        GetDlgItem(day.id)->EnableWindow(mode != kAllWeek);
    }
}

// Leaves the texts of the time edits and the overnight tick alone; callers clear them where
// needed.
void CScheduleRuleDlg::SetAllDay(BOOL allDay) {
    CheckDlgButton(IDC_SCHEDULE_ALL_DAY, allDay ? BST_CHECKED : BST_UNCHECKED);
    for (const TimeEdit& time : kTimes) GetDlgItem(time.id)->EnableWindow(!allDay);
    GetDlgItem(IDC_SCHEDULE_OVERNIGHT)->EnableWindow(!allDay);
}

void CScheduleRuleDlg::Reset(BOOL open) {
    // Dropped first, or ShowSsidName at the end would name the former rule's SSID.
    m_nKeptSsidIndex = -1;
    SetDlgItemText(IDC_SCHEDULE_NAME, "");
    EmptyTimes();
    CheckDlgButton(IDC_SCHEDULE_ALL_DAY, BST_UNCHECKED);
    for (const TimeEdit& time : kTimes) GetDlgItem(time.id)->EnableWindow(open);
    SetDayMode(kSelectDays);
    // SetDayMode has just enabled the day boxes whatever open says, so they are set again here.
    for (const DayBox& day : kDays) GetDlgItem(day.id)->EnableWindow(open);
    ShowSsidName();
}

void CScheduleRuleDlg::LoadRule(const CString& name, int ssidIndex, const CString& ssidName, const CString& days,
                                const CString& timeFrame, BOOL overnight) {
    SetDlgItemText(IDC_SCHEDULE_NAME, name);
    // SsidIndexOfChoice(0) is the first index offered: with band 1 excluded it is 8, and SSID
    // index 10 becomes choice 2.
    const int choice = ssidIndex - m_pPage->SsidIndexOfChoice(0);
    const int choices = static_cast<int>(SendDlgItemMessage(IDC_SCHEDULE_SSID, CB_GETCOUNT));
    const bool shown = choice >= 0 && choice < choices;
    SendDlgItemMessage(IDC_SCHEDULE_SSID, CB_SETCURSEL, static_cast<WPARAM>(shown ? choice : -1));
    // Without a choice for the SSID the combo shows nothing, and the index is kept so that saving
    // the edit does not move the rule to another SSID.
    m_nKeptSsidIndex = shown ? -1 : ssidIndex;
    SetDlgItemText(IDC_SCHEDULE_SSID_NAME, ssidName);
    if (days == kAllWeekText) {
        SetDayMode(kAllWeek);
    } else {
        SetDayMode(kSelectDays);
        // SetDayMode has cleared the boxes, so those named in the text end up ticked and no
        // others.
        for (const DayBox& day : kDays)
            if (days.Find(day.name) >= 0) CheckDlgButton(day.id, BST_CHECKED);
    }
    if (IsAllDayFrame(timeFrame)) {
        SetAllDay(TRUE);
        EmptyTimes();
        CheckDlgButton(IDC_SCHEDULE_OVERNIGHT, BST_UNCHECKED);
        return;
    }
    SetAllDay(FALSE);
    // Mid gives an empty string past the end of a short text, so such an edit is left blank.
    for (const TimeEdit& time : kTimes) SetDlgItemText(time.id, timeFrame.Mid(time.textStart, 2));
    CheckDlgButton(IDC_SCHEDULE_OVERNIGHT, overnight ? BST_CHECKED : BST_UNCHECKED);
}

// Takes the name, the day mode and the time strings from members, so a successful UpdateData and
// the formatting in OnAddClicked must come first; the check boxes are read directly.
void CScheduleRuleDlg::FillRule(ScheduleRule& rule) const {
    rule = ScheduleRule{};
    PutField(rule.name, m_strName);
    // "All Week" leaves days at 0 although its boxes are ticked. Selected days add up: Monday and
    // Wednesday give 2 | 8 = 10.
    if (m_nDayMode != kAllWeek)
        for (const DayBox& day : kDays)
            if (IsDlgButtonChecked(day.id) == BST_CHECKED) rule.days |= day.bit;
    PutField(rule.startTime, m_strStartTime);
    PutField(rule.endTime, m_strEndTime);
    rule.ssidIndex = ChosenSsidIndex();
    if (IsDlgButtonChecked(IDC_SCHEDULE_ALL_DAY) == BST_CHECKED) {
        PutField(rule.timeFrame, CString(kAllDay));
        rule.allDay = 1;
        // Leaves before the overnight box is read, so an all-day rule has overnight 0.
        return;
    }
    PutField(rule.timeFrame, m_strStartTime + "-" + m_strEndTime);
    rule.overnight = IsDlgButtonChecked(IDC_SCHEDULE_OVERNIGHT) == BST_CHECKED ? 1 : 0;
}

// The SSID is checked before the fields, so a taken SSID is reported even when other input is
// incomplete.
void CScheduleRuleDlg::OnAddClicked() {
    if (m_pPage->SsidHasRule(ChosenSsidIndex())) {
        MessageBox(kSsidExists, kWarning, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!UpdateData(TRUE)) return;
    if (!PassesChecks(this, {LeadingBlankCheck(m_strName, IDC_SCHEDULE_NAME)})) return;
    // The zero padding gives every time five characters, 8 and 5 becoming "08:05", which the fixed
    // offsets in kTimes count on. The strings must be ready before ApplyScheduleRule, which calls
    // FillRule.
    m_strStartTime.Format("%02d:%02d", m_nStartHour, m_nStartMinute);
    m_strEndTime.Format("%02d:%02d", m_nEndHour, m_nEndMinute);
    if (m_pPage->m_bEditing) m_pPage->ApplyScheduleRule(CScheduleDlg::kEdit, m_pPage->m_nEditRow);
    else m_pPage->ApplyScheduleRule(CScheduleDlg::kAdd, 0);
}

// Also ends an edit: the next Add creates a new rule.
void CScheduleRuleDlg::OnClearClicked() {
    m_nKeptSsidIndex = -1;
    SetDayMode(kSelectDays);
    SetDlgItemText(IDC_SCHEDULE_NAME, "");
    EmptyTimes();
    // Selecting by message sends no CBN_SELCHANGE, so the SSID name is refreshed by the explicit
    // call below.
    SendDlgItemMessage(IDC_SCHEDULE_SSID, CB_SETCURSEL, 0);
    SetAllDay(FALSE);
    ShowSsidName();
    m_pPage->m_bEditing = FALSE;
    CListCtrl& list = m_pPage->m_wndList;
    if (list.GetItemCount() > 0) list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A choice made by the operator replaces the SSID kept from the edited rule.
void CScheduleRuleDlg::OnSsidChanged() {
    m_nKeptSsidIndex = -1;
    ShowSsidName();
}

void CScheduleRuleDlg::OnDayModeClicked(UINT id) { SetDayMode(id == IDC_SCHEDULE_ALL_WEEK ? kAllWeek : kSelectDays); }

void CScheduleRuleDlg::OnAllDayClicked() { SetAllDay(IsDlgButtonChecked(IDC_SCHEDULE_ALL_DAY) == BST_CHECKED); }
