/*
 * Shows a page's please-wait dialog over a disabled main window and takes it down again. The
 * caller's pointer owns the dialog: OpenPageWait fills it, and EndPageWait or FreePageWait
 * destroys the window, deletes the object and nulls the pointer.
 */
#include "PageWait.h"

#include "resource.h"

namespace {

const char kWaitCaption[] = "Please wait...";

void FreeWait(CPleaseWaitDlg*& wait) {
    if (!wait) return;
    if (wait->m_hWnd) wait->DestroyWindow();
    delete wait;
    wait = nullptr;
}

}  // namespace

void EnableMainWindow(BOOL enable) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd) main->EnableWindow(enable);
}

void OpenPageWait(CWnd* page, CPleaseWaitDlg*& wait, LPCTSTR message) {
    FreeWait(wait);
    EnableMainWindow(FALSE);
    wait = new CPleaseWaitDlg;
    if (!wait->Create(IDD_PLEASE_WAIT, page)) return;
    if (wait->OpenWaitAnimation()) wait->PlayAnimation();
    wait->SetWindowText(kWaitCaption);
    wait->m_wndMessage.SetWindowText(message);
    wait->ShowWindow(SW_SHOW);
}

void EndPageWait(CPleaseWaitDlg*& wait) {
    EnableMainWindow(TRUE);
    FreeWait(wait);
}

void FreePageWait(CPleaseWaitDlg*& wait) { FreeWait(wait); }
