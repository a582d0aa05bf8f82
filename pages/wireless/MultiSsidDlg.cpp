// The Multi-SSID page and the model's page.
#include "MultiSsidDlg.h"

#include <cctype>
#include <cstring>

#include "ChildPanels.h"
#include "ComboLists.h"
#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "ListColumns.h"
#include "MultiSsidSecurityDlg.h"
#include "WepKeyDlg.h"
#include "WindowPlacement.h"
#include "WirelessPerformanceRecord.h"
#include "WpaPersonalDlg.h"
#include "resource.h"

namespace {

// Lists a band's SSIDs, shows one of them in the SSID editor and the security dialog, and stages
// and commits changes through the apWireless calls. A completed read goes through the switches,
// then the list, then the primary SSID in ShowSsid. The editor calls back SelectBand, SelectSsid
// and SelectSecurityKind when its lists change. "Add" stages the SSID and then saves as "Save"
// does, and OnWriteComplete rebuilds the list. Reading and writing share m_record, so a record has
// to be used before the next read replaces it.
const char kPagePath[] = "Andvanced \\ Multi-SSID";
const DWORD kReadGroupMask = 0x39C7;
const UINT kBusyPeriodMs = 1400;
const UINT_PTR kBusyTimer = 1;
const int kBand24 = 1;
const int kBand5 = 2;
const int kPrimary = 0;
const int kAccessPointMode = 0;
const int kVisible = 1;

const char kApModeWarning[] = "If you enable Multi-SSID, AP Mode will be set to \"Access Point\"!";
const char kKeySharedWarning[] = "Key value is used by SSID!\r\nTo Change Key value affects other SSID settings.";
const char kDeleteQuestion[] = "Do you want to delete this ssid ?";
const char kNewKeyMessage[] = "Please check the Log or E-mail for new security key.";
const char kPrimaryRowText[] = "Primary SSID";
const char kMultiRowFormat[] = "Multi-SSID %d";

const ListColumn kColumns[] = {
    {"Index", 90}, {"SSID", 80}, {"Band", 60}, {"Encryption", 140}, {"Edit", 50}, {"Delete", 50},
};
// Positions in kColumns. "Edit" and "Delete" are kEditColumn 4 and kDeleteColumn 5 of the class,
// so reordering the table means changing both sets.
const int kSsidColumn = 1, kBandColumn = 2, kEncryptionColumn = 3;

// An entry's position is its SSID index, because the editor passes on the list's selection number
// as the index.
const char* const kModelSsidIndexes[] = {"Primary SSID", "SSID 1", "SSID 2", "SSID 3",
                                         "SSID 4",       "SSID 5", "SSID 6", "SSID 7"};

// The editor's "Security" index of a kind as read.
struct KindSecurity {
    int kind;
    int security;
};
// The three WEP kinds share one editor entry, so the entry alone does not tell them apart;
// ShowSsid hands the full record to the security dialog as well.
const KindSecurity kKindSecurity[] = {
    {kSecurityOpenSystem, CMultiSsidEditDlg::kSecurityWep},
    {kSecuritySharedKey, CMultiSsidEditDlg::kSecurityWep},
    {kSecurityOpenOrShared, CMultiSsidEditDlg::kSecurityWep},
    {kSecurityWpaPersonal, CMultiSsidEditDlg::kSecurityWpaPersonal},
    {kSecurityWpaEnterprise, CMultiSsidEditDlg::kSecurityWpaEnterprise},
    {kSecurity8021x, CMultiSsidEditDlg::kSecurity8021x},
};

int SecurityIndexOfKind(int kind) {
    for (const KindSecurity& entry : kKindSecurity)
        if (entry.kind == kind) return entry.security;
    // A kind that is not in the table, such as kSecurityNone, is shown as entry 0.
    return CMultiSsidEditDlg::kSecurityWep;
}

// The "Encryption" column lists a WEP kind without encryption as "None".
const int kLastWepType = kEncryptionOpenAndShared;

// Placing the editor, the security dialog and the buttons, in pixels.
const int kEditorGap = 4;
const int kSecurityGap = 20;
const int kListLeft = 15;
const int kListGap = 10;
const int kAddGap = 3;
const int kScrollMargin = 40;

const int kListControls[] = {IDC_MSSID_PRIORITY_ENABLE, IDC_MSSID_ADD, IDC_MSSID_LIST};

}  // namespace

BEGIN_MESSAGE_MAP(CMultiSsidDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_MSSID_ENABLE, OnMultiSsidClicked)
    ON_BN_CLICKED(IDC_MSSID_PRIORITY_ENABLE, OnPriorityClicked)
    ON_BN_CLICKED(IDC_MSSID_ADD, OnAddClicked)
    ON_BN_CLICKED(IDC_MSSID_SAVE, OnSaveClicked)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
END_MESSAGE_MAP()

CMultiSsidDlg::CMultiSsidDlg(CWnd* parent) : CTopPageDlg(IDD_MULTI_SSID, parent), m_strPagePath(kPagePath) {}

int CMultiSsidDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // Both panels must exist before OnInitDialog, which shows the editor and lays out the page.
    m_pEditor = new CMultiSsidEditDlg(this);
    m_pSecurity = new CMultiSsidSecurityDlg(this);
    if (!m_pEditor->Create(IDD_MULTI_SSID_EDIT, this) || !m_pSecurity->Create(IDD_WIRELESS_AUTH, this)) return -1;
    // The order gives the image numbers: edit is kEditImage 0, delete is kDeleteImage 1.
    LoadCellBitmaps(m_imageList, {IDB_MSSID_EDIT, IDB_MSSID_DELETE});
    m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
    return 0;
}

void CMultiSsidDlg::OnDestroy() {
    DeletePanels(m_pEditor, m_pSecurity);
    CTopPageDlg::OnDestroy();
}

BOOL CMultiSsidDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list
    m_wndList.SetImageList(&m_imageList, LVSIL_SMALL);
    // LVS_EX_SUBITEMIMAGES lets columns after the first draw an image; without it the edit and
    // delete icons would not appear.
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES);
    InsertListColumns(m_wndList, kColumns);
    m_wndList.SetClickColumns(kEditColumn, kDeleteColumn);
    m_pEditor->ShowWindow(SW_SHOW);
    AdjustLayout();
    return TRUE;
}

void CMultiSsidDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MSSID_LIST, m_wndList);
    DDX_Check(pDX, IDC_MSSID_ENABLE, m_bMultiSsidEnabled);
    DDX_Check(pDX, IDC_MSSID_PRIORITY_ENABLE, m_bPriorityEnabled);
}

BOOL CMultiSsidDlg::BeforeSendGetPacket() {
    BeginBusyState(kReadGroupMask, kBusyPeriodMs);
    return TRUE;
}

void CMultiSsidDlg::OnTimer(UINT_PTR id) {
    if (id == kBusyTimer) EndBusyOnTimer(id);
    else Default();
}

void CMultiSsidDlg::OnReadComplete() {
    HoldLayout();
    // Each read starts over: the Access Point warning may appear again, and ShowSsid takes the
    // device's mode into m_nApMode.
    m_bWarned = 0;
    m_nMultiSsidCount = apWirelessMultiSSIDCount(m_hDeviceObj, kBand24);
    const int band = apWirelessGetCurBand(m_hDeviceObj);
    m_pSecurity->m_pWpaPersonal->SetBandCounts(apWirelessGetBandCount(m_hDeviceObj),
                                               apWirelessMultiSSIDCount(m_hDeviceObj, kBand24));
    // The switches come first because ShowSsid decides by the "Enable Multi-SSID" check box, which
    // this call fills.
    ReadSwitches(band);
    ReadSsidList(band);
    ShowSsid(band, kPrimary);
    ReleaseLayout();
}

void CMultiSsidDlg::ReadSwitches(int band) {
    int enabled = 0, priority = 0;
    apWirelessGetMultiSSID(m_hDeviceObj, band, &enabled, &priority, 0);
    m_bMultiSsidEnabled = enabled != 0;
    m_bPriorityEnabled = priority != 0;
    // IsChecked asks the controls and not these members, so the values have to reach the check
    // boxes here.
    UpdateData(FALSE);
}

int CMultiSsidDlg::ReadSecurity(int band, int index, int& kind) {
    // The first call passes no record and is made for the kind; the second is given the block and
    // supplies the returned type. The block is zeroed in between, so a field the call leaves alone
    // reads as 0 and not as the previous SSID's value.
    apWirelessGetSecurity(m_hDeviceObj, band, index, &kind, nullptr);
    std::memset(&m_readBlock, 0, sizeof m_readBlock);
    // From here m_record refers to the read block; a record prepared for writing is lost once an
    // SSID is read.
    m_record = {0, 0, &m_readBlock};
    return apWirelessGetSecurity(m_hDeviceObj, band, index, &kind, &m_record);
}

void CMultiSsidDlg::ReadSsidList(int band) {
    const CListDrawHold hold(m_wndList);
    m_wndList.DeleteAllItems();
    for (int index = 0; index < kSsidCount; ++index) {
        // Cleared before the state is tested, so an SSID that is off keeps no key index from an
        // earlier read or the other band and cannot set off the warning in WarnSharedWepKey.
        m_nWepKeyIndex[index] = 0;
        m_strWepKey[index].Empty();
        int state = 0;
        apWirelessGetMssIndividualState(m_hDeviceObj, band, index, &state);
        // SSIDs that are off get no row, so row and SSID numbers can differ: with the primary on
        // and SSID 1 off, SSID 2 stands in row 1.
        if (state != 1) continue;
        char text[256] = {0};
        int length = 0, broadcast = 0;
        apWirelessGetSSID(m_hDeviceObj, band, index, text, &length, &broadcast);
        int kind = 0;
        int type = ReadSecurity(band, index, kind);
        const WepKeyBlock& wep = m_readBlock.wep;
        // The flag is only raised here, for SSIDs 1 to 7; OnWriteComplete turns it into the
        // new-key message.
        if (m_readBlock.wpaPersonal.keyChange == kKeyChangePeriodical && kind == kSecurityWpaPersonal &&
            index > kPrimary)
            m_bPeriodicalKey = 1;
        if (wep.encryption == 0 && type <= kLastWepType) type = kEncryptionNone;
        AddListRow(index, FieldText(text), band, type);
        if (kind <= kSecurityOpenOrShared && (wep.encryption != 0 || type > kLastWepType))
            m_nWepKeyIndex[index] = wep.keyIndex;
        m_strWepKey[index] = FieldText(wep.key);
    }
}

void CMultiSsidDlg::AddListRow(int index, const CString& ssid, int band, int type) {
    CString indexText = kPrimaryRowText;
    if (index != kPrimary) indexText.Format(kMultiRowFormat, index);
    const int row = m_wndList.InsertRecord(m_wndList.GetItemCount(), indexText);
    if (row < 0) return;
    m_wndList.SetItemText(row, kSsidColumn, ssid);
    m_wndList.SetItemText(row, kBandColumn, band == kBand24 ? "2.4GHz" : "5GHz");
    m_wndList.SetItemText(row, kEncryptionColumn, EncryptionTypeText(type));
    // The primary SSID gets no icons; OnListIconClicked also refuses to delete row 0.
    if (index == kPrimary) return;
    m_wndList.SetItem(row, kEditColumn, LVIF_IMAGE, nullptr, kEditImage, 0, 0, 0);
    m_wndList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, kDeleteImage, 0, 0, 0);
}

// The order of the steps matters: the security lists are filled before the settings select an
// entry in them, the record is read before the security dialog takes it, and the enabling rules
// come last because they depend on the index now selected.
void CMultiSsidDlg::ShowSsid(int band, int index) {
    int mode = 0;
    apWirelessGetApMode(m_hDeviceObj, band, 0, &mode, 0);
    // Once the Access Point warning is shown, the mode to send stays
    // "Access Point" until the next read.
    if (!m_bWarned) m_nApMode = mode;
    WirelessPerformanceRecord performance = {};
    apWirelessGetPerformance(m_hDeviceObj, band, 0, &performance);
    // The editor looks at this member to tell an "802.11n Only" band, so it is stored before
    // SetSecurityChoicesForMode.
    m_nWirelessModeCode = performance.wirelessMode;

    // With Multi-SSID checked, a mode above 1 is to be replaced by Access Point, so the lists
    // already offer that mode's kinds: mode 3 gives 0, while mode 1 stays 1. Unchecked, the
    // device's mode counts.
    const int choices = IsChecked(IDC_MSSID_ENABLE) && mode > 1 ? kAccessPointMode : mode;
    m_pSecurity->ApplyModeToSsidKinds(choices);
    m_pEditor->SetSecurityChoicesForMode(choices);
    m_nBandIndex = band - 1;

    char text[256] = {0};
    int length = 0, broadcast = 0;
    apWirelessGetSSID(m_hDeviceObj, band, index, text, &length, &broadcast);
    int wmm = 0, priority = 0;
    apWirelessGetMultiParamiter(m_hDeviceObj, band, index, &wmm, &priority);
    int kind = 0;
    ReadSecurity(band, index, kind);
    m_pSecurity->KeepApMode(m_nApMode);
    m_pSecurity->SetFromSecurityRecord(m_record);

    m_settings.bandIndex = band == kBand24 ? 0 : 1;
    m_settings.ssidIndex = index;
    m_settings.ssid = FieldText(text);
    m_settings.visibility = broadcast;
    m_settings.security = SecurityIndexOfKind(kind);
    m_settings.priority = priority;
    m_settings.wmm = wmm;
    m_pEditor->SetSsidSettings(m_settings);
    // Read back from the list and not taken from m_settings.security, because a short list may
    // lack the entry. 802.1x is index 3; in a list of three nothing is selected and -1 is passed
    // on.
    SelectSecurityKind(DialogList(*m_pEditor, IDC_MSSID_SECURITY).GetCurSel());
    // Virtual, so a derived page's own enabling rule applies to each SSID shown as well as to
    // clicks.
    OnMultiSsidToggled();
}

void CMultiSsidDlg::OnMultiSsidToggled() {
    if (IsChecked(IDC_MSSID_ENABLE)) {
        // Modes 0 and 1 need no warning. m_bWarned keeps the box from coming back for each SSID
        // shown, since ShowSsid runs this method too.
        if (m_nApMode > 1 && !m_bWarned) {
            LayOutIfDue();
            AfxMessageBox(kApModeWarning);
            // WriteSsid sends this mode, and ShowSsid leaves it alone while m_bWarned is set.
            m_nApMode = kAccessPointMode;
            m_bWarned = 1;
        }
        m_pSecurity->ShowWindow(SW_SHOW);
        m_pEditor->SetMultiSsidEnabled(1);
        for (int id : kListControls) EnableItem(id, TRUE);
    } else {
        m_pSecurity->ShowWindow(SW_HIDE);
        m_pEditor->SetMultiSsidEnabled(0);
        EnableItem(IDC_MSSID_PRIORITY_ENABLE, FALSE);
        // Unchecking makes SetPriorityEnabled below receive 0 and a later save send the priority
        // switch as off. Enabling Multi-SSID again does not bring the check mark back.
        CheckDlgButton(IDC_MSSID_PRIORITY_ENABLE, BST_UNCHECKED);
        EnableItem(IDC_MSSID_LIST, FALSE);
        EnableItem(IDC_MSSID_ADD, FALSE);
    }
    m_pEditor->SetPriorityEnabled(IsChecked(IDC_MSSID_PRIORITY_ENABLE));
    AdjustLayout();
    m_pSecurity->EnableSecurity(m_pEditor->SelectedSsidIndex() != kPrimary);
}

void CMultiSsidDlg::SelectSsid(int index) {
    m_nSsidIndex = index;
    m_pSecurity->EnableSecurity(index != kPrimary);
    ShowSsid(CurrentBand(), index);
    AdjustLayout();
}

// The band index is stored first because CurrentBand derives the band from it: index 1 is band 2.
// The page then falls back to the primary SSID, and ShowSsid fills the security lists once more,
// now with the new band's wireless mode.
void CMultiSsidDlg::SelectBand(int bandIndex) {
    m_nBandIndex = bandIndex;
    const int band = CurrentBand();
    int mode = 0;
    apWirelessGetApMode(m_hDeviceObj, band, 0, &mode, 0);
    m_pSecurity->ApplyModeToSsidKinds(mode);
    m_pEditor->SetSecurityChoicesForMode(mode);
    m_nApMode = mode;
    ReadSwitches(band);
    ReadSsidList(band);
    SelectSsid(kPrimary);
}

void CMultiSsidDlg::SelectSecurityKind(int entry) {
    // One entry number selects in both lists, so both have to be filled for the same mode, as
    // ShowSsid does. An entry of -1 clears the selection here and gives an empty text below.
    DialogList(*m_pSecurity, IDC_AUTH_KIND).SetCurSel(entry);
    m_pSecurity->ShowKindSettings(m_pEditor->SecurityText(entry));
}

// Both checks come before the first staging call, so a refused SSID or security record leaves
// nothing half staged.
void CMultiSsidDlg::ApplySsid() {
    // Brings m_bMultiSsidEnabled up to date with its check box; WriteSsid goes by the member.
    UpdateData(TRUE);
    SsidSettings settings;
    if (!m_pEditor->CollectSsidSettings(settings)) return;
    m_settings = settings;
    const int band = settings.bandIndex != 0 ? kBand5 : kBand24;
    if (settings.ssidIndex == kPrimary) {
        // For the primary SSID only WMM and priority are staged, not its name, visibility or
        // security.
        apWirelessSetMultiParamiter(m_hDeviceObj, band, kPrimary, settings.wmm, settings.priority);
    } else {
        const int kind = m_pEditor->GetSelectedKind();
        // Starting from zero carries nothing over from the SSID sent before. m_record then points
        // at the area for this kind, so no SSID may be read between here and WriteSsid.
        std::memset(&m_writeBlock, 0, sizeof m_writeBlock);
        m_record = {0, kind, SecurityAreaForKind(m_writeBlock, kind)};
        if (!m_pSecurity->FillSecurityRecord(&m_record)) return;
        // This only informs; the save goes on after the box is closed.
        WarnSharedWepKey(settings.ssidIndex);
        WriteSsid(band, settings.ssidIndex);
    }
    SaveMultiSsid();
}

void CMultiSsidDlg::WarnSharedWepKey(int index) {
    const CWepKeyDlg& wep = *m_pSecurity->m_pWepKey;
    // There is nothing to warn about without WEP encryption, or when the key equals the one last
    // read for this SSID.
    if (wep.m_nEncryption != 1 || m_strWepKey[index] == wep.m_strKey) return;
    // The panel counts keys from 0, the stored indexes from 1 with 0 for no key. Panel index 2 is
    // looked up as 3, and an SSID stored with 0 does not match.
    const int keyIndex = wep.m_nKeyIndex + 1;
    for (int other = 0; other < kSsidCount; ++other) {
        if (other != index && m_nWepKeyIndex[other] == keyIndex) {
            AfxMessageBox(kKeySharedWarning);
            return;
        }
    }
}

void CMultiSsidDlg::WriteSsid(int band, int index) {
    apWirelessSetSSID(m_hDeviceObj, band, index, m_settings.ssid, m_settings.ssid.GetLength(),
                      m_settings.visibility == kVisible);
    apWirelessSetMultiParamiter(m_hDeviceObj, band, index, m_settings.wmm, m_settings.priority);
    // Without a kind in the editor the SSID keeps its security.
    if (m_record.kind != kSecurityNone) apWirelessSetSecurity(m_hDeviceObj, band, index, m_record.kind, &m_record);
    // Switching the state on is what adds an SSID, so adding a new one and changing an existing
    // one take the same steps.
    apWirelessSetMssIndividualState(m_hDeviceObj, band, index, 1);
    if (m_bMultiSsidEnabled) apWirelessSetApMode(m_hDeviceObj, band, 0, m_nApMode);
}

// "Save" stages only the two switches and does not collect edits in the panels; after ApplySsid
// the same commit also carries the staged SSID.
void CMultiSsidDlg::SaveMultiSsid() {
    UpdateData(TRUE);
    apWirelessSetMultiSSID(m_hDeviceObj, m_nBandIndex != 0 ? kBand5 : kBand24, m_bMultiSsidEnabled,
                           m_bPriorityEnabled, 0);
    WriteToDevice(TRUE);
}

void CMultiSsidDlg::OnWriteComplete(int status) {
    // Cleared before the list is rebuilt, so the message depends on the SSIDs as they are after
    // this write and not on an earlier read.
    m_bPeriodicalKey = 0;
    // After a failed write the list stays as it was.
    if (status != 0) return;
    ReadSsidList(CurrentBand());
    if (m_bPeriodicalKey) AfxMessageBox(kNewKeyMessage);
}

// The text is parsed because rows skip SSIDs that are off. "Multi-SSID 3" gives 3, and "Primary
// SSID" ends in a letter and gives 0. A single digit is enough for indexes up to 7.
int CMultiSsidDlg::SsidIndexOfRow(int row) {
    const CString text = m_wndList.GetItemText(row, 0);
    const char last = text.IsEmpty() ? 0 : text[text.GetLength() - 1];
    return std::isdigit(static_cast<unsigned char>(last)) ? last - '0' : kPrimary;
}

LRESULT CMultiSsidDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    const int item = static_cast<int>(row);
    if (item < 0 || item >= m_wndList.GetItemCount()) return 0;
    const int index = SsidIndexOfRow(item);
    if (column == kEditColumn) {
        // The editor selects the index, applies its index rule and calls back SelectSsid, so the
        // icon and the "Index" list take the same path.
        m_pEditor->SelectSsidIndex(index);
    } else if (column == kDeleteColumn && item != 0) {
        if (MessageBox(kDeleteQuestion, nullptr, MB_OKCANCEL) != IDOK) return 0;
        // Deleting switches the SSID's state off and stages nothing else; the row goes when
        // OnWriteComplete rebuilds the list.
        apWirelessSetMssIndividualState(m_hDeviceObj, CurrentBand(), index, 0);
        WriteToDevice(TRUE);
    }
    return 0;
}

void CMultiSsidDlg::OnMultiSsidClicked() { OnMultiSsidToggled(); }

void CMultiSsidDlg::OnPriorityClicked() { m_pEditor->SetPriorityEnabled(IsChecked(IDC_MSSID_PRIORITY_ENABLE)); }

void CMultiSsidDlg::OnAddClicked() { ApplySsid(); }

void CMultiSsidDlg::OnSaveClicked() { SaveMultiSsid(); }

bool CMultiSsidDlg::IsChecked(int id) { return IsDlgButtonChecked(id) == BST_CHECKED; }

void CMultiSsidDlg::EnableItem(int id, BOOL enable) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

// Layout.

void CMultiSsidDlg::AdjustLayout() {
    if (m_nLayoutHolds > 0) m_bLayoutDue = true;
    else LayOutPage();
}

void CMultiSsidDlg::ReleaseLayout() {
    // Holds nest: the layout runs when the count returns to 0, and a release without a hold does
    // nothing.
    if (m_nLayoutHolds > 0 && --m_nLayoutHolds == 0) LayOutIfDue();
}

void CMultiSsidDlg::LayOutIfDue() {
    if (!m_bLayoutDue) return;
    m_bLayoutDue = false;
    LayOutPage();
}

void CMultiSsidDlg::LayOutPage() {
    CWnd* enable = GetDlgItem(IDC_MSSID_ENABLE);
    // The panel pointers are null until OnCreate and the list is bound in OnInitDialog, so an
    // earlier request is dropped.
    if (!enable || !m_pEditor || !m_pEditor->m_hWnd || !m_pSecurity || !m_pSecurity->m_hWnd || !m_wndList.m_hWnd)
        return;
    // Positions are worked out for an unscrolled page; a scroll offset would otherwise shift the
    // measured rectangles.
    ScrollToOrigin();
    const CRect check = ChildRectIn(*this, *enable);
    MoveWindowTo(*m_pEditor, check.left, check.bottom + kEditorGap);
    int y = ChildRectIn(*this, *m_pEditor).bottom;
    // The style bit is tested because IsWindowVisible is also false while a parent is hidden.
    // Without the security dialog y stays at the editor's bottom and the list moves up.
    if ((m_pSecurity->GetStyle() & WS_VISIBLE) || IsChecked(IDC_MSSID_ENABLE)) {
        MoveWindowTo(*m_pSecurity, check.left, y + kSecurityGap);
        y = ChildRectIn(*this, *m_pSecurity).bottom;
    }
    const int height = LayoutBelow(y);
    // The height from LayoutBelow leaves out its two gaps of 10, so the margin of 40 covers them
    // and leaves 20 pixels under "Save".
    SetScrollSize(ChildRectIn(*this, *m_pSecurity).Width(), y + height + kScrollMargin);
}

int CMultiSsidDlg::LayoutBelow(int y) {
    CWnd* add = GetDlgItem(IDC_MSSID_ADD);
    CWnd* save = GetDlgItem(IDC_MSSID_SAVE);
    if (!add || !save || !m_wndList.m_hWnd) return 0;
    const CRect addRect = ChildRectIn(*this, *add);
    const CRect saveRect = ChildRectIn(*this, *save);
    const CRect listRect = ChildRectIn(*this, m_wndList);
    // "Add" stands at y with the list under it: for y 300 and a button 20 high, the list starts at
    // 330.
    const int listTop = y + addRect.Height() + kListGap;
    MoveWindowTo(m_wndList, kListLeft, listTop);
    const int listRight = kListLeft + listRect.Width();
    // "Save" ends flush with the list's right edge, and "Add" stands 3 pixels to its left.
    const int saveLeft = listRight - saveRect.Width();
    MoveWindowTo(*save, saveLeft, listTop + listRect.Height() + kListGap);
    MoveWindowTo(*add, saveLeft - kAddGap - addRect.Width(), y);
    return addRect.Height() + saveRect.Height() + listRect.Height();
}

// The model's page.

BOOL CModelMultiSsidDlg::OnInitDialog() {
    CMultiSsidDlg::OnInitDialog();
    DialogList(*m_pEditor, IDC_MSSID_BAND).EnableWindow(FALSE);
    FillList(DialogList(*m_pEditor, IDC_MSSID_INDEX), kModelSsidIndexes);
    return TRUE;
}

void CModelMultiSsidDlg::OnMultiSsidToggled() {
    CMultiSsidDlg::OnMultiSsidToggled();
    // The base method calls SetMultiSsidEnabled, which enables "Band" whether the switch is on or
    // off, so the list has to be disabled again after it.
    DialogList(*m_pEditor, IDC_MSSID_BAND).EnableWindow(FALSE);
}
