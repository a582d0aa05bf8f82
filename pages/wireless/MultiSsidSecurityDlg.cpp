// The Multi-SSID page's security dialog.
#include "MultiSsidSecurityDlg.h"

#include "ComboLists.h"
#include "MultiSsidDlg.h"
#include "MultiSsidEditDlg.h"
#include "RadiusServerDlg.h"
#include "WepKeyDlg.h"
#include "WirelessPerformanceRecord.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"
#include "resource.h"

namespace {

// The order counts: each AP mode offers a leading part of this array, so a kindCount of 2 leaves
// "Open System" and "WPA-Personal". Inserting a kind in the middle changes what kWdsWithApRule
// offers.
const char* const kAllKinds[] = {"Open System", "WPA-Personal", "WPA-Enterprise", "802.1x"};
const size_t kAllKindCount = sizeof kAllKinds / sizeof kAllKinds[0];

// What an AP mode does to its own kind list and the WPA lists.
struct SsidModeRule {
    size_t kindCount;    // the first entries of kAllKinds
    int wpaModeCount;    // entries of the rebuilt WPA-Personal "WPA Mode" list; 0 leaves it
    bool bandCiphers;    // both cipher lists as the band allows ("AES" alone on "802.11n Only")
    bool autoAesCipher;  // the WPA-Personal cipher list "Auto", "AES"
};
const SsidModeRule kAccessPointRule = {4, 3, true, false};
const SsidModeRule kWdsWithApRule = {2, 2, false, true};
// With a count of 0 and both flags false, the WPA lists keep whatever the mode before left in
// them.
const SsidModeRule kOtherModeRule = {4, 0, false, false};  // WDS, Wireless Client, AP Repeater
const int kAccessPointMode = 0;
const int kWdsWithApMode = 1;

// A number other than 0 and 1, even an unknown one, falls through to the rule with four kinds and
// untouched WPA lists.
const SsidModeRule& RuleOfMode(int mode) {
    if (mode == kAccessPointMode) return kAccessPointRule;
    if (mode == kWdsWithApMode) return kWdsWithApRule;
    return kOtherModeRule;
}

const int kWpaControls[] = {IDC_WPA_MODE, IDC_WPA_CIPHER, IDC_WPA_GROUP_KEY_INTERVAL};

// A control that is absent or has no window yet is skipped, because EnableWindow needs a window
// handle.
void EnableControl(CWnd* window, BOOL enable) {
    if (window && window->m_hWnd) window->EnableWindow(enable);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiSsidSecurityDlg, CWirelessAuthDlg)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CMultiSsidSecurityDlg::CMultiSsidSecurityDlg(CMultiSsidDlg* page)
    : CWirelessAuthDlg(page, nullptr, IDD_WIRELESS_AUTH), m_pMultiSsidPage(page) {
    m_nChildEnableFlags = kChildDisableOnDisable;
}

void CMultiSsidSecurityDlg::NotifyWidthRules(int) {}

BOOL CMultiSsidSecurityDlg::OnInitDialog() {
    CWirelessAuthDlg::OnInitDialog();
    for (int id : {IDC_AUTH_KIND, IDC_AUTH_LABEL})
        if (CWnd* own = GetDlgItem(id)) own->ShowWindow(SW_HIDE);
    // The kind panels take the place of the hidden list.
    MoveGroupTo(0);
    m_pWpaEnterprise->m_pNap->ShowWindow(SW_HIDE);
    // The inner layout runs before the dialog is fitted around the kind panel, so that the fit
    // measures the WPA-Enterprise panel without its hidden part.
    m_pWpaEnterprise->LayoutPanels();
    FitAroundPanel(PanelOfKindText(GetKindText()));
    return TRUE;
}

void CMultiSsidSecurityDlg::SetFromSecurityRecord(WirelessSecurityRecord record) {
    // When ShowRecordAreas reports failure, the kind panel on show stays. Otherwise the kind is
    // read back from the hidden list, not from the record.
    if (ShowRecordAreas(record)) ShowKindSettings(GetKindText());
}

void CMultiSsidSecurityDlg::ShowKindSettings(const CString& text) {
    if (!text.IsEmpty()) {
        ApplyKindRules(text);
        return;
    }
    // No kind: no kind panel.
    CString caption;
    // The group box's present caption is handed back, so it stays the same while the panel goes.
    GetDlgItemText(IDC_AUTH_GROUP, caption);
    ShowKindPanel(nullptr, caption);
}

void CMultiSsidSecurityDlg::ApplyModeToSecurity(int mode) { ApplyModeToSsidKinds(mode); }

// Keeps the selected kind if the new mode still offers it. Going from mode 0 to mode 1 with
// "WPA-Personal" selected keeps it; with "802.1x" selected the two-entry list has no match and
// falls back to "Open System".
void CMultiSsidSecurityDlg::ApplyModeToSsidKinds(int mode) {
    const SsidModeRule& rule = RuleOfMode(mode);
    CComboBox& kinds = DialogList(*this, IDC_AUTH_KIND);
    const CString old = SelectedText(kinds);
    // The smaller of the two counts is used, so a rule with too large a number cannot make
    // FillList read past the array.
    FillList(kinds, kAllKinds, rule.kindCount < kAllKindCount ? rule.kindCount : kAllKindCount);
    // SetCurSel sends no selection notification, so a caller that wants the panel to follow a
    // fallen-back kind has to show it itself.
    if (old.IsEmpty() || SelectByPrefix(kinds, old) == CB_ERR) kinds.SetCurSel(0);

    CWpaDlg& personal = *m_pWpaPersonal->m_pWpa;
    if (rule.wpaModeCount) personal.RebuildWpaModes(rule.wpaModeCount);
    if (rule.bandCiphers) {
        const bool nOnly = IsNOnlyModeCode(m_pMultiSsidPage->m_nWirelessModeCode);
        const CWpaDlg::CipherList ciphers = nOnly ? CWpaDlg::kAesOnly : CWpaDlg::kAllCiphers;
        personal.RebuildCiphers(ciphers);
        m_pWpaEnterprise->m_pWpa->RebuildCiphers(ciphers);
    }
    // This comes last and would replace the band's WPA-Personal list, but no rule sets both flags.
    // The WPA-Enterprise list is left alone, as the mode with this flag does not offer that kind.
    if (rule.autoAesCipher) personal.RebuildCiphers(CWpaDlg::kAutoAndAes);
}

void CMultiSsidSecurityDlg::AdjustLayout() {
    CMultiSsidEditDlg* editor = m_pMultiSsidPage->m_pEditor;
    // The editor's list decides while the editor has a window; before that the hidden list of this
    // dialog stands in for it.
    const CString text =
        editor && editor->m_hWnd ? SelectedText(DialogList(*editor, IDC_MSSID_SECURITY)) : GetKindText();
    FitAroundPanel(PanelOfKindText(text));
    // The page follows only after this dialog has its new size, since its own layout depends on
    // it.
    if (!m_bInitialising) m_pMultiSsidPage->AdjustLayout();
}

void CMultiSsidSecurityDlg::EnableSecurity(BOOL enable) {
    // Worked out before the member is overwritten. It is true only on the step from disabled to
    // enabled, so a repeated TRUE does not undo the control states that the kind rules have set
    // since.
    const bool enabledAgain = enable && !m_bSecurityEnabled;
    m_bSecurityEnabled = enable;
    // Disabled, nothing of it takes input; enabled again, every control
    // first, then the kind panels' own rules below.
    if (!enable || enabledAgain) EnableDescendants(enable);
    // From here to the WPA controls the state is set on every call, changed or not.
    EnableControl(GetDlgItem(IDC_AUTH_GROUP), enable);
    CConfigPageDlg* panels[] = {m_pWepKey, m_pWpaPersonal, m_pWpaEnterprise, m_pKeyUpdateInterval,
                                m_pWpaEnterprise->m_pWpa, m_pWpaEnterprise->m_pRadius,
                                m_pKeyUpdateInterval->m_pRadius};
    for (CConfigPageDlg* panel : panels) EnableControl(panel, enable);
    // The identifiers are looked up in the WPA-Enterprise panel's WPA part only; the WPA-Personal
    // panel's controls of the same identifiers are not touched here.
    for (int id : kWpaControls) EnableControl(m_pWpaEnterprise->m_pWpa->GetDlgItem(id), enable);
    CMultiSsidEditDlg* editor = m_pMultiSsidPage->m_pEditor;
    if (enabledAgain && editor && editor->m_hWnd)
        ShowKindSettings(SelectedText(DialogList(*editor, IDC_MSSID_SECURITY)));
}

void CMultiSsidSecurityDlg::OnEnable(BOOL enable) {
    CWirelessAuthDlg::OnEnable(enable);
    EnableSecurity(enable);
}
