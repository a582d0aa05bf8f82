// The log-settings object: the remote log server and log types, e-mail
// notification of the log, and the device's log, which it sends to the PC
// by TFTP and clears on request.
#include "Blocks.h"
#include "TftpPackets.h"
#include "TftpSender.h"

using namespace aphelp;

namespace {

// Room that the caller's server20 buffer must have in apSysLogSettingsParaGet; that call has no
// length argument.
const size_t kServerSize = 20;
// The record ends with log.email.to, at 1056 + 256 = 1312. Rows of width 0 take four bytes, as the
// offsets show: log.email.port at 784 is followed by log.email.ssl at 788.
const size_t kEmailRecordSize = 1312;
const char kPassword[] = "log.email.password";
const char kKind[] = "log.email.kind";
const char kLines[] = "log.lines";
const char kMode[] = "netascii";

// The e-mail record's fields but the password, which is kept apart.
const TreeField kEmailFields[] = {
    {0, 256, "log.email.server"},     {256, 0, "log.email.auth"},     {260, 256, "log.email.user"},
    {772, 12, "log.email.schedule"},  {784, 0, "log.email.port"},     {788, 0, "log.email.ssl"},
    {792, 0, kKind},                  {796, 0, "log.email.enable"},   {800, 256, "log.email.from"},
    {1056, 256, "log.email.to"},
};
// Fills the gap between two rows of the table: log.email.user ends at 260 + 256 = 516 and
// log.email.schedule starts at 516 + 256 = 772.
const TreeField kPasswordField = {516, 256, kPassword};

// An unknown handle and a handle of another family both give null, so callers answer
// AP_ERR_BAD_HANDLE for either.
Object* LogObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::LogSettings ? object : nullptr;
}

// Callers may pass null for a value they do not want; it is then skipped.
void SetInt(int* out, const Object& object, const char* name) {
    if (out) *out = ReadSettingInt(object.fetched, name);
}

// The log as the device sends it: one line a log entry.
std::string LogText(const TiXmlDocument& state) {
    std::string text;
    for (const TiXmlElement* line : SettingElements(state, kLines)) text += ElementText(line) + "\n";
    return text;
}

Completion SendFailure(const std::string& message) { return Completion{0, AP_ERR_NO_SERVER, message, nullptr}; }

// The device's log as the named file to the PC, on a thread of its own.
Completion SendLog(const Device& device, const std::string& pcAddress, const std::string& fileName) {
    // Checked before anything is built, so a PC address that is not loopback fails at once,
    // without a task being started.
    if (!IsLoopbackAddress(pcAddress))
        return SendFailure("No TFTP server at the PC address \"" + pcAddress + "\"");
    // The upload holds its own copy of everything the transfer needs. The task captures it by
    // value, so it does not touch the device while it runs, and entries added or cleared later do
    // not change the file being sent.
    TftpUpload upload;
    upload.localAddress = device.address;
    upload.serverAddress = pcAddress;
    upload.port = TftpServerPort();
    upload.fileName = fileName;
    upload.mode = kMode;
    // The encoding has to agree with the mode named above: in netascii the "\n" that LogText puts
    // after an entry travels as CR LF.
    upload.data = kvtftp::NetasciiEncode(LogText(device.state));
    Completion started;
    // SendByTftp answers with an empty string on success. Other text is the failure message, which
    // SendFailure reports as AP_ERR_NO_SERVER.
    started.task = [upload](const std::atomic<bool>& stop) {
        const std::string failure = SendByTftp(upload, stop);
        if (!failure.empty()) return SendFailure(failure);
        return Completion{0, AP_OK, "Log file sent", nullptr};
    };
    return started;
}

int ClearLog(Device& device) {
    // The elements are gathered into a list before the loop starts, so removing one, which also
    // deletes it, does not disturb the walk.
    for (TiXmlElement* line : SettingElements(device.state, kLines)) line->Parent()->RemoveChild(line);
    // Recorded even when the log had no lines, since the request to clear counts as a write of its
    // own.
    device.writes.push_back(SettingPath(kLines) + "=(cleared)");
    return AP_OK;
}

}  // namespace

AP_API int AP_CALL apSysLogSettingsGetLog(AP_HANDLE handle, const char* pcAddress, const char* fileName) {
    Journal("apSysLogSettingsGetLog");
    Object* object = LogObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!pcAddress || !fileName) return AP_ERR_BAD_VALUE;
    // Copied into strings because the send function runs later, when the caller's buffers may be
    // gone.
    const std::string pc = pcAddress, name = fileName;
    // There is one send function per object, so a second call replaces the first.
    object->send = [pc, name](Device& device) { return SendLog(device, pc, name); };
    return AP_OK;
}

AP_API int AP_CALL apSysLogSettingsClearLog(AP_HANDLE handle) {
    Journal("apSysLogSettingsClearLog");
    Object* object = LogObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Actions add up, unlike the send function: two calls queue two clears.
    object->actions.push_back(&ClearLog);
    return AP_OK;
}

AP_API int AP_CALL apSysLogSettingsParaGet(AP_HANDLE handle, char* server20, int* system, int* wireless,
                                           int* notice) {
    Journal("apSysLogSettingsParaGet");
    Object* object = LogObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (server20) BlockWriter(server20, kServerSize).Text(0, kServerSize, FetchedSetting(*object, "log.server"));
    SetInt(system, *object, "log.system");
    SetInt(wireless, *object, "log.wireless");
    SetInt(notice, *object, "log.notice");
    return AP_OK;
}

AP_API int AP_CALL apSysLogSettingsParaSet(AP_HANDLE handle, const char* server, int system, int wireless,
                                           int notice, int serverEnabled) {
    Journal("apSysLogSettingsParaSet");
    Object* object = LogObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!server) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "log.server", server);
    StageSetting(*object, "log.system", std::to_string(system));
    StageSetting(*object, "log.wireless", std::to_string(wireless));
    StageSetting(*object, "log.notice", std::to_string(notice));
    StageSetting(*object, "log.remote", std::to_string(serverEnabled));
    return AP_OK;
}

AP_API int AP_CALL apSysLogSettingsEmailNtfGet(AP_HANDLE handle, void*, void* record) {
    Journal("apSysLogSettingsEmailNtfGet");
    Object* object = LogObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // A null record is accepted as a read of nothing and still succeeds, once the handle has been
    // checked.
    if (!record) return AP_OK;
    BlockWriter out(record, kEmailRecordSize);
    for (const TreeField& field : kEmailFields) PutTreeValue(out, field, FetchedSetting(*object, field.name));
    PutTreeValue(out, kPasswordField, FetchedSetting(*object, kPassword));
    return AP_OK;
}

AP_API int AP_CALL apSysLogSettingsEmailNtfSet(AP_HANDLE handle, int smtpKind, const void* record) {
    Journal("apSysLogSettingsEmailNtfSet");
    Object* object = LogObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (record) {
        // The name test compares addresses, not text. It works because the table's row holds the
        // kKind array itself; a literal with the same letters there could fail to match. The row
        // is skipped because the kind comes from smtpKind.
        for (const TreeField& field : kEmailFields)
            if (field.name != kKind) StageSetting(*object, field.name, TreeFieldValue(record, field));
        // StageSecret takes the full path from SettingPath, where StageSetting takes the short
        // name.
        StageSecret(*object, SettingPath(kPassword), TreeFieldValue(record, kPasswordField));
    }
    // Outside the record test, so a call with a null record still changes the kind and leaves the
    // other e-mail settings alone.
    StageSetting(*object, kKind, std::to_string(smtpKind));
    return AP_OK;
}
