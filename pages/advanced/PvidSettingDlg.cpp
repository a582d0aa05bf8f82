// The PVID Setting panel, its rows and band panels.
#include "PvidSettingDlg.h"

#include "ChildPanels.h"
#include "VlanDlg.h"
#include "VlanPorts.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Edits the PVID values of the ports and of each band's SSID and WDS rows. CPvidSettingDlg owns a
// port row and two CPvidBandDlg panels, and each band panel owns two CPvidRowDlg rows; all of them
// are created in OnCreate, before OnInitDialog arranges them. SetValues spreads one block over the
// edits. OnSave goes the other way: it reads and checks every shown row, then passes one block per
// band to the VLAN page. Rows are open for typing only in static mode with auto assignment off.
const char kWarningCaption[] = "Warning";
const char kPvidRange[] = "The PVID value range is 1~4094.";
const char kPortRowTitle[] = "Port";
const char kSsidRowTitle[] = "MultiSSID Port";
const char kWdsRowTitle[] = "WDS Port";
const char kBandTitle[] = "2.4GHz";
const char kSecondBandTitle[] = "5GHz";
// The band panel's group box text once values are in.
const char kFilledBandTitle[] = "2.4GHZ";
// PutValues reads kPortValues labels from here, so the two must keep the same length.
const char* const kPortLabels[] = {"Mgmt", "LAN"};
// Needs one entry for each of a row's kColumns columns, because PutValues of the band panel reads
// that many.
const char* const kWdsLabels[] = {"W-1", "W-2", "W-3", "W-4", "W-5", "W-6", "W-7", "W-8"};

// Parallel to kEdits: the same position in both tables names the label and the edit of one column.
const int kLabels[CPvidRowDlg::kColumns] = {
    IDC_PVID_PORT1_LABEL, IDC_PVID_PORT2_LABEL, IDC_PVID_PORT3_LABEL, IDC_PVID_PORT4_LABEL,
    IDC_PVID_PORT5_LABEL, IDC_PVID_PORT6_LABEL, IDC_PVID_PORT7_LABEL, IDC_PVID_PORT8_LABEL,
};
const int kEdits[CPvidRowDlg::kColumns] = {
    IDC_PVID_PORT1, IDC_PVID_PORT2, IDC_PVID_PORT3, IDC_PVID_PORT4,
    IDC_PVID_PORT5, IDC_PVID_PORT6, IDC_PVID_PORT7, IDC_PVID_PORT8,
};

// A band panel's rows, in pixels.
const int kSsidRowTop = 10;
const int kRowGap = 8;
const int kRowIndent = 8;

}  // namespace

// Rows.

CPvidRowDlg::CPvidRowDlg(CWnd* parent, const char* title) : CConfigPageDlg(IDD_PVID_ROW, parent), m_strTitle(title) {
    m_nChildEnableFlags = kChildEnableOnEnable | kChildDisableOnDisable;
}

BOOL CPvidRowDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    SetDlgItemText(IDC_VLAN_ROW_TITLE, m_strTitle);
    HideColumnsFrom(kShownColumns);
    return TRUE;
}

// Only hides, never shows again, so later calls can narrow a row but not widen it. The port row
// uses this: it is cut to kShownColumns first and to kPortValues afterwards.
void CPvidRowDlg::HideColumnsFrom(int first) {
    for (int column = first; column < kColumns; ++column) {
        GetDlgItem(kLabels[column])->ShowWindow(SW_HIDE);
        GetDlgItem(kEdits[column])->ShowWindow(SW_HIDE);
    }
}

void CPvidRowDlg::SetLabels(const char* const* labels, int first, int count) {
    // Stops at whichever comes first, the end of the labels or the last column, so a start near
    // the end cannot run past kLabels.
    for (int i = 0; i < count && first + i < kColumns; ++i) SetDlgItemText(kLabels[first + i], labels[i]);
}

void CPvidRowDlg::PutValues(const int32_t* values, int count) {
    for (int column = 0; column < count && column < kColumns; ++column) {
        CString text;
        text.Format("%d", values[column]);
        SetDlgItemText(kEdits[column], text);
    }
    // A count equal to kPortValues is what marks this as the port row, which then gets the "Mgmt"
    // and "LAN" labels. Other rows keep theirs unless the caller sets them.
    if (count == CPvidSettingDlg::kPortValues) SetLabels(kPortLabels, 0, CPvidSettingDlg::kPortValues);
}

// Returns the text as typed and not a number, so that TakeRow can tell an empty edit from a zero.
CString CPvidRowDlg::ColumnText(int column) const {
    CString text;
    GetDlgItemText(kEdits[column], text);
    return text;
}

// Band panels.

BEGIN_MESSAGE_MAP(CPvidBandDlg, CDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CPvidBandDlg::CPvidBandDlg(CWnd* parent, const char* title) : CDialog(IDD_PVID_BAND, parent), m_strTitle(title) {}

// The rows are allocated in OnCreate and belong to this panel, so they are freed here.
CPvidBandDlg::~CPvidBandDlg() {
    DeletePanels(m_pSsidRow, m_pWdsRow);
}

// Runs before OnInitDialog, which already shows and stacks the rows. Returning -1 makes the
// creation of the window fail.
int CPvidBandDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    m_pSsidRow = new CPvidRowDlg(this, kSsidRowTitle);
    m_pWdsRow = new CPvidRowDlg(this, kWdsRowTitle);
    m_pSsidRow->Create(IDD_PVID_ROW, this);
    m_pWdsRow->Create(IDD_PVID_ROW, this);
    return 0;
}

BOOL CPvidBandDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTitle(m_strTitle);
    m_pSsidRow->ShowWindow(SW_SHOW);
    m_pWdsRow->ShowWindow(SW_SHOW);
    StackPanels(*this, {m_pSsidRow, m_pWdsRow}, kRowIndent, kSsidRowTop, kRowGap);
    return TRUE;
}

void CPvidBandDlg::SetTitle(const char* title) { SetDlgItemText(IDC_VLAN_ROW_TITLE, title); }

// The title is the group box's own text, so hiding the box hides the band name too.
void CPvidBandDlg::ShowGroupBox(BOOL show) { GetDlgItem(IDC_VLAN_ROW_TITLE)->ShowWindow(show ? SW_SHOW : SW_HIDE); }

// Both arrays must hold at least kRowValues entries. The WDS row gets its "W-1" to "W-8" labels
// again with every fill.
void CPvidBandDlg::PutValues(const int32_t* ssid, const int32_t* wds) {
    m_pSsidRow->PutValues(ssid, kRowValues);
    m_pWdsRow->PutValues(wds, kRowValues);
    m_pWdsRow->SetLabels(kWdsLabels, 0, CPvidRowDlg::kColumns);
}

// Disabling a parent blocks input to its children but does not change their own state, so each row
// is set as well.
void CPvidBandDlg::EnableRows(BOOL enable) {
    EnableWindow(enable);
    m_pSsidRow->EnableWindow(enable);
    m_pWdsRow->EnableWindow(enable);
}

// The panel.

BEGIN_MESSAGE_MAP(CPvidSettingDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_VLAN_SAVE, OnSave)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PVID_AUTO_DISABLE, IDC_PVID_AUTO_ENABLE, OnAutoAssignRadio)
END_MESSAGE_MAP()

CPvidSettingDlg::CPvidSettingDlg(CVlanDlg* page) : CConfigPageDlg(IDD_PVID_SETTING, page), m_pPage(page) {}

// Frees the three panels made in OnCreate; the band panels then free their own rows.
CPvidSettingDlg::~CPvidSettingDlg() {
    DeletePanels(m_pPortRow, m_pBandPanel, m_pBandPanel5G);
}

int CPvidSettingDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    m_pPortRow = new CPvidRowDlg(this, kPortRowTitle);
    m_pBandPanel = new CPvidBandDlg(this, kBandTitle);
    m_pBandPanel5G = new CPvidBandDlg(this, kSecondBandTitle);
    m_pPortRow->Create(IDD_PVID_ROW, this);
    m_pBandPanel->Create(IDD_PVID_BAND, this);
    m_pBandPanel5G->Create(IDD_PVID_BAND, this);
    return 0;
}

BOOL CPvidSettingDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // Possible only now that the port row's window and controls exist, since Create in OnCreate
    // has already made them.
    m_pPortRow->HideColumnsFrom(kPortValues);
    for (CWnd* panel : {static_cast<CWnd*>(m_pPortRow), static_cast<CWnd*>(m_pBandPanel),
                        static_cast<CWnd*>(m_pBandPanel5G)})
        panel->ShowWindow(SW_SHOW);
    AdjustLayout();
    return TRUE;
}

void CPvidSettingDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    // Stores the position within the radio group: 0 for the disable button and 1 for the enable
    // button, the value OnSave tests.
    DDX_Radio(pDX, IDC_PVID_AUTO_DISABLE, m_nAutoAssign);
}

void CPvidSettingDlg::SetBandLayout(int layout) {
    m_nBandLayout = layout;
    AdjustLayout();
}

// The port row under the radio buttons, the band panels under it (the
// second one hidden with layout 1), Save under the last one shown.
void CPvidSettingDlg::AdjustLayout() {
    // The layout can be asked for before OnCreate has made the panels; the stored m_nBandLayout is
    // then applied when OnInitDialog calls again.
    if (!m_pPortRow || !m_pPortRow->m_hWnd) return;
    const bool oneBand = m_nBandLayout == 1;
    // With a single band its name adds nothing, so the frame and title are dropped.
    m_pBandPanel->ShowGroupBox(!oneBand);
    m_pBandPanel5G->ShowWindow(oneBand ? SW_HIDE : SW_SHOW);
    CVlanDlg::LayOutTabPanel(*this, IDC_PVID_AUTO_ENABLE, {m_pPortRow, m_pBandPanel, m_pBandPanel5G});
}

// Sets the radio buttons directly and leaves the open or closed state of the rows alone;
// EnableControls works that out from the buttons, so it has to run after the values are in.
void CPvidSettingDlg::SetValues(const PvidBlock* block) {
    m_nAutoAssign = block->autoAssign;
    m_pPortRow->PutValues(block->portPvids, kPortValues);
    m_pBandPanel->PutValues(block->ssidPvids, block->wdsPvids);
    // The block holds both bands back to back: the first kBandValues entries belong to the first
    // panel and the next kBandValues to the second, so each array needs twice that length.
    m_pBandPanel5G->PutValues(block->ssidPvids + kBandValues, block->wdsPvids + kBandValues);
    CheckRadioButton(IDC_PVID_AUTO_DISABLE, IDC_PVID_AUTO_ENABLE,
                     block->autoAssign == 0 ? IDC_PVID_AUTO_DISABLE : IDC_PVID_AUTO_ENABLE);
    m_pBandPanel->SetTitle(kFilledBandTitle);
}

void CPvidSettingDlg::EnableRows(BOOL enable) {
    m_pPortRow->EnableWindow(enable);
    m_pBandPanel->EnableRows(enable);
    m_pBandPanel5G->EnableRows(enable);
}

// The radio buttons need the caller's consent and static mode; the rows also need auto assignment
// to be off. In static mode with the enable button checked, the buttons are open and the rows
// closed.
void CPvidSettingDlg::EnableControls(BOOL enable) {
    const BOOL open = enable && CVlanDlg::IsStaticModeText(m_pPage->ModeText());
    GetDlgItem(IDC_PVID_AUTO_DISABLE)->EnableWindow(open);
    GetDlgItem(IDC_PVID_AUTO_ENABLE)->EnableWindow(open);
    EnableRows(open && IsDlgButtonChecked(IDC_PVID_AUTO_ENABLE) != BST_CHECKED);
}

// Runs on the user's clicks only. Setting the radio buttons from code, as SetValues does, sends no
// click.
void CPvidSettingDlg::OnAutoAssignRadio(UINT id) { EnableRows(id == IDC_PVID_AUTO_DISABLE); }

// Stops at the first bad column with a single message, so the array may be partly filled when it
// returns false. The limits themselves are allowed: 1 and 4094 pass, 0 and 4095 do not.
bool CPvidSettingDlg::TakeRow(const CPvidRowDlg& row, int32_t* values, int count) {
    for (int column = 0; column < count; ++column) {
        const CString text = row.ColumnText(column);
        values[column] = LeadingDigitsNumber(text);
        if (text.IsEmpty() || values[column] < kMinVlanId || values[column] > kMaxVlanId) {
            MessageBox(kPvidRange, kWarningCaption, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    return true;
}

void CPvidSettingDlg::OnSave() {
    // A true result means the page has dealt with the save itself, so no edit is read or checked.
    if (m_pPage->SaveIfDisabled()) return;
    if (!UpdateData(TRUE)) return;
    // With auto assignment on, the typed values are irrelevant, and a bad one left in a closed row
    // cannot block the save.
    if (m_nAutoAssign == 1) {
        m_pPage->SetPvidAutoAssign();
        return;
    }
    int32_t ports[kPortValues] = {0};
    int32_t ssid[2][kBandValues] = {{0}};
    int32_t wds[2][kBandValues] = {{0}};
    // The tests are chained so that the first failing row ends the save: later rows are not read
    // and the user sees one message at most.
    if (!TakeRow(*m_pPortRow, ports, kPortValues) || !TakeRow(*m_pBandPanel->m_pSsidRow, ssid[0], kBandValues) ||
        !TakeRow(*m_pBandPanel->m_pWdsRow, wds[0], kBandValues))
        return;
    // A hidden band panel is neither validated nor sent.
    if (m_nBandLayout != 1 && (!TakeRow(*m_pBandPanel5G->m_pSsidRow, ssid[1], kBandValues) ||
                               !TakeRow(*m_pBandPanel5G->m_pWdsRow, wds[1], kBandValues)))
        return;
    PvidBlock blocks[2] = {};
    // Both blocks share the port values but have SSID and WDS arrays of their own, one band each,
    // unlike the combined arrays that SetValues receives. With layout 1 the second block's arrays
    // still hold their initial zeros.
    for (int band = 0; band < 2; ++band) {
        blocks[band].portCount = kPortValues;
        blocks[band].portPvids = ports;
        blocks[band].ssidCount = kBandValues;
        blocks[band].ssidPvids = ssid[band];
        blocks[band].wdsCount = kBandValues;
        blocks[band].wdsPvids = wds[band];
    }
    // The blocks point at local arrays, so they are valid only during this call; anything kept
    // longer has to be copied.
    m_pPage->ApplyPvid(blocks[0], blocks[1]);
}
