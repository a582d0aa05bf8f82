// Records the message boxes the code under test shows (through the seam).
#pragma once

#include <vector>

#include "afxwin.h"

// Holds copies, so the texts stay readable after the call.
struct RecordedBox {
    CString text;
    CString caption;
    UINT type;
    UINT help;
};

class MessageBoxLog {
public:
    MessageBoxLog() {
        // The lambda keeps this pointer, hence the deleted copies and the reset in the destructor.
        // Each box is answered with OK.
        AfxSetMessageBoxSeam([this](const CString& text, const CString& caption, UINT type, UINT help) {
            boxes.push_back({text, caption, type, help});
            return IDOK;
        });
    }
    ~MessageBoxLog() { AfxSetMessageBoxSeam(nullptr); }
    MessageBoxLog(const MessageBoxLog&) = delete;
    MessageBoxLog& operator=(const MessageBoxLog&) = delete;
    std::vector<RecordedBox> boxes;
};
