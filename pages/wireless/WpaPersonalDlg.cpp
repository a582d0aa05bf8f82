// The WPA-Personal kind panel, its passphrase and periodical key change
// panels.
#include "WpaPersonalDlg.h"

#include <cstring>

#include "ComboLists.h"
#include "DeviceRecords.h"
#include "Validators.h"
#include "WindowPlacement.h"
#include "WirelessAuthDlg.h"
#include "WpaDlg.h"
#include "resource.h"

namespace {

// Edits a WpaPersonalBlock through three stacked panels: WPA values, periodical key change and
// passphrase. The AP mode and the key change choice, both kept in CWpaPersonalDlg, decide which
// panels are shown, checked and saved. A click on a key change button goes to the owner, which
// records the choice and then updates the passphrase edit to match. KeepApMode and
// SetFromWpaPersonalBlock only store or load values; LayoutForMode and ShowKeyChangeMode bring the
// layout and the passphrase edit into line with the mode.
const int kPassPhraseMaxLength = 64;
// Length alone tells the two forms apart: exactly 64 characters is a hexadecimal key, 8 to 63 is
// an ordinary passphrase.
const int kHexPassPhraseLength = 64;
const int kPassPhraseMinLength = 8;
const int kPassPhraseMaxAscii = 63;
const int kMinTimeInterval = 1;
const int kMaxTimeInterval = 168;
const int kHours = 24;
const int kMinutes = 60;
const int kTimeTextLength = 5;  // "HH:MM"
const char kPasswordChar = '*';
const int kApMode = 0;          // Access Point
const int kAnyMode = -1;        // the layout of every panel
const int kPeriodicalOverlap = 10;

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// The two radio buttons are left out, so the operator can still switch back while these are
// disabled.
const int kTimeControls[] = {IDC_REKEY_DAY, IDC_REKEY_HOUR, IDC_REKEY_MINUTE, IDC_REKEY_INTERVAL};
const int kConfirmationControls[] = {IDC_PASSPHRASE_CONFIRM, IDC_PASSPHRASE_CONFIRM_LABEL,
                                     IDC_PASSPHRASE_LENGTH_NOTE};

// Fills a list with "00" up to count - 1, so a row's index equals its number: with 24, row 7 reads
// "07".
void FillNumbers(CComboBox& list, int count) {
    list.ResetContent();
    for (int i = 0; i < count; ++i) {
        CString text;
        text.Format("%02d", i);
        list.AddString(text);
    }
}

// A number edit that may stay empty: loading shows 0 as nothing; saving
// keeps the value when the edit is empty (no parse message).
void DDX_OptionalNumber(CDataExchange* pDX, int id, int& value) {
    HWND edit = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        if (value != 0) text.Format("%d", value);
        ::SetWindowTextA(edit, text);
        return;
    }
    // An empty edit leaves the value alone: a loaded 12 that is cleared still saves as 12. A
    // loaded 0 shows as empty and stays 0, which the range check refuses when the periodical
    // choice is on.
    if (::GetWindowTextLengthA(edit) > 0) DDX_Text(pDX, id, value);
}

void PlaceAt(CWnd& child, int y) { MoveWindowTo(child, 0, y); }

}  // namespace

// Passphrase.

BEGIN_MESSAGE_MAP(CPassPhraseDlg, CConfigPageDlg)
    ON_EN_SETFOCUS(IDC_PASSPHRASE, OnPassPhraseFocus)
    ON_EN_SETFOCUS(IDC_PASSPHRASE_CONFIRM, OnConfirmFocus)
END_MESSAGE_MAP()

CPassPhraseDlg::CPassPhraseDlg(CWnd* parent) : CConfigPageDlg(IDD_PASSPHRASE, parent) {}

BOOL CPassPhraseDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // Allows 64 characters, one more than an ordinary passphrase may have, so that a hexadecimal
    // key fits.
    SendDlgItemMessage(IDC_PASSPHRASE, EM_LIMITTEXT, kPassPhraseMaxLength);
    SendDlgItemMessage(IDC_PASSPHRASE_CONFIRM, EM_LIMITTEXT, kPassPhraseMaxLength);
    return TRUE;
}

void CPassPhraseDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSPHRASE, m_strPassPhrase);
    if (pDX->m_bSaveAndValidate) {
        // The form is picked by length: 64 characters go to the hexadecimal check, while 7 fail
        // the length check and 63 pass it. These checks run only when saving, so a stored
        // passphrase of any length can be loaded.
        if (m_strPassPhrase.GetLength() == kHexPassPhraseLength) {
            DDV_HexPassPhrase(pDX, m_strPassPhrase);
        } else {
            DDV_TextLength(pDX, m_strPassPhrase, kPassPhraseMinLength, kPassPhraseMaxAscii, IDS_PASSPHRASE_LENGTH);
            DDV_NoEdgeBlank(pDX, m_strPassPhrase, IDS_EDGE_BLANK);
        }
    }
    DDX_Text(pDX, IDC_PASSPHRASE_CONFIRM, m_strConfirm);
    DDV_SameText(pDX, m_strConfirm, m_strPassPhrase, IDS_PASSPHRASE_NOT_MATCHED);
}

// Entering an edit empties it, so typing replaces the masked text. Only the entered edit is
// emptied; after a new passphrase the confirmation has to be typed again to match.
void CPassPhraseDlg::OnPassPhraseFocus() { SetDlgItemText(IDC_PASSPHRASE, ""); }
void CPassPhraseDlg::OnConfirmFocus() { SetDlgItemText(IDC_PASSPHRASE_CONFIRM, ""); }

// Periodical key change.

BEGIN_MESSAGE_MAP(CPeriodicalKeyChangeDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_REKEY_MANUAL, OnManualClicked)
    ON_BN_CLICKED(IDC_REKEY_PERIODICAL, OnPeriodicalClicked)
END_MESSAGE_MAP()

CPeriodicalKeyChangeDlg::CPeriodicalKeyChangeDlg(CWpaPersonalDlg* owner)
    : CConfigPageDlg(IDD_PERIODICAL_KEY_CHANGE, owner), m_pOwner(owner) {}

BOOL CPeriodicalKeyChangeDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    FillList(DialogList(*this, IDC_REKEY_DAY), kDays);
    FillNumbers(DialogList(*this, IDC_REKEY_HOUR), kHours);
    FillNumbers(DialogList(*this, IDC_REKEY_MINUTE), kMinutes);
    // Runs after the lists are filled, because an index cannot be selected in a list that has no
    // rows yet.
    UpdateData(FALSE);
    return TRUE;
}

void CPeriodicalKeyChangeDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_REKEY_MANUAL, m_nKeyChange);
    DDX_CBIndex(pDX, IDC_REKEY_DAY, m_nDay);
    DDX_CBIndex(pDX, IDC_REKEY_HOUR, m_nHour);
    DDX_CBIndex(pDX, IDC_REKEY_MINUTE, m_nMinute);
    DDX_OptionalNumber(pDX, IDC_REKEY_INTERVAL, m_nTimeInterval);
    // Uses the choice exchanged a few lines above, so the radio buttons must come first. A manual
    // choice skips the range, as the interval is not saved then.
    if (m_nKeyChange == kKeyChangePeriodical) DDV_MinMaxInt(pDX, m_nTimeInterval, kMinTimeInterval, kMaxTimeInterval);
}

void CPeriodicalKeyChangeDlg::EnableTimeControls(BOOL enable) {
    for (int id : kTimeControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Reads the lists themselves, not m_nHour and m_nMinute. Rows 7 and 5 give "07:05", the five
// characters that loading expects.
CString CPeriodicalKeyChangeDlg::ActivationTimeText() {
    return SelectedText(DialogList(*this, IDC_REKEY_HOUR)) + ":" + SelectedText(DialogList(*this, IDC_REKEY_MINUTE));
}

void CPeriodicalKeyChangeDlg::OnManualClicked() {
    // The choice must be stored before ShowKeyChangeMode, which reads it to decide how the
    // passphrase edit looks.
    m_pOwner->SetKeyChangeChoice(FALSE);
    m_pOwner->ShowKeyChangeMode();
}

void CPeriodicalKeyChangeDlg::OnPeriodicalClicked() {
    m_pOwner->SetKeyChangeChoice(TRUE);
    m_pOwner->ShowKeyChangeMode();
}

// WPA-Personal.

BEGIN_MESSAGE_MAP(CWpaPersonalDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CWpaPersonalDlg::CWpaPersonalDlg(CWirelessAuthDlg* auth) : CConfigPageDlg(IDD_WPA_PERSONAL, auth) {
    m_pWpa = new CWpaDlg(this, auth);
    m_pPeriodical = new CPeriodicalKeyChangeDlg(this);
    m_pPassPhrase = new CPassPhraseDlg(this);
    m_panels.Add(m_pWpa, IDD_WPA);
    m_panels.Add(m_pPeriodical, IDD_PERIODICAL_KEY_CHANGE);
    m_panels.Add(m_pPassPhrase, IDD_PASSPHRASE);
}

CWpaPersonalDlg::~CWpaPersonalDlg() {
    delete m_pWpa;
    delete m_pPeriodical;
    delete m_pPassPhrase;
}

int CWpaPersonalDlg::PanelHeight(CConfigPageDlg* panel) const {
    CRect rect;
    panel->GetWindowRect(&rect);
    return rect.Height();
}

int CWpaPersonalDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1 || !m_panels.Create(this)) return -1;
    // Sizes are taken once, as soon as the panels have windows, because LayoutForMode computes
    // every position from them.
    m_nWpaHeight = PanelHeight(m_pWpa);
    m_nPeriodicalHeight = PanelHeight(m_pPeriodical);
    m_nPassPhraseHeight = PanelHeight(m_pPassPhrase);
    CRect rect;
    m_pWpa->GetWindowRect(&rect);
    m_nPanelWidth = rect.Width();
    LayoutForMode(m_nApMode);
    return 0;
}

void CWpaPersonalDlg::OnDestroy() {
    m_panels.Destroy();
    CConfigPageDlg::OnDestroy();
}

void CWpaPersonalDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    m_panels.Enable(enable);
}

// Stores the mode without moving or redrawing anything.
void CWpaPersonalDlg::KeepApMode(int mode) { m_nApMode = mode; }

void CWpaPersonalDlg::SetBandCounts(int bandCount, int multiSsidCount) {
    m_nBandCount = bandCount;
    m_nMultiSsidCount = multiSsidCount;
}

void CWpaPersonalDlg::SetKeyChangeChoice(BOOL periodical) {
    m_nKeyChange = periodical ? kKeyChangePeriodical : kKeyChangeManual;
    // The choice lives in both the owner and the panel; setting them together keeps the panel's
    // range check and the owner's save in agreement.
    m_pPeriodical->m_nKeyChange = m_nKeyChange;
    // Without a window only the members change; the panel's OnInitDialog later shows them.
    if (!m_pPeriodical->m_hWnd) return;
    m_pPeriodical->CheckDlgButton(IDC_REKEY_MANUAL, periodical ? BST_UNCHECKED : BST_CHECKED);
    m_pPeriodical->CheckDlgButton(IDC_REKEY_PERIODICAL, periodical ? BST_CHECKED : BST_UNCHECKED);
}

// The choice can remain periodical in another AP mode; the passphrase is then treated as in manual
// mode.
bool CWpaPersonalDlg::IsPeriodicalInApMode() const {
    return m_nApMode == kApMode && m_nKeyChange == kKeyChangePeriodical;
}

void CWpaPersonalDlg::ShowPassPhraseConfirmation(BOOL show) {
    for (int id : kConfirmationControls)
        if (CWnd* control = m_pPassPhrase->GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Needs the passphrase panel's window to exist, since it works on the edit directly.
void CWpaPersonalDlg::ShowKeyChangeMode() {
    CEdit* edit = static_cast<CEdit*>(m_pPassPhrase->GetDlgItem(IDC_PASSPHRASE));
    if (IsPeriodicalInApMode()) {
        edit->SetPasswordChar(0);
        edit->EnableWindow(FALSE);
        // The generated key goes into the edit only, not into the panel's m_strPassPhrase.
        // FillWpaPersonalBlock skips that panel's exchange in this state, so the key is not saved
        // as the passphrase.
        edit->SetWindowText(m_strGeneratedKey);
        ShowPassPhraseConfirmation(FALSE);
        m_pPeriodical->EnableTimeControls(TRUE);
        edit->Invalidate();
        return;
    }
    if (m_nApMode == kApMode) m_pPeriodical->EnableTimeControls(FALSE);
    edit->SetPasswordChar(kPasswordChar);
    edit->EnableWindow(TRUE);
    ShowPassPhraseConfirmation(TRUE);
    // Puts back the passphrase as last loaded; text typed since then is not kept.
    edit->SetWindowText(m_strPassPhrase);
    m_pPassPhrase->SetDlgItemText(IDC_PASSPHRASE_CONFIRM, m_strPassPhrase);
    edit->Invalidate();
}

void CWpaPersonalDlg::LayoutForMode(int mode) {
    const bool periodical = mode == kApMode || mode == kAnyMode;
    int y = m_nWpaHeight;
    PlaceAt(*m_pWpa, 0);
    if (periodical) {
        // The periodical panel is pulled up over the bottom of the WPA panel. With heights 100, 80
        // and 60 it sits at 90, the passphrase at 170, and the total is 230; without it the
        // passphrase sits at 100 and the total is 160.
        y -= kPeriodicalOverlap;
        PlaceAt(*m_pPeriodical, y);
        y += m_nPeriodicalHeight;
    }
    m_pPeriodical->ShowWindow(periodical ? SW_SHOW : SW_HIDE);
    PlaceAt(*m_pPassPhrase, y);
    y += m_nPassPhraseHeight;
    SizeWindowTo(*this, m_nPanelWidth, y);
}

void CWpaPersonalDlg::SetFromWpaPersonalBlock(const WpaPersonalBlock& area) {
    m_pWpa->ShowValues(area.wpaMode, area.cipher, area.groupKeyInterval);
    m_strPassPhrase = FieldText(area.passPhrase);
    m_strGeneratedKey = FieldText(area.generatedKey);
    // Both edits start with the same text, so the match check passes if neither is touched.
    m_pPassPhrase->m_strPassPhrase = m_strPassPhrase;
    m_pPassPhrase->m_strConfirm = m_strPassPhrase;
    m_pPassPhrase->UpdateData(FALSE);

    CString time = FieldText(area.activationTime);
    time.Trim();
    // A time shorter than "HH:MM" falls back to 00:00. " 07:30 " is trimmed first, so Left gives
    // "07" and Right gives "30".
    const bool hasTime = time.GetLength() >= kTimeTextLength;
    const CString hour = hasTime ? time.Left(2) : CString("00");
    const CString minute = hasTime ? time.Right(2) : CString("00");

    // Any stored value other than the periodical one counts as manual.
    SetKeyChangeChoice(area.keyChange == kKeyChangePeriodical);
    m_pPeriodical->m_nDay = area.activationDay;
    m_pPeriodical->m_nTimeInterval = area.timeInterval;
    m_pPeriodical->UpdateData(FALSE);
    // The time is selected after UpdateData, which would otherwise put the previous hour and
    // minute back.
    SelectByPrefix(DialogList(*m_pPeriodical, IDC_REKEY_HOUR), hour);
    SelectByPrefix(DialogList(*m_pPeriodical, IDC_REKEY_MINUTE), minute);
    // Reading the rows back into the members makes a later UpdateData(FALSE) keep this time.
    m_pPeriodical->m_nHour = DialogList(*m_pPeriodical, IDC_REKEY_HOUR).GetCurSel();
    m_pPeriodical->m_nMinute = DialogList(*m_pPeriodical, IDC_REKEY_MINUTE).GetCurSel();
}

int CWpaPersonalDlg::FillWpaPersonalBlock(WpaPersonalBlock* area) {
    if (!area || !m_pWpa->UpdateData(TRUE)) return 0;
    // With the generated key on show the passphrase panel is neither read nor checked.
    if (!IsPeriodicalInApMode() && !m_pPassPhrase->UpdateData(TRUE)) return 0;
    const bool apMode = m_nApMode == kApMode;
    if (apMode && !m_pPeriodical->UpdateData(TRUE)) return 0;

    // Clearing waits until the checks have passed, so a refusal leaves the caller's block
    // untouched. Fields skipped by the early returns below stay zero.
    std::memset(area, 0, sizeof *area);
    area->wpaMode = m_pWpa->m_nWpaMode;
    area->cipher = m_pWpa->GetCipherNumber();
    area->groupKeyInterval = m_pWpa->m_nGroupKeyInterval;
    // In periodical mode this is the passphrase from the panel's last exchange, so the stored one
    // is carried along.
    PutField(area->passPhrase, m_pPassPhrase->m_strPassPhrase);
    area->apMode = m_nApMode;
    if (!apMode) return 1;
    area->keyChange = m_nKeyChange;
    // With a manual choice the day, time and interval are left zero.
    if (m_nKeyChange != kKeyChangePeriodical) return 1;
    area->activationDay = m_pPeriodical->m_nDay;
    PutField(area->activationTime, m_pPeriodical->ActivationTimeText());
    area->timeInterval = m_pPeriodical->m_nTimeInterval;
    return 1;
}
