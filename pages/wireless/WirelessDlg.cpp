// The Basic Wireless page and the model's page: the panels and device
// objects, the read of a band, the Save and the band write, the surveys and
// the layout.
#include "WirelessDlg.h"

#include <vector>

#include "ChildPanels.h"
#include "ComboLists.h"
#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "MainFrm.h"
#include "SiteSurveyDlg.h"
#include "WdsMacListDlg.h"
#include "WepKeyDlg.h"
#include "WindowPlacement.h"
#include "WirelessAuthDlg.h"
#include "WirelessBasicDlg.h"
#include "WirelessMacCloneDlg.h"
#include "WirelessPerformanceRecord.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"
#include "resource.h"

namespace {

const char kPagePath[] = "Basic \\ Wireless";
// The device library counts bands from 1 and the band list from 0, hence the band - 1 wherever a
// band is selected in the list.
const int kFirstBand = 1, kSecondBand = 2;
const size_t kTextSize = 256;  // the SSID, country, channel list and WDS list texts
const size_t kMacTextSize = 20;

// The monitors of the surveys.
const int kClientSurveyMonitor = 3;
const int kSiteSurveyMonitor = 4;
const int kMacCloneMonitor = 8;

// The position is the application index exchanged with the device; the band panel tests for index
// 1, the outdoor entry, when it fills the channel list.
const char* const kApplications[] = {"Concurrent 11a/n on W52/W53/W56 for indoor",
                                     "Concurrent 11a/n on W56 for outdoor"};
// The mode list of this model ("AP Repeater" is never offered).
const char* const kModelModes[] = {"Access Point", "WDS with AP", "WDS", "Wireless Client"};
const char kIsrael[] = "IL";

// Wireless mode codes (the performance record's mode field) of the legacy
// modes ("Mixed 802.11g and 802.11b", "802.11a only") and of the
// "802.11n Only" modes.
const int kLegacyCodes[] = {3, 7};
// These set the narrow-width flag on a device with two bands; with one band the legacy codes do.
const int kNOnlyCodes[] = {2, 8};

// The width list's index of a width code of apWirelessGetChannel; other
// codes show as "20MHz".
struct WidthCode {
    int code;
    int index;
};
// Code 2 gives index 1, which a Save turns back into code 2. Code 1 has no row and falls to index
// 0.
const WidthCode kWidthCodes[] = {{2, CWirelessBasicDlg::kAutoWidthIndex}, {3, 2}};

// The frame's AP-mode texts; other modes have none.
struct FrameApMode {
    int mode;
    const char* text;
};
// A mode without a row gives an empty text, so an access point or WDS band has no text in the
// frame.
const FrameApMode kFrameApModes[] = {{kApModeClient, "Wireless client"}, {kApModeRepeater, "Wireless repeater"}};

const char kSharedKeyWarning[] = "Key value is used by SSID!\r\nTo Change Key value affects other SSID settings.";
const char kVlanModesConflict[] =
    "If you want to set one vlan mode to Static and the other one to\n Dynmaic,VLAN should be disabled first!";
const char kNapFollows[] = "NAP of the other band will be enabled/disabled like this band!";
const char kNewKeyNotice[] = "Please check the Log or E-mail for new security key.";
const char kWpaPersonal[] = "WPA-Personal";

const int kWdsEntryCount = 8;  // sent with the four peers

// The panels of each AP mode, top to bottom under the band panel.
enum PanelId { kWdsPanel, kSurveyPanel, kAuthPanel, kMacClonePanel };
struct ModeLayout {
    int mode;
    PanelId panels[3];
    // How many entries of panels are in use. The rest are zero-initialised and would read as
    // kWdsPanel, so the count has to be kept in step with the list.
    int count;
};
// The order inside a row is the order on screen; AdjustLayout stacks the panels as they are listed
// here.
const ModeLayout kModeLayouts[] = {
    {kApModeAccessPoint, {kAuthPanel}, 1},
    {kApModeWdsWithAp, {kWdsPanel, kSurveyPanel, kAuthPanel}, 3},
    {kApModeWds, {kWdsPanel, kSurveyPanel, kAuthPanel}, 3},
    {kApModeClient, {kSurveyPanel, kAuthPanel, kMacClonePanel}, 3},
    {kApModeRepeater, {kSurveyPanel, kAuthPanel}, 2},
};
// Without a mode: the panels shown, in this order.
const PanelId kPanelOrder[] = {kWdsPanel, kSurveyPanel, kAuthPanel, kMacClonePanel};

// Places in pixels.
const int kSaveLeftOfPanelEdge = 100;
const int kSaveBelowPanel = 2;
const int kScrollWidth = 600;
const int kScrollBottomMargin = 18;
const int kBelowApplicationRow = 7;
const int kApplicationLabelX = 24, kApplicationLabelWidth = 130, kApplicationLabelHeight = 30;
const int kApplicationListX = 170, kApplicationListWidth = 280;

template <size_t N>
bool Contains(const int (&values)[N], int value) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

int WidthIndexOfCode(int code) {
    for (const WidthCode& width : kWidthCodes)
        if (width.code == code) return width.index;
    return CWirelessBasicDlg::kNarrowWidthIndex;
}

CString FrameApModeText(int mode) {
    for (const FrameApMode& entry : kFrameApModes)
        if (entry.mode == mode) return entry.text;
    return CString();
}

// Tests the window's own style bit instead of IsWindowVisible, which also asks the parents. A
// panel therefore counts as shown even while the whole page is hidden.
bool IsShown(CWnd* wnd) { return wnd && wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CWirelessDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_WIRELESS_SAVE, OnSaveClicked)
    ON_CBN_SELCHANGE(IDC_WIRELESS_APPLICATION, OnApplicationChanged)
END_MESSAGE_MAP()

CWirelessDlg::CWirelessDlg(CWnd* parent)
    : CTopPageDlg(IDD_WIRELESS, parent),
      m_strPagePath(kPagePath),
      m_surveyRequests{{this, kSurveySite}, {this, kSurveyClient}, {this, kSurveyMacClone}} {}

// ---------------------------------------------------------------------------
// Creation and destruction

int CWirelessDlg::OnCreate(LPCREATESTRUCT cs) { return CreatePanels(cs); }

// Builds the five panels first and opens the device objects only when all their windows exist.
// Returning -1 from the creation message makes Windows give up the page's window.
int CWirelessDlg::CreatePanels(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // The first argument is the parent window, the second the interface through which a panel
    // calls back into the page. The WDS panel takes only the parent.
    m_pBand = new CWirelessBasicDlg(this, this);
    m_pWds = new CWdsMacListDlg(this);
    m_pSurvey = new CSiteSurveyDlg(this, this);
    m_pAuth = new CWirelessAuthDlg(this, this);
    m_pMacClone = new CWirelessMacCloneDlg(this, this);
    const bool created = m_pBand->Create(IDD_WIRELESS_BASIC, this) && m_pWds->Create(IDD_WDS_MAC_LIST, this) &&
                         m_pSurvey->Create(IDD_SITE_SURVEY, this) && m_pAuth->Create(IDD_WIRELESS_AUTH, this) &&
                         m_pMacClone->Create(IDD_WIRELESS_MAC_CLONE, this);
    if (!created) return -1;
    // Only the band panel is shown here; it belongs to every AP mode. The other four wait for
    // AdjustLayout to place those of the current mode.
    m_pBand->ShowWindow(SW_SHOW);
    m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
    // Each survey kind has a monitor object of its own, so the records of one are not read through
    // the handle of another; SurveyMonitor chooses between the three.
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, kClientSurveyMonitor, 0);
    m_hSiteSurveyObj = apSysMonitorOpen(g_hPageSession, kSiteSurveyMonitor, 0);
    m_hMacCloneObj = apSysMonitorOpen(g_hPageSession, kMacCloneMonitor, 0);
    return 0;
}

void CWirelessDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    if (m_hSiteSurveyObj) apSysMonitorClose(m_hSiteSurveyObj);
    if (m_hMacCloneObj) apSysMonitorClose(m_hMacCloneObj);
    m_hSiteSurveyObj = nullptr;
    m_hMacCloneObj = nullptr;
    // Pairs with the allocations in CreatePanels.
    DeletePanels(m_pBand, m_pWds, m_pSurvey, m_pAuth, m_pMacClone);
}

BOOL CWirelessDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    FillList(ApplicationList(), kApplications);
    // The band panel has selected its first mode by now, so this first layout is that of an access
    // point, with the authentication panel below the band panel.
    AdjustLayout();
    return TRUE;
}

void CWirelessDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    // Size messages can arrive while the dialog is still being created, before its controls exist;
    // the Save button tells whether they do.
    if (GetDlgItem(IDC_WIRELESS_SAVE)) AdjustLayout();
}

void CWirelessDlg::OnTimer(UINT_PTR id) { EndBusyOnTimer(id); }

// ---------------------------------------------------------------------------
// Controls of the panels

CComboBox& CWirelessDlg::ModeList() { return DialogList(*m_pBand, IDC_BASIC_MODE); }
// These accessors dereference the band panel unchecked, so they need CreatePanels to have
// succeeded. The getters that return a pointer or an index test for the window first.
CComboBox& CWirelessDlg::BandList() { return DialogList(*m_pBand, IDC_BASIC_BAND); }
CComboBox& CWirelessDlg::ChannelList() { return DialogList(*m_pBand, IDC_BASIC_CHANNEL); }
CComboBox& CWirelessDlg::ApplicationList() { return DialogList(*this, IDC_WIRELESS_APPLICATION); }

// -1 stands for a missing control and equals no application, so the outdoor channel rule does not
// apply then.
int CWirelessDlg::GetApplicationIndex() { return GetDlgItem(IDC_WIRELESS_APPLICATION) ? ApplicationList().GetCurSel() : -1; }

CComboBox* CWirelessDlg::GetAuthenticationList() {
    return m_pAuth && m_pAuth->m_hWnd ? &DialogList(*m_pAuth, IDC_AUTH_KIND) : nullptr;
}

// The list sits two panels deep: authentication panel, WPA-Personal panel, WPA panel. Each level
// may still be missing while the page is being built, and callers have to accept null.
CComboBox* CWirelessDlg::GetPersonalCipherList() {
    CWpaDlg* wpa = m_pAuth && m_pAuth->m_pWpaPersonal ? m_pAuth->m_pWpaPersonal->m_pWpa : nullptr;
    return wpa && wpa->m_hWnd ? &DialogList(*wpa, IDC_WPA_CIPHER) : nullptr;
}

CComboBox* CWirelessDlg::GetEnterpriseCipherList() {
    CWpaDlg* wpa = m_pAuth && m_pAuth->m_pWpaEnterprise ? m_pAuth->m_pWpaEnterprise->m_pWpa : nullptr;
    return wpa && wpa->m_hWnd ? &DialogList(*wpa, IDC_WPA_CIPHER) : nullptr;
}

// Null until the WEP panel has a window; the width rule takes that as WEP not forcing a width.
CButton* CWirelessDlg::GetWepDisableButton() {
    CWepKeyDlg* wep = m_pAuth ? m_pAuth->m_pWepKey : nullptr;
    return wep && wep->m_hWnd ? static_cast<CButton*>(wep->GetDlgItem(IDC_WEP_DISABLE)) : nullptr;
}

int CWirelessDlg::GetModeListIndex() { return m_pBand && m_pBand->m_hWnd ? ModeList().GetCurSel() : -1; }

CComboBox* CWirelessDlg::GetChannelWidthList() {
    return m_pBand && m_pBand->m_hWnd ? &DialogList(*m_pBand, IDC_BASIC_WIDTH) : nullptr;
}

BOOL CWirelessDlg::IsNarrowWidth() { return m_pBand ? m_pBand->m_nNarrowWidth : FALSE; }

// Translates the selection into an AP mode. In a list of two entries index 1 means Wireless
// Client; in the list of four, index 1 is "WDS with AP" and equals the mode itself. Without a
// selection the result is -1.
int CWirelessDlg::ModeOfModeList() {
    const int index = ModeList().GetCurSel();
    if (ModeList().GetCount() != 2) return index;
    if (index == 1) return kApModeClient;
    return index == 0 ? kApModeAccessPoint : -1;
}

void CWirelessDlg::FillChannelList() { m_pBand->FillChannelList(m_strChannelList, m_strWdsChannelList); }

// ---------------------------------------------------------------------------
// Read

BOOL CWirelessDlg::BeforeSendGetPacket() {
    BeginBusyState(kReadGroupMask, kReadBusyMs);
    return TRUE;
}

// Takes over what a finished read left in the device object. The function states, the application
// and the country are fetched before the band is shown, because showing it uses them: the limit
// state goes to the WPA-Enterprise panel, and the country decides about channels.
void CWirelessDlg::OnReadComplete() {
    m_bEnterpriseReset = FALSE;
    const int band = apWirelessGetCurBand(m_hDeviceObj);
    m_nCurrentBand = band;
    apWirelessGetFunctionState(m_hDeviceObj, band, &m_nVlanState, &m_nApArrayState, &m_nWebRedirectState,
                               &m_nLimitAdminState);
    WirelessPerformanceRecord performance = {};
    apWirelessGetPerformance(m_hDeviceObj, band, 0, &performance);
    m_bLegacyMode = Contains(kLegacyCodes, performance.wirelessMode);
    char country[kTextSize] = {0};
    apWirelessGetApplication(m_hDeviceObj, country, &m_nApplicationIndex);
    m_strCountry = FieldText(country);
    ReadWirelessBand(band);
}

// Shows the other band from the device object, without starting a new device read here. Edits to
// the band shown so far are overwritten. An index other than 0 selects the second band.
void CWirelessDlg::SelectBand(int bandIndex) {
    m_nCurrentBand = bandIndex == 0 ? kFirstBand : kSecondBand;
    ReadWirelessBand(m_nCurrentBand);
}

// The legacy-mode flag follows the band shown.
void CWirelessDlg::ReadWirelessBand(int band) {
    // Limit state and band counts go to the WPA panels before SetFromSecurityRecord below shows
    // the security in them.
    m_pAuth->m_pWpaEnterprise->SetLimitAdminState(m_nLimitAdminState);
    m_nBandCount = apWirelessGetBandCount(m_hDeviceObj);
    m_pAuth->m_pWpaPersonal->SetBandCounts(apWirelessGetBandCount(m_hDeviceObj),
                                           apWirelessMultiSSIDCount(m_hDeviceObj, kFirstBand));

    char channels[kTextSize] = {0};
    char wdsChannels[kTextSize] = {0};
    apWirelessGetList(m_hDeviceObj, band, channels, wdsChannels, nullptr, nullptr, nullptr, nullptr);
    m_strChannelList = FieldText(channels);
    m_strWdsChannelList = FieldText(wdsChannels);

    // Both bands' modes are kept whichever band is shown: a Save tells the frame the mode of the
    // band it does not write as well.
    apWirelessGetApMode(m_hDeviceObj, kFirstBand, 0, &m_nApModeBand1, nullptr);
    apWirelessGetApMode(m_hDeviceObj, kSecondBand, 0, &m_nApModeBand2, nullptr);
    apWirelessGetApMode(m_hDeviceObj, band, 0, &m_nApMode, &m_nSecondMode);
    // The mode serves as the list index. An AP Repeater, mode 4, has no entry in a list of four,
    // so nothing is selected, and a Save then keeps m_nApMode.
    ModeList().SetCurSel(m_nApMode);
    BandList().SetCurSel(band - 1);

    WirelessPerformanceRecord performance = {};
    apWirelessGetPerformance(m_hDeviceObj, band, 0, &performance);
    m_nWirelessModeCode = performance.wirelessMode;
    m_bLegacyMode = Contains(kLegacyCodes, m_nWirelessModeCode);
    // The codes that narrow the width depend on the band count. Code 7 sets the flag on a device
    // with one band and leaves it at 0 with two; code 8 does the opposite.
    const bool narrow = m_nBandCount == 1 ? m_bLegacyMode : Contains(kNOnlyCodes, m_nWirelessModeCode);
    m_pBand->m_nNarrowWidth = narrow ? 1 : 0;

    // Gets the mode as read rather than the list's selection, which is missing for a mode without
    // an entry.
    ApplyModeRules(m_nApMode);

    char ssid[kTextSize] = {0};
    int length = 0, broadcast = 0;
    apWirelessGetSSID(m_hDeviceObj, band, 0, ssid, &length, &broadcast);
    m_pBand->m_strSsid = FieldText(ssid);
    m_pBand->m_nVisibilityIndex = broadcast ? CWirelessBasicDlg::kEnableIndex : CWirelessBasicDlg::kDisableIndex;

    int channel = 0, automatic = 0, width = 0;
    apWirelessGetChannel(m_hDeviceObj, band, 0, &channel, &automatic, &width);
    // Kept as the fallback for a Save made without a channel entry, and as the channel to select
    // after a refill of the list.
    m_nChannel = channel;
    m_pBand->m_nWidthIndex = WidthIndexOfCode(width);
    const int bandIndex = BandList().GetCurSel();
    // The entries have to be there before UpdateData below selects one of them by index.
    if (bandIndex == 0 || bandIndex == 1) m_pBand->FillWidthList();
    m_pBand->m_nAutoChannelIndex = automatic ? CWirelessBasicDlg::kEnableIndex : CWirelessBasicDlg::kDisableIndex;
    // This also writes m_nChannelIndex, a position that may belong to an earlier channel list.
    // SelectChannel therefore comes afterwards and selects by channel number; the other way round
    // the old position would win.
    m_pBand->UpdateData(FALSE);
    m_pBand->SelectChannel(m_nChannel);
    m_pBand->ApplyAutoChannel();

    // The record points into m_readBlock, a member, so the pointer stays good after this function
    // returns.
    ReadSecurity(band, 0, m_securityRecord, m_readBlock);
    m_pAuth->SetFromSecurityRecord(m_securityRecord);

    char peers[kTextSize] = {0};
    int peerCount = 0;
    apWirelessGetWDSList(m_hDeviceObj, band, 0, &peerCount, peers);
    m_pWds->FillPeerList(FieldText(peers));

    int cloneEnabled = 0, cloneSource = 0;
    char cloneMac[kMacTextSize] = {0};
    apWirelessGetMacClone(m_hDeviceObj, band, &cloneEnabled, &cloneSource, cloneMac, 0);
    m_pMacClone->SetMacClone(cloneEnabled, cloneSource, FieldText(cloneMac));

    apWirelessGetMultiSSID(m_hDeviceObj, band, &m_nMultiSsidEnabled, nullptr, 0);
    // The keys belong to the band just shown; WarnOfSharedWepKey compares them with the key of a
    // Save.
    ReadWepKeys(band);
}

// Asks twice: the first call has no record and gets only the kind, the second also fills the
// record. The block is reset and attached in between, so nothing of an earlier read remains in it.
// The record only points at the block, so the caller has to keep the block alive as long as it
// uses the record.
int CWirelessDlg::ReadSecurity(int band, int ssid, WirelessSecurityRecord& record, SecurityBlock& block) {
    int kind = 0;
    apWirelessGetSecurity(m_hDeviceObj, band, ssid, &kind, nullptr);
    block = SecurityBlock();
    record = WirelessSecurityRecord();
    record.block = &block;
    apWirelessGetSecurity(m_hDeviceObj, band, ssid, &kind, &record);
    return kind;
}

// Only the WEP key of each SSID that is on; the authentication panel keeps
// the primary SSID's security.
void CWirelessDlg::ReadWepKeys(int band) {
    for (int ssid = 0; ssid < kSsidCount; ++ssid) {
        // Cleared before the state is tested: an SSID that is off ends with index 0 and an empty
        // key instead of those of the band shown before.
        m_nWepKeyIndex[ssid] = 0;
        m_strWepKey[ssid].Empty();
        int state = 0;
        apWirelessGetMssIndividualState(m_hDeviceObj, band, ssid, &state);
        if (state != 1) continue;
        WirelessSecurityRecord record;
        SecurityBlock block;
        ReadSecurity(band, ssid, record, block);
        m_nWepKeyIndex[ssid] = block.wep.keyIndex;
        m_strWepKey[ssid] = FieldText(block.wep.key);
    }
}

// ---------------------------------------------------------------------------
// Save

// Without a mode in the mode list the band keeps its stored mode and the
// channel read; the main frame's AP-mode texts change only once every check
// has passed.
void CWirelessDlg::OnSaveClicked() {
    // Mode and channel are filled in first because CollectSettings leaves them alone when the
    // lists offer no value.
    m_settings.apMode = m_nApMode;
    m_settings.channel = m_nChannel;
    if (!m_pBand->CollectSettings(&m_settings)) return;
    // Has to precede the two checks below, which work on the record and write block it fills. A
    // step that returns FALSE ends the Save before anything is staged.
    if (!CollectSecurity()) return;
    WarnOfSharedWepKey();
    if (!CheckOtherBandEnterprise()) return;
    if (!CollectModeSettings()) return;
    TellFrameApModes();
    // Only stages the values in the device object; WriteToDevice below sends them, so the order
    // cannot be swapped.
    WriteWirelessBand(m_settings.band);
    BeginBusyFor(kWriteBusyMs);
    WriteToDevice(TRUE);
}

// The record points at the area of the kind in the page's write block; a
// kind without an area (none offered) fills nothing.
BOOL CWirelessDlg::CollectSecurity() {
    const int kind = m_pAuth->GetSecurityKind();
    m_writeBlock = SecurityBlock();
    m_securityRecord = WirelessSecurityRecord();
    m_securityRecord.kind = kind;
    // The area lies in m_writeBlock, a member, so the record is still valid when WriteWirelessBand
    // hands it to the library.
    m_securityRecord.block = SecurityAreaForKind(m_writeBlock, kind);
    return m_pAuth->FillSecurityRecord(&m_securityRecord) != 0;
}

void CWirelessDlg::WarnOfSharedWepKey() {
    const int kind = m_securityRecord.kind;
    if (kind < kSecurityOpenSystem || kind > kSecurityOpenOrShared) return;
    const WepKeyBlock& wep = m_writeBlock.wep;
    // The warning needs WEP on, a key edited in the panel and Multi-SSID enabled; otherwise no
    // other SSID is affected by the change.
    if (wep.encryption != 1 || !m_pAuth->m_pWepKey->m_bKeyChanged || m_nMultiSsidEnabled != 1) return;
    // Starts at 1 because slot 0 is the primary SSID being saved. If the Save uses key 2 and SSID
    // 3 was read with key 2, the message appears once and the Save goes on.
    for (int ssid = 1; ssid < kSsidCount; ++ssid) {
        if (m_nWepKeyIndex[ssid] == wep.keyIndex) {
            AfxMessageBox(kSharedKeyWarning);
            return;
        }
    }
}

// The other band's security goes into a record and block of its own: the
// staged record stays as the authentication panel filled it.
BOOL CWirelessDlg::CheckOtherBandEnterprise() {
    if (m_securityRecord.kind != kSecurityWpaEnterprise || m_nBandCount != 2) return TRUE;
    // The band list still shows the band being saved, so its selection tells which one is the
    // other.
    const int other = BandList().GetCurSel() == 0 ? kSecondBand : kFirstBand;
    int otherKind = 0;
    apWirelessGetSecurity(m_hDeviceObj, other, 0, &otherKind, nullptr);
    const int accessProtection = m_writeBlock.enterprise.accessProtection;
    // With VLAN on, the Save is refused when this band turns access protection on while the other
    // band is not WPA-Enterprise. The remaining combinations pass on to the comparison below.
    if (m_nVlanState == 1 && otherKind != kSecurityWpaEnterprise && accessProtection == 1) {
        AfxMessageBox(kVlanModesConflict);
        return FALSE;
    }
    WirelessSecurityRecord record;
    SecurityBlock block;
    ReadSecurity(other, 0, record, block);
    // Only a notice: the Save continues after it.
    if (block.enterprise.accessProtection != accessProtection) AfxMessageBox(kNapFollows);
    return TRUE;
}

BOOL CWirelessDlg::CollectModeSettings() {
    // Collects what only some modes have: the peer list for the WDS modes, the MAC clone values
    // for a client. A 0 from the panel stops the Save. WriteWirelessBand tests the same modes, so
    // it sends only what was collected here.
    switch (m_settings.apMode) {
    case kApModeWdsWithAp:
    case kApModeWds: return m_pWds->CollectPeerList(m_strWdsList) != 0;
    case kApModeClient:
        m_macClone = MacCloneSettings();
        return m_pMacClone->CollectMacClone(&m_macClone) != 0;
    default: return TRUE;
    }
}

// The band saved with its new mode, the other band with its stored one.
void CWirelessDlg::TellFrameApModes() {
    // Saving band 2 as a client while band 1 is stored as an access point gives an empty text for
    // band 1 and "Wireless client" for band 2.
    const int band1 = m_settings.band == kFirstBand ? m_settings.apMode : m_nApModeBand1;
    const int band2 = m_settings.band == kSecondBand ? m_settings.apMode : m_nApModeBand2;
    if (auto* frame = static_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->SetApModes(FrameApModeText(band1), FrameApModeText(band2));
}

// Kind 0 (no kind offered) stages no security: the device keeps its own.
void CWirelessDlg::WriteWirelessBand(int band) {
    const WirelessBandSettings& s = m_settings;
    apWirelessSetCurBand(m_hDeviceObj, band);
    apWirelessSetSSID(m_hDeviceObj, band, 0, s.ssid, s.ssid.GetLength(), s.broadcast);
    apWirelessSetApMode(m_hDeviceObj, band, 0, s.apMode);
    apWirelessSetChannel(m_hDeviceObj, band, 0, s.channel, s.autoChannel, s.widthCode);
    if (m_securityRecord.kind != kSecurityNone)
        apWirelessSetSecurity(m_hDeviceObj, band, 0, m_securityRecord.kind, &m_securityRecord);
    if (s.apMode == kApModeWdsWithAp || s.apMode == kApModeWds)
        apWirelessSetWDSList(m_hDeviceObj, band, 0, kWdsEntryCount, m_strWdsList);
    else if (s.apMode == kApModeClient)
        apWirelessSetMacClone(m_hDeviceObj, band, m_macClone.enable, m_macClone.source, m_macClone.mac);
    // Slot 0, the primary SSID, stays 0 because its security is staged above. The other slots get
    // 1 where their stored type is an enterprise one: if only SSID 2 is, the array holds 1 at
    // index 2 and 0 elsewhere. A device with one band is addressed as the first band.
    if (m_bEnterpriseReset && s.apMode == kApModeWdsWithAp) {
        int reset[kSsidCount] = {0};
        for (int ssid = 1; ssid < kSsidCount; ++ssid) reset[ssid] = IsEnterpriseEncryption(m_nMultiSsidTypes[ssid]) ? 1 : 0;
        apWirelessSetMultiSsidAuthentication(m_hDeviceObj, reset, m_nBandCount == 1 ? kFirstBand : band);
    }
}

void CWirelessDlg::OnWriteComplete(int) {
    // Both conditions are needed: the key change choice stays in the WPA-Personal panel even when
    // another kind is selected.
    if (m_pAuth->m_pWpaPersonal->m_nKeyChange == kKeyChangePeriodical && m_pAuth->GetKindText() == kWpaPersonal)
        AfxMessageBox(kNewKeyNotice);
    // Reads everything back, so the page shows what the device holds after the write instead of
    // what was typed.
    PrepareAndReadFromDevice();
}

// ---------------------------------------------------------------------------
// Surveys

AP_HANDLE CWirelessDlg::SurveyMonitor(int kind) const {
    switch (kind) {
    case kSurveySite: return m_hSiteSurveyObj;
    case kSurveyClient: return m_hMonitorObj;
    default: return m_hMacCloneObj;
    }
}

// The request carries the kind it completes: a completion after another
// survey started reads its own records.
void CWirelessDlg::StartSurvey(int kind) {
    // The kind indexes m_surveyRequests, so it is checked first. The constructor fills that array
    // in the order site, client, MAC clone, and the kind values have to keep to it.
    if (kind < kSurveySite || kind > kSurveyMacClone) return;
    m_nScanKind = kind;
    // The call is asynchronous, and its result arrives in SurveyCompletionCallback. The context is
    // the address of a page member passed as a DWORD, which relies on 32-bit pointers and on the
    // page outliving the survey.
    const int code = apSysMonitorRefresh(SurveyMonitor(kind), m_nCurrentBand, &SurveyCompletionCallback,
                                         reinterpret_cast<DWORD>(&m_surveyRequests[kind]), AP_MODE_ASYNC);
    if (code != 0) ShowLibraryMessage(code);
    BeginBusyFor(kSurveyBusyMs);
}

int AP_CALL CWirelessDlg::SurveyCompletionCallback(DWORD data, int code, const char* message, DWORD context,
                                                   const char*) {
    // The library knows only a plain function; the request in the context leads back to the page
    // and the kind that was started.
    const auto* request = reinterpret_cast<const SurveyRequest*>(context);
    request->page->OnSurveyComplete(request->kind, data, code, message);
    return code;
}

// A failure keeps the lists; a site or client survey's list is cleared
// before its rows, the MAC clone list only replaced by found addresses.
void CWirelessDlg::OnSurveyComplete(int kind, DWORD data, int code, const char* message) {
    if (code != 0) {
        // The library's own message is preferred; without one the text is looked up by the code.
        if (message && *message) {
            m_strLastMessage = message;
            ShowStatusText(m_strLastMessage);
        } else {
            ShowLibraryMessage(code);
        }
        return;
    }
    // On success the data value is the handle of the monitor that finished, so the records are
    // read from there and not from the page's latest survey.
    const AP_HANDLE handle = reinterpret_cast<AP_HANDLE>(data);
    const auto query = [handle](RecordCount* header) { return apSysMonitorQueryInfor(handle, header); };
    RecordCount header = {};
    if (kind == kSurveyMacClone) {
        CountedRecords<MacCloneScanRecord> found = ReadCountedRecords<MacCloneScanRecord>(header, query);
        // The RecordCount only points into the buffer of found, which therefore has to live until
        // the fill returns. Nothing found leaves the old list in place.
        if (found.Count() > 0) m_pMacClone->FillCloneList(RecordCount{found.Count(), found.Buffer()});
        return;
    }
    m_pSurvey->ClearList();
    // Set before the rows go in: a RecordCount carries a count and a buffer but not which of the
    // two record types the buffer holds.
    m_pSurvey->m_nScanKind = kind;
    if (kind == kSurveySite) {
        CountedRecords<SiteSurveyRecord> found = ReadCountedRecords<SiteSurveyRecord>(header, query);
        m_pSurvey->FillSurveyList(RecordCount{found.Count(), found.Buffer()});
    } else {
        CountedRecords<ClientSurveyRecord> found = ReadCountedRecords<ClientSurveyRecord>(header, query);
        m_pSurvey->FillSurveyList(RecordCount{found.Count(), found.Buffer()});
    }
}

// ---------------------------------------------------------------------------
// Layout

void CWirelessDlg::AdjustLayout() {
    CWnd* save = GetDlgItem(IDC_WIRELESS_SAVE);
    // The layout can be asked for while the page is still being built; it does nothing until the
    // Save button and all five panels have windows.
    if (!save || !m_pBand || !m_pBand->m_hWnd) return;
    // Indexed by PanelId, so the order here has to match that enumeration.
    CConfigPageDlg* const panels[] = {m_pWds, m_pSurvey, m_pAuth, m_pMacClone};
    for (CConfigPageDlg* panel : panels)
        if (!panel || !panel->m_hWnd) return;

    std::vector<PanelId> stacked;
    const int mode = ModeOfModeList();
    for (const ModeLayout& layout : kModeLayouts)
        if (layout.mode == mode) stacked.assign(layout.panels, layout.panels + layout.count);
    // Without a usable mode, such as a repeater that the mode list does not offer, the panels
    // already shown are stacked as they are, and none is added.
    if (mode < 0 || mode > kApModeRepeater)
        for (PanelId id : kPanelOrder)
            if (IsShown(panels[id])) stacked.push_back(id);

    const CRect basic = ChildRectIn(*this, *m_pBand);
    int top = basic.bottom;
    CWnd* application = GetDlgItem(IDC_WIRELESS_APPLICATION);
    // A visible application row lies between the band panel and the stack and pushes the stack
    // down; a hidden one takes no room.
    if (IsShown(application)) top = ChildRectIn(*this, *application).bottom + kBelowApplicationRow;
    CRect last = basic;
    // Each panel starts where the one before it ends. If the band panel ends at 300 and a single
    // panel of height 200 follows, the stack ends at 500 and Save goes to 502.
    for (PanelId id : stacked) {
        ShowWindowAt(*panels[id], basic.left, top);
        last = ChildRectIn(*this, *panels[id]);
        top = last.bottom;
    }
    MoveWindowTo(*save, last.right - kSaveLeftOfPanelEdge, last.bottom + kSaveBelowPanel);
    // The height is measured from the band panel's top. Scrolling shifts that and the Save button
    // alike, so the scroll position drops out of the difference.
    SetScrollSize(kScrollWidth, ChildRectIn(*this, *save).bottom - basic.top + kScrollBottomMargin);
}

void CWirelessDlg::OnApplicationChanged() { ApplyCountryChannelLists(); }

// ---------------------------------------------------------------------------
// The model's page

BOOL CModelWirelessDlg::OnInitDialog() {
    CWirelessDlg::OnInitDialog();
    const CRect basic = ChildRectIn(*this, *m_pBand);
    CWnd* const row[] = {GetDlgItem(IDC_WIRELESS_APPLICATION_LABEL), GetDlgItem(IDC_WIRELESS_APPLICATION)};
    for (CWnd* control : row) control->SetFont(GetFont());
    row[0]->SetWindowPos(nullptr, kApplicationLabelX, basic.bottom, kApplicationLabelWidth, kApplicationLabelHeight,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect list = ChildRectIn(*this, *row[1]);
    // The list keeps its own height; only its place and width change.
    row[1]->SetWindowPos(nullptr, kApplicationListX, basic.bottom, kApplicationListWidth, list.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    // Hidden before the layout runs, because AdjustLayout leaves room for a visible application
    // list.
    HideApplicationRow();
    AdjustLayout();
    return TRUE;
}

void CModelWirelessDlg::HideApplicationRow() {
    GetDlgItem(IDC_WIRELESS_APPLICATION_LABEL)->ShowWindow(SW_HIDE);
    CWnd& list = *GetDlgItem(IDC_WIRELESS_APPLICATION);
    list.ShowWindow(SW_HIDE);
    // Hiding alone does not disable a control, so both are done; a disabled list takes no keyboard
    // input.
    list.EnableWindow(FALSE);
}

// The band list is disabled for the country "IL" and enabled for others.
void CModelWirelessDlg::ReadWirelessBand(int band) {
    // The base read comes first and fills the page; the lines below then correct the lists for
    // this model.
    CWirelessDlg::ReadWirelessBand(band);
    FillList(ModeList(), kModelModes);
    int mode = 0;
    // Refilling the mode list dropped its selection, so the mode is fetched and selected again.
    // Mode 4 has no entry here and leaves the list without a selection.
    apWirelessGetApMode(m_hDeviceObj, band, 0, &mode, nullptr);
    ModeList().SetCurSel(mode);
    BandList().SetCurSel(band - 1);
    BandList().EnableWindow(m_strCountry != kIsrael);
    HideApplicationRow();
    ApplyCountryChannelLists();
    // Comes last, since the mode list and the hidden application row both decide which panels are
    // placed and where.
    AdjustLayout();
}

// The application index that the device gave: the hidden selector has none.
void CModelWirelessDlg::WriteWirelessBand(int band) {
    // Staged before the base class stages the band, so one write carries both to the device.
    apWirelessSetApplication(m_hDeviceObj, band, m_nApplicationIndex, 0);
    CWirelessDlg::WriteWirelessBand(band);
}
