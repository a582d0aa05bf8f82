// Opening and ending a page's please-wait dialog.
#pragma once

#include "PleaseWaitDlg.h"

// Disables the main window, creates the dialog on the page with its
// animation playing, the caption "Please wait..." and the message, and shows
// it. A wait dialog the page still holds is ended first.
void OpenPageWait(CWnd* page, CPleaseWaitDlg*& wait, LPCTSTR message);

// Enables the main window and destroys and frees the dialog, if any.
void EndPageWait(CPleaseWaitDlg*& wait);

// Destroys and frees the dialog, if any, leaving the main window as it is.
void FreePageWait(CPleaseWaitDlg*& wait);

// Enables or disables the application's main window, when there is one.
void EnableMainWindow(BOOL enable);
