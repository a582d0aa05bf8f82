// The Filters page.
// Winsock before the window headers.
#include "LocalAddress.h"

#include "FilterDlg.h"

#include "AclFileDlg.h"
#include "ChildPanels.h"
#include "DeviceHandles.h"
#include "FilterTabDlg.h"
#include "HostSettings.h"
#include "MacAclListDlg.h"
#include "MainFrm.h"
#include "PageWait.h"
#include "TabPanels.h"
#include "UploadCheck.h"
#include "WlanPartitionDlg.h"
#include "ZRX4410App.h"
#include "afxdlgs.h"
#include "resource.h"

namespace {

const char kPagePath[] = "Advanced \\ Filter";
const char kAclTabText[] = "Wireless MAC ACL";
const char kPartitionTabText[] = "WLAN Partition";
const char kRefreshText[] = "Refresh gettings, Please wait...";
const char kUploadWaitText[] = "Acl File upgrade, please wait...";
const char kDownloadWaitText[] = "Connect to Server, please wait...";
const char kDownloadFilter[] = "(*.ACL)|*.acl|(*.*)|*.*||";

// Each goes to apStyleModify just before a read: kReadGroups in BeforeSendGetPacket, kRereadGroups
// in OnWriteComplete once a commit has succeeded.
const DWORD kReadGroups = 31;
const DWORD kRereadGroups = 22;
// These delays all arm kWaitTimer. SetTimer on an ID already in use replaces its interval, so the
// latest call decides when EndWait runs.
const UINT kDoneDelayMs = 100;
const UINT kCommitBusyMs = 500;
const UINT kGuardMarginMs = 5000;
const int kTransferTimeoutMs = 4000;
const int kRejectedFile = 500;
const int kSetAsideFailed = -1;  // the old file could not be put aside
const int kStationSelector = 1;

// Where the tabs sit in the tab control, and what each leaves of its size.
const CPoint kTabOrigin(0, 24);
const CSize kAclTabMargin(2, 44);
const CSize kPartitionTabMargin(2, 38);

enum Outcome { kSuccess, kRejected, kOtherFailure };

// What a finished transfer shows in the wait dialog, then in the message box
// once timer 1 has run.
struct AclTransferOutcome {
    int kind;
    Outcome outcome;
    const char* waitText;
    const char* boxText;
};

// Both transfer kinds have a row for each of the three outcomes, so a lookup fails only for some
// other kind, such as 0 when no transfer is under way.
const AclTransferOutcome kOutcomes[] = {
    {TRANSFER_ACL_UPLOAD, kSuccess, "Upgrade ACL file success!", "Upgrading ACL file Success,Please refresh this page."},
    {TRANSFER_ACL_UPLOAD, kRejected, "Wrong image file!", "Wrong ACL file!"},
    {TRANSFER_ACL_UPLOAD, kOtherFailure, "Upgrade ACL file Fail !", "Upgrading ACL file fail,please try again."},
    {TRANSFER_ACL_DOWNLOAD, kSuccess, "Save ACL file Success.", "Saving ACL file Success."},
    {TRANSFER_ACL_DOWNLOAD, kRejected, "Save ACL file Fail.", "Saving ACL file fail,please try again."},
    {TRANSFER_ACL_DOWNLOAD, kOtherFailure, "Save ACL file Fail.", "Saving ACL file fail,please try again."},
};

// 0 is success and 500 a rejected file. Any other code, such as the -1 of kSetAsideFailed, counts
// as an ordinary failure.
Outcome OutcomeOf(int code) {
    if (code == 0) return kSuccess;
    return code == kRejectedFile ? kRejected : kOtherFailure;
}

const AclTransferOutcome* FindOutcome(int kind, int code) {
    const Outcome outcome = OutcomeOf(code);
    for (const AclTransferOutcome& entry : kOutcomes)
        if (entry.kind == kind && entry.outcome == outcome) return &entry;
    return nullptr;
}

// For "C:\acl\list.acl" the last backslash is at 6, so the name starts at 7. Without a backslash
// ReverseFind gives -1 and the whole text is returned.
CString FileNameOf(const CString& path) { return path.Mid(path.ReverseFind('\\') + 1); }

void SetFrameBusy(int busy) {
    auto* frame = static_cast<CMainFrame*>(AfxGetMainWnd());
    if (frame) frame->m_bBusy = busy;
}

// Overwrites the characters before the length becomes 0, because emptying the string alone would
// leave them in memory. SecureZeroMemory is used since the optimizer does not drop it as it may a
// plain memset.
void WipeText(CString& text) {
    const int length = text.GetLength();
    if (length) SecureZeroMemory(text.GetBuffer(length), length);
    text.ReleaseBuffer(0);
}

// The buffer starts zeroed, so a code for which the library writes no text gives an empty string.
CString LibraryMessage(int code) {
    char text[256] = {0};
    apSnmpGetErrorMsg(code, text);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFilterDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_NOTIFY(TCN_SELCHANGE, IDC_FILTER_TABS, OnTabChanged)
END_MESSAGE_MAP()

CFilterDlg::CFilterDlg(CWnd* parent) : CTopPageDlg(IDD_FILTER, parent), m_strPagePath(kPagePath) {}

// Wipes an account that EndWait has not wiped, for example after a file was refused and no
// transfer followed.
CFilterDlg::~CFilterDlg() {
    FreePageWait(m_pWaitDlg);
    ForgetAccount();
}

// The message map reaches this handler, which calls a virtual method; the derived page can
// therefore extend creation without a WM_CREATE entry of its own.
int CFilterDlg::OnCreate(LPCREATESTRUCT cs) { return CreateFilterTabs(cs); }

// Runs during WM_CREATE, so both tabs exist by the time OnInitDialog puts them into the tab
// control.
int CFilterDlg::CreateFilterTabs(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pAclTab = new CMacAclTabDlg(this);
    m_pPartitionTab = new CWlanPartitionTabDlg(this);
    m_pAclTab->Create(IDD_MAC_ACL_TAB, this);
    m_pAclTab->ShowWindow(SW_SHOW);
    m_pPartitionTab->Create(IDD_WLAN_PARTITION_TAB, this);
    // Must name the tab that is showing, since OnTabChanged hands it to SwitchTabPanel as the one
    // to leave.
    m_pCurrentTab = m_pAclTab;
    m_hDeviceObj = apAdvFilterOpen(g_hPageSession, 0);
    m_hMonitorObj = apSysMonitorOpen(g_hPageSession, 0, 0);
    m_hCommandObj = apSysCommandObjOpen(g_hPageSession, 0);
    return 0;
}

void CFilterDlg::OnDestroy() {
    // A wait or transfer still running ends with the page; a download's old
    // file goes back.
    KillTimer(kWaitTimer);
    FreePageWait(m_pWaitDlg);
    m_oldDownload.Restore();
    CTopPageDlg::OnDestroy();
    // The timer is already stopped here. EndWait uses the ACL tab, so it must not run once the
    // panels are deleted.
    DeletePanels(m_pAclTab, m_pPartitionTab);
    m_pCurrentTab = nullptr;
    if (m_hCommandObj) apSysCommandObjClose(m_hCommandObj);
    m_hCommandObj = nullptr;
}

BOOL CFilterDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    m_wndTabs.SubclassDlgItem(IDC_FILTER_TABS, this);
    const TabPanel tabs[] = {{kAclTabText, m_pAclTab}, {kPartitionTabText, m_pPartitionTab}};
    InsertTabPanels(m_wndTabs, tabs);
    CRect client;
    GetClientRect(&client);
    // A WM_SIZE that came before the tab control was attached did nothing in ArrangeTabs, so the
    // first layout is made here.
    ArrangeTabs(client.Width(), client.Height());
    return TRUE;
}

void CFilterDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    ArrangeTabs(cx, cy);
}

// Sizes both tabs, the hidden one too, so that a switch needs no new layout. In a client area of
// 600 by 400 the ACL tab gets 598 by 356 at (0, 24), and the partition tab 598 by 362.
void CFilterDlg::ArrangeTabs(int cx, int cy) {
    if (!m_wndTabs.m_hWnd || !m_pAclTab || !m_pPartitionTab) return;
    m_wndTabs.MoveWindow(0, 0, cx, cy);
    const struct {
        CConfigPageDlg* tab;
        CSize margin;
    } tabs[] = {{m_pAclTab, kAclTabMargin}, {m_pPartitionTab, kPartitionTabMargin}};
    for (const auto& t : tabs)
        ::SetWindowPos(t.tab->m_hWnd, HWND_TOP, kTabOrigin.x, kTabOrigin.y, cx - t.margin.cx, cy - t.margin.cy,
                       SWP_NOACTIVATE);
}

void CFilterDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    SwitchTabPanel(m_pCurrentTab, SelectedTabPanel(m_wndTabs));
    *result = 0;
}

// Reading.

int CFilterDlg::ReadReportedBand() {
    // Starts at 1, so that band index 0 results if the call leaves the value alone.
    int band = 1;
    apFilterBandGet(m_hDeviceObj, &band);
    // Band 2 gives index 1; 1, 0 or a negative value gives index 0. The band itself is returned as
    // reported, without this limit.
    m_nBandIndex = band > 1 ? band - 1 : 0;
    return band;
}

// Settings are shown at once, while stations arrive later through StationsCallback. The short
// timer replaces the guard and does not wait for them.
void CFilterDlg::OnReadComplete() {
    const int band = ReadReportedBand();
    ReadFilterBand(band);
    RefreshStations(band);
    SetTimer(kWaitTimer, kDoneDelayMs);
}

void CFilterDlg::ReadFilterBand(int band) {
    int mode = 0;
    RecordCount header = {};
    const CountedRecords<AclEntryRecord> entries = ReadCountedRecords<AclEntryRecord>(
        header, [&](RecordCount* query) { return apAdvFilterACLGet(m_hDeviceObj, band, &mode, query); });
    int linkIntegrity = 0, ethernetToWlan = 0, operatingMode = 0, multiSsid = 0;
    CSsidPartitionBuffer states;
    apAdvFilterWLANPartitionGet(m_hDeviceObj, band, &linkIntegrity, &ethernetToWlan, &operatingMode, &multiSsid,
                                states.Record());
    // Shown only after both queries, because the ACL panel also needs the operating mode, which
    // comes from the partition query.
    m_pAclTab->m_listPanel.ShowAcl(band, mode, entries, operatingMode);
    m_pPartitionTab->m_partitionPanel.ShowPartition(band, linkIntegrity, ethernetToWlan, operatingMode);
    m_pPartitionTab->m_ssidPanel.ShowStates(states, multiSsid, operatingMode);
}

// The list is emptied first, so that a refresh that fails leaves no earlier stations on show. The
// page pointer travels as a DWORD, which holds it only where pointers have 32 bits.
void CFilterDlg::RefreshStations(int selector) {
    m_pAclTab->m_listPanel.ClearStations();
    const int code = apSysMonitorRefresh(m_hMonitorObj, selector, &StationsCallback, reinterpret_cast<DWORD>(this),
                                         AP_MODE_ASYNC);
    if (code != 0) ShowStationFailure(LibraryMessage(code));
}

// The meaning of the arguments depends on code: with 0, data is the monitor handle to query;
// otherwise message holds the text to show.
int AP_CALL CFilterDlg::StationsCallback(DWORD data, int code, const char* message, DWORD context, const char*) {
    auto* page = reinterpret_cast<CFilterDlg*>(context);
    if (code != 0) page->ShowStationFailure(message);
    else page->ShowStations(reinterpret_cast<AP_HANDLE>(data));
    return 0;
}

void CFilterDlg::ShowStationFailure(const CString& message) {
    // Kept as the page's last message: the end of the wait shows it again.
    m_strLastMessage = message;
    ShowStatusText(message);
}

// The band handed to the panel comes from m_nBandIndex, not from the selector of the refresh:
// index 1 asks for band 2.
void CFilterDlg::ShowStations(AP_HANDLE monitor) {
    RecordCount header = {};
    const CountedRecords<MonitorStationRecord> stations = ReadCountedRecords<MonitorStationRecord>(
        header, [&](RecordCount* query) { return apSysMonitorQueryInfor(monitor, query); });
    m_pAclTab->m_listPanel.ShowStations(stations, m_nBandIndex + 1);
}

// Starts no device read and no station refresh. It shows what the library already holds, so a read
// must have gone before.
void CFilterDlg::SelectFilterBand(int bandIndex) {
    m_nBandIndex = bandIndex;
    ReadFilterBand(bandIndex + 1);
    ShowStations(m_hMonitorObj);
}

// Writing.

void CFilterDlg::StageAclForBand(int band, int listIndex, const CString& macDigits, int operation) {
    apFilterBandSet(m_hDeviceObj, band);
    AclEntryRecord entry = {};
    PutField(entry.mac, macDigits);
    if (operation == kAclAdd) {
        // An add also stages the mode now chosen in the list, numbered from 1: index 0 becomes
        // kAclAccept, index 2 kAclDisable. A delete leaves the mode alone.
        apAdvFilterACLSet(m_hDeviceObj, band, listIndex + 1);
        apAdvFilterACLAdd(m_hDeviceObj, band, 0, &entry);
    } else if (operation == kAclDelete) {
        apAdvFilterACLDetete(m_hDeviceObj, band, &entry);
    } else {
        apAdvFilterACLSet(m_hDeviceObj, band, listIndex + 1);
    }
    // Virtual, so the derived page commits under its wait dialog, and this class with the busy
    // flag alone.
    CommitFilter();
}

void CFilterDlg::StageAcl(int bandIndex, int listIndex, const CString& macDigits, int operation) {
    StageAclForBand(bandIndex + 1, listIndex, macDigits, operation);
}

// The states pointer must give at least kSsidPartitionCount values, as that many are copied
// without a check.
void CFilterDlg::StageWlanPartition(int bandIndex, int linkIntegrity, int ethernetToWlan, const int* states) {
    const int band = bandIndex + 1;
    apFilterBandSet(m_hDeviceObj, band);
    CSsidPartitionBuffer record;
    for (int i = 0; i < kSsidPartitionCount; ++i) record[i] = states[i];
    apAdvFilterWLANPartitionSet(m_hDeviceObj, band, linkIntegrity, ethernetToWlan, record.Record());
    CommitFilter();
}

// Opens no dialog: the frame is marked busy, and after 500 ms EndWait takes its branch without a
// dialog and clears the mark.
void CFilterDlg::CommitFilter() {
    SetFrameBusy(1);
    SetTimer(kWaitTimer, kCommitBusyMs);
    WriteToDevice(TRUE);
}

// After a failed write nothing is read again, and the timer already running ends the wait. After a
// good one the guard starts afresh, so the read that follows gets its full time.
void CFilterDlg::OnWriteComplete(int status) {
    if (status != 0) return;
    apStyleModify(m_hDeviceObj, kRereadGroups, 0);
    if (m_pWaitDlg) StartWaitGuard();
    ReadFromDevice(TRUE);
}

// The wait and its end.

void CFilterDlg::OpenDeviceWait() {
    OpenPageWait(this, m_pWaitDlg, kRefreshText);
    // Only a completion of this wait's requests gives the status bar a new message.
    m_strLastMessage.Empty();
    StartWaitGuard();
}

// With a library timeout of 3000 ms the guard fires after 8000 ms, later than the library's own
// limit. A completion before that replaces it with the 100 ms delay.
void CFilterDlg::StartWaitGuard() {
    SetTimer(kWaitTimer, static_cast<UINT>(theApp.m_nSnmpTimeout) + kGuardMarginMs);
}

void CFilterDlg::OnTimer(UINT_PTR id) {
    if (id == kWaitTimer) EndWait();
    else Default();
}

void CFilterDlg::EndWait() {
    // Stopped first, because a timer repeats: the message box in AnnounceTransfer runs its own
    // message loop, and another tick would enter EndWait again.
    KillTimer(kWaitTimer);
    EnableMainWindow(TRUE);
    if (m_pWaitDlg) {
        EndPageWait(m_pWaitDlg);
        // Happens at the end of any wait that had a dialog, a read or commit included.
        m_pAclTab->m_filePanel.ClearUploadPath();
        AnnounceTransfer();
    } else {
        SetFrameBusy(0);
        // Sent after the busy flag is cleared, so that the cursor is chosen again without waiting
        // for a mouse move.
        SendMessage(WM_SETCURSOR, 0, 0);
    }
    // A request that never started or never completed leaves the library's
    // message where it is.
    if (!m_strLastMessage.IsEmpty()) ShowStatusText(m_strLastMessage);
    // The kind is cleared last, since AnnounceTransfer and this test still need it. Ending a read
    // or commit leaves the account alone.
    if (m_nTransferKind) ForgetAccount();
    m_nTransferKind = 0;
}

void CFilterDlg::AnnounceTransfer() {
    if (!m_nTransferKind) return;  // nothing after a read
    // Finds the same row that supplied the wait text. An upload that ended with 500 showed "Wrong
    // image file!" and now gives "Wrong ACL file!".
    const AclTransferOutcome* outcome =
        FindOutcome(m_nTransferKind, m_nTransferOutcome == kTransferSucceeded ? 0 : m_nLastResult);
    if (outcome) AfxMessageBox(outcome->boxText, MB_OK);
}

void CFilterDlg::ForgetAccount() {
    WipeText(m_strFtpUser);
    WipeText(m_strFtpPassword);
}

// Transfers.

void CFilterDlg::StageTransferBand() {
    // The band comes from the panel's own selection, fetched by UpdateData, and not from the
    // page's index.
    CMacAclListDlg* list = &m_pAclTab->m_listPanel;
    list->UpdateData(TRUE);
    apFilterBandSet(m_hDeviceObj, list->m_nBandIndex + 1);
    WriteToDevice(FALSE);
}

void CFilterDlg::UploadAcl(const CString& path) {
    m_nTransferKind = TRANSFER_ACL_UPLOAD;
    UpdateData(TRUE);
    StageTransferBand();
    CString file = path, pcAddress;
    if (!PrepareUploadFile(file, m_strFtpUser, m_strFtpPassword, pcAddress, m_nTransferKind)) {
        // Back to none, so that the next EndWait does not announce a transfer that never began.
        m_nTransferKind = 0;
        return;
    }
    StartTransfer(file, pcAddress, kUploadWaitText);
}

void CFilterDlg::DownloadAcl() {
    StageTransferBand();
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDownloadFilter, this);
    // A remote transfer takes only the name the operator gives here.
    if (dialog.DoModal() != IDOK) return;
    CString path = dialog.GetPathName(), pcAddress;
    // Set only once the file dialog is accepted; after a cancel there is no transfer to announce.
    m_nTransferKind = TRANSFER_ACL_DOWNLOAD;
    UpdateData(TRUE);
    if (!PrepareUploadFile(path, m_strFtpUser, m_strFtpPassword, pcAddress, m_nTransferKind)) {
        m_nTransferKind = 0;
        return;
    }
    // Only the file that the device is to write, as extended, is replaced,
    // and only once the new one has come.
    if (IsLocalTransfer() && !m_oldDownload.SetAside(path)) {
        // The dialog is opened even though nothing will be sent, so that this failure is shown and
        // ended along the same path as any other.
        OpenPageWait(this, m_pWaitDlg, kDownloadWaitText);
        OnAclTransferDone(kSetAsideFailed);
        return;
    }
    StartTransfer(path, pcAddress, kDownloadWaitText);
}

void CFilterDlg::StartTransfer(const CString& path, const CString& pcAddress, LPCTSTR waitText) {
    // The library is given the bare name, without the folder.
    m_strRemoteFileName = FileNameOf(path);
    // Opened before the request, so that a completion finds the dialog in which to put its text.
    OpenPageWait(this, m_pWaitDlg, waitText);
    const int started =
        apSysUpGradeFTP(m_hCommandObj, m_nTransferKind, pcAddress, m_strFtpUser, m_strFtpPassword,
                        m_strRemoteFileName, kTransferTimeoutMs, &AclTransferCallback, reinterpret_cast<DWORD>(this),
                        AP_MODE_ASYNC);
    // A transfer that does not start has no completion: it ends as a failure.
    if (started != 0) OnAclTransferDone(started);
}

int AP_CALL CFilterDlg::AclTransferCallback(DWORD, int code, const char*, DWORD context, const char*) {
    reinterpret_cast<CFilterDlg*>(context)->OnAclTransferDone(code);
    return 0;
}

// All transfers end here, whether through the callback, a failed start or an old file that could
// not be set aside. The result is stored for EndWait, which runs when the timer fires and shows
// the message box.
void CFilterDlg::OnAclTransferDone(int result) {
    m_nTransferOutcome = result == 0 ? kTransferSucceeded : kTransferFailed;
    // Every result, so that an earlier rejection does not name a later failure.
    m_nLastResult = result;
    if (m_nTransferKind == TRANSFER_ACL_DOWNLOAD) {
        // The old file is given up only when the new one has arrived; after any failure it goes
        // back to its place.
        if (result == 0) m_oldDownload.Discard();
        else m_oldDownload.Restore();
    }
    const AclTransferOutcome* outcome = FindOutcome(m_nTransferKind, result);
    if (!outcome) return;  // no transfer of this page
    if (m_pWaitDlg && m_pWaitDlg->m_hWnd) m_pWaitDlg->m_wndMessage.SetWindowText(outcome->waitText);
    SetTimer(kWaitTimer, kDoneDelayMs);
}

// The model's page.

BEGIN_MESSAGE_MAP(CModelFilterDlg, CFilterDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CModelFilterDlg::CModelFilterDlg(CWnd* parent) : CFilterDlg(parent) {}

int CModelFilterDlg::CreateFilterTabs(LPCREATESTRUCT cs) {
    // Must come first: the band lists disabled below exist only once the tabs and their panels
    // have been created.
    if (CFilterDlg::CreateFilterTabs(cs) == -1) return -1;
    m_pAclTab->m_listPanel.GetDlgItem(IDC_ACL_BAND)->EnableWindow(FALSE);
    m_pPartitionTab->m_partitionPanel.GetDlgItem(IDC_PARTITION_BAND)->EnableWindow(FALSE);
    return 0;
}

BOOL CModelFilterDlg::BeforeSendGetPacket() {
    apStyleModify(m_hDeviceObj, kReadGroups, 0);
    // This also starts the guard, so the wait ends even if the read never completes.
    OpenDeviceWait();
    return TRUE;
}

void CModelFilterDlg::OnReadComplete() {
    // Needed for m_nBandIndex alone, so the result is dropped. If the device reports band 2, the
    // index is 1: band 1's settings are shown, but a save stages band 2.
    ReadReportedBand();
    // Band 1 is read and shown whatever band the device reports.
    ReadFilterBand(1);
    RefreshStations(kStationSelector);
    ShowBandIndexInLists();
    SetTimer(kWaitTimer, kDoneDelayMs);
}

void CModelFilterDlg::ShowBandIndexInLists() {
    CWnd* lists[] = {m_pAclTab->m_listPanel.GetDlgItem(IDC_ACL_BAND),
                     m_pPartitionTab->m_partitionPanel.GetDlgItem(IDC_PARTITION_BAND)};
    for (CWnd* list : lists) {
        // CB_SETCURSEL sends no selection notice to the parent, so this does not set off a band
        // change.
        list->SendMessage(CB_SETCURSEL, m_nBandIndex);
        list->EnableWindow(FALSE);
    }
    // The panels' members are set by hand, as the message changes only the control.
    m_pAclTab->m_listPanel.m_nBandIndex = m_nBandIndex;
    m_pPartitionTab->m_partitionPanel.m_nBandIndex = m_nBandIndex;
}

void CModelFilterDlg::StageAcl(int bandIndex, int listIndex, const CString& macDigits, int operation) {
    // Any index other than 0 means band 2, so no band above 2 can be staged.
    StageAclForBand(bandIndex != 0 ? 2 : 1, listIndex, macDigits, operation);
}

// Replaces the busy flag and its fixed 500 ms with the wait dialog and the guard, which last until
// the read after the write is done.
void CModelFilterDlg::CommitFilter() {
    OpenDeviceWait();
    // A write that does not start has no completion: the wait ends at once.
    if (WriteToDevice(TRUE) != 0) EndWait();
}

void CModelFilterDlg::OnTimer(UINT_PTR id) { CFilterDlg::OnTimer(id); }
