// The AP Array page's synchronised parameters panel and its groups.
#include "ApArrayParamsDlg.h"

#include <cstring>

#include "ChildPanels.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// The panel edits 33 synchronised parameters through five collapsible groups, each showing a slice
// of one flat array. SetValues hands each created group its slice, collapses it and restacks the
// panel; GetValues collects the slices back, laying the check boxes over the stored values. A
// click on a group's expand box runs LayOut, then OnGroupResized, which stacks the groups again
// and lets the page adjust to the panel's new height. Both panel and group keep a copy of the
// values, so clearing has to reach both. Texts and checks can be filled only once a group's window
// exists, hence the m_hWnd tests.
const char* const kWirelessBasic[] = {
    "Network Name (SSID)", "SSID Visibility", "Auto Channel Selection", "Channel Width", "Security", "Band",
    "Wireless Basic Settings",
};
const char* const kWirelessAdvanced[] = {
    "Data Rate",    "Beacon Interval", "DTIM Interval",  "Transmit Power",   "WMM (Wi-Fi Multimedia)",
    "Ack Time Out ", "Short GI",       "IGMP Snooping", "Link Integrity", "Connection Limit",
    "Wireless ACL", "Wireless Advanced Setting",
};
// The doubled ampersand shows as a single one, because a static control takes a lone ampersand as
// a shortcut mark.
const char* const kMultipleSsid[] = {"SSID", "SSID Visibility", "Security", "WMM", "VLAN", "Multiple SSID && VLAN"};
const char* const kAdvancedFunctions[] = {
    "Schedule Settings", "QoS Settings", "DHCP server Settings", "Log Settings", "Time and Date Settings",
    "Advanced Functions",
};
const char* const kAdministration[] = {
    "Limit Administrator", "System Name Settings", "Login Settings", "Console Settings", "SNMP Settings",
    "Ping Control Setting", "Administration Settings",
};

const COLORREF kTitleColour = RGB(200, 200, 200);

// Pixels of a group: the header, the rows two per line below it.
const int kHeaderHeight = 30;
// The gap above the first line fits the last row exactly: six shown rows make three lines and a
// height of 120, and the third line starts at 30 + 10 + 60 = 100 and is 20 high.
const int kFirstLineTop = 10;
const int kLineHeight = 30;
const int kTextX[2] = {25, 245};
const int kCheckX[2] = {200, 445};
const int kTextWidth = 150;
const int kRowHeight = 20;
const int kCheckSize = 20;
// Pixels of the panel: the first group below "Clear All".
const int kFirstGroupTop = 20;

}  // namespace

// Each count leaves out the title, which sits at names[count]. Each firstIndex is the sum of the
// counts before it (0, 6, 17, 22, 27, and 27 + 6 = 33), so a parameter added to one group shifts
// all later groups and kParamCount.
const ApArrayParamGroup ApArrayParamNames[5] = {
    {kWirelessBasic, 6, 0}, {kWirelessAdvanced, 11, 6}, {kMultipleSsid, 5, 17},
    {kAdvancedFunctions, 5, 22}, {kAdministration, 6, 27},
};

// The group.

BEGIN_MESSAGE_MAP(CApArrayParamGroupDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_APARRAY_GROUP_EXPAND, OnExpandClicked)
    ON_WM_ENABLE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CApArrayParamGroupDlg::CApArrayParamGroupDlg(CApArraySyncParamsDlg* panel, int count)
    : CConfigPageDlg(IDD_APARRAY_PARAM_GROUP, panel),
      m_nCount(count < 0 ? 0 : count > kMaxRows ? kMaxRows : count),
      m_pPanel(panel) {
    m_brushTitle.CreateSolidBrush(kTitleColour);
    // Rows start out showing the parameter of their own number; ShowParamOnRow changes this
    // mapping later.
    for (int row = 0; row < kMaxRows; ++row) m_nRowParam[row] = row;
}

// The controls are created without WS_VISIBLE and with empty texts; LayOut positions and shows
// them, and the panel supplies the texts through SetText after Create.
BOOL CApArrayParamGroupDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    CFont* font = GetFont();
    const CRect place(0, 0, kTextWidth, kRowHeight);
    for (int row = 0; row < m_nCount; ++row) {
        m_wndTexts[row].Create("", WS_CHILD | SS_LEFT | SS_CENTERIMAGE, place, this, IDC_APARRAY_ROW_TEXT + row);
        m_wndChecks[row].Create("", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, kCheckSize, kCheckSize), this,
                                IDC_APARRAY_ROW_CHECK + row);
        m_wndTexts[row].SetFont(font);
        m_wndChecks[row].SetFont(font);
    }
    LayOut();
    return TRUE;
}

void CApArrayParamGroupDlg::SetText(int i, const CString& text) {
    if (i == m_nCount) {
        SetDlgItemText(IDC_APARRAY_GROUP_TITLE, text);
        return;
    }
    if (i < 0 || i > m_nCount) return;
    // The text is stored by parameter, not by row, so that ShowParamOnRow can put it on another
    // row later.
    m_strTexts[i] = text;
    for (int row = 0; row < m_nCount; ++row)
        if (m_nRowParam[row] == i && m_wndTexts[row].m_hWnd) m_wndTexts[row].SetWindowText(text);
}

void CApArrayParamGroupDlg::ShowRowChecks() {
    for (int row = 0; row < m_nCount; ++row)
        if (m_wndChecks[row].m_hWnd) m_wndChecks[row].SetCheck(m_nValues[m_nRowParam[row]] ? BST_CHECKED : BST_UNCHECKED);
}

void CApArrayParamGroupDlg::SetChecks(const int* values) {
    // Copies m_nCount values, so the caller's pointer must have that many left from the group's
    // first parameter on.
    std::memcpy(m_nValues, values, sizeof(int) * m_nCount);
    ShowRowChecks();
    // CheckDlgButton sends no click notification, so OnExpandClicked does not run: LayOut is
    // called here, and the restacking is left to the caller.
    CheckDlgButton(IDC_APARRAY_GROUP_EXPAND, BST_UNCHECKED);
    LayOut();
}

bool CApArrayParamGroupDlg::GetChecks(int* values) {
    if (!UpdateData(TRUE)) return false;
    // The stored values go out first, so a parameter without a shown row keeps its value. The loop
    // then overwrites those on rows that are not hidden, with 0 or 1; a collapsed group's rows
    // still count. If two such rows show the same parameter, the higher row decides.
    std::memcpy(values, m_nValues, sizeof(int) * m_nCount);
    for (int row = 0; row < m_nCount; ++row)
        if (!m_bRowHidden[row]) values[m_nRowParam[row]] = IsRowChecked(row) ? 1 : 0;
    return true;
}

void CApArrayParamGroupDlg::UncheckAll() {
    // Clears parameters on hidden rows too, since GetChecks would otherwise return their old
    // values.
    std::memset(m_nValues, 0, sizeof m_nValues);
    ShowRowChecks();
}

void CApArrayParamGroupDlg::ShowParamOnRow(int row, int param) {
    if (row < 0 || row >= m_nCount || param < 0 || param >= m_nCount) return;
    // The mapping is kept even without a window; the text and check are set only once the row's
    // controls exist.
    m_nRowParam[row] = param;
    if (!m_wndTexts[row].m_hWnd) return;
    m_wndTexts[row].SetWindowText(m_strTexts[param]);
    m_wndChecks[row].SetCheck(m_nValues[param] ? BST_CHECKED : BST_UNCHECKED);
}

void CApArrayParamGroupDlg::HideRow(int row) {
    if (row < 0 || row >= m_nCount || m_bRowHidden[row]) return;
    // Hiding affects only the display and the reading of the check box; the parameter's value
    // stays in m_nValues.
    m_bRowHidden[row] = TRUE;
    LayOut();
}

BOOL CApArrayParamGroupDlg::IsExpanded() const {
    return IsDlgButtonChecked(IDC_APARRAY_GROUP_EXPAND) == BST_CHECKED;
}

// Places the shown rows without gaps by counting them in placed: with row 1 hidden, row 2 moves up
// to the right column of the first line. It resizes only the group itself, so a caller that
// changes the height must have the panel stack the groups again.
void CApArrayParamGroupDlg::LayOut() {
    if (!m_hWnd) return;
    const BOOL expanded = IsExpanded();
    int placed = 0;
    for (int row = 0; row < m_nCount; ++row) {
        const BOOL shown = expanded && !m_bRowHidden[row];
        if (shown) {
            const int column = placed % 2;
            const int top = kHeaderHeight + kFirstLineTop + kLineHeight * (placed / 2);
            m_wndTexts[row].MoveWindow(kTextX[column], top, kTextWidth, kRowHeight);
            m_wndChecks[row].MoveWindow(kCheckX[column], top, kCheckSize, kCheckSize);
            ++placed;
        }
        m_wndTexts[row].ShowWindow(shown ? SW_SHOW : SW_HIDE);
        m_wndChecks[row].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
    // Rounds up, so that an odd last row still gets a line: five shown rows give three lines and a
    // height of 120.
    const int lines = (placed + 1) / 2;
    const int height = expanded ? kLineHeight * lines + kHeaderHeight : kHeaderHeight;
    CRect rect;
    GetWindowRect(&rect);
    SizeWindowTo(*this, rect.Width(), height);
    if (CWnd* frame = GetDlgItem(IDC_APARRAY_GROUP_FRAME)) SizeWindowTo(*frame, rect.Width(), kHeaderHeight);
}

int CApArrayParamGroupDlg::Height() const {
    CRect rect;
    GetWindowRect(&rect);
    return rect.Height();
}

CString CApArrayParamGroupDlg::RowText(int row) const {
    return row >= 0 && row < m_nCount && m_wndTexts[row].m_hWnd ? m_wndTexts[row].GetWindowTextString() : CString();
}

BOOL CApArrayParamGroupDlg::IsRowChecked(int row) const {
    return row >= 0 && row < m_nCount && m_wndChecks[row].m_hWnd && m_wndChecks[row].GetCheck() == BST_CHECKED;
}

CString CApArrayParamGroupDlg::Title() const {
    CWnd* title = GetDlgItem(IDC_APARRAY_GROUP_TITLE);
    return title ? title->GetWindowTextString() : CString();
}

// The group must have its new height before the panel is told, because StackGroups reads it from
// the window.
void CApArrayParamGroupDlg::OnExpandClicked() {
    LayOut();
    m_pPanel->OnGroupResized();
}

void CApArrayParamGroupDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    // Disabling a parent window blocks input to its children but does not grey them, so the state
    // is passed on to each check box and the expand box.
    for (int row = 0; row < m_nCount; ++row)
        if (m_wndChecks[row].m_hWnd) m_wndChecks[row].EnableWindow(enable);
    if (CWnd* expand = GetDlgItem(IDC_APARRAY_GROUP_EXPAND)) expand->EnableWindow(enable);
}

HBRUSH CApArrayParamGroupDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    if (wnd && wnd->GetDlgCtrlID() == IDC_APARRAY_GROUP_TITLE) {
        // The background colour fills the area behind the letters and the returned brush the rest
        // of the title, so both use the same colour. The brush is a member because it must outlive
        // this call.
        dc->SetBkColor(kTitleColour);
        return m_brushTitle;
    }
    return brush;
}

// The panel.

BEGIN_MESSAGE_MAP(CApArraySyncParamsDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_APARRAY_CLEAR_ALL, OnClearAll)
    ON_WM_ENABLE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CApArraySyncParamsDlg::CApArraySyncParamsDlg(CConfigPageDlg* page)
    : CConfigPageDlg(IDD_APARRAY_SYNC_PARAMS, page), m_pPage(page) {}

// Deletes the groups still held here, for example when the panel's window was never created or
// destroyed.
CApArraySyncParamsDlg::~CApArraySyncParamsDlg() {
    for (CApArrayParamGroupDlg*& group : m_pGroups) {
        delete group;
        group = nullptr;
    }
}

BOOL CApArraySyncParamsDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    for (int g = 0; g < kGroupCount; ++g) {
        const ApArrayParamGroup& paramGroup = ApArrayParamNames[g];
        m_pGroups[g] = new CApArrayParamGroupDlg(this, paramGroup.count);
        // A group whose window fails to be created stays in the array, which is why the other
        // methods test m_hWnd as well as the pointer.
        if (!m_pGroups[g]->Create(IDD_APARRAY_PARAM_GROUP, this)) continue;
        // Runs up to and including count, as the last text is the title.
        for (int i = 0; i <= paramGroup.count; ++i) m_pGroups[g]->SetText(i, paramGroup.names[i]);
        m_pGroups[g]->LayOut();
        m_pGroups[g]->ShowWindow(SW_SHOW);
    }
    StackGroups();
    m_bInitialised = TRUE;
    return TRUE;
}

void CApArraySyncParamsDlg::StackGroups() {
    // Five collapsed groups end at 20 + 5 * 30 = 170; expanding the first, with six rows shown,
    // makes that 260.
    int top = kFirstGroupTop;
    for (CApArrayParamGroupDlg* group : m_pGroups) {
        if (!group || !group->m_hWnd) continue;
        MoveWindowTo(*group, 0, top);
        top += group->Height();
    }
    // The sum of the heights and the space above the first group.
    CRect rect;
    GetWindowRect(&rect);
    SizeWindowTo(*this, rect.Width(), top);
}

void CApArraySyncParamsDlg::OnGroupResized() {
    // Until OnInitDialog has stacked the groups, the page is not asked to lay itself out.
    if (!m_bInitialised) return;
    StackGroups();
    m_pPage->AdjustLayout();
}

void CApArraySyncParamsDlg::SetValues(const int* values) {
    // Reads all 33 values, so the caller's array must be at least that long.
    std::memcpy(m_nValues, values, sizeof m_nValues);
    for (int g = 0; g < kGroupCount; ++g)
        if (m_pGroups[g] && m_pGroups[g]->m_hWnd) m_pGroups[g]->SetChecks(m_nValues + ApArrayParamNames[g].firstIndex);
    OnGroupResized();
}

bool CApArraySyncParamsDlg::GetValues(int* values) {
    // On failure the caller's array is left untouched, although m_nValues may already hold the
    // slices of the groups read before it.
    if (!UpdateData(TRUE)) return false;
    for (int g = 0; g < kGroupCount; ++g)
        if (m_pGroups[g] && m_pGroups[g]->m_hWnd && !m_pGroups[g]->GetChecks(m_nValues + ApArrayParamNames[g].firstIndex))
            return false;
    std::memcpy(values, m_nValues, sizeof m_nValues);
    return true;
}

void CApArraySyncParamsDlg::OnClearAll() {
    // The panel's copy is cleared as well, so a group without a window also reads as zero.
    std::memset(m_nValues, 0, sizeof m_nValues);
    for (CApArrayParamGroupDlg* group : m_pGroups)
        if (group && group->m_hWnd) group->UncheckAll();
}

void CApArraySyncParamsDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    if (CWnd* clearAll = GetDlgItem(IDC_APARRAY_CLEAR_ALL)) clearAll->EnableWindow(enable);
    for (CApArrayParamGroupDlg* group : m_pGroups)
        if (group && group->m_hWnd) group->EnableWindow(enable);
}

void CApArraySyncParamsDlg::OnDestroy() {
    // WM_DESTROY reaches the panel before its child windows are destroyed, so the groups go while
    // their parent still exists.
    for (CApArrayParamGroupDlg*& group : m_pGroups) DeletePanels(group);
    CConfigPageDlg::OnDestroy();
}
