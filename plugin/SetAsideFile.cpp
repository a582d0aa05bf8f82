/*
 * Moves an existing file to a temporary name in its folder, then moves it back or deletes it. A
 * non-empty aside path marks a held file, so it is set only after the move succeeds.
 */
#include "SetAsideFile.h"

#include <windows.h>

namespace {

const char kAsidePrefix[] = "old";

bool Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

CString FolderOf(const CString& path) {
    const int cut = path.ReverseFind('\\');
    return cut > 0 ? path.Left(cut) : CString(".");
}

}  // namespace

CSetAsideFile::~CSetAsideFile() { Restore(); }

bool CSetAsideFile::SetAside(const CString& path) {
    Restore();
    if (!Exists(path)) return true;
    char aside[MAX_PATH] = {0};
    // A unique name in the same folder: the move is a rename.
    if (!::GetTempFileNameA(FolderOf(path), kAsidePrefix, 0, aside)) return false;
    // GetTempFileNameA has already created an empty file under the aside name, so the move must
    // replace it and a failed move must delete it.
    if (!::MoveFileExA(path, aside, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(aside);
        return false;
    }
    m_strPath = path;
    m_strAside = aside;
    return true;
}

void CSetAsideFile::Restore() {
    if (!IsHolding()) return;
    ::MoveFileExA(m_strAside, m_strPath, MOVEFILE_REPLACE_EXISTING);
    m_strAside.Empty();
    m_strPath.Empty();
}

void CSetAsideFile::Discard() {
    if (!IsHolding()) return;
    ::DeleteFileA(m_strAside);
    m_strAside.Empty();
    m_strPath.Empty();
}
