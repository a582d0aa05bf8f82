// The Multi-SSID page's SSID editor.
#include "MultiSsidEditDlg.h"

#include "ComboLists.h"
#include "MultiSsidDlg.h"
#include "Validators.h"
#include "WirelessAuthDlg.h"
#include "WirelessPerformanceRecord.h"
#include "resource.h"

namespace {

// Carries one SSID's settings between the page and the controls. The page fills the "Security"
// list for the AP mode, loads the values with SetSsidSettings and takes them back, checked, with
// CollectSsidSettings. A change of band, index or security is reported to the page, which for band
// and index reads the SSID and loads the editor again. Which controls are enabled follows from the
// index, the Multi-SSID switch and the priority switch.
const char* const kBands[] = {"2.4GHz", "5GHz"};
const char* const kSwitch[] = {"Disable", "Enable"};
const char* const kPriorities[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
// The order matches SecurityIndex, and shorter lists are cut from the end, so index 1 is
// "WPA-Personal" in each of them. An entry inserted in the middle would shift the indexes the page
// selects by.
const char* const kAllKinds[] = {"Open System", "WPA-Personal", "WPA-Enterprise", "802.1x"};

// The "Security" kinds of each AP mode: the first count of kAllKinds, and
// as many on an "802.11n Only" band.
struct SecurityChoices {
    size_t count;
    size_t nOnlyCount;
};
// On an "802.11n Only" band three of the four remain, so "802.1x" drops out.
const SecurityChoices kAccessPointChoices = {4, 3};
const SecurityChoices kWdsWithApChoices = {2, 2};
const SecurityChoices kOtherModeChoices = {4, 2};  // WDS, Wireless Client, AP Repeater
const int kAccessPointMode = 0;
const int kWdsWithApMode = 1;

const SecurityChoices& ChoicesOfMode(int mode) {
    if (mode == kAccessPointMode) return kAccessPointChoices;
    if (mode == kWdsWithApMode) return kWdsWithApChoices;
    return kOtherModeChoices;
}

// What the index rule enables for SSIDs 1 to 7 ("Priority" by the switch).
const int kSsidFields[] = {IDC_MSSID_SSID, IDC_MSSID_VISIBILITY, IDC_MSSID_SECURITY, IDC_MSSID_WMM};

}  // namespace

BEGIN_MESSAGE_MAP(CMultiSsidEditDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_MSSID_BAND, OnBandChanged)
    ON_CBN_SELCHANGE(IDC_MSSID_INDEX, OnIndexChanged)
    ON_CBN_SELCHANGE(IDC_MSSID_SECURITY, OnSecurityChanged)
END_MESSAGE_MAP()

CMultiSsidEditDlg::CMultiSsidEditDlg(CMultiSsidDlg* page) : CConfigPageDlg(IDD_MULTI_SSID_EDIT, page), m_pPage(page) {}

BOOL CMultiSsidEditDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    FillList(DialogList(*this, IDC_MSSID_BAND), kBands);
    FillList(DialogList(*this, IDC_MSSID_VISIBILITY), kSwitch);
    FillList(DialogList(*this, IDC_MSSID_PRIORITY), kPriorities);
    FillList(DialogList(*this, IDC_MSSID_WMM), kSwitch);
    FillList(DialogList(*this, IDC_MSSID_SECURITY), kAllKinds);
    DialogList(*this, IDC_MSSID_SECURITY).SetCurSel(0);
    return TRUE;
}

void CMultiSsidEditDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_MSSID_BAND, m_settings.bandIndex);
    DDX_CBIndex(pDX, IDC_MSSID_INDEX, m_settings.ssidIndex);
    DDX_Text(pDX, IDC_MSSID_SSID, m_settings.ssid);
    // Placed directly after its DDX_Text because, when loading, it also limits how much can be
    // typed into that control.
    DDV_MaxChars(pDX, m_settings.ssid, kMaxSsidLength);
    // These run only when saving, so a name from the device that breaks a rule can still be shown.
    // In MFC a refusing check leaves the exchange by an exception: the lists below are not read
    // and UpdateData returns FALSE.
    if (pDX->m_bSaveAndValidate) {
        DDV_Ascii(pDX, m_settings.ssid, IDS_INVALID_CHARACTERS);
        DDV_NotBlank(pDX, m_settings.ssid, IDS_FIELD_NOT_BLANK);
        DDV_NoEdgeBlank(pDX, m_settings.ssid, IDS_EDGE_BLANK);
    }
    DDX_CBIndex(pDX, IDC_MSSID_VISIBILITY, m_settings.visibility);
    DDX_CBIndex(pDX, IDC_MSSID_SECURITY, m_settings.security);
    DDX_CBIndex(pDX, IDC_MSSID_PRIORITY, m_settings.priority);
    DDX_CBIndex(pDX, IDC_MSSID_WMM, m_settings.wmm);
}

void CMultiSsidEditDlg::SetSecurityChoicesForMode(int mode) {
    const SecurityChoices& choices = ChoicesOfMode(mode);
    // The page has to store the band's wireless mode before it calls this method.
    const bool nOnly = IsNOnlyModeCode(m_pPage->m_nWirelessModeCode);
    FillList(DialogList(*this, IDC_MSSID_SECURITY), kAllKinds, nOnly ? choices.nOnlyCount : choices.count);
}

void CMultiSsidEditDlg::SetSsidSettings(const SsidSettings& settings) {
    m_settings = settings;
    UpdateData(FALSE);
}

int CMultiSsidEditDlg::CollectSsidSettings(SsidSettings& settings) {
    // On a refusal the caller's structure stays untouched, although m_settings may already hold
    // part of the new values.
    if (!UpdateData(TRUE)) return 0;
    settings = m_settings;
    return 1;
}

void CMultiSsidEditDlg::EnableItem(int id, BOOL enable) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CMultiSsidEditDlg::ApplyIndexRule(int index) {
    const BOOL multi = index != kPrimarySsid;
    for (int id : kSsidFields) EnableItem(id, multi);
    // Both conditions count: index 3 with the switch off stays disabled, and so does index 0 with
    // the switch on.
    EnableItem(IDC_MSSID_PRIORITY, multi && m_bPriorityEnabled);
}

void CMultiSsidEditDlg::SetMultiSsidEnabled(int enabled) {
    m_bMultiSsidEnabled = enabled;
    if (enabled) {
        EnableItem(IDC_MSSID_INDEX, TRUE);
        ApplyIndexRule(SelectedSsidIndex());
    } else {
        EnableDlgItems(IDC_MSSID_SSID, IDC_MSSID_WMM, FALSE);
    }
    EnableItem(IDC_MSSID_BAND, TRUE);
}

void CMultiSsidEditDlg::SetPriorityEnabled(int enabled) {
    // Kept for ApplyIndexRule, which needs the switch again when the index changes later.
    m_bPriorityEnabled = enabled;
    EnableItem(IDC_MSSID_PRIORITY, enabled && SelectedSsidIndex() != kPrimarySsid);
}

void CMultiSsidEditDlg::SelectSsidIndex(int index) {
    DialogList(*this, IDC_MSSID_INDEX).SetCurSel(index);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly; otherwise the page
    // would go on showing the former SSID.
    OnIndexChanged();
}

int CMultiSsidEditDlg::SelectedSsidIndex() {
    const int index = DialogList(*this, IDC_MSSID_INDEX).GetCurSel();
    return index < 0 ? kPrimarySsid : index;
}

int CMultiSsidEditDlg::GetSelectedKind() { return CWirelessAuthDlg::KindOfText(SelectedText(DialogList(*this, IDC_MSSID_SECURITY))); }

CString CMultiSsidEditDlg::SecurityText(int entry) {
    CComboBox& list = DialogList(*this, IDC_MSSID_SECURITY);
    // The page passes -1 when nothing is selected; it ends here and does not reach GetLBText.
    if (entry < 0 || entry >= list.GetCount()) return CString();
    CString text;
    list.GetLBText(entry, text);
    return text;
}

void CMultiSsidEditDlg::OnBandChanged() { m_pPage->SelectBand(DialogList(*this, IDC_MSSID_BAND).GetCurSel()); }

void CMultiSsidEditDlg::OnIndexChanged() {
    const int index = SelectedSsidIndex();
    ApplyIndexRule(index);
    // The page reads the SSID and loads the editor again, so edits that were not added are
    // replaced.
    m_pPage->SelectSsid(index);
}

void CMultiSsidEditDlg::OnSecurityChanged() {
    m_pPage->SelectSecurityKind(DialogList(*this, IDC_MSSID_SECURITY).GetCurSel());
}
