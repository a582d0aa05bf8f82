// The authentication panel.
#include "WirelessAuthDlg.h"

#include "ChildPanels.h"
#include "ComboLists.h"
#include "RadiusServerDlg.h"
#include "WepKeyDlg.h"
#include "WindowPlacement.h"
#include "WirelessPerformanceRecord.h"
#include "WirelessSecurityPage.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"

namespace {

// These texts are both the list entries and the keys that KindOfText, PanelOfKindText and
// ApplyKindRules compare with, so list and rules must share them.
const char kOpenSystem[] = "Open System";
const char kSharedKey[] = "Shared key";
const char kWpaPersonal[] = "WPA-Personal";
const char kWpaEnterprise[] = "WPA-Enterprise";
const char k8021x[] = "802.1x";

// The template's kinds, in order.
const char* const kTemplateKinds[] = {kOpenSystem, kSharedKey, kWpaPersonal, kWpaEnterprise, k8021x};

// The list texts of the record's kinds; "Open System/Shared Key" is not in
// the list and is read as its first entry.
struct KindText {
    int kind;
    const char* text;
    bool offered;  // a list entry GetSecurityKind knows
};
const KindText kKindTexts[] = {
    {kSecurityOpenSystem, kOpenSystem, true},   {kSecuritySharedKey, kSharedKey, true},
    {kSecurityOpenOrShared, "Open System/Shared Key", false},
    {kSecurityWpaPersonal, kWpaPersonal, true}, {kSecurityWpaEnterprise, kWpaEnterprise, true},
    {kSecurity8021x, k8021x, true},
};

const char kKeySettings[] = "Key Settings";
const char kPassPhraseSettings[] = "PassPhrase Settings";
const char kRadiusSettings[] = "Radius Server Settings";

const char kNarrowWidth[] = "20MHz";
const char kAutoWidth[] = "Auto 20/40MHz";
// Channels on which ApplyWidthRulesForAllKinds insists on 20MHz.
const int kNarrowChannels[] = {12, 13, 165};
// Positions in the page's mode list, compared with GetModeListIndex and not with m_nApMode.
const int kClientModeIndexes[] = {3, 4};  // "Wireless Client", "AP Repeater"
// The mode number of the "WDS" row in kModeRules.
const int kWdsMode = 2;

const int kGroupMargin = 2;
const int kPanelBelowGroupTop = 4;
const int kExtraWidth = 40;
const int kExtraHeight = 20;

// The kinds an AP mode offers.
struct KindOffer {
    const char* text;
    bool nOnly;           // also on an "802.11n Only" band
    bool singleSsidOnly;  // only while Multi-SSID is off
};
// On an "802.11n Only" band this leaves "Open System", "WPA-Personal" and "WPA-Enterprise". On
// other bands with Multi-SSID on, only "Shared key" drops out.
const KindOffer kApKinds[] = {
    {kOpenSystem, true, false},    {kSharedKey, false, true}, {kWpaPersonal, true, false},
    {kWpaEnterprise, true, false}, {k8021x, false, false},
};
const KindOffer kBridgeKinds[] = {{kOpenSystem, true, false}, {kWpaPersonal, true, false}};

// What an AP mode does to the WPA-Personal cipher list.
enum CipherRule {
    kCiphersOfBand,  // all, or "AES" on an "802.11n Only" band
    kCiphersAutoAes,
    kCiphersWdsLock,  // "WPA2 only" and "AES", not to be changed
};

// The security choices of each AP mode, by mode number.
struct ModeRule {
    const KindOffer* kinds;
    size_t kindCount;
    int wpaModeCount;  // entries of the rebuilt "WPA Mode" list; 0 leaves it
    CipherRule personalCiphers;
    bool enterpriseCiphers;  // the WPA-Enterprise cipher list as the band allows
    bool wepEnableByBand;    // WEP "Enable" only off an "802.11n Only" band
    bool intervalDisabled;   // the group key interval edit
    bool manualKeyChange;
};
// The mode number is the index, so the row order is fixed. The second value must equal the number
// of entries in the kinds array beside it.
const ModeRule kModeRules[] = {
    {kApKinds, 5, 3, kCiphersOfBand, true, true, false, false},         // Access Point
    {kBridgeKinds, 2, 2, kCiphersAutoAes, false, false, false, true},   // WDS with AP
    {kBridgeKinds, 2, 0, kCiphersWdsLock, false, false, false, true},   // WDS
    {kBridgeKinds, 2, 3, kCiphersOfBand, false, true, true, true},      // Wireless Client
    {kBridgeKinds, 2, 3, kCiphersOfBand, false, true, true, true},      // AP Repeater
};
const int kModeCount = sizeof kModeRules / sizeof kModeRules[0];

template <size_t N>
bool Contains(const int (&values)[N], int value) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWirelessAuthDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_AUTH_KIND, OnKindChanged)
END_MESSAGE_MAP()

CWirelessAuthDlg::CWirelessAuthDlg(CWnd* parent, IWirelessSecurityPage* page, UINT templateId)
    : CConfigPageDlg(templateId, parent), m_pPage(page) {}

CWirelessAuthDlg::~CWirelessAuthDlg() {
    // Each pointer must be null or own a live panel here. OnDestroy hands the same four to
    // DeletePanels when the window goes.
    delete m_pWpaPersonal;
    delete m_pKeyUpdateInterval;
    delete m_pWepKey;
    delete m_pWpaEnterprise;
}

int CWirelessAuthDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    // The panels are made with the window, before OnInitDialog, whose ApplyKindChange already uses
    // all four. Returning -1 after a failed Create makes the creation of this window fail too.
    m_pWpaPersonal = new CWpaPersonalDlg(this);
    m_pKeyUpdateInterval = new CKeyUpdateIntervalDlg(this);
    m_pWepKey = new CWepKeyDlg(this);
    m_pWpaEnterprise = new CWpaEnterpriseDlg(this);
    const bool created = m_pWpaPersonal->Create(IDD_WPA_PERSONAL, this) &&
                         m_pKeyUpdateInterval->Create(IDD_KEY_UPDATE_INTERVAL, this) &&
                         m_pWepKey->Create(IDD_WEP_KEY, this) && m_pWpaEnterprise->Create(IDD_WPA_ENTERPRISE, this);
    return created ? 0 : -1;
}

void CWirelessAuthDlg::OnDestroy() {
    // The panels go first, while their parent window still exists.
    DeletePanels(m_pWpaPersonal, m_pKeyUpdateInterval, m_pWepKey, m_pWpaEnterprise);
    CConfigPageDlg::OnDestroy();
}

BOOL CWirelessAuthDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    CComboBox& kinds = DialogList(*this, IDC_AUTH_KIND);
    FillList(kinds, kTemplateKinds);
    if (CWnd* group = GetDlgItem(IDC_AUTH_GROUP)) {
        // The template's rectangle in client coordinates. FitAroundPanel starts from it on each
        // call, so repeated layouts do not drift.
        group->GetWindowRect(&m_rectGroup);
        ScreenToClient(&m_rectGroup);
    }
    kinds.SetCurSel(0);
    // Keeps AdjustLayout from calling the page's own layout; this panel is still fitted around the
    // first kind's panel.
    m_bInitialising = TRUE;
    ApplyKindChange();
    m_bInitialising = FALSE;
    return TRUE;
}

CString CWirelessAuthDlg::GetKindText() { return SelectedText(DialogList(*this, IDC_AUTH_KIND)); }

// Rows that are not offered are skipped, and an empty text, as with no selection, gives
// kSecurityNone.
int CWirelessAuthDlg::KindOfText(const CString& text) {
    for (const KindText& entry : kKindTexts)
        if (entry.offered && text == entry.text) return entry.kind;
    return kSecurityNone;
}

int CWirelessAuthDlg::GetSecurityKind() { return KindOfText(GetKindText()); }

// The caller sets the kind and points the block at the area type of that kind; the casts cannot
// check it. A kind without a case of its own returns 1 with the block untouched.
int CWirelessAuthDlg::FillSecurityRecord(WirelessSecurityRecord* record) {
    if (!record) return 0;
    switch (record->kind) {
    case kSecurityOpenSystem:
    case kSecuritySharedKey: return m_pWepKey->FillWepBlock(static_cast<WepKeyBlock*>(record->block));
    case kSecurityWpaPersonal:
        return m_pWpaPersonal->FillWpaPersonalBlock(static_cast<WpaPersonalBlock*>(record->block));
    case kSecurityWpaEnterprise:
        return m_pWpaEnterprise->FillEnterpriseBlock(static_cast<EnterpriseBlock*>(record->block));
    case kSecurity8021x: return m_pKeyUpdateInterval->Fill8021xBlock(static_cast<EnterpriseBlock*>(record->block));
    default: return 1;
    }
}

void CWirelessAuthDlg::NotifyWidthRules(int flag) {
    if (m_pPage) m_pPage->ApplyChannelWidthRules(flag);
}

void CWirelessAuthDlg::SetFromSecurityRecord(WirelessSecurityRecord record) {
    // Selecting a list entry from code sends no CBN_SELCHANGE, so the rules of the new kind are
    // applied here. A record without a block changes nothing.
    if (ShowRecordAreas(record)) ApplyKindChange();
}

// Here the block is the whole SecurityBlock with the areas of all kinds, unlike in
// FillSecurityRecord. Each panel is filled whatever the record's kind, so a later change of kind
// finds the device's values there.
BOOL CWirelessAuthDlg::ShowRecordAreas(const WirelessSecurityRecord& record) {
    const SecurityBlock* block = static_cast<const SecurityBlock*>(record.block);
    if (!block) return FALSE;
    m_pWpaPersonal->SetFromWpaPersonalBlock(block->wpaPersonal);
    m_pWpaEnterprise->SetFromEnterpriseBlock(block->enterprise);
    m_pKeyUpdateInterval->SetFrom8021xBlock(block->enterprise);

    CWpaDlg& personal = *m_pWpaPersonal->m_pWpa;
    CWpaDlg& enterprise = *m_pWpaEnterprise->m_pWpa;
    // Brings the two WPA panels into line, the record's kind deciding the direction. It has to
    // follow the calls above, which would overwrite the copied choices.
    if (record.kind == kSecurityWpaPersonal) {
        enterprise.CopySelections(personal);
        enterprise.CopyInterval(personal);
    } else if (record.kind == kSecurityWpaEnterprise) {
        personal.CopySelections(enterprise);
        personal.CopyInterval(enterprise);
    }
    CComboBox& kinds = DialogList(*this, IDC_AUTH_KIND);
    // With the selection cleared, the test after the loop can tell that nothing matched: a kind
    // that the current mode does not offer, or the combined "Open System/Shared Key", falls back
    // to the first entry.
    kinds.SetCurSel(-1);
    for (const KindText& entry : kKindTexts)
        if (entry.kind == record.kind) SelectByPrefix(kinds, entry.text);
    if (kinds.GetCurSel() < 0) kinds.SetCurSel(0);
    // Comes last because it reaches the page's width rules through NotifyWidthRules, and the kind
    // should be selected by then.
    m_pWepKey->SetFromWepBlock(block->wep);
    return TRUE;
}

void CWirelessAuthDlg::ApplyModeToSecurity(int mode) { ApplyModeToKinds(mode); }

void CWirelessAuthDlg::ApplyModeToKinds(int mode) {
    CComboBox& kinds = DialogList(*this, IDC_AUTH_KIND);
    // Taken before the list is emptied, so the choice can be restored below if the new mode still
    // offers it.
    const CString old = SelectedText(kinds);
    kinds.ResetContent();
    CWpaDlg& personal = *m_pWpaPersonal->m_pWpa;
    // Lifts the lock of an earlier WDS mode; LockForWds sets it again below if the new mode needs
    // it.
    personal.EnableLists(TRUE);
    // Without a page the band counts as unrestricted and Multi-SSID as off, so no kind is filtered
    // out.
    const bool nOnly = m_pPage && IsNOnlyModeCode(m_pPage->GetWirelessModeCode());
    const bool singleSsid = !m_pPage || m_pPage->GetMultiSsidEnabled() == 0;

    // For any other mode the kind list stays empty, and ApplyKindRules then returns early.
    if (mode >= 0 && mode < kModeCount) {
        const ModeRule& rule = kModeRules[mode];
        for (size_t i = 0; i < rule.kindCount; ++i) {
            const KindOffer& offer = rule.kinds[i];
            if ((!nOnly || offer.nOnly) && (!offer.singleSsidOnly || singleSsid)) kinds.AddString(offer.text);
        }
        // The WDS row has 0 here, as LockForWds fixes the mode choice itself.
        if (rule.wpaModeCount) personal.RebuildWpaModes(rule.wpaModeCount);
        const CWpaDlg::CipherList bandCiphers = nOnly ? CWpaDlg::kAesOnly : CWpaDlg::kAllCiphers;
        switch (rule.personalCiphers) {
        case kCiphersOfBand: personal.RebuildCiphers(bandCiphers); break;
        case kCiphersAutoAes: personal.RebuildCiphers(CWpaDlg::kAutoAndAes); break;
        case kCiphersWdsLock: personal.LockForWds(); break;
        }
        if (rule.enterpriseCiphers) m_pWpaEnterprise->m_pWpa->RebuildCiphers(bandCiphers);
        if (rule.wepEnableByBand)
            if (CWnd* enable = m_pWepKey->GetDlgItem(IDC_WEP_ENABLE)) enable->EnableWindow(!nOnly);
        if (rule.intervalDisabled)
            if (CWnd* interval = personal.GetDlgItem(IDC_WPA_GROUP_KEY_INTERVAL)) interval->EnableWindow(FALSE);
        if (rule.manualKeyChange) m_pWpaPersonal->SetKeyChangeChoice(FALSE);
    }
    // Going from Access Point to WDS with "802.1x" chosen finds no such entry and selects "Open
    // System".
    if (old.IsEmpty() || SelectByPrefix(kinds, old) == CB_ERR) kinds.SetCurSel(0);
    ApplyKindChange();
}

// Only stores the mode. The WPA-Personal rules and the layout read m_nApMode while
// ApplyModeToKinds works from its argument, so a new mode must be kept here before it is applied.
void CWirelessAuthDlg::KeepApMode(int mode) {
    m_nApMode = mode;
    m_pWpaPersonal->KeepApMode(mode);
}

void CWirelessAuthDlg::OnKindChanged() { ApplyKindChange(); }

// The null for an unknown or empty text makes FitAroundPanel leave the layout alone.
CConfigPageDlg* CWirelessAuthDlg::PanelOfKindText(const CString& text) {
    if (text == kOpenSystem || text == kSharedKey) return m_pWepKey;
    if (text == kWpaPersonal) return m_pWpaPersonal;
    if (text == kWpaEnterprise) return m_pWpaEnterprise;
    if (text == k8021x) return m_pKeyUpdateInterval;
    return nullptr;
}

// Hides the other panels but does not show the chosen one: FitAroundPanel does that when it has
// put it in place, so AdjustLayout must follow.
void CWirelessAuthDlg::ShowKindPanel(CConfigPageDlg* panel, const char* caption) {
    CConfigPageDlg* panels[] = {m_pWepKey, m_pWpaPersonal, m_pWpaEnterprise, m_pKeyUpdateInterval};
    for (CConfigPageDlg* other : panels)
        if (other != panel) other->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_AUTH_GROUP, caption);
}

void CWirelessAuthDlg::ApplyKindChange() { ApplyKindRules(GetKindText()); }

void CWirelessAuthDlg::ApplyKindRules(const CString& text) {
    if (CWnd* page = GetParent()) page->Invalidate();
    if (text.IsEmpty()) return;
    if (text == k8021x) {
        ShowKindPanel(m_pKeyUpdateInterval, kRadiusSettings);
        ForceWidth(kNarrowWidth);
    } else if (text == kWpaEnterprise) {
        ApplyWpaEnterpriseKindRules();
    } else if (text == kWpaPersonal) {
        ApplyWpaPersonalKindRules();
    } else if (text == kOpenSystem || text == kSharedKey) {
        ApplyWepKindRules(text);
    }
    // Must follow the kind's own rules, which may have freed the width or forced "Auto 20/40MHz".
    // With "Open System" and no encryption the list is freed above, but channel 13 then sets it
    // back to 20MHz.
    ApplyWidthRulesForAllKinds();
    AdjustLayout();
}

void CWirelessAuthDlg::ApplyWpaEnterpriseKindRules() {
    ShowKindPanel(m_pWpaEnterprise, kRadiusSettings);
    ApplyCipherWidthRule(m_pWpaEnterprise->m_pWpa->GetCipherNumber());
}

void CWirelessAuthDlg::ApplyWpaPersonalKindRules() {
    ShowKindPanel(m_pWpaPersonal, kPassPhraseSettings);
    m_pWpaPersonal->ShowKeyChangeMode();
    CWpaDlg& personal = *m_pWpaPersonal->m_pWpa;
    CWpaDlg& enterprise = *m_pWpaEnterprise->m_pWpa;
    personal.CopyInterval(enterprise);
    // In WDS mode the lists are locked to "WPA2 only" and "AES", so they are not matched with the
    // enterprise panel's choices.
    if (m_nApMode != kWdsMode) personal.CopySelections(enterprise);
    // In the client modes the cipher has no say in the width.
    if (IsClientModeIndex()) ForceWidth(kAutoWidth);
    else ApplyCipherWidthRule(personal.GetCipherNumber());
}

void CWirelessAuthDlg::ApplyWepKindRules(const CString& text) {
    ShowKindPanel(m_pWepKey, kKeySettings);
    // Must run before the button is read below, since "Shared key" checks "Enable".
    m_pWepKey->ForceSharedKey(text == kSharedKey);
    const BOOL disabled = m_pWepKey->IsEncryptionDisabled();
    m_pWepKey->EnableKeyFields(!disabled);
    if (IsClientModeIndex()) ForceWidth(kAutoWidth);
    else if (disabled && !(m_pPage && m_pPage->IsNarrowWidth())) FreeWidth();
    else ForceWidth(kNarrowWidth);
}

// Only ever narrows: when neither condition holds, the width that the kind's rules chose stands.
void CWirelessAuthDlg::ApplyWidthRulesForAllKinds() {
    if (!m_pPage) return;
    if (m_pPage->IsLegacyMode() == 1) ForceWidth(kNarrowWidth);
    if (Contains(kNarrowChannels, m_pPage->GetChannel())) ForceWidth(kNarrowWidth);
}

// TKIP holds the width at 20MHz, and so does a page that is already narrow; other ciphers leave
// the choice to the user.
void CWirelessAuthDlg::ApplyCipherWidthRule(int cipher) {
    if (cipher == kCipherTkip || (m_pPage && m_pPage->IsNarrowWidth())) ForceWidth(kNarrowWidth);
    else FreeWidth();
}

bool CWirelessAuthDlg::IsClientModeIndex() { return m_pPage && Contains(kClientModeIndexes, m_pPage->GetModeListIndex()); }

void CWirelessAuthDlg::ForceWidth(const char* text) {
    CComboBox* width = m_pPage ? m_pPage->GetChannelWidthList() : nullptr;
    if (!width) return;
    SelectExactText(*width, text, width->GetCurSel());
    // Disabled so that the user cannot undo the rule; FreeWidth is the counterpart.
    width->EnableWindow(FALSE);
}

void CWirelessAuthDlg::FreeWidth() {
    CComboBox* width = m_pPage ? m_pPage->GetChannelWidthList() : nullptr;
    // Only enables the list; the entry that ForceWidth selected stays until someone changes it.
    if (width) width->EnableWindow(TRUE);
}

void CWirelessAuthDlg::AdjustLayout() {
    // This panel is sized first, so that the page's layout works with its final size.
    FitAroundPanel(PanelOfKindText(GetKindText()));
    if (!m_bInitialising && m_pPage) m_pPage->AdjustLayout();
}

void CWirelessAuthDlg::FitAroundPanel(CConfigPageDlg* panel) {
    CWnd* group = GetDlgItem(IDC_AUTH_GROUP);
    if (panel && group) {
        // Done before the panel is measured, so that the rectangle below reflects the layout for
        // this mode.
        if (panel == m_pWpaPersonal) m_pWpaPersonal->LayoutForMode(m_nApMode);
        CRect rect;
        // In screen coordinates, which does no harm as only the width and height are used.
        panel->GetWindowRect(&rect);
        const int x = m_rectGroup.left + kGroupMargin;
        const int y = m_rectGroup.top + kPanelBelowGroupTop;
        // Above the group box, which frames it.
        panel->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // With the template's group at 10, 20 and a panel of 200 by 100, the panel goes to 12, 24,
        // the group becomes 204 by 106 and this dialog 252 by 144.
        PlaceWindow(*group, m_rectGroup.left, m_rectGroup.top, rect.Width() + 2 * kGroupMargin,
                    y - m_rectGroup.top + rect.Height() + kGroupMargin);
        SizeWindowTo(*this, x + rect.Width() + kExtraWidth, y + rect.Height() + kExtraHeight);
    }
}
