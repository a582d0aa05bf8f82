// Common file dialogs, with one seam for tests: the seam sees the dialog
// (open or save, flags, filter) and answers as the test scripts, setting the
// chosen path with SetPathName.
#pragma once

#include <functional>

#include "afxwin.h"

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& path) { m_strPathName = path; }

    BOOL m_bOpenFileDialog;
    DWORD m_dwFlags;
    CString m_strFilter;  // as given, with "|" separators
    CString m_strDefaultExt;

private:
    CWnd* m_pParentWnd;
    CString m_strPathName;
};

typedef std::function<INT_PTR(CFileDialog& dialog)> AfxFileDialogSeam;
void AfxSetFileDialogSeam(AfxFileDialogSeam seam);  // empty function: the real dialog
