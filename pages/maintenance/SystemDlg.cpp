// The System page.
#include "SystemDlg.h"

#include "DeviceHandles.h"
#include "PageWait.h"
#include "resource.h"

namespace {

const char kPagePath[] = "System";
const char kConfirmTitle[] = "Warning";
const char kRebootingText[] = "Device is rebooting,Please Wait...";
const char kActivatingText[] = "Device is activing,Please Wait...";
const char kRestartConfirm[] = "Device will reboot, continue?";
const char kRestoreConfirm[] = "Device will restore and module will be disconnected, continue?";
const char kClearConfirm[] = "Clear the language pack?";
const char kClearSuccess[] = "Clear the language pack success.";
const char kClearFailure[] = "Clear the language pack fail.";
const char kSaveActiveConfirm[] = "Device will Save and active, continue?";
const char kDiscardConfirm[] = "All of your changes will be discarded and device will reboot continue?";

const int kShortCommandTimeoutMs = 3000;
const int kSaveActivateTimeoutMs = 6000;

// Delays and waits run from the same click. After a restore the restart goes out at 10 s and the
// dialog ends at 75 s, which leaves 65 s for the reboot.
const UINT kRestartDelayMs = 2000;
const UINT kRestoreRestartDelayMs = 10000;
const UINT kRebootWaitMs = 75000;
const UINT kActivateWaitMs = 20000;
const UINT kDiscardWaitMs = 50000;

}  // namespace

BEGIN_MESSAGE_MAP(CSystemDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_SYSTEM_RESTART, OnRestart)
    ON_BN_CLICKED(IDC_SYSTEM_RESTORE, OnRestore)
    ON_BN_CLICKED(IDC_SYSTEM_CLEAR_LANGUAGE, OnClearLanguagePack)
    ON_BN_CLICKED(IDC_SYSTEM_SAVE_ACTIVE, OnSaveActive)
    ON_BN_CLICKED(IDC_SYSTEM_DISCARD, OnDiscard)
END_MESSAGE_MAP()

CSystemDlg::CSystemDlg(CWnd* parent) : CTopPageDlg(IDD_SYSTEM, parent), m_strPagePath(kPagePath) {}

CSystemDlg::~CSystemDlg() { FreePageWait(m_pWaitDlg); }

int CSystemDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_hDeviceObj = apSysCommandObjOpen(g_hPageSession, 0);
    return 0;
}

bool CSystemDlg::Confirm(LPCTSTR text) { return MessageBox(text, kConfirmTitle, MB_OKCANCEL) == IDOK; }

// Puts the command into the device object; the WriteToDevice that follows sends it. A result of 0
// counts as success.
int CSystemDlg::StageCommand(SystemCommand command, int timeoutMs) {
    return apSysCommand(m_hDeviceObj, command, timeoutMs);
}

// Nothing is sent yet: OnTimer stages and writes the restart 2 s later, with the wait dialog
// already up.
void CSystemDlg::OnRestart() {
    if (!Confirm(kRestartConfirm)) return;
    OpenPageWait(this, m_pWaitDlg, kRebootingText);
    SetTimer(kRestartTimer, kRestartDelayMs);
    SetTimer(kWaitTimer, kRebootWaitMs);
}

void CSystemDlg::OnRestore() {
    if (!Confirm(kRestoreConfirm)) return;
    // The reset is written at once, and the restart follows from its timer 10 s later.
    StageCommand(kCommandFactoryReset, kShortCommandTimeoutMs);
    WriteToDevice(TRUE);
    OpenPageWait(this, m_pWaitDlg, kRebootingText);
    SetTimer(kWaitTimer, kRebootWaitMs);
    SetTimer(kRestartTimer, kRestoreRestartDelayMs);
}

void CSystemDlg::OnClearLanguagePack() {
    if (!Confirm(kClearConfirm)) return;
    // Success only when the device took the command.
    const int staged = StageCommand(kCommandClearLanguagePack, kShortCommandTimeoutMs);
    // The write runs even after a failed staging; the message then still reports failure, because
    // both results must be 0.
    const int written = WriteToDevice(FALSE);
    AfxMessageBox(staged == 0 && written == 0 ? kClearSuccess : kClearFailure);
}

void CSystemDlg::OnSaveActive() {
    if (!Confirm(kSaveActiveConfirm)) {
        // No wait has been opened at this point, so this gives the main window back to a caller
        // that had disabled it before asking.
        EnableMainWindow(TRUE);
        return;
    }
    StageCommand(kCommandSaveActivate, kSaveActivateTimeoutMs);
    WriteToDevice(FALSE);
    // Stays 1 until the wait timer fires 20 s later. Unlike a discard, this command sets no
    // restart timer.
    m_bActivating = 1;
    OpenPageWait(this, m_pWaitDlg, kActivatingText);
    SetTimer(kWaitTimer, kActivateWaitMs);
}

void CSystemDlg::OnDiscard() {
    if (!Confirm(kDiscardConfirm)) {
        EnableMainWindow(TRUE);
        return;
    }
    // The discard is written first and the restart follows 2 s later, which leaves 48 s of the 50
    // s wait for the reboot.
    StageCommand(kCommandDiscard, kShortCommandTimeoutMs);
    WriteToDevice(TRUE);
    OpenPageWait(this, m_pWaitDlg, kRebootingText);
    SetTimer(kWaitTimer, kDiscardWaitMs);
    SetTimer(kRestartTimer, kRestartDelayMs);
}

void CSystemDlg::OnTimer(UINT_PTR id) {
    // Windows timers repeat, so without this the restart would be sent again every few seconds.
    KillTimer(id);
    if (id == kRestartTimer) {
        StageCommand(kCommandRestart, kShortCommandTimeoutMs);
        WriteToDevice(FALSE);
    } else {
        // Any timer other than the restart timer lands here and ends the wait.
        EndPageWait(m_pWaitDlg);
        m_bActivating = 0;
    }
    Default();
}
