// The Configuration File page.
// Winsock before the window headers.
#include "LocalAddress.h"

#include "ConfigFileDlg.h"

#include "DeviceHandles.h"
#include "HostSettings.h"
#include "UploadCheck.h"
#include "afxdlgs.h"
#include "resource.h"

namespace {

// Sends a chosen file to the device or saves the device's configuration to a file, using an
// asynchronous FTP call with a wait dialog in front. OnUpload and DownloadConfigFile prepare the
// path and credentials, then StartTransfer disables the main window and starts the call.
// TransferCompleted records the result code, settles a replaced file and starts a timer, and
// OnTimer enables the main window again and shows the result. The transfer kind and result code
// are kept in members because the handlers run at different times. For a local download, an
// existing file is kept under a temporary name until the outcome is known.
const char kPagePath[] = "Maintenance \\ Configuration File";
const UINT_PTR kTransferTimer = 1;
// 80 seconds, during which the wait dialog stays up and the main window stays disabled after a
// successful upload.
const UINT kRebootPeriodMs = 80000;
const UINT kShortPeriodMs = 100;
const int kUploadTimeoutMs = 5000;
const int kDownloadTimeoutMs = 4000;
const int kRejectedFile = 500;

const char kWaitCaption[] = "Please wait...";
const char kConnectText[] = "Connect to Server, please wait...";
const char kUploadFilter[] = "Config File(*.qcf)|*.qcf||";
const char kDownloadFilter[] = "(*.QCF)|*.qcf|(*.*)|*.*||";
const char kLocalLabel[] = "Load settings to Local Hard Drive";
const char kRemoteLabel[] = "Load settings to Remote the ftp server home directory.";
const CSize kRemoteLabelSize(352, 18);
const CPoint kRemoteDownloadAt(480, 120);
const CPoint kRemoteNameAt(375, 120);
const CSize kRemoteNameSize(80, 20);
const char kReplacePrompt[] = "%s already exists.\nDo you want to replace it?";
const char kReplaceCaption[] = "Confirm Save As";
const char kKeptFilePrefix[] = "qcf";

enum Outcome { kSuccess, kRejected, kOtherFailure };

// What a completed transfer shows: in the wait dialog, then in the message
// box once timer 1 has run.
struct TransferOutcome {
    int kind;
    Outcome outcome;
    const char* waitText;
    UINT periodMs;
    const char* messageBoxText;
};

// FindOutcome needs a row here for each pair of transfer kind and outcome. A pair without one
// would start no timer, and the main window would stay disabled.
const TransferOutcome kOutcomes[] = {
    {TRANSFER_CONFIG_UPLOAD, kSuccess, "Upgrade Configuration file success ! Device is rebooting...", kRebootPeriodMs,
     "Upgrade Configuration file success !"},
    {TRANSFER_CONFIG_UPLOAD, kRejected, "Wrong image file!", kShortPeriodMs, "Wrong image file!"},
    {TRANSFER_CONFIG_UPLOAD, kOtherFailure, "Upgrade Configuration file fail,please try again !", kShortPeriodMs,
     "Upgrade Configuration file fail,please try again !"},
    {TRANSFER_CONFIG_DOWNLOAD, kSuccess, "Save Configuration file Success.", kShortPeriodMs,
     "Download Configuration file success!"},
    {TRANSFER_CONFIG_DOWNLOAD, kRejected, "Save Configuration file fail,please try again !", kShortPeriodMs,
     "Download Configuration file fail,please try again !"},
    {TRANSFER_CONFIG_DOWNLOAD, kOtherFailure, "Save Configuration file fail,please try again !", kShortPeriodMs,
     "Download Configuration file fail,please try again !"},
};

// Code 0 is success, 500 is a rejected file, and any other value is a general failure. An upload
// ending with 500 therefore shows "Wrong image file!", while one ending with 501 asks the user to
// try again.
Outcome OutcomeOf(int code) {
    if (code == 0) return kSuccess;
    return code == kRejectedFile ? kRejected : kOtherFailure;
}

const TransferOutcome* FindOutcome(int kind, int code) {
    const Outcome outcome = OutcomeOf(code);
    for (const TransferOutcome& entry : kOutcomes)
        if (entry.kind == kind && entry.outcome == outcome) return &entry;
    // Reached for a transfer kind that has no rows, so callers check for null.
    return nullptr;
}

// Without a backslash ReverseFind gives -1, so Mid starts at 0 and the whole text is the name.
// "D:\cfg\a.qcf" gives "a.qcf".
CString FileNameOf(const CString& path) { return path.Mid(path.ReverseFind('\\') + 1); }

// "D:\cfg\a.qcf" gives "D:\cfg". A bare name gives ".", the current directory, since
// GetTempFileName needs a folder.
CString FolderOf(const CString& path) {
    const int cut = path.ReverseFind('\\');
    return cut < 0 ? CString(".") : path.Left(cut);
}

// True for a folder of that name as well as for a file.
bool FileExists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// Moves an existing file out of the way, to a new name in its folder; the
// new name, or an empty text when there was nothing to move or it failed.
CString MoveAside(const CString& path) {
    if (!FileExists(path)) return CString();
    char kept[MAX_PATH] = {0};
    // With 0 as the unique number, Windows picks a free name and creates an empty file there to
    // reserve it. Staying in the same folder makes the later move a plain rename.
    if (!::GetTempFileNameA(FolderOf(path), kKeptFilePrefix, 0, kept)) return CString();
    // The reserved empty file already has this name, so the move must be allowed to replace it. If
    // the move fails, the placeholder is deleted so that it isn't left behind.
    if (!::MoveFileExA(path, kept, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(kept);
        return CString();
    }
    return kept;
}

void EnableMainWindow(BOOL enable) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd) main->EnableWindow(enable);
}

}  // namespace

BEGIN_MESSAGE_MAP(CConfigFileDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_CONFIG_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_CONFIG_UPLOAD, OnUpload)
    ON_BN_CLICKED(IDC_CONFIG_DOWNLOAD, OnDownload)
END_MESSAGE_MAP()

CConfigFileDlg::CConfigFileDlg(CWnd* parent) : CTopPageDlg(IDD_CONFIG_FILE, parent), m_strPagePath(kPagePath) {}

// Covers a wait dialog still held when the object goes; after OnDestroy has closed it, this does
// nothing.
CConfigFileDlg::~CConfigFileDlg() { CloseWaitDialog(); }

int CConfigFileDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // StartTransfer passes this handle to each transfer.
    m_hDeviceObj = apSysCommandObjOpen(g_hPageSession, 0);
    return 0;
}

void CConfigFileDlg::OnDestroy() {
    // A transfer still running ends with the page; the file it was to
    // replace comes back.
    KillTimer(kTransferTimer);
    CloseWaitDialog();
    EndKeepingOldFile(false);
    CTopPageDlg::OnDestroy();
}

void CConfigFileDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONFIG_DOWNLOAD, m_btnDownload);
    DDX_Control(pDX, IDC_CONFIG_REMOTE_NAME, m_editRemoteName);
    DDX_Text(pDX, IDC_CONFIG_REMOTE_NAME, m_strRemoteFileName);
    DDX_Control(pDX, IDC_CONFIG_DOWNLOAD_LABEL, m_wndDownloadLabel);
    DDX_Text(pDX, IDC_CONFIG_UPLOAD_PATH, m_strUploadPath);
}

BOOL CConfigFileDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the control objects
    // Both arrangements use the bound controls, so this must come after the data exchange above.
    if (IsLocalTransfer()) ArrangeForLocalTransfer();
    else ArrangeForRemoteServer();
    UpdateData(FALSE);
    return TRUE;
}

// The child's window rectangle in the page's client coordinates, the form SetWindowPos expects for
// a child window.
static CRect ClientRectOf(const CWnd& page, CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    return rect;
}

void CConfigFileDlg::ArrangeForLocalTransfer() {
    GetDlgItem(IDC_CONFIG_BROWSE)->ShowWindow(SW_SHOW);
    m_editRemoteName.ShowWindow(SW_HIDE);
    const CRect button = ClientRectOf(*this, m_btnDownload);
    // The name box is hidden by now but keeps its position, so the download button can take over
    // its left edge while staying on its own row.
    const CRect edit = ClientRectOf(*this, m_editRemoteName);
    m_btnDownload.SetWindowPos(nullptr, edit.left, button.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDownloadLabel.SetWindowText(kLocalLabel);
}

void CConfigFileDlg::ArrangeForRemoteServer() {
    GetDlgItem(IDC_CONFIG_BROWSE)->ShowWindow(SW_HIDE);
    m_wndDownloadLabel.SetWindowPos(nullptr, 0, 0, kRemoteLabelSize.cx, kRemoteLabelSize.cy,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDownloadLabel.SetWindowText(kRemoteLabel);
    m_btnDownload.SetWindowPos(nullptr, kRemoteDownloadAt.x, kRemoteDownloadAt.y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_editRemoteName.SetWindowPos(nullptr, kRemoteNameAt.x, kRemoteNameAt.y, kRemoteNameSize.cx, kRemoteNameSize.cy,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    m_editRemoteName.ShowWindow(SW_SHOW);
}

HBRUSH CConfigFileDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // The base class runs first so that its setup of the device context applies to every control;
    // the two headers then get their own brush.
    HBRUSH brush = CTopPageDlg::OnCtlColor(dc, wnd, ctlColor);
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    if (id == IDC_CONFIG_UPLOAD_HEADER || id == IDC_CONFIG_DOWNLOAD_HEADER) return m_brushHeader.Paint(dc);
    return brush;
}

void CConfigFileDlg::OnBrowse() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kUploadFilter, this);
    if (dialog.DoModal() != IDOK) return;
    m_strUploadPath = dialog.GetPathName();
    UpdateData(FALSE);
}

void CConfigFileDlg::OnUpload() {
    if (!UpdateData(TRUE)) return;
    m_nTransferKind = TRANSFER_CONFIG_UPLOAD;
    CString path = m_strUploadPath, user, password, pcAddress;
    // A failed preparation ends here, before the main window is disabled, so there is nothing to
    // undo.
    if (!PrepareUploadFile(path, user, password, pcAddress, m_nTransferKind)) return;
    StartTransfer(path, user, password, pcAddress, kUploadTimeoutMs);
}

void CConfigFileDlg::OnDownload() {
    if (!IsLocalTransfer()) {
        // The typed name must be in the member before the call, because the argument is copied
        // before DownloadConfigFile does its own exchange.
        UpdateData(TRUE);
        DownloadConfigFile(m_strRemoteFileName);
        return;
    }
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDownloadFilter, this);
    if (dialog.DoModal() != IDOK) return;
    DownloadConfigFile(dialog.GetPathName());
}

void CConfigFileDlg::DownloadConfigFile(CString path) {
    m_nTransferKind = TRANSFER_CONFIG_DOWNLOAD;
    UpdateData(TRUE);
    // Kept to tell whether preparation changed the name. The save dialog's overwrite question
    // covered just this one.
    const CString chosen = path;
    CString user, password, pcAddress;
    if (!PrepareUploadFile(path, user, password, pcAddress, m_nTransferKind)) return;
    if (IsLocalTransfer()) {
        // The save dialog asked for the name it saw; the extended name is asked here.
        if (path != chosen && FileExists(path) && !ConfirmReplace(path)) return;
        // Comes after the last point where the user can decline, so a cancelled download leaves
        // the old file in place.
        KeepOldFile(path);
    }
    StartTransfer(path, user, password, pcAddress, kDownloadTimeoutMs);
}

bool CConfigFileDlg::ConfirmReplace(const CString& path) {
    CString text;
    text.Format(kReplacePrompt, static_cast<LPCTSTR>(FileNameOf(path)));
    return MessageBox(text, kReplaceCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CConfigFileDlg::KeepOldFile(const CString& path) {
    // Puts back a file still aside from an earlier download; otherwise its temporary name would be
    // overwritten here and the file lost to the page.
    EndKeepingOldFile(false);
    m_strKeptFile = MoveAside(path);
    m_strDownloadPath = path;
}

// Does nothing when no file is aside. Both names are cleared at the end, so the calls from
// TransferCompleted, KeepOldFile and OnDestroy can follow one another without moving or deleting
// anything twice.
void CConfigFileDlg::EndKeepingOldFile(bool downloaded) {
    if (m_strKeptFile.IsEmpty()) return;
    // On failure the move may replace whatever the transfer left at the path, so a partial
    // download gives way to the old file.
    if (downloaded) ::DeleteFileA(m_strKeptFile);
    else ::MoveFileExA(m_strKeptFile, m_strDownloadPath, MOVEFILE_REPLACE_EXISTING);
    m_strKeptFile.Empty();
    m_strDownloadPath.Empty();
}

void CConfigFileDlg::StartTransfer(const CString& path, const CString& user, const CString& password,
                                   const CString& pcAddress, int timeoutMs) {
    // Opened before the call, so that a completion arriving early finds the dialog to write its
    // text into.
    OpenWaitDialog(kConnectText);
    const int code = apSysUpGradeFTP(m_hDeviceObj, m_nTransferKind, pcAddress, user, password, FileNameOf(path),
                                     timeoutMs, &ConfigTransferCallback, reinterpret_cast<DWORD>(this),
                                     AP_MODE_ASYNC);
    // A transfer that does not start ends as a failed one.
    if (code != 0) TransferCompleted(code);
}

// Leaves the main window disabled until OnTimer enables it. If the dialog can't be created, the
// pointer returns to null and the transfer goes on without it, which is why its users test the
// pointer.
void CConfigFileDlg::OpenWaitDialog(const char* message) {
    EnableMainWindow(FALSE);
    CloseWaitDialog();
    m_pWaitDlg = new CPleaseWaitDlg;
    if (!m_pWaitDlg->Create(IDD_PLEASE_WAIT, this)) {
        delete m_pWaitDlg;
        m_pWaitDlg = nullptr;
        return;
    }
    if (m_pWaitDlg->OpenWaitAnimation()) m_pWaitDlg->PlayAnimation();
    m_pWaitDlg->SetWindowText(kWaitCaption);
    m_pWaitDlg->m_wndMessage.SetWindowText(message);
    m_pWaitDlg->ShowWindow(SW_SHOW);
}

// Destroys the window before deleting the object, then clears the pointer, so repeated calls are
// harmless.
void CConfigFileDlg::CloseWaitDialog() {
    if (!m_pWaitDlg) return;
    if (m_pWaitDlg->m_hWnd) m_pWaitDlg->DestroyWindow();
    delete m_pWaitDlg;
    m_pWaitDlg = nullptr;
}

int AP_CALL CConfigFileDlg::ConfigTransferCallback(DWORD, int code, const char*, DWORD context, const char*) {
    // The context is the page pointer given by StartTransfer, so the page must still exist when
    // this runs.
    reinterpret_cast<CConfigFileDlg*>(context)->TransferCompleted(code);
    return 0;
}

void CConfigFileDlg::TransferCompleted(int code) {
    m_nResultCode = code;
    // Settles the old file as soon as the result is known, without waiting for the timer.
    if (m_nTransferKind == TRANSFER_CONFIG_DOWNLOAD) EndKeepingOldFile(code == 0);
    const TransferOutcome* outcome = FindOutcome(m_nTransferKind, code);
    if (!outcome) return;
    if (m_pWaitDlg) m_pWaitDlg->m_wndMessage.SetWindowText(outcome->waitText);
    // The wait text stays up for this period; OnTimer then does the rest.
    SetTimer(kTransferTimer, outcome->periodMs);
}

void CConfigFileDlg::OnTimer(UINT_PTR id) {
    // Makes the timer fire once. The message box below runs its own message loop, in which a live
    // timer would fire again.
    KillTimer(id);
    // Enabled before the wait dialog is destroyed, so that Windows can give activation back to the
    // main window and not to another program.
    EnableMainWindow(TRUE);
    CloseWaitDialog();
    m_strUploadPath.Empty();
    m_strRemoteFileName.Empty();
    UpdateData(FALSE);
    const TransferOutcome* outcome = FindOutcome(m_nTransferKind, m_nResultCode);
    if (outcome) AfxMessageBox(outcome->messageBoxText, MB_OK);
    Default();
}
