/*
 * Prepares the structure for the system's open and save dialogs and runs the one chosen at
 * construction. A process-wide hook, when set, answers in place of the real dialog.
 */
#include "afxdlgs.h"

#include <cstring>

namespace {

AfxFileDialogSeam& FileDialogSeam() {
    // Built on first use, so it can be set even during static initialisation.
    static AfxFileDialogSeam seam;
    return seam;
}

}  // namespace

void AfxSetFileDialogSeam(AfxFileDialogSeam seam) { FileDialogSeam() = std::move(seam); }

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_bOpenFileDialog(openFileDialog), m_strFilter(filter ? filter : ""), m_strDefaultExt(defaultExt ? defaultExt : "") {
    std::memset(&m_ofn, 0, sizeof m_ofn);
    std::memset(m_szFileName, 0, sizeof m_szFileName);
    std::memset(m_szFilter, 0, sizeof m_szFilter);
    if (fileName) std::strncpy(m_szFileName, fileName, sizeof m_szFileName - 1);
    // "|" separators become the NULs that the dialog expects.
    std::strncpy(m_szFilter, m_strFilter, sizeof m_szFilter - 2);
    // The step past each replaced character keeps the new NUL from ending the loop: "A|*.a||"
    // becomes A, NUL, *.a, NUL, NUL.
    for (char* c = m_szFilter; *c; ++c)
        if (*c == '|') *c = 0;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_szFilter;
    // The structure points into this object's own buffers, so they must outlive the dialog, which
    // writes the chosen path here.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrDefExt = m_strDefaultExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strDefaultExt);
    m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
    if (FileDialogSeam()) return FileDialogSeam()(*this);
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}
