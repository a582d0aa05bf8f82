// A file that a transfer is about to replace, put aside in its own folder
// until the transfer's outcome is known: removed after a replacement came,
// put back after one did not.
#pragma once

#include "afxstr.h"

class CSetAsideFile {
public:
    CSetAsideFile() = default;
    CSetAsideFile(const CSetAsideFile&) = delete;
    CSetAsideFile& operator=(const CSetAsideFile&) = delete;
    // What is still aside goes back.
    ~CSetAsideFile();

    // Moves the file at path aside; true when there is none. False, with the
    // file where it was, when it cannot be moved.
    bool SetAside(const CString& path);
    // The replacement did not come: the old file returns to its path.
    void Restore();
    // The replacement came: the old file goes.
    void Discard();
    bool IsHolding() const { return !m_strAside.IsEmpty(); }

private:
    CString m_strPath;
    CString m_strAside;
};
