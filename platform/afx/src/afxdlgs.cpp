#include "afxdlgs.h"

#include <commdlg.h>

#include <vector>

namespace {

AfxFileDialogSeam& FileDialogSeam() {
    static AfxFileDialogSeam seam;
    return seam;
}

// "a|b||" as the dialog wants it: NUL separators, two NULs at the end.
std::vector<char> DialogFilter(const CString& filter) {
    std::vector<char> out(filter.GetString(), filter.GetString() + filter.GetLength());
    for (char& c : out)
        if (c == '|') c = '\0';
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

}  // namespace

void AfxSetFileDialogSeam(AfxFileDialogSeam seam) { FileDialogSeam() = std::move(seam); }

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_bOpenFileDialog(openFileDialog),
      m_dwFlags(flags),
      m_strFilter(filter ? filter : ""),
      m_strDefaultExt(defaultExt ? defaultExt : ""),
      m_pParentWnd(parent),
      m_strPathName(fileName ? fileName : "") {}

INT_PTR CFileDialog::DoModal() {
    if (FileDialogSeam()) return FileDialogSeam()(*this);
    char path[MAX_PATH] = {0};
    lstrcpynA(path, m_strPathName, MAX_PATH);
    std::vector<char> filter = DialogFilter(m_strFilter);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : filter.data();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = m_strDefaultExt.IsEmpty() ? nullptr : m_strDefaultExt.GetString();
    ofn.Flags = m_dwFlags | OFN_EXPLORER;
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    if (!ok) return IDCANCEL;
    m_strPathName = path;
    return IDOK;
}
