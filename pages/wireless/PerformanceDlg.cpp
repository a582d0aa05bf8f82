// The Performance page and the model's page.
#include "PerformanceDlg.h"

#include "ChildPanels.h"
#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "PerformanceTables.h"
#include "WindowPlacement.h"
#include "WirelessPerformanceDlg.h"
#include "resource.h"

namespace {

const char kPagePath[] = "Advanced \\ Performance";
const char* const kBandTexts[] = {"2.4GHz", "5GHz"};
const int kFirstBand = 1, kSecondBand = 2;
// The call is given no buffer length, so a buffer handed to it must not be made smaller than this.
const int kListSize = 256;  // each rate list of apWirelessGetList
const UINT_PTR kBusyTimer = 1;
const int kLockedCoexistence = 1;
const int kCoexistenceEnabled = 1;
const int kClientApMode = 3;  // Wireless Client: no coexistence choice

// Places below the panel, in dialog units.
const int kRowPitch = 16;
const int kRadioWidth = 50;
const int kRadioHeight = 10;
const int kRadioGap = 5;
const int kBottomMargin = 8;

// Maps a width as the right edge of a rectangle that starts at 0, so the result follows the
// dialog's font. With a horizontal base unit of 8 pixels, 50 units become 50 * 8 / 4 = 100 pixels.
int DialogUnitsX(CWnd& dialog, int units) {
    CRect rect(0, 0, units, 0);
    ::MapDialogRect(dialog.m_hWnd, &rect);
    return rect.right;
}

// Vertical units are eighths of the base height: with a base of 16 pixels, 16 units become 32
// pixels.
int DialogUnitsY(CWnd& dialog, int units) {
    CRect rect(0, 0, 0, units);
    ::MapDialogRect(dialog.m_hWnd, &rect);
    return rect.bottom;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPerformanceDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_PERF_BAND, OnBandChanged)
    ON_BN_CLICKED(IDC_PERF_SAVE, OnSaveClicked)
END_MESSAGE_MAP()

CPerformanceDlg::CPerformanceDlg(CWnd* parent) : CTopPageDlg(IDD_PERFORMANCE, parent), m_strPagePath(kPagePath) {}

// The message handler only forwards to a virtual method. That lets the model's page add its
// controls without a message map of its own.
int CPerformanceDlg::OnCreate(LPCREATESTRUCT cs) { return CreatePerformanceControls(cs); }

int CPerformanceDlg::CreatePerformanceControls(LPCREATESTRUCT cs) {
    // Returning -1 from WM_CREATE makes Windows give up the creation of the page. The base goes
    // first because the panel needs this window as its parent.
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pPanel = new CWirelessPerformanceDlg(this);
    if (!m_pPanel->Create(IDD_WIRELESS_PERFORMANCE, this)) return -1;
    m_pPanel->ShowWindow(SW_SHOW);
    // The reads and writes of both page classes go through this object, so it has to be opened
    // before the first read completes.
    m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
    return 0;
}

void CPerformanceDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    // Releases the panel object that CreatePerformanceControls allocated; it belongs to the page.
    DeletePanels(m_pPanel);
}

BOOL CPerformanceDlg::OnInitDialog() {
    // WM_CREATE comes before WM_INITDIALOG, so the panel already exists when the layout below uses
    // it.
    CTopPageDlg::OnInitDialog();
    for (const char* text : kBandTexts)
        SendDlgItemMessage(IDC_PERF_BAND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Follows the adding of the texts, because the exchange can only select an entry that is in
    // the list.
    UpdateData(FALSE);
    LayoutBelowBandRow();
    return TRUE;
}

// The panel under the band row, Save under the panel.
void CPerformanceDlg::LayoutBelowBandRow() {
    // The panel is moved before anything is measured: Save takes its top from the panel's new
    // bottom edge and its left from the panel's radio list. The scroll range then ends a margin
    // below Save.
    MoveWindowTo(*m_pPanel, 0, ChildRectIn(*this, *GetDlgItem(IDC_PERF_BAND)).bottom);
    const CRect panel = ChildRectIn(*this, *m_pPanel);
    const CRect list = ChildRectIn(*this, *m_pPanel->GetDlgItem(IDC_PERF_RADIO));
    CWnd& save = *GetDlgItem(IDC_PERF_SAVE);
    MoveWindowTo(save, list.left, panel.bottom);
    SetScrollSize(panel.right, ChildRectIn(*this, save).bottom + DialogUnitsY(*this, kBottomMargin));
}

void CPerformanceDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PERF_BAND, m_nBandIndex);
}

// The main window stays enabled while the read runs.
BOOL CPerformanceDlg::BeforeSendGetPacket() {
    BeginBusyKeepingWindow(kReadGroupMask, kBusyPeriodMs);
    return TRUE;
}

// Ends the busy state that BeforeSendGetPacket began.
void CPerformanceDlg::OnTimer(UINT_PTR id) { EndBusyOnTimer(id); }

// A save is not followed by a read.
void CPerformanceDlg::OnWriteComplete(int status) { CTopPageDlg::OnWriteComplete(status); }

// The band shown after a read is the device's current one, whatever the list had selected;
// ReadBandPerformance moves the list to it.
void CPerformanceDlg::OnReadComplete() { ReadBandPerformance(apWirelessGetCurBand(m_hDeviceObj)); }

void CPerformanceDlg::OnBandChanged() {
    // The list is asked directly, since m_nBandIndex still holds the old choice until the next
    // exchange.
    const int index = static_cast<int>(SendDlgItemMessage(IDC_PERF_BAND, CB_GETCURSEL));
    m_pPanel->m_nBandIndex = index;
    SelectPerformanceBand(index);
}

void CPerformanceDlg::SelectPerformanceBand(int index) { ReadBandPerformance(index ? kSecondBand : kFirstBand); }

// Fetches everything about one band and then shows it. The AP mode and security come first, the
// record next, and the panel gets its band index, WEP/TKIP flag and rate lists before
// SetPerformanceValues, which is passed the record alone.
void CPerformanceDlg::ReadBandPerformance(int band) {
    m_nBandCount = apWirelessGetBandCount(m_hDeviceObj);
    // Bands count from 1 and the list from 0, so band 2 selects entry 1, "5GHz".
    m_nBandIndex = band - 1;
    // Preset so that a call that fills nothing in leaves mode 0 and not the mode of the band read
    // before.
    m_nApMode = 0;
    apWirelessGetApMode(m_hDeviceObj, band, 0, &m_nApMode, nullptr);
    m_bWepOrTkip = ReadWepOrTkip(band);
    ReadRecordAndLists(band);
    // These two are set after ReadRecordAndLists, which replaces the whole record and would wipe
    // them.
    m_record.bandCount = m_nBandCount;
    m_record.apMode = m_nApMode;
    m_pPanel->m_nBandIndex = m_nBandIndex;
    m_pPanel->m_bWepOrTkip = m_bWepOrTkip;
    m_pPanel->SetPerformanceValues(m_record);
    ShowCoexistence();
    // Puts m_nBandIndex into the band list, so the list agrees with the values shown.
    UpdateData(FALSE);
}

// The security of the band's primary SSID, read into a whole zero-filled
// block of this function.
bool CPerformanceDlg::ReadWepOrTkip(int band) {
    m_nSecurityKind = 0;
    // The first call passes no record and asks for the kind alone; the second passes that kind
    // together with the block to fill.
    apWirelessGetSecurity(m_hDeviceObj, band, 0, &m_nSecurityKind, nullptr);
    SecurityBlock block = {};
    m_securityRecord = {0, 0, &block};
    apWirelessGetSecurity(m_hDeviceObj, band, 0, &m_nSecurityKind, &m_securityRecord);
    const bool uses = UsesWepOrTkip(m_nSecurityKind, block);
    // The block lives on this function's stack while the record is a member, so the pointer must
    // be cleared before returning or it would dangle.
    m_securityRecord.block = nullptr;
    return uses;
}

void CPerformanceDlg::ReadRecordAndLists(int band) {
    // Starts from an empty record, so nothing of the band read before can remain in it.
    m_record = WirelessPerformanceRecord();
    apWirelessGetPerformance(m_hDeviceObj, band, 0, &m_record);
    // Zero-filled, so a list the call leaves untouched reads as empty text.
    char dataRates[kListSize] = {0};
    char multicastRates[kListSize] = {0};
    apWirelessGetList(m_hDeviceObj, band, nullptr, nullptr, dataRates, multicastRates, nullptr, nullptr);
    m_pPanel->m_strDataRateList = FieldText(dataRates);
    m_pPanel->m_strMulticastList = FieldText(multicastRates);
}

// The choice is not offered with the lock, on 5 GHz and to a wireless
// client; the radios show the record's state all the same.
void CPerformanceDlg::ShowCoexistence() {
    // The base page does not create the row, so for it there is nothing to show.
    if (!m_wndCoexistenceEnable.m_hWnd) return;
    const bool enabled = m_record.coexistence == kCoexistenceEnabled;
    m_wndCoexistenceEnable.SetCheck(enabled ? BST_CHECKED : BST_UNCHECKED);
    m_wndCoexistenceDisable.SetCheck(enabled ? BST_UNCHECKED : BST_CHECKED);
    // All three conditions must hold. On 5 GHz the index is 1, and 1 + 1 equals kSecondBand, so
    // the radios are disabled there.
    const BOOL offered = m_record.coexistenceLock != kLockedCoexistence && m_nBandIndex + 1 != kSecondBand &&
                         m_nApMode != kClientApMode;
    m_wndCoexistenceEnable.EnableWindow(offered);
    m_wndCoexistenceDisable.EnableWindow(offered);
}

void CPerformanceDlg::StagePerformance(int band) {
    // The record goes to the band chosen in the list, which may differ from the device's current
    // band, so that band is made current first.
    apWirelessSetCurBand(m_hDeviceObj, band);
    apWirelessSetPerformance(m_hDeviceObj, band, 0, &m_record);
}

BOOL CPerformanceDlg::CollectPerformance() {
    UpdateData(TRUE);
    // The panel works on the record the last read filled, so a field it does not change is written
    // back with the value read.
    return m_pPanel->GetPerformanceValues(m_record);
}

void CPerformanceDlg::SendPerformance() {
    StagePerformance(m_nBandIndex + 1);
    ApplySettings();
}

// Nothing is staged when the panel refuses a value, so a failed check sends no part of the record.
void CPerformanceDlg::SavePerformance() {
    if (CollectPerformance()) SendPerformance();
}

void CPerformanceDlg::OnSaveClicked() { SavePerformance(); }

int CModelPerformanceDlg::CreatePerformanceControls(LPCREATESTRUCT cs) {
    if (CPerformanceDlg::CreatePerformanceControls(cs) == -1) return -1;
    // The controls are created with no size; LayoutModelRows places them once the panel's rows can
    // be measured.
    const CRect none(0, 0, 0, 0);
    const DWORD visible = WS_CHILD | WS_VISIBLE;
    m_wndCoexistenceLabel.Create("HT20/40 Coexistence", visible | SS_LEFT, none, this, IDC_PERF_COEXISTENCE_LABEL);
    // WS_GROUP starts a radio group here and "Disable" is created without it. Both thus belong to
    // one group, and checking one clears the other.
    m_wndCoexistenceEnable.Create("Enable", visible | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, none, this,
                                  IDC_PERF_COEXISTENCE_ENABLE);
    m_wndCoexistenceDisable.Create("Disable", visible | BS_AUTORADIOBUTTON, none, this, IDC_PERF_COEXISTENCE_DISABLE);
    return 0;
}

BOOL CModelPerformanceDlg::OnInitDialog() {
    // The base lays the page out with its band row; LayoutModelRows must come afterwards, as it
    // moves the same panel and Save button again.
    CPerformanceDlg::OnInitDialog();
    LayoutModelRows();
    return TRUE;
}

// The device's current band only: the band row hidden, the panel at the
// top; the coexistence row under the multicast row, Save under it.
void CModelPerformanceDlg::LayoutModelRows() {
    CWnd& band = *GetDlgItem(IDC_PERF_BAND);
    // The list is hidden and not destroyed, because DoDataExchange still exchanges m_nBandIndex
    // with it.
    band.ShowWindow(SW_HIDE);
    band.EnableWindow(FALSE);
    GetDlgItem(IDC_PERF_BAND_LABEL)->ShowWindow(SW_HIDE);
    MoveWindowTo(*m_pPanel, 0, 0);
    // Must precede the measuring below, since the coexistence row takes its place from the moved
    // multicast row.
    m_pPanel->MoveMulticastRowUp();
    const CRect label = ChildRectIn(*this, *m_pPanel->GetDlgItem(IDC_PERF_MULTICAST_LABEL));
    const CRect list = ChildRectIn(*this, *m_pPanel->GetDlgItem(IDC_PERF_MULTICAST));
    const int top = label.top + DialogUnitsY(*this, kRowPitch);
    const int radioWidth = DialogUnitsX(*this, kRadioWidth);
    const int radioHeight = DialogUnitsY(*this, kRadioHeight);
    // Centres the radios on the label: with a radio 20 pixels high and a label of 16, the radio
    // starts (20 - 16) / 2 = 2 pixels above it.
    const int radioTop = top - (radioHeight - label.Height()) / 2;
    CWnd* const row[] = {&m_wndCoexistenceLabel, &m_wndCoexistenceEnable, &m_wndCoexistenceDisable};
    // Controls made with Create start with the system font, so they are given the dialog's.
    for (CWnd* control : row) control->SetFont(GetFont());
    PlaceWindow(m_wndCoexistenceLabel, label.left, top, label.Width(), label.Height());
    PlaceWindow(m_wndCoexistenceEnable, list.left, radioTop, radioWidth, radioHeight);
    PlaceWindow(m_wndCoexistenceDisable, list.left + radioWidth + DialogUnitsX(*this, kRadioGap), radioTop,
                radioWidth, radioHeight);
    CWnd& save = *GetDlgItem(IDC_PERF_SAVE);
    MoveWindowTo(save, list.left, top + DialogUnitsY(*this, kRowPitch));
    SetScrollSize(ChildRectIn(*this, *m_pPanel).right, ChildRectIn(*this, save).bottom + DialogUnitsY(*this, kBottomMargin));
}

// The band is not made current here, because this page shows the band that OnReadComplete found to
// be current.
void CModelPerformanceDlg::StagePerformance(int band) { apWirelessSetPerformance(m_hDeviceObj, band, 0, &m_record); }

void CModelPerformanceDlg::SavePerformance() {
    if (!CollectPerformance()) return;
    // The panel knows nothing of this row, so its value enters the record between the check and
    // the staging. The radios show the read state even when disabled, so a save then returns that
    // state, with a value other than 1 written as 0.
    m_record.coexistence = m_wndCoexistenceEnable.GetCheck() == BST_CHECKED ? 1 : 0;
    SendPerformance();
}
