// The Basic Wireless page's rules of an AP mode read or picked: the
// conflicts with the other band and with the page's other features, the
// panels of the mode, the band panel's controls, the channel width, and the
// mode and channel lists of the country "JP". Nothing here is sent to the
// device; the enterprise warning reads what the last fetch gave.
#include "WirelessDlg.h"

#include "ComboLists.h"
#include "SiteSurveyDlg.h"
#include "WdsMacListDlg.h"
#include "WepKeyDlg.h"
#include "WirelessAuthDlg.h"
#include "WirelessBasicDlg.h"
#include "WirelessMacCloneDlg.h"
#include "resource.h"

namespace {

const char kClientConflict[] = "If mode is APC, the other mode can't be WDS,WDS with AP or APC mode.";
const char kEnterpriseReset[] =
    "WPA-Enterprise and 802.1x in multi-ssid rules would set to Open System with Encryption disabled if mode is WDS "
    "with AP!";
const char kMultiSsidWithRepeater[] =
    "Multi-SSID will be disabled when AP is configured in 'WDS','Wireless Client' or 'AP Repeater'.";
const char kMultiSsidWithoutRepeater[] = "Multi-SSID will be disabled when AP is configured in 'WDS','Wireless Client'.";
const char kRepeaterEntry[] = "AP Repeater";

// The country with lists of its own, and its lists.
const char kJapan[] = "JP";
const char* const kJapanOutdoorModes[] = {"Access Point", "Wireless Client"};
const char* const kJapanModes[] = {"Access Point", "WDS with AP", "WDS"};
const char kJapanOutdoorChannels[] = " 100 104 108 112 116 120 124 128 132 136 140";
const char kJapanChannels[] = " 36 40 44 48 52 56 60 64 100 104 108 112 116 120 124 128 132 136 140";
const int k5GHzBandIndex = 1;
const int kOutdoorApplicationIndex = 1;
// The old text "WDS" finds "WDS with AP" first.
const char kWdsText[] = "WDS";
const int kWdsWithApIndex = 1;
const int kWdsIndex = 2;

bool IsClientMode(int mode) { return mode == kApModeClient || mode == kApModeRepeater; }
bool IsWdsMode(int mode) { return mode == kApModeWdsWithAp || mode == kApModeWds; }

// What a mode does to the panels beside the band panel.
struct ModePanels {
    int mode;
    bool clearSurvey;
    bool hideWds;
    bool hideSurvey;
    bool hideMacClone;
};
const ModePanels kModePanels[] = {
    {kApModeAccessPoint, false, true, true, true},
    {kApModeWdsWithAp, true, false, false, true},
    {kApModeWds, true, false, false, true},
    {kApModeClient, true, true, false, false},
    {kApModeRepeater, true, true, false, true},
};

}  // namespace

// ---------------------------------------------------------------------------
// Mode rules

// The rules end at a refused client conflict; the states cleared are the
// page's copies only.
void CWirelessDlg::ApplyModeRules(int mode) {
    ApplyScanButtonRule(mode);
    const int bandIndex = BandList().GetCurSel();
    WarnOfEnterpriseReset(mode, bandIndex);
    if (RefusesClientConflict(mode, bandIndex)) return;
    ApplyFeatureNotices(mode);
    m_pAuth->KeepApMode(mode);
    m_pSurvey->KeepApMode(mode);
    OnApModeChanged(mode);
    ApplyModeToSecurity(mode);
    EnableControlsForMode(mode);
    m_nCurrentMode = mode;
    ShowPanelsForMode(mode);
    FillChannelList();
    AdjustLayout();
}

void CWirelessDlg::OnApModeChanged(int) {}
void CWirelessDlg::OnApModeChangedEx(int) {}
void CWirelessDlg::ApplyCountryChannelLists() {}
void CWirelessDlg::ApplyModeToSecurity(int mode) { m_pAuth->ApplyModeToSecurity(mode); }

// A non-zero second mode value keeps Scan disabled; a client band does not
// scan as a WDS one.
void CWirelessDlg::ApplyScanButtonRule(int mode) {
    bool enable = m_nSecondMode == 0 && mode != kApModeAccessPoint;
    if (m_nSecondMode == 0 && IsClientMode(m_nApMode) && IsWdsMode(mode)) enable = false;
    if (CWnd* scan = m_pSurvey->GetDlgItem(IDC_SURVEY_SCAN)) scan->EnableWindow(enable);
}

// The warning comes once: not again while the reset is set.
void CWirelessDlg::WarnOfEnterpriseReset(int mode, int bandIndex) {
    if (m_nMultiSsidEnabled == 0 || mode != kApModeWdsWithAp) return;
    const int band = m_nBandCount == 1 ? 1 : bandIndex + 1;
    apWirelessGetMultiSsidAuthentication(m_hDeviceObj, m_nMultiSsidTypes, band);
    bool enterprise = false;
    for (int ssid = 1; ssid < kSsidCount; ++ssid) enterprise = enterprise || IsEnterpriseEncryption(m_nMultiSsidTypes[ssid]);
    if (!enterprise) return;
    const BOOL warned = m_bEnterpriseReset;
    m_bEnterpriseReset = TRUE;
    if (!warned) AfxMessageBox(kEnterpriseReset, MB_ICONINFORMATION);
}

BOOL CWirelessDlg::RefusesClientConflict(int mode, int bandIndex) {
    if (m_nBandCount != 2) return FALSE;
    const int other = bandIndex == 0 ? m_nApModeBand2 : m_nApModeBand1;
    const bool refused = (other != kApModeAccessPoint && mode == kApModeClient) ||
                         (other == kApModeClient && mode != kApModeAccessPoint);
    if (!refused) return FALSE;
    AfxMessageBox(kClientConflict, MB_ICONINFORMATION);
    ModeList().SetCurSel(bandIndex == 0 ? m_nApModeBand1 : m_nApModeBand2);
    return TRUE;
}

void CWirelessDlg::ApplyFeatureNotices(int mode) {
    // A function the mode switches off: the notice and the page's copy
    // cleared.
    const struct {
        int CWirelessDlg::*state;
        bool applies;
        const char* text;
    } notices[] = {
        {&CWirelessDlg::m_nApArrayState, mode > kApModeAccessPoint,
         "If mode is WDS,WDS With AP or APC,AP Array will be disabled."},
        {&CWirelessDlg::m_nWebRedirectState, mode > kApModeWdsWithAp,
         "If mode is WDS or APC, Web Redirection will be disabled."},
        {&CWirelessDlg::m_nVlanState, mode == kApModeClient, "If mode is APC, VLan will be disabled."},
        {&CWirelessDlg::m_nVlanState, mode == kApModeRepeater, "If mode is AP Repeater, VLan will be disabled."},
    };
    for (const auto& notice : notices) {
        if (!notice.applies || this->*notice.state == 0) continue;
        AfxMessageBox(notice.text, MB_ICONINFORMATION);
        this->*notice.state = 0;
    }
    if (m_nMultiSsidEnabled == 1 && mode > kApModeWdsWithAp) {
        const bool repeater = ModeList().FindString(-1, kRepeaterEntry) >= 0;
        AfxMessageBox(repeater ? kMultiSsidWithRepeater : kMultiSsidWithoutRepeater, MB_ICONINFORMATION);
        m_nMultiSsidEnabled = 0;
    }
}

// The panels a mode hides; AdjustLayout shows the mode's own.
void CWirelessDlg::ShowPanelsForMode(int mode) {
    for (const ModePanels& rule : kModePanels) {
        if (rule.mode != mode) continue;
        if (rule.clearSurvey) m_pSurvey->ClearList();
        if (rule.hideWds) m_pWds->ShowWindow(SW_HIDE);
        if (rule.hideSurvey) m_pSurvey->ShowWindow(SW_HIDE);
        if (rule.hideMacClone) m_pMacClone->ShowWindow(SW_HIDE);
    }
}

// ---------------------------------------------------------------------------
// Controls and width

void CWirelessDlg::EnableControlsForMode(int mode) {
    CWepKeyDlg& wep = *m_pAuth->m_pWepKey;
    wep.UpdateData(FALSE);
    ApplyChannelWidthRules(wep.m_nEncryption == 1 ? 1 : 0);
    CWirelessBasicDlg& band = *m_pBand;
    CComboBox& autoChannel = DialogList(band, IDC_BASIC_AUTO_CHANNEL);
    CComboBox& visibility = DialogList(band, IDC_BASIC_VISIBILITY);
    // Automatic channel fixed at an index, and the list disabled.
    const auto fixAutoChannel = [&](int index) {
        autoChannel.SetCurSel(index);
        band.m_nAutoChannelIndex = index;
        autoChannel.EnableWindow(FALSE);
    };
    switch (mode) {
    case kApModeAccessPoint:
        autoChannel.EnableWindow(TRUE);
        visibility.EnableWindow(TRUE);
        band.RefreshAutoChannel();
        break;
    case kApModeWdsWithAp:
    case kApModeWds:
        fixAutoChannel(CWirelessBasicDlg::kDisableIndex);
        visibility.EnableWindow(TRUE);
        ChannelList().EnableWindow(TRUE);
        break;
    case kApModeClient:
    case kApModeRepeater:
        fixAutoChannel(CWirelessBasicDlg::kEnableIndex);
        ChannelList().EnableWindow(FALSE);
        visibility.SetCurSel(CWirelessBasicDlg::kEnableIndex);
        visibility.EnableWindow(FALSE);
        band.ShowWidth(CWirelessBasicDlg::kAutoWidthIndex, FALSE);
        break;
    default: break;
    }
}

// The band panel's rule list (channel, country, narrow-width flag and
// security); the WEP panel's buttons already show the encryption choice
// that the rule reads.
void CWirelessDlg::ApplyChannelWidthRules(int) {
    if (m_pBand && m_pBand->m_hWnd) m_pBand->ApplyChannelWidthRule();
}

// ---------------------------------------------------------------------------
// The model's rules

void CModelWirelessDlg::EnableControlsForMode(int mode) {
    CWirelessDlg::EnableControlsForMode(mode);
    if (m_bLegacyMode) m_pBand->ShowWidth(CWirelessBasicDlg::kNarrowWidthIndex, FALSE);
}

void CModelWirelessDlg::ApplyModeToSecurity(int mode) { m_pAuth->ApplyModeToKinds(mode); }

// The mode comes from the mode list as the country rules leave it.
void CModelWirelessDlg::ApplyModeRules(int) {
    FillChannelList();
    ApplyCountryChannelLists();
}

void CModelWirelessDlg::ApplyCountryChannelLists() {
    if (m_strCountry == kJapan) ApplyJapanLists();
    CWirelessDlg::ApplyModeRules(ModeOfModeList());
}

// Prefix searches start after the first entry (the list control's search),
// so an old "WDS" finds "WDS with AP" first; an old mode that the list lacks
// leaves it without a selection.
void CModelWirelessDlg::ApplyJapanLists() {
    CComboBox& modes = ModeList();
    CComboBox& channels = ChannelList();
    const CString oldMode = SelectedText(modes);
    const CString oldChannel = SelectedText(channels);
    const bool fiveGHz = BandList().GetCurSel() == k5GHzBandIndex;
    const bool outdoor = GetApplicationIndex() == kOutdoorApplicationIndex;
    if (fiveGHz && outdoor) {
        FillList(modes, kJapanOutdoorModes);
        m_pBand->SetChannelEntries(kJapanOutdoorChannels);
        const int found = oldMode.IsEmpty() ? CB_ERR : SelectByPrefix(modes, oldMode);
        modes.SetCurSel(found == 1 ? 1 : 0);
    } else {
        FillList(modes, kJapanModes);
        if (fiveGHz) m_pBand->SetChannelEntries(kJapanChannels);
        const int found = oldMode.IsEmpty() ? CB_ERR : SelectByPrefix(modes, oldMode);
        if (found == kWdsWithApIndex && oldMode == kWdsText) modes.SetCurSel(kWdsIndex);
    }
    if (fiveGHz && (oldChannel.IsEmpty() || SelectByPrefix(channels, oldChannel) == CB_ERR)) channels.SetCurSel(0);
}
