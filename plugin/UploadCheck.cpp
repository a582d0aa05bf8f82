/*
 * Gets a file path, an account and a PC address ready for a device transfer. For a local transfer
 * the path is split, the name is checked against the rule of its kind and the folder goes to
 * SetHostHomeDir; otherwise the address comes from the remote FTP setting. Either way an address
 * that is still unset is then looked up for the current device.
 */
#include "UploadCheck.h"

#include "LocalAddress.h"

#include "HostSettings.h"
#include "afxwin.h"

namespace {

const char kEmptyFileMessage[] = "Empty file is not accept!";
const char kFormatErrorMessage[] = "File format error! Please try again!";
const char kNoAddress[] = "0.0.0.0";

// The name must contain one of the two texts; otherwise the path gets the
// appended text, or with none it is an error.
struct UploadKindRule {
    int kind;
    const char* accepted1;
    const char* accepted2;
    const char* appendWhenMissing;
};

const UploadKindRule kUploadKindRules[] = {
    {TRANSFER_FIRMWARE, ".tfp", ".bin", nullptr},
    {TRANSFER_CERTIFICATE, ".pem", nullptr, nullptr},
    {TRANSFER_KEY, ".pem", nullptr, nullptr},
    {TRANSFER_CONFIG_UPLOAD, ".qcf", ".QCF", nullptr},
    {TRANSFER_CONFIG_DOWNLOAD, ".qcf", ".QCF", ".qcf"},
    {TRANSFER_ACL_UPLOAD, ".acl", ".ACL", nullptr},
    {TRANSFER_ACL_DOWNLOAD, ".acl", ".ACL", ".acl"},
};

const UploadKindRule* RuleOfKind(int kind) {
    for (const UploadKindRule& rule : kUploadKindRules)
        if (rule.kind == kind) return &rule;
    return nullptr;  // nothing is checked
}

// A null text never matches, which lets a rule leave its second text out. The search is
// case-sensitive and looks anywhere in the name.
bool Contains(const CString& name, const char* text) { return text && name.Find(text) >= 0; }

// False for a name the kind does not take; may extend the path.
bool CheckNameForKind(const CString& name, CString& path, int kind) {
    const UploadKindRule* rule = RuleOfKind(kind);
    if (!rule || Contains(name, rule->accepted1) || Contains(name, rule->accepted2)) return true;
    if (!rule->appendWhenMissing) return false;
    // Only the path grows: a configuration download to "backup" becomes "backup.qcf", while an
    // upload of "backup" is refused.
    path += rule->appendWhenMissing;
    return true;
}

}  // namespace

bool IsPlainFileName(const CString& name) {
    return !name.IsEmpty() && name.FindOneOf("\\/:") < 0 && name != "." && name != "..";
}

bool SplitLocalPath(const CString& path, CString& folder, CString& name) {
    int cut = path.ReverseFind('\\');
    // Also refuses a backslash at index 0, which would leave the folder empty.
    if (cut <= 0) return false;
    folder = path.Left(cut);
    name = path.Mid(cut + 1);
    return IsPlainFileName(name);
}

int PrepareUploadFile(CString& path, CString& user, CString& password, CString& pcAddress, int kind) {
    if (path.IsEmpty()) {
        AfxMessageBox(kEmptyFileMessage, MB_OK);
        return 0;
    }
    // Filled in before the name is checked, so user and password have changed even when 0 is
    // returned for a format error.
    GetFtpAccount(user, password);
    if (IsLocalTransfer()) {
        CString folder, name;
        if (!SplitLocalPath(path, folder, name) || !CheckNameForKind(name, path, kind)) {
            AfxMessageBox(kFormatErrorMessage, MB_OK);
            return 0;
        }
        SetHostHomeDir(folder);
    } else {
        pcAddress = GetRemoteFtpAddress();
    }
    if (pcAddress.IsEmpty() || pcAddress == kNoAddress) SelectLocalAddressForCurrentDevice(pcAddress);
    return 1;
}
