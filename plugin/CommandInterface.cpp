/*
 * Turns numbered commands from a host program into asynchronous device requests and reports their
 * outcome through the host's callback. PlugCmdAPI finds the command in a table, stores the
 * callback in that command's slot and calls a start function, which for most commands points a
 * shared session at the device and issues a library request. The matching Done function then
 * builds result and payload, mostly in an arena of its own, and calls the slot's callback, so the
 * host must copy what it wants to keep before returning. The alive probe and the batch
 * configuration carry the callback in their request or job instead.
 */
#include "CommandInterface.h"

#include "LocalAddress.h"

#include <cstdlib>
#include <cstring>

#include "CallbackArena.h"
#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "DeviceRequestSupport.h"
#include "HostSettings.h"
#include "TaskMultiConfig.h"
#include "TextFunctions.h"
#include "UploadCheck.h"
#include "ZRX4410App.h"
#include "afxwin.h"

// One slot per command number, not per request: a completion calls whatever callback the latest
// PlugCmdAPI call of that command stored. The host's context, by contrast, travels with each
// request.
void* g_pfnCommandCallback[PLUG_CMD_COUNT];

namespace {

const int kMinAliveTimeoutMs = 200;
const int kAliveTimeoutFactor = 10;
const int kCommandTimeoutMs = 6000;
const int kNeighbourMonitorSelector = 2;
const int kKickOffReserved = 1;
const int kHostInterfaceWithClientInfo = 2;
// Counts characters without the ending NUL; the buffer in FirmwareVersionDone is one larger, 40
// bytes.
const int kFirmwareVersionLength = 39;
// The same value as SNMP's noSuchName error status.
const int kNoSuchNameCode = 2;
const char kAssumedFirmwareVersion[] = "3.00rc000";
const char kBackupDoneMessage[] = "OK!";
const char kInvalidPathMessage[] = "Invalid file path!";
const char kConfigFileExtension[] = ".qcf";
const char kNotSupported[] = "Not Suport";
const char kNotSupportedSignal[] = "(Not Suport) 0";
const char kEmptyText[] = "";
const char kInvalidJobMessage[] = "Invalid job text!";
const char kJobSeparator[] = "|";

// These numbers go to the library as they are. The transfer actions without files keep theirs in
// kActionCommands.
enum TransferActionNumber {
    kActionConfigBackup = 3,
    kActionFileTransfer = 18,
};

// Lets host texts that may be null go to strlen, strncpy and CString.
const char* TextOf(const char* text) { return text ? text : ""; }

// There is no range check, so the command must be below PLUG_CMD_COUNT; callers pass command
// constants or the number of a table row.
void* Slot(unsigned command) { return g_pfnCommandCallback[command]; }

// The slot is untyped, so each report must choose the shape its command's host callback has: a
// count and a list of records for the neighbour list and the configuration backup, a single
// payload for the other commands that use slots.
PlugResultCallback ResultSlot(unsigned command) { return reinterpret_cast<PlugResultCallback>(Slot(command)); }
PlugHostCallback HostSlot(unsigned command) { return reinterpret_cast<PlugHostCallback>(Slot(command)); }

// A null callback is allowed and drops the report; the caller's arena still frees the records.
void CallHost(PlugHostCallback callback, PlugResult* result, int32_t count, void** records, void* context) {
    if (callback) callback(0, result, count, records, context);
}

// Texts copied into the host's fixed fields are cut to the field and ended.
void CopyToField(char* field, size_t width, const char* text) {
    // With a width of 40 at most 39 characters are copied. strncpy fills the rest with zeros when
    // the text is shorter, so no old bytes stay in the field.
    std::strncpy(field, TextOf(text), width - 1);
    // strncpy writes no NUL when the text has width - 1 characters or more. The width must be at
    // least 1.
    field[width - 1] = 0;
}

// Command 0: the neighbour access points.

CString LowerCase(CString text) {
    text.MakeLower();
    return text;
}

// A template because the two host forms are separate types that share these member names. The two
// "not supported" texts are static; the others are arena copies.
template <class Form>
void FillClientTexts(CCallbackArena& arena, const IntrusionApRecord& record, Form& form) {
    form.classification = arena.Copy(LowerCase(FieldText(record.classification)));
    form.channel = arena.Copy(FieldText(record.channel));
    form.bssid = arena.Copy(FieldText(record.bssid));
    form.text12 = kNotSupported;
    form.bandText = arena.Copy(FieldText(record.bandText));
    form.ssid = arena.Copy(FieldText(record.ssid));
    form.text24 = kNotSupportedSignal;
}

// BuildClientList picks between the two overloads by the form's type; this one adds the members
// only the newer form has.
void FillClientForm(CCallbackArena& arena, const IntrusionApRecord& record, const char* address,
                    PlugClientInfo& form) {
    FillClientTexts(arena, record, form);
    form.address = arena.Copy(address);
    form.band = record.band;
    form.index = record.index;
}

// Takes the address only to match the other overload, so that the template can call either.
void FillClientForm(CCallbackArena& arena, const IntrusionApRecord& record, const char*, PlugClientInfoV1& form) {
    FillClientTexts(arena, record, form);
}

// One host record per neighbour record; none after a failed refresh.
template <class Form>
int32_t BuildClientList(CCallbackArena& arena, DWORD monitor, int code, const char* address, void**& list) {
    // Set before the early returns, so that a count of 0 goes with a null list.
    list = nullptr;
    if (code != 0) return 0;
    RecordCount header = {};
    CountedRecords<IntrusionApRecord> records = ReadCountedRecords<IntrusionApRecord>(
        header, [monitor](RecordCount* query) {
            // The completion hands over the monitor handle as a DWORD; it is turned back into a
            // handle for the query.
            return apSysMonitorQueryInfor(reinterpret_cast<AP_HANDLE>(monitor), query);
        });
    if (records.Count() == 0) return 0;
    // The pointer array, the forms and their texts all come from the same arena. Three records in
    // the newer form take 1 + 3 * 7 = 22 blocks when the address is not null: the array, then a
    // form and six texts for each record.
    list = static_cast<void**>(arena.Allocate(sizeof(void*) * static_cast<size_t>(records.Count())));
    for (int i = 0; i < records.Count(); ++i) {
        Form* form = arena.New<Form>();
        FillClientForm(arena, records[i], address, *form);
        list[i] = form;
    }
    return records.Count();
}

// The host is called after a failure too, with a count of 0 and no list. The arena lives until
// CallHost has returned, which keeps every pointer valid during the callback.
template <class Form>
void ReportClientList(DWORD monitor, int code, const char* message, const char* address, void* extra,
                      void* context) {
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    AddModelName(arena, result);
    result->extra = extra;
    void** list = nullptr;
    // Kept out of the CallHost arguments: the call sets list, and the order in which arguments are
    // evaluated is not fixed, so the old null could be passed.
    int32_t count = BuildClientList<Form>(arena, monitor, code, address, list);
    CallHost(HostSlot(PLUG_CMD_NEIGHBOUR_LIST), result, count, list, context);
}

// The newer form carries the copy of the first command text, freed here.
int AP_CALL NeighbourListDone(DWORD monitor, int code, const char* message, DWORD context, const char* address,
                              const char* text) {
    // This is the block HostBlockCopy made in StartNeighbourList; the cast only removes the const
    // of the library's signature.
    char* copy = const_cast<char*>(text);
    ReportClientList<PlugClientInfo>(monitor, code, message, address, copy, ContextOf(context));
    // Must follow the report, because the host reads this block through result->extra.
    FreeHostBlock(copy);
    return 0;
}

int AP_CALL NeighbourListDoneV1(DWORD monitor, int code, const char* message, DWORD context,
                                const char* address) {
    ReportClientList<PlugClientInfoV1>(monitor, code, message, address, nullptr, ContextOf(context));
    return 0;
}

// Not an arena copy, since it must survive from the request to its completion. The block is
// zeroed, so copying without the NUL still ends the text: "abc" takes 4 bytes, of which 3 are
// copied.
char* HostBlockCopy(const char* text) {
    const size_t length = std::strlen(TextOf(text));
    char* copy = static_cast<char*>(AllocateHostBlock(length + 1));
    std::memcpy(copy, TextOf(text), length);
    return copy;
}

// Chooses both the library request and the record form. Without a context in the host block the
// older form is used, whatever the interface version.
bool HostTakesClientInfo() {
    const HostSettingsBlock& block = theApp.m_hostBlock;
    return block.context != 0 && block.interfaceVersion >= kHostInterfaceWithClientInfo;
}

void StartNeighbourList(const PlugCmdArgs& args, void* context) {
    RetargetSession(g_hClientSession, args.address, g_nSnmpParam2);
    if (HostTakesClientInfo()) {
        char* text = HostBlockCopy(args.text1);
        // Once the request has started, the text belongs to NeighbourListDone. A nonzero return
        // means it did not start, so the text is freed here.
        if (apSysMonitorRefreshNew(g_hClientMonitorObj, kNeighbourMonitorSelector, NeighbourListDone,
                                   LibraryContext(context), AP_MODE_ASYNC, text) != 0)
            FreeHostBlock(text);
        return;
    }
    // The older host's context is the second command text.
    apSysMonitorRefresh(g_hClientMonitorObj, kNeighbourMonitorSelector, NeighbourListDoneV1,
                        LibraryContext(args.text2), AP_MODE_ASYNC);
}

// Command 1: disconnect a wireless client.

int AP_CALL KickOffDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    CallHost(ResultSlot(PLUG_CMD_KICK_OFF_CLIENT), NewResult(arena, code, message, address), nullptr,
             ContextOf(context));
    return 0;
}

void StartKickOff(const PlugCmdArgs& args, void* context) {
    RetargetSession(g_hFilterSession, args.address, g_nSnmpParam2);
    apPlugSysFilterKickOff(g_hFilterObj, KickOffDone, TextOf(args.text2), LibraryContext(context), AP_MODE_ASYNC,
                           kKickOffReserved);
}

// Command 2: the library calls the host's callback from the request.
void StartAliveProbe(const PlugCmdArgs& args, void* callback, void*) {
    // The floor is written back to the global setting, which StartConfigBackup also uses as its
    // timeout. A setting of 150 becomes 200, and the probe gets 200 * 10 = 2000.
    if (g_nSnmpTimeout < kMinAliveTimeoutMs) g_nSnmpTimeout = kMinAliveTimeoutMs;
    DeviceAliveRequest request = {args.address, args.text1, args.text2, callback};
    // The cast below relies on both structures having the same layout. Only the size is compared
    // here, so a change in the order of the fields must be matched by hand.
    static_assert(sizeof(DeviceAliveRequest) == sizeof(ApAliveRequest), "alive request layout");
    // The library copies the request.
    apPlugSysDeviceIsActive(g_hDeviceInfoObj, g_nSnmpTimeout * kAliveTimeoutFactor,
                            reinterpret_cast<ApAliveRequest*>(&request));
}

// Transfers: the files and the PC's address of a local transfer.

struct TransferFiles {
    // All four stay empty for a transfer that is not local and for actions without files.
    CString pcAddress, user, password, fileName;
};

// Account, home directory and PC address for a local file path; false for a
// path without folder or plain file name (nothing is changed then).
bool PrepareLocalTransfer(const CString& path, TransferFiles& files) {
    CString folder;
    if (!SplitLocalPath(path, folder, files.fileName)) return false;
    GetFtpAccount(files.user, files.password);
    // StartTransfer passes on only the plain file name; the folder takes effect solely as the home
    // directory.
    if (GetHostHomeDir() != folder) SetHostHomeDir(folder);
    files.pcAddress = GetLocalAddress();
    return true;
}

int StartTransfer(int action, const TransferFiles& files, int timeoutMs, DeviceAccessCallback done,
                  void* context) {
    return apPlugSysUpGradeFTPEx(g_hSysCommandObj, action, files.pcAddress, files.user, files.password,
                                 files.fileName, timeoutMs, done, LibraryContext(context), AP_MODE_ASYNC);
}

// Command 3: the device's configuration file to the PC.

// "ignored|name|folder": the name between the first two bars, the folder
// after; empty unless the name is a plain file name.
CString ConfigBackupPath(const CString& text) {
    // "x|site1|D:\cfg\" gives "D:\cfg\site1.qcf". No separator is added, so the folder must end
    // with its own.
    int first = text.Find('|');
    if (first < 0) return CString();
    int second = text.Find('|', first + 1);
    CString name = second < 0 ? text.Mid(first + 1) : text.Mid(first + 1, second - first - 1);
    // Takes all that follows the second bar, further bars included. Without a second bar the
    // result is a bare file name, which PrepareLocalTransfer refuses for want of a folder.
    CString folder = second < 0 ? CString() : text.Mid(second + 1);
    return IsPlainFileName(name) ? folder + name + kConfigFileExtension : CString();
}

void ReportConfigBackup(int code, const char* message, const char* address, void* context) {
    CCallbackArena arena;
    // On success the library's message is replaced by the fixed text; on failure it is passed on.
    PlugResult* result = NewResult(arena, code, code == 0 ? kBackupDoneMessage : message, address);
    CallHost(HostSlot(PLUG_CMD_CONFIG_BACKUP), result, 0, nullptr, context);
}

int AP_CALL ConfigBackupDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    ReportConfigBackup(code, message, address, ContextOf(context));
    return 0;
}

void StartConfigBackup(const PlugCmdArgs& args, void* context) {
    RetargetSession(g_hCommandSession, args.address, g_nSnmpParam2);
    TransferFiles files;
    // The text is parsed only for a local transfer; otherwise the request goes out with empty
    // files.
    if (IsLocalTransfer() && !PrepareLocalTransfer(ConfigBackupPath(TextOf(args.text1)), files)) {
        // Reported directly, so the host's callback runs before PlugCmdAPI returns.
        ReportConfigBackup(1, kInvalidPathMessage, args.address, context);
        return;
    }
    StartTransfer(kActionConfigBackup, files, g_nSnmpTimeout, ConfigBackupDone, context);
}

// Command 5: the firmware version.

int AP_CALL FirmwareVersionDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    // Stays empty for failures other than the one handled below. It lives on the stack, so it is
    // valid only during the host's callback.
    char version[kFirmwareVersionLength + 1] = {0};
    if (code == 0) {
        // The data is a pointer to the version text only when the code is 0.
        CopyToField(version, sizeof version, reinterpret_cast<const char*>(data));
    } else if (code == kNoSuchNameCode) {
        // The host sees a success with the assumed version instead of the library's failure.
        result->status = 0;  // a device too old to tell
        CopyToField(version, sizeof version, kAssumedFirmwareVersion);
    }
    CallHost(ResultSlot(PLUG_CMD_FIRMWARE_VERSION), result, version, ContextOf(context));
    return 0;
}

void StartFirmwareVersion(const PlugCmdArgs& args, void* context) {
    RetargetSession(g_hCommandSession, args.address, g_nSnmpParam2);
    apPlugGetFWVervion(g_hSysCommandObj, FirmwareVersionDone, LibraryContext(context), AP_MODE_ASYNC);
}

// Command 6: a file of the PC for the device.

void ReportFileTransfer(int code, const char* message, const char* address, void* context) {
    CCallbackArena arena;
    // The result carries the message only on failure, while the payload carries it in both cases.
    PlugResult* result = NewResult(arena, code, code == 0 ? nullptr : message, address);
    CallHost(ResultSlot(PLUG_CMD_FILE_TRANSFER), result, arena.Copy(message), context);
}

int AP_CALL FileTransferDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    ReportFileTransfer(code, message, address, ContextOf(context));
    return 0;
}

// "ignored|path"
CString FileTransferPath(const CString& text) {
    // Only the first bar separates: "x|D:\fw\a.bin" gives "D:\fw\a.bin". Without a bar the path is
    // empty and a local transfer is refused.
    int bar = text.Find('|');
    return bar < 0 ? CString() : text.Mid(bar + 1);
}

void StartFileTransfer(const PlugCmdArgs& args, void* context) {
    RetargetSession(g_hCommandSession, args.address, g_nSnmpParam2);
    TransferFiles files;
    if (IsLocalTransfer() && !PrepareLocalTransfer(FileTransferPath(TextOf(args.text1)), files)) {
        ReportFileTransfer(1, kInvalidPathMessage, args.address, context);
        return;
    }
    StartTransfer(kActionFileTransfer, files, kCommandTimeoutMs, FileTransferDone, context);
}

// Commands 7, 8 and 10 to 14: transfer actions without files.

enum ActionResultForm {
    kMessageOnFailureWithModel,  // empty text payload
    kMessageAlways,              // empty text payload
    kNumberOnSuccess,            // a copy of the data's first word, or none
};

// One row holds all that distinguishes an action: what is sent to the library, how long it may
// take and which form the report has.
struct ActionCommand {
    unsigned command;
    int action;
    int timeoutMs;
    ActionResultForm form;
    DeviceAccessCallback done;
};

// Declared ahead of the table because each needs the other: the rows store its address, and its
// body looks up a row.
template <unsigned Command>
int AP_CALL ActionCommandDone(DWORD data, int code, const char* message, DWORD context, const char* address);

// The command in the first column and in the template argument must be the same, or the completion
// reports to another command's slot. Each command here also needs an Action row in kCommandTable.
const ActionCommand kActionCommands[] = {
    {PLUG_CMD_ACTION_8, 8, 30000, kMessageOnFailureWithModel, ActionCommandDone<PLUG_CMD_ACTION_8>},
    {PLUG_CMD_ACTION_9, 9, kCommandTimeoutMs, kMessageAlways, ActionCommandDone<PLUG_CMD_ACTION_9>},
    {PLUG_CMD_ACTION_15, 15, kCommandTimeoutMs, kMessageAlways, ActionCommandDone<PLUG_CMD_ACTION_15>},
    {PLUG_CMD_ACTION_16, 16, kCommandTimeoutMs, kNumberOnSuccess, ActionCommandDone<PLUG_CMD_ACTION_16>},
    {PLUG_CMD_ACTION_17, 17, kCommandTimeoutMs, kNumberOnSuccess, ActionCommandDone<PLUG_CMD_ACTION_17>},
    {PLUG_CMD_ACTION_20, 20, kCommandTimeoutMs, kMessageOnFailureWithModel, ActionCommandDone<PLUG_CMD_ACTION_20>},
    {PLUG_CMD_ACTION_21, 21, kCommandTimeoutMs, kMessageOnFailureWithModel, ActionCommandDone<PLUG_CMD_ACTION_21>},
};

const ActionCommand* FindActionCommand(unsigned command) {
    for (const ActionCommand& entry : kActionCommands)
        if (entry.command == command) return &entry;
    return nullptr;
}

void ReportActionCommand(const ActionCommand& entry, DWORD data, int code, const char* message,
                         const char* address, void* context) {
    CCallbackArena arena;
    const bool messageAlways = entry.form == kMessageAlways;
    // The condition is (messageAlways || code != 0), as ?: binds more loosely. Thus only
    // kMessageAlways keeps the message on success.
    PlugResult* result = NewResult(arena, code, messageAlways || code != 0 ? message : nullptr, address);
    // The const is cast away for the callback's signature only; the host must not write to or free
    // this text.
    void* payload = const_cast<char*>(kEmptyText);
    if (entry.form == kMessageOnFailureWithModel) AddModelName(arena, result);
    if (entry.form == kNumberOnSuccess) {
        int32_t* number = nullptr;
        if (code == 0) {
            // The block is zeroed, so a success without data reports the number 0, whereas a
            // failure reports a null payload.
            number = arena.New<int32_t>();
            if (data) std::memcpy(number, reinterpret_cast<const void*>(data), sizeof *number);
        }
        payload = number;
    }
    CallHost(ResultSlot(entry.command), result, payload, context);
}

// The library's completion does not say which command it belongs to, so the number is built into
// the function. The lookup cannot fail for the instances named in kActionCommands.
template <unsigned Command>
int AP_CALL ActionCommandDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    ReportActionCommand(*FindActionCommand(Command), data, code, message, address, ContextOf(context));
    return 0;
}

void StartActionCommand(unsigned command, const PlugCmdArgs& args, void* context) {
    // Used without a null check, so every command routed to Action must have a row in
    // kActionCommands.
    const ActionCommand* entry = FindActionCommand(command);
    RetargetSession(g_hCommandSession, args.address, g_nSnmpParam2);
    StartTransfer(entry->action, TransferFiles(), entry->timeoutMs, entry->done, context);
}

// Command 9: the batch configuration of a device from a template.

// Copies the text into the field; false when it does not fit.
bool FillField(char* field, size_t width, const CString& text) {
    CopyToField(field, width, text);
    // The NUL needs a place too: a field of 16 holds 15 characters, and a text of 16 is cut and
    // reported as not fitting.
    return static_cast<size_t>(text.GetLength()) < width;
}

struct JobTexts {
    CString address, number, deviceName, passBack1;  // job text A
    CString passBack2, templatePath, logPath;        // job text B
};

// The lists below give the order of the parts: "addr|7|ap1|tag" fills address, number, deviceName
// and passBack1. Job text A arrives in the address argument and B in the first text.
JobTexts SplitJobTexts(const PlugCmdArgs& args) {
    JobTexts texts;
    const CString a = TextOf(args.address), b = TextOf(args.text1);
    int position = 0;
    for (CString* part : {&texts.address, &texts.number, &texts.deviceName, &texts.passBack1})
        *part = NextToken(a, kJobSeparator, position);
    // Text B is read from its own start, not from where text A ended.
    position = 0;
    for (CString* part : {&texts.passBack2, &texts.templatePath, &texts.logPath})
        *part = NextToken(b, kJobSeparator, position);
    return texts;
}

// False when a text does not fit its field.
bool FillJob(MultiConfigJob& job, const JobTexts& texts, void* callback, void* context) {
    // The job keeps its own callback and context, so a later batch command does not redirect the
    // report of this one.
    job.callback = callback;
    job.context = context;
    // atoi gives 0 for an empty or non-numeric text; that does not count as a misfit.
    job.snmpNumber = std::atoi(texts.number);
    bool fits = FillField(job.address, sizeof job.address, texts.address);
    // The call stands before "&& fits" so that it runs even after an earlier misfit. The other way
    // round, the remaining fields of a refused job would stay empty.
    fits = FillField(job.deviceName, sizeof job.deviceName, texts.deviceName) && fits;
    fits = FillField(job.passBack1, sizeof job.passBack1, texts.passBack1) && fits;
    fits = FillField(job.passBack2, sizeof job.passBack2, texts.passBack2) && fits;
    return FillField(job.templatePath, sizeof job.templatePath, texts.templatePath) && fits;
}

// A refused job and one whose first request does not start are reported
// after this call has returned, as every other job is.
void StartMultiConfig(unsigned, const PlugCmdArgs& args, void* callback, void* context) {
    const JobTexts texts = SplitJobTexts(args);
    // Not deleted in this function: it is handed either to RefuseJob or to the task.
    MultiConfigJob* job = new MultiConfigJob();
    if (!FillJob(*job, texts, callback, context)) {
        CTaskMultiConfig::RefuseJob(job, kInvalidJobMessage);
        return;
    }
    CTaskMultiConfig* task = new CTaskMultiConfig(job->address, job->snmpNumber, job->deviceName, job->templatePath);
    // Job and log path are set before StartConfigDownload, so that the task has both once requests
    // are under way.
    task->m_pJob = job;
    task->m_strLogPath = texts.logPath;
    if (!task->StartConfigDownload()) task->Abandon();
}

// The dispatch table.

struct CommandEntry {
    unsigned command;
    // One signature for all rows; Plain, Alive and Action adapt the start functions that take
    // fewer arguments.
    void (*start)(unsigned command, const PlugCmdArgs& args, void* callback, void* context);
};

// Makes one wrapper per start function. The callback can be dropped because PlugCmdAPI has already
// stored it in the command's slot.
template <void (*Start)(const PlugCmdArgs&, void*)>
void Plain(unsigned, const PlugCmdArgs& args, void*, void* context) {
    Start(args, context);
}

// Passes the callback on, since this command's slot is not written.
void Alive(unsigned, const PlugCmdArgs& args, void* callback, void* context) {
    StartAliveProbe(args, callback, context);
}

// Passes the command number on, which selects the row in kActionCommands.
void Action(unsigned command, const PlugCmdArgs& args, void*, void* context) {
    StartActionCommand(command, args, context);
}

// A command without a row is ignored. Its number also indexes g_pfnCommandCallback, so every
// command listed must be below PLUG_CMD_COUNT.
const CommandEntry kCommandTable[] = {
    {PLUG_CMD_NEIGHBOUR_LIST, Plain<StartNeighbourList>},
    {PLUG_CMD_KICK_OFF_CLIENT, Plain<StartKickOff>},
    {PLUG_CMD_DEVICE_ALIVE, Alive},
    {PLUG_CMD_CONFIG_BACKUP, Plain<StartConfigBackup>},
    {PLUG_CMD_FIRMWARE_VERSION, Plain<StartFirmwareVersion>},
    {PLUG_CMD_FILE_TRANSFER, Plain<StartFileTransfer>},
    {PLUG_CMD_ACTION_8, Action},
    {PLUG_CMD_ACTION_9, Action},
    {PLUG_CMD_MULTI_CONFIG, StartMultiConfig},
    {PLUG_CMD_ACTION_15, Action},
    {PLUG_CMD_ACTION_16, Action},
    {PLUG_CMD_ACTION_17, Action},
    {PLUG_CMD_ACTION_20, Action},
    {PLUG_CMD_ACTION_21, Action},
};

const CommandEntry* FindCommand(unsigned command) {
    for (const CommandEntry& entry : kCommandTable)
        if (entry.command == command) return &entry;
    return nullptr;
}

}  // namespace

// Returns 0 in every case, even for an unknown command or null arguments; outcomes reach the host
// only through its callback.
extern "C" int PlugCmdAPI(unsigned command, PlugCmdArgs* args, void* callback, void* context) {
    // MFC needs the module's own state while an exported function runs; the macro restores the
    // caller's state on return. It has to come before any other MFC use.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const CommandEntry* entry = FindCommand(command);
    // Must precede the write to the slot: only a number found in the table is used as an index.
    if (!entry || !args) return 0;
    // Stored before the start, because a start function may report at once, as for an invalid
    // path.
    if (command != PLUG_CMD_DEVICE_ALIVE) g_pfnCommandCallback[command] = callback;
    entry->start(command, *args, callback, context);
    return 0;
}
