// The check of a file before a device transfer, and the split of a local
// transfer path into the home directory and the file name.
#pragma once

#include "afxstr.h"

// Kinds of transfer, as the library numbers them.
enum TransferKind {
    TRANSFER_FIRMWARE = 0,
    TRANSFER_CERTIFICATE = 1,
    TRANSFER_KEY = 2,
    TRANSFER_CONFIG_UPLOAD = 3,
    TRANSFER_CONFIG_DOWNLOAD = 4,
    TRANSFER_ACL_UPLOAD = 5,
    TRANSFER_ACL_DOWNLOAD = 6,
    TRANSFER_LANGUAGE_PACK = 13,
};

// 1 to go on with the transfer, 0 to stop (a message was shown). Fills the
// account and, when it is empty, the PC's address.
int PrepareUploadFile(CString& path, CString& user, CString& password, CString& pcAddress, int kind);

// Not empty, not "." or "..", and without "\", "/" or ":".
bool IsPlainFileName(const CString& name);

// Folder before the last backslash, name after it; false unless both are
// there and the name is a plain file name (it stays in the folder).
bool SplitLocalPath(const CString& path, CString& folder, CString& name);
