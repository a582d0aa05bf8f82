/*
 * Shows a message, an animation and a running clock while the parent page is disabled.
 * OnInitDialog starts the timer and disables the parent; DestroyWindow undoes both, so closing
 * must go through it or the parent stays without input.
 */
#include "PleaseWaitDlg.h"

#include "ModuleFolder.h"
#include "resource.h"

namespace {

const char kRebootingText[] = "Device is rebooting, please wait...";
const char kAnimationFile[] = "\\res\\DOWNLOAD.AVI";
const int kElapsedBarMinHeight = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CPleaseWaitDlg, CConfigPageDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CPleaseWaitDlg::CPleaseWaitDlg() : CConfigPageDlg(IDD_PLEASE_WAIT, nullptr) {
    // Registers the animation and status bar classes before the dialog creates controls of them.
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_ANIMATE_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
}

void CPleaseWaitDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WAIT_MESSAGE, m_wndMessage);
    DDX_Control(pDX, IDC_WAIT_ANIMATE, m_wndAnimate);
}

BOOL CPleaseWaitDlg::OpenWaitAnimation() {
    m_wndMessage.SetWindowText(kRebootingText);
    return m_wndAnimate.Open(ModuleDataFolder() + kAnimationFile);
}

BOOL CPleaseWaitDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    OpenWaitAnimation();

    CRect client;
    GetClientRect(&client);
    m_wndElapsedBar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, client, this, IDC_WAIT_ELAPSED_BAR);
    int rightEdge = client.Width();
    m_wndElapsedBar.SetParts(1, &rightEdge);
    m_wndElapsedBar.SetMinHeight(kElapsedBarMinHeight);
    // On WM_SIZE a status bar fits itself to the parent's bottom edge, replacing the client
    // rectangle it was created with.
    m_wndElapsedBar.SendMessage(WM_SIZE);

    m_timeStart = CTime::GetCurrentTime();
    CenterWindow();
    if (m_pParentWnd) m_pParentWnd->EnableWindow(FALSE);  // the owner page, not its top-level window
    SetTimer(kElapsedTimer, 1000);
    return TRUE;
}

// Reads the clock instead of counting ticks, so late or merged timer messages add no error: 75
// seconds show as 00:01:15.
void CPleaseWaitDlg::ShowElapsedTime() {
    CTimeSpan elapsed = CTime::GetCurrentTime() - m_timeStart;
    CString text;
    text.Format("Elapsed Time\t\t%02d:%02d:%02d", elapsed.GetHours(), elapsed.GetMinutes(), elapsed.GetSeconds());
    m_wndElapsedBar.SetText(text, 0, 0);
}

void CPleaseWaitDlg::OnTimer(UINT_PTR id) {
    if (id == kElapsedTimer) ShowElapsedTime();
    Default();
}

BOOL CPleaseWaitDlg::DestroyWindow() {
    KillTimer(kElapsedTimer);
    m_wndAnimate.Stop();
    m_wndAnimate.Close();
    // Enabled before this window goes, as a disabled window can't take the focus.
    if (m_pParentWnd) m_pParentWnd->EnableWindow(TRUE);
    return CConfigPageDlg::DestroyWindow();
}
