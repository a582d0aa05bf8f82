// The Firmware and SSL page.
// Winsock before the window headers.
#include "LocalAddress.h"

#include "FirmwareSslDlg.h"

#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "PageWait.h"
#include "UploadCheck.h"
#include "afxdlgs.h"
#include "resource.h"

namespace {

// Runs four kinds of FTP upload to a device and shows its firmware version. An upload button picks
// a table row; Upload then checks the file, opens the wait window and starts the transfer. The
// callback passes the result code to TransferDone, which sets the wait text and starts a timer,
// and OnTimer closes the wait and shows the outcome. The kind, success flag and result code are
// members because they must last from the click to that final box.
const char kPagePath[] = "Maintenance \\ Firmware and SSL";
const char kInitialVersion[] = "1.0000";
const DWORD kFirmwareGroupMask = 16;
const int kVersionBufferSize = 40;
const UINT kShortWaitMs = 100;
// 80 seconds, long enough to keep the wait window up while the device reboots; the short wait is a
// tenth of a second.
const UINT kRebootWaitMs = 80000;
const int kAsyncMode = 2;

// Pairs of shown text and pattern split by bars, with a double bar at the end, as CFileDialog
// requires.
const char kBrowseFilter[] =
    "All Files(*.*)|*.*|JPG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif|HTM File(*.htm)|*.htm|HTML File(*.html)|*.html||";
const char kRejectedText[] = "Wrong image file!";
const char kWriteFailText[] = "Write file fail!Please try again!";

const int kHeaderIds[] = {IDC_FIRMWARE_HEADER, IDC_SSL_HEADER, IDC_LANGUAGE_HEADER};
const int kCertificateRowIds[] = {IDC_CERT_BROWSE, IDC_CERT_UPLOAD};
// Includes the path edit, which the certificate list leaves out, so disabling the key row also
// stops typing in its path.
const int kKeyRowIds[] = {IDC_KEY_BROWSE, IDC_KEY_UPLOAD, IDC_KEY_PATH};

// What a successful transfer of a kind shows, and how long the wait runs.
struct TransferOutcome {
    int kind;
    const char* waitText;
    UINT waitMs;
    const char* boxText;
};

// The wait text replaces the message in the open wait window; the box text appears after that
// window has closed. Only the two kinds that announce a reboot use the long wait.
const TransferOutcome kTransferOutcomes[] = {
    {TRANSFER_FIRMWARE, "Upgrade firmware success ! Device reboot...", kRebootWaitMs, "Upgrade firmware success!"},
    {TRANSFER_LANGUAGE_PACK, "Upgrade Language Pack success ! Device reboot...", kRebootWaitMs,
     "Upgrade Language Pack success !"},
    {TRANSFER_CERTIFICATE, "Update SSL Certification success.Please update key now!", kShortWaitMs,
     "Update SSL Certification success.Please update key now!"},
    {TRANSFER_KEY, "Update SSL key success.", kShortWaitMs,
     "Update SSL key success,Please reboot the device for update SSL key setting! "},
};

// Gives null for a kind without an entry, so callers test the result before using it.
const TransferOutcome* OutcomeOfKind(int kind) {
    for (const TransferOutcome& outcome : kTransferOutcomes)
        if (outcome.kind == kind) return &outcome;
    return nullptr;
}

// Meant for failures only: code 500 gives the wrong-image text, and any other value, even 0, gives
// the write-failure text.
const char* FailureText(int code) { return code == CFirmwareSslDlg::kRejectedFileCode ? kRejectedText : kWriteFailText; }

}  // namespace

// An upload row: its kind, its path member, the wait message and the time-out.
struct CFirmwareSslDlg::UploadRow {
    int kind;
    // A pointer to member, so one shared table serves every page object; Upload binds it to its
    // own object.
    CString CFirmwareSslDlg::*path;
    const char* waitText;
    int timeoutMs;
};

// The rows are static, so the returned pointer stays valid. The upload handlers dereference it
// directly, so each kind they name must have a row here.
const CFirmwareSslDlg::UploadRow* CFirmwareSslDlg::RowOfKind(int kind) {
    static const UploadRow kRows[] = {
        {TRANSFER_FIRMWARE, &CFirmwareSslDlg::m_strFirmwarePath, "Firmware upgrade , please wait...", 10000},
        {TRANSFER_CERTIFICATE, &CFirmwareSslDlg::m_strCertificatePath, "Certificate upgrade, please wait...", 4000},
        {TRANSFER_KEY, &CFirmwareSslDlg::m_strKeyPath, "Key upgrade, please wait...", 4000},
        {TRANSFER_LANGUAGE_PACK, &CFirmwareSslDlg::m_strLanguagePath, "Language Pack upgrade, please wait...", 4000},
    };
    for (const UploadRow& row : kRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

BEGIN_MESSAGE_MAP(CFirmwareSslDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_FIRMWARE_BROWSE, OnBrowseFirmware)
    ON_BN_CLICKED(IDC_CERT_BROWSE, OnBrowseCertificate)
    ON_BN_CLICKED(IDC_KEY_BROWSE, OnBrowseKey)
    ON_BN_CLICKED(IDC_LANGUAGE_BROWSE, OnBrowseLanguagePack)
    ON_BN_CLICKED(IDC_FIRMWARE_UPLOAD, OnUploadFirmware)
    ON_BN_CLICKED(IDC_CERT_UPLOAD, OnUploadCertificate)
    ON_BN_CLICKED(IDC_KEY_UPLOAD, OnUploadKey)
    ON_BN_CLICKED(IDC_LANGUAGE_UPLOAD, OnUploadLanguagePack)
END_MESSAGE_MAP()

CFirmwareSslDlg::CFirmwareSslDlg(CWnd* parent)
    : CTopPageDlg(IDD_FIRMWARE_SSL, parent), m_strFirmwareVersion(kInitialVersion), m_strPagePath(kPagePath) {}

CFirmwareSslDlg::~CFirmwareSslDlg() { FreePageWait(m_pWaitDlg); }

// Returning -1 makes Windows abandon the creation, so the device object is opened only once the
// base has succeeded. Both the version read and the uploads use this handle.
int CFirmwareSslDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_hDeviceObj = apSysCommandObjOpen(g_hPageSession, 0);
    return 0;
}

void CFirmwareSslDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIRMWARE_PATH, m_strFirmwarePath);
    DDX_Text(pDX, IDC_LANGUAGE_PATH, m_strLanguagePath);
    DDX_Text(pDX, IDC_CERT_PATH, m_strCertificatePath);
    DDX_Text(pDX, IDC_KEY_PATH, m_strKeyPath);
    DDX_Text(pDX, IDC_FIRMWARE_VERSION, m_strFirmwareVersion);
}

BOOL CFirmwareSslDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    // The key row stays locked until a certificate has been transferred; TransferDone unlocks it.
    EnableKeyRow(FALSE);
    return TRUE;
}

void CFirmwareSslDlg::OnReadComplete() {
    // Zeroed so that it holds a valid empty string before the call.
    char version[kVersionBufferSize] = {0};
    const int code = apSysGetFWversion(m_hDeviceObj, version);
    // Runs whether or not the version was fetched; only the text update below depends on the code.
    apStyleModify(m_hDeviceObj, kFirmwareGroupMask, 0);
    // A version that could not be fetched leaves the one shown.
    if (code == 0) m_strFirmwareVersion = FieldText(version);
    UpdateData(FALSE);
}

HBRUSH CFirmwareSslDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    // The base runs first, so controls that are not headers keep its brush and colours.
    HBRUSH brush = CTopPageDlg::OnCtlColor(dc, wnd, type);
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    for (int header : kHeaderIds) {
        if (id == header) return m_brushHeader.Paint(dc);
    }
    return brush;
}

void CFirmwareSslDlg::EnableControls(const int* ids, int count, BOOL enable) {
    for (int i = 0; i < count; ++i) {
        CWnd* control = GetDlgItem(ids[i]);
        // GetDlgItem gives null for an id that the dialog lacks; such an id is skipped.
        if (control) control->EnableWindow(enable);
    }
}

void CFirmwareSslDlg::EnableCertificateRow(BOOL enable) {
    EnableControls(kCertificateRowIds, static_cast<int>(sizeof kCertificateRowIds / sizeof kCertificateRowIds[0]),
                   enable);
}

void CFirmwareSslDlg::EnableKeyRow(BOOL enable) {
    EnableControls(kKeyRowIds, static_cast<int>(sizeof kKeyRowIds / sizeof kKeyRowIds[0]), enable);
}

void CFirmwareSslDlg::Browse(CString& path, DWORD flags, LPCTSTR filter) {
    CFileDialog dialog(TRUE, nullptr, nullptr, flags, filter, this);
    // Cancelling leaves both the stored path and the edit as they were.
    if (dialog.DoModal() != IDOK) return;
    path = dialog.GetPathName();
    UpdateData(FALSE);
}

void CFirmwareSslDlg::OnBrowseFirmware() { Browse(m_strFirmwarePath, OFN_FILEMUSTEXIST, kBrowseFilter); }
void CFirmwareSslDlg::OnBrowseCertificate() { Browse(m_strCertificatePath, OFN_FILEMUSTEXIST, kBrowseFilter); }
void CFirmwareSslDlg::OnBrowseKey() { Browse(m_strKeyPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr); }
void CFirmwareSslDlg::OnBrowseLanguagePack() { Browse(m_strLanguagePath, OFN_FILEMUSTEXIST, kBrowseFilter); }

void CFirmwareSslDlg::OnUploadFirmware() { Upload(*RowOfKind(TRANSFER_FIRMWARE)); }
void CFirmwareSslDlg::OnUploadCertificate() { Upload(*RowOfKind(TRANSFER_CERTIFICATE)); }
void CFirmwareSslDlg::OnUploadKey() { Upload(*RowOfKind(TRANSFER_KEY)); }
void CFirmwareSslDlg::OnUploadLanguagePack() { Upload(*RowOfKind(TRANSFER_LANGUAGE_PACK)); }

void CFirmwareSslDlg::Upload(const UploadRow& row) {
    // Stored before the transfer starts, because the completion looks up its texts by this kind.
    m_nTransferKind = row.kind;
    // Brings typed paths into the members, so a path need not come from the browse dialog.
    UpdateData(TRUE);
    CString& path = this->*row.path;
    CString pcAddress;
    // When preparation fails, the upload ends here with no wait window opened and no timer set.
    if (!PrepareUploadFile(path, m_strFtpUser, m_strFtpPassword, pcAddress, row.kind)) return;
    OpenPageWait(this, m_pWaitDlg, row.waitText);
    // Keeps what follows the last backslash: in "C:\fw\a.bin" it is at index 5, so the name starts
    // at 6 and is "a.bin". Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole
    // text.
    m_strFileName = path.Mid(path.ReverseFind('\\') + 1);
    const int started = apSysUpGradeFTP(m_hDeviceObj, row.kind, pcAddress, m_strFtpUser, m_strFtpPassword,
                                        m_strFileName, row.timeoutMs, &FirmwareTransferCallback,
                                        reinterpret_cast<DWORD>(this), kAsyncMode);
    // A transfer that did not start has no completion: it ends as a failure.
    if (started != 0) TransferFailed(started);
}

// Static because the library takes a plain function pointer; the context is the page pointer that
// Upload passed in.
int AP_CALL CFirmwareSslDlg::FirmwareTransferCallback(DWORD, int code, const char*, DWORD context, const char*) {
    reinterpret_cast<CFirmwareSslDlg*>(context)->TransferDone(code);
    return 0;
}

// Shared by a transfer that did not start and one that ended with an error. Both finish through
// the timer, so OnTimer does the clean-up in either case.
void CFirmwareSslDlg::TransferFailed(int code) {
    m_bSuccess = 0;
    m_nResultCode = code;
    if (m_pWaitDlg) m_pWaitDlg->m_wndMessage.SetWindowText(FailureText(code));
    SetTimer(kWaitTimer, kShortWaitMs);
}

void CFirmwareSslDlg::TransferDone(int code) {
    if (code != 0) {
        TransferFailed(code);
        return;
    }
    m_bSuccess = 1;
    const TransferOutcome* outcome = OutcomeOfKind(m_nTransferKind);
    if (!outcome) return;
    if (m_pWaitDlg) m_pWaitDlg->m_wndMessage.SetWindowText(outcome->waitText);
    SetTimer(kWaitTimer, outcome->waitMs);
    // A certificate success hands over from the certificate row to the key row, and a key success
    // hands back. A failure never gets this far, so a failed key can be sent again without
    // repeating the certificate.
    if (m_nTransferKind == TRANSFER_CERTIFICATE) {
        EnableCertificateRow(FALSE);
        EnableKeyRow(TRUE);
    } else if (m_nTransferKind == TRANSFER_KEY) {
        EnableCertificateRow(TRUE);
        EnableKeyRow(FALSE);
    }
}

CString CFirmwareSslDlg::OutcomeText() const {
    if (!m_bSuccess) return FailureText(m_nResultCode);
    const TransferOutcome* outcome = OutcomeOfKind(m_nTransferKind);
    return outcome ? outcome->boxText : "";
}

void CFirmwareSslDlg::OnTimer(UINT_PTR id) {
    // Stopped first, which makes the timer one-shot: the message box below runs its own message
    // loop, and a repeating timer would enter this handler again.
    KillTimer(id);
    EndPageWait(m_pWaitDlg);
    // Cleared after failures too, so every new upload starts with choosing a file. The outcome
    // text does not depend on the paths.
    m_strFirmwarePath.Empty();
    m_strLanguagePath.Empty();
    m_strCertificatePath.Empty();
    m_strKeyPath.Empty();
    UpdateData(FALSE);
    AfxMessageBox(OutcomeText(), MB_OK);
    Default();
}
