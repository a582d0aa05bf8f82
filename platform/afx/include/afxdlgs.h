// The common file dialog, with a seam through which tests answer it.
#pragma once

#include "afxwin.h"

#include <commdlg.h>

#include <functional>

class CFileDialog {
public:
    // The filter is "text|pattern|...||"; null: no filter.
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a chosen file, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return CString(m_szFileName); }

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;
    CString m_strFilter;  // as given, with its "|" separators
    char m_szFileName[MAX_PATH];

private:
    char m_szFilter[1024];
    CString m_strDefaultExt;
};

// A non-empty seam answers DoModal in place of the real dialog: it may write
// m_szFileName and returns IDOK or IDCANCEL.
typedef std::function<INT_PTR(CFileDialog& dialog)> AfxFileDialogSeam;
void AfxSetFileDialogSeam(AfxFileDialogSeam seam);
