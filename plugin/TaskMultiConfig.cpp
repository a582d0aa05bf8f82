// The local-address header brings Winsock before windows.h.
#include "LocalAddress.h"
#include "TaskMultiConfig.h"

#include <shellapi.h>

#include <cstdarg>
#include <cstring>
#include <initializer_list>

#include "CallbackArena.h"
#include "DeferredCall.h"
#include "DeviceHandles.h"
#include "DeviceRequestSupport.h"
#include "EngineFiles.h"
#include "HostSettings.h"
#include "TextFunctions.h"
#include "ZRX4410App.h"

namespace {

// A full run uses these in the order 10, 11, 19, 12: request the download, put the file, have the
// converted file fetched, apply it. The server address, account and file name go along with 10 and
// 19 and are empty for 11 and 12.
enum TaskAction {
    kActionPrepareUpload = 10,
    kActionPutFile = 11,
    kActionApplyFile = 12,
    kActionFetchFile = 19,
};

const int kRequestTimeoutMs = 6000;
// Used for the first put; its repeats wait for kRequestTimeoutMs instead.
const int kFirstPutTimeoutMs = 2000;
const int kChannelListTimeoutMs = 6000;
// Includes the first attempt: failures one and two start another attempt, the third ends the task.
const int kTriesOfRetriedSteps = 3;
const int kRetries = 1;

const char kOver[] = "OVER";
const char kFail[] = "FAIL";
const char kSuccessMessage[] = "OK";
const char kReasonMessagePrefix[] = "ERROR, Because of the ";
const char kNoTransferMessage[] = "No local FTP transfer is selected.";
const char kTempFolderName[] = "Temp\\";
const char kArchiverName[] = "\\7z.exe";
const char kArchiveExtension[] = ".tar";
const char kConfigExtension[] = ".qcf";
const char kXmlExtension[] = ".xml";
const char kUploadPrefix[] = "u";
const char kStagingSuffix[] = ".tmp";  // the cut XML before it replaces the file
// Must equal the length of kConfigExtension. It is also cut from the template path, so the
// template's extension must have four characters too.
const int kConfigExtensionLength = 4;  // ".qcf"

// The channel-list block of the library.
const size_t kChannelTextOffset1 = 4;
// The second text directly follows the first: 4 + 1024 = 1028.
const size_t kChannelTextOffset2 = 1028;
const size_t kChannelTextLength = 1024;
const int32_t kTwoBands = 2;

CString TextOf(const char* text) { return text ? CString(text) : CString(); }

// Cuts at the last separator and gives an empty text when there is none; After gives the whole
// text in that case.
CString Before(const CString& text, char separator) {
    int cut = text.ReverseFind(separator);
    return cut < 0 ? CString() : text.Left(cut);
}

CString After(const CString& text, char separator) { return text.Mid(text.ReverseFind(separator) + 1); }

// The sibling folder "Temp" of the template's folder.
CString TempFolderOf(const CString& templatePath) {
    // For "C:\App\Tpl\a.qcf" the inner cut gives "C:\App\Tpl", the outer one "C:\App", and the
    // result is "C:\App\Temp\". File names are appended straight to it, so the final backslash is
    // needed.
    return Before(Before(templatePath, '\\'), '\\') + "\\" + kTempFolderName;
}

// The length is bounded by the area, so a text that fills all 1024 bytes without a NUL does not
// run into what follows.
CString ChannelText(DWORD data, size_t offset) {
    const char* text = reinterpret_cast<const char*>(data) + offset;
    return CString(text, static_cast<int>(strnlen(text, kChannelTextLength)));
}

CString Quoted(const CString& text) { return "\"" + text + "\""; }

// The task travels through the library as a DWORD, which can hold its address only in a 32-bit
// build. A task must not be deleted while a request is pending, because the completion turns this
// number back into a pointer.
CTaskMultiConfig* TaskOf(DWORD context) { return reinterpret_cast<CTaskMultiConfig*>(context); }

// Counts from 1 within the process, so that two tasks for the same device name get different file
// stems.
int NextJobNumber() {
    static int number = 0;
    return ++number;
}

// The upload file path with ".tar" in place of ".qcf".
CString ArchivePathOf(const CString& uploadFile) {
    // The path must end in the four-character extension: "uAP_3_.qcf" loses 4 characters and
    // becomes "uAP_3_.tar".
    return uploadFile.Left(uploadFile.GetLength() - kConfigExtensionLength) + kArchiveExtension;
}

// What the host's callback is given at the end of a job; built before the
// job is freed.
struct JobReport {
    void* callback = nullptr;
    void* context = nullptr;
    int status = 1;
    CString message, address, summary;
};

// Without a reason the summary has none; a reason, even an empty one, follows
// a "|".
JobReport MakeJobReport(const MultiConfigJob& job, bool success, const CString& message, const CString* reason) {
    JobReport report;
    report.callback = job.callback;
    report.context = job.context;
    report.status = success ? 0 : 1;
    report.message = message;
    report.address = job.address;
    report.summary.Format("%s|%s|%s|%s|%s|%s", success ? kOver : kFail, job.address, job.deviceName,
                          job.passBack1, job.passBack2, job.templatePath);
    if (!success && reason) report.summary += "|" + *reason;
    return report;
}

void DeliverJobReport(const JobReport& report) {
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, report.status, report.message, report.address);
    CallHost(reinterpret_cast<PlugResultCallback>(report.callback), result, arena.Copy(report.summary),
             report.context);
}

void DeliverJobReportLater(const JobReport& report) {
    // The lambda captures the report by value, because the caller's own report may be gone when
    // the message loop runs it.
    CallFromMessageLoop([report] { DeliverJobReport(report); });
}

// Waits for the archiver without time-out; its exit code is not examined.
bool RunArchiver(const CString& program, const CString& parameters) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // This flag makes the call return the process handle, which is needed for the wait and must
    // then be closed here. A start that yields no handle counts as success without a wait.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "Open";
    info.lpFile = program;
    info.lpParameters = parameters;
    info.nShow = SW_HIDE;
    if (!ShellExecuteExA(&info)) return false;
    if (info.hProcess) {
        WaitForSingleObject(info.hProcess, INFINITE);
        CloseHandle(info.hProcess);
    }
    return true;
}

// Replaces the file only once the new text is complete.
bool RewriteLines(const CString& path, const CStringArray& lines, int count) {
    std::string bytes;
    // A count below the number of lines is how text after the root is dropped. Each kept line ends
    // in CR LF, the last one too.
    for (int i = 0; i < count; ++i) {
        bytes.append(lines[i], static_cast<size_t>(lines[i].GetLength()));
        bytes += "\r\n";
    }
    return WriteFileReplacing(path, path + kStagingSuffix, bytes);
}

// The number of lines up to the root's closing line, or 0 without one.
int LinesThroughRootEnd(const CStringArray& lines) {
    if (lines.GetSize() == 0 || lines[0].IsEmpty()) return 0;
    // A first line "<Config>" gives "</Config>". If that stands at index 3, the result is 4, the
    // number of lines to keep. The comparison is exact, so an opening tag with attributes finds no
    // match and gives 0.
    const CString closing = lines[0].Left(1) + "/" + lines[0].Mid(1);
    for (int i = 1; i < lines.GetSize(); ++i)
        if (lines[i] == closing) return i + 1;
    return 0;
}

}  // namespace

CTaskMultiConfig::CTaskMultiConfig(LPCTSTR deviceAddress, int snmpNumber, LPCTSTR deviceName,
                                   LPCTSTR templatePath)
    : m_strDeviceAddress(TextOf(deviceAddress)),
      m_strDeviceName(TextOf(deviceName)),
      m_strTemplatePath(TextOf(templatePath)),
      m_nSnmpNumber(snmpNumber),
      m_nTimeout(0),
      m_pJob(nullptr),
      m_nPhase(0),
      m_hCommandObj(nullptr),
      m_hCommandSession(nullptr),
      m_hClientSession(nullptr),
      m_nRetryCount(0),
      m_nJobNumber(NextJobNumber()) {
    m_engine.m_strDeviceName = m_strDeviceName;
}

// The task owns its job, while the command object and the sessions are shared handles that it
// leaves open.
CTaskMultiConfig::~CTaskMultiConfig() { delete m_pJob; }

// ---- set-up -----------------------------------------------------------------

void CTaskMultiConfig::InitInstance() {
    m_engine.m_strLogPath = m_strLogPath;
    m_strTempFolder = TempFolderOf(m_strTemplatePath);
    if (!FileExists(m_strTempFolder)) CreateDirectoryA(m_strTempFolder, nullptr);
    // If the name stays "AP", job 3 gets the stem "AP_3_" and the files "AP_3_.qcf", "AP_3_.xml"
    // and "uAP_3_.qcf". The "u" keeps the rebuilt configuration apart from the downloaded one.
    m_strFileStem.Format("%s_%d_", SafeFileNamePart(m_strDeviceName).GetString(), m_nJobNumber);
    m_strDownloadFile = m_strTempFolder + m_strFileStem + kConfigExtension;
    m_strXmlFile = m_strTempFolder + m_strFileStem + kXmlExtension;
    m_strUploadFile = m_strTempFolder + kUploadPrefix + m_strFileStem + kConfigExtension;
    for (AP_HANDLE session : {g_hCommandSession, g_hClientSession})
        apSnmpSetSession(session, m_nSnmpNumber, g_strCommunity1, g_strCommunity2, g_nSnmpTimeout,
                         m_strDeviceAddress, kRetries, g_nSnmpParam2);
    m_hCommandObj = g_hSysCommandObj;
    m_hCommandSession = g_hCommandSession;
    m_hClientSession = g_hClientSession;
    // The time-out and the community texts are copied, so later requests of this task keep the
    // values it started with; g_nSnmpParam2 is read again at each Retarget.
    m_nTimeout = g_nSnmpTimeout;
    m_strCommunity1 = g_strCommunity1;
    m_strCommunity2 = g_strCommunity2;
    Report("DoAction CTaskMultiConfig::InitInstance() +%s %s %d %s", m_strDeviceAddress.GetString(),
           m_strDeviceName.GetString(), m_nSnmpNumber, m_strTemplatePath.GetString());
    m_nRetryCount = 0;
}

void CTaskMultiConfig::Retarget(int timeoutMs) {
    apSnmpSetSession(m_hCommandSession, m_nSnmpNumber, m_strCommunity1, m_strCommunity2, timeoutMs,
                     m_strDeviceAddress, kRetries, g_nSnmpParam2);
}

// Account, home directory and server address for a file of the PC.
bool CTaskMultiConfig::PrepareAccount(const CString& file) {
    m_strTransferFolder = Before(file, '\\');
    // This exit sets no start error, which is why the reports fall back to kNoTransferMessage when
    // m_strStartError is empty.
    if (!IsLocalTransfer()) return false;
    GetFtpAccount(m_strUser, m_strPassword);
    SetHostHomeDir(m_strTransferFolder);
    m_strServerAddress = GetLocalAddress();
    m_strFileName = After(file, '\\');
    return true;
}

bool CTaskMultiConfig::StartTransfer(int action, bool withAccount, int timeoutMs, DeviceAccessCallback done) {
    // The channel-list request puts its own time-out on the session, so the task's time-out,
    // address and communities are set again before each transfer action.
    Retarget(m_nTimeout);
    const CString none;
    int code = apPlugSysUpGradeFTPEx(m_hCommandObj, action, withAccount ? m_strServerAddress : none,
                                     withAccount ? m_strUser : none, withAccount ? m_strPassword : none,
                                     withAccount ? m_strFileName : none, timeoutMs, done,
                                     reinterpret_cast<DWORD>(this), AP_MODE_ASYNC);
    // True means only that the request has started; its outcome comes through the callback. For
    // any other code the library's text is kept for Fail or Abandon to report.
    if (code == 0) return true;
    char text[256] = {0};
    apSnmpGetErrorMsg(code, text);
    m_strStartError = text;
    return false;
}

// A request that does not start ends the task: no completion would come.
void CTaskMultiConfig::StartOrFail(int action, bool withAccount, int timeoutMs, DeviceAccessCallback done) {
    // Fail deletes the task, so a caller must return at once without touching a member.
    if (!StartTransfer(action, withAccount, timeoutMs, done)) Fail(m_strStartError);
}

int CTaskMultiConfig::StartConfigDownload() {
    InitInstance();
    // A leftover file would later pass for a finished download, because OnDownloadTransferDone
    // tests whether the file exists.
    RemoveFileIfPresent(m_strDownloadFile);
    // Must be set before the request starts, since the completions choose their handler by it.
    m_nPhase = 0;
    if (!PrepareAccount(m_strDownloadFile)) return 0;
    // The password is never put into a line.
    Report("DoAction SYS_PLANT_CFDOWNLOAD +%s %s %s %s", m_strServerAddress.GetString(), m_strUser.GetString(), "",
           m_strFileName.GetString());
    // On 0 the task still exists and the host's callback has not been called; Abandon then reports
    // the failure and frees the task.
    return StartTransfer(kActionPrepareUpload, true, kRequestTimeoutMs, OnConfigRequestDone) ? 1 : 0;
}

int CTaskMultiConfig::UpgradeConfigfileToDevice() {
    m_nPhase = 1;
    if (!FileExists(m_strUploadFile) || !PrepareAccount(m_strUploadFile)) return 0;
    Report("Device %s %s, start to UpgradeConfigfileToDevice.", m_strDeviceAddress.GetString(),
           m_strDeviceName.GetString());
    return StartTransfer(kActionFetchFile, true, kRequestTimeoutMs, OnConfigTransferDone) ? 1 : 0;
}

// ---- completions -------------------------------------------------------------

int AP_CALL CTaskMultiConfig::OnConfigRequestDone(DWORD, int code, const char* message, DWORD context,
                                                  const char*) {
    // One completion serves two actions: 10 in phase 0 and 12 in phase 1. OnConfigTransferDone
    // does the same for 11 and 19. The handler may delete the task, so nothing may use the pointer
    // after the call.
    CTaskMultiConfig* task = TaskOf(context);
    if (task->m_nPhase == 0)
        task->OnDownloadRequestDone(code, TextOf(message));
    else
        task->OnApplyDone(code, TextOf(message));
    return 0;
}

int AP_CALL CTaskMultiConfig::OnConfigTransferDone(DWORD, int code, const char* message, DWORD context,
                                                   const char*) {
    CTaskMultiConfig* task = TaskOf(context);
    if (task->m_nPhase == 0)
        task->OnDownloadTransferDone(code, TextOf(message));
    else
        task->OnUpgradeTransferDone(code, TextOf(message));
    return 0;
}

int AP_CALL CTaskMultiConfig::OnChannelListDone(DWORD data, int code, const char* message, DWORD context,
                                                const char*) {
    TaskOf(context)->OnChannelList(data, code, TextOf(message));
    return 0;
}

void CTaskMultiConfig::OnDownloadRequestDone(int code, const CString& message) {
    const char* address = m_strDeviceAddress.GetString();
    const char* name = m_strDeviceName.GetString();
    if (code != 0) {
        CString line;
        line.Format("|connFtpFailDlCfg|%s|%s|%s", address, name, message.GetString());
        SendTaskMessage(WM_COPYDATA, line);
        Fail(line);
        return;
    }
    if (!StartTransfer(kActionPutFile, false, kFirstPutTimeoutMs, OnConfigTransferDone)) {
        Fail(m_strStartError);
        return;
    }
    Report("Device %s %s, Put File...", address, name);
}

void CTaskMultiConfig::OnDownloadTransferDone(int code, const CString& message) {
    const char* address = m_strDeviceAddress.GetString();
    const char* name = m_strDeviceName.GetString();
    // A zero code is not enough: the file must be there as well, and a missing file is retried
    // like a failed transfer.
    if (code == 0 && FileExists(m_strDownloadFile)) {
        SendTaskMessage(WM_COPYDATA, DeviceLine(",Download config file sucess,start to GetChannelList."));
        m_nRetryCount = 0;
        Retarget(kChannelListTimeoutMs);
        int started = apPlugGetChannelList(m_hCommandObj, OnChannelListDone, reinterpret_cast<DWORD>(this),
                                           AP_MODE_ASYNC);
        // No completion comes for a request that did not start, so the handler is called directly
        // with the error code and no data. It may delete the task, hence the immediate return.
        if (started != 0) OnChannelList(0, started, CString());
        return;
    }
    // The first failure makes the counter 1 and the second 2, each followed by a new put; the
    // third makes it 3 and falls through to the final report.
    if (++m_nRetryCount < kTriesOfRetriedSteps) {
        Report("Device %s %s,Download config file fail,retry put file... %d.", address, name, m_nRetryCount);
        StartOrFail(kActionPutFile, false, kRequestTimeoutMs, OnConfigTransferDone);
        return;
    }
    // A file that never arrived has an empty reason.
    CString reason;
    if (code != 0) {
        reason.Format("Device %s %s %s,so download config file fail.", address, name, message.GetString());
        SendTaskMessage(WM_COPYDATA, reason);
    }
    FailWithReason(reason);
}

void CTaskMultiConfig::OnChannelList(DWORD data, int code, const CString& message) {
    Report(code == 0 ? "Device %s %s %s GetChannelList OK!" : "Device %s %s %s GetChannelList fail!",
           m_strDeviceAddress.GetString(), m_strDeviceName.GetString(), message.GetString());
    m_channelLists[0] = m_channelLists[1] = m_channelLists[2] = CString();
    // A failed channel list does not stop the job: the texts stay empty and the conversion goes on
    // with them.
    if (code == 0 && data) {
        int32_t count = 0;
        std::memcpy(&count, reinterpret_cast<const void*>(data), sizeof count);
        m_channelLists[0] = ChannelText(data, kChannelTextOffset1);
        // With a count of 2 the second text comes from offset 1028; with any other count both
        // entries get the text at offset 4. The third entry stays empty.
        m_channelLists[1] = ChannelText(data, count == kTwoBands ? kChannelTextOffset2 : kChannelTextOffset1);
    }
    // Leftovers must go first, since later steps take the presence of these files as proof that
    // this run made them.
    RemoveFileIfPresent(m_strXmlFile);
    RemoveFileIfPresent(m_strUploadFile);
    // A failed step has already reported and deleted the task. The short circuit then keeps
    // UpgradeConfigfileToDevice and Fail from using freed memory, so the order of the two operands
    // matters.
    if (RunConversionSteps() && !UpgradeConfigfileToDevice())
        Fail(m_strStartError.IsEmpty() ? CString(kNoTransferMessage) : m_strStartError);
}

void CTaskMultiConfig::OnUpgradeTransferDone(int code, const CString& message) {
    if (code != 0) {
        CString reason;
        reason.Format("Device %s %s %s,so upgrade configuration file fail.", m_strDeviceAddress.GetString(),
                      m_strDeviceName.GetString(), message.GetString());
        SendTaskMessage(WM_COPYDATA, reason);
        FailWithReason(reason);
        return;
    }
    SendTaskMessage(WM_COPYDATA, DeviceLine(", Server connected sucess,start to upgrade configuration file."));
    // The fetch before this is tried once, but applying can be repeated. m_nRetryCount has been 0
    // since the download succeeded, so the apply action gets its full three tries.
    StartOrFail(kActionApplyFile, false, kRequestTimeoutMs, OnConfigRequestDone);
}

void CTaskMultiConfig::OnApplyDone(int code, const CString& message) {
    const char* address = m_strDeviceAddress.GetString();
    const char* name = m_strDeviceName.GetString();
    if (code == 0) {
        m_nRetryCount = 0;
        Succeed();
        return;
    }
    if (++m_nRetryCount < kTriesOfRetriedSteps) {
        Report("Device %s %s %s upgrade configuration file fail.Please try again!", address, name,
               message.GetString());
        StartOrFail(kActionApplyFile, false, kRequestTimeoutMs, OnConfigRequestDone);
        return;
    }
    CString line;
    line.Format("Device %s %s %s Upgrade config file fail!", address, name, message.GetString());
    SendTaskMessage(WM_COPYDATA, line);
    Fail(line);
}

// ---- conversion steps ---------------------------------------------------------

namespace {

struct ConversionStep {
    bool (CTaskMultiConfig::*run)();
    // Both texts begin with ")" because they close the bracket that RunConversionSteps opens with
    // "Device(".
    const char* success;
    const char* failure;
};

}  // namespace

bool CTaskMultiConfig::RunConversionSteps() {
    static const ConversionStep kSteps[] = {
        {&CTaskMultiConfig::IsDownloadPresent, "), Download Configuration file Success.",
         "), Configuration file is not exits, Download Configuration file fail."},
        {&CTaskMultiConfig::IsXmlConvertedFromConfig, "), Convert Configuration file to XML file Success.",
         "), Convert Configuration file to XML file Fail."},
        {&CTaskMultiConfig::IsXmlUpdatedByTemplate, "), Update XML file by template file Success.",
         "), Update XML file by template file Fail."},
        {&CTaskMultiConfig::IsConfigConvertedFromXml, "), Convert XML file to Configuration file Success.",
         "), Convert XML file to Configuration file Fail."},
        {&CTaskMultiConfig::IsArchivePresent,
         "), Create new Configuration file Success, Prepare for update file to device.",
         "), Create new Configuration file Fail."},
    };
    // The table order matters, as each step works on what the one before left. The first failure
    // stops the loop, and its line serves both as the message to the host and as the reason in the
    // job's report.
    for (const ConversionStep& step : kSteps) {
        const bool done = (this->*step.run)();
        const CString line = "Device(" + m_strDeviceAddress + (done ? step.success : step.failure);
        SendTaskMessage(WM_COPYDATA, line);
        if (!done) {
            FailWithReason(line);
            return false;
        }
    }
    return true;
}

bool CTaskMultiConfig::IsDownloadPresent() { return FileExists(m_strDownloadFile); }
bool CTaskMultiConfig::IsXmlConvertedFromConfig() { return ConvertConfigToXml() != 0; }
bool CTaskMultiConfig::IsXmlUpdatedByTemplate() { return FileExists(m_strXmlFile) && UpdateXmlByTemplate() != 0; }

bool CTaskMultiConfig::IsConfigConvertedFromXml() {
    const bool converted = ConvertXmlToConfig() != 0;
    // The XML goes whether or not packing succeeded, since no later step reads it.
    RemoveFileIfPresent(m_strXmlFile);
    return converted;
}

bool CTaskMultiConfig::IsArchivePresent() { return FileExists(m_strUploadFile); }

int CTaskMultiConfig::ConvertConfigToXml() { return CTemplateEngine::UnpackConfigFile(m_strDownloadFile, m_strXmlFile); }

int CTaskMultiConfig::UpdateXmlByTemplate() {
    // Only 1 counts as success. Any other result leads to a single repeat, and that needs a
    // closing root line and a completed rewrite.
    if (m_engine.ApplyTemplate(m_strXmlFile, m_strTemplatePath, m_channelLists) == 1) return 1;
    // Text after the root's closing line: cut it off and try once more.
    CStringArray lines;
    if (!ReadTextLines(m_strXmlFile, lines)) return 0;
    const int kept = LinesThroughRootEnd(lines);
    if (kept == 0 || !RewriteLines(m_strXmlFile, lines, kept)) return 0;
    return m_engine.ApplyTemplate(m_strXmlFile, m_strTemplatePath, m_channelLists) == 1 ? 1 : 0;
}

int CTaskMultiConfig::ConvertXmlToConfig() {
    if (!CTemplateEngine::PackConfigFile(m_strXmlFile, m_strUploadFile)) return 0;
    return PackUploadArchive(theApp.m_strInstallFolder) ? 1 : 0;
}

CString CTaskMultiConfig::BuildArchiveCommand(const CString& archivePath, const CString& templateFolder,
                                              bool* refused) {
    return m_engine.BuildHtmlArchiveCommand(m_strTemplatePath, archivePath, templateFolder, refused);
}

bool CTaskMultiConfig::PackUploadArchive(const CString& installFolder) {
    const CString archive = ArchivePathOf(m_strUploadFile);
    // A template "C:\Tpl\a.qcf" gives "C:\Tpl\a\", the folder of the same name beside it.
    const CString templateFolder =
        m_strTemplatePath.Left(m_strTemplatePath.GetLength() - kConfigExtensionLength) + "\\";
    // Every path is quoted on the archiver's command line.
    for (const CString* path : {&archive, &templateFolder, static_cast<const CString*>(&m_strUploadFile)})
        if (path->Find('"') >= 0) return false;
    bool refused = false;
    const CString html = BuildArchiveCommand(archive, templateFolder, &refused);
    // Refusal has its own flag because an empty command is a valid answer and selects the plain
    // archive below.
    if (refused) return false;
    const CString program = installFolder + kArchiverName;
    if (!FileExists(program)) return false;
    // RunArchiver does not look at the exit code, so an old archive must not survive to make
    // IsArchivePresent succeed.
    RemoveFileIfPresent(archive);
    // Without an HTML command the tar holds just the configuration file; otherwise the -ir! switch
    // adds that file to the command the engine built.
    const CString parameters = html.IsEmpty() ? "a -ttar " + Quoted(archive) + " " + Quoted(m_strUploadFile)
                                              : html + " -ir!" + Quoted(m_strUploadFile);
    if (!RunArchiver(program, parameters)) return false;
    // From here the upload path names the .tar, so IsArchivePresent and UpgradeConfigfileToDevice
    // work with the archive and not with the .qcf inside it.
    m_strUploadFile = archive;
    return true;
}

// ---- reports ---------------------------------------------------------------------

void CTaskMultiConfig::SendTaskMessage(UINT, const CString& text) { ReportToHost(text); }

void CTaskMultiConfig::Report(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    SendTaskMessage(WM_COPYDATA, text);
}

CString CTaskMultiConfig::DeviceLine(LPCTSTR text) const { return "Device(" + m_strDeviceAddress + ")" + text; }

void CTaskMultiConfig::RemoveJobFiles() {
    if (m_strFileStem.IsEmpty()) return;  // no file was named yet
    // Built again from the stem, since m_strUploadFile may by now name the .tar; this way both the
    // .qcf and the archive are removed.
    const CString upload = m_strTempFolder + kUploadPrefix + m_strFileStem + kConfigExtension;
    const CString files[] = {m_strDownloadFile, m_strXmlFile, m_strXmlFile + kStagingSuffix, upload,
                             ArchivePathOf(upload)};
    for (const CString& file : files) RemoveFileIfPresent(file);
}

void CTaskMultiConfig::FinalReport(bool success, const CString& message, const CString* reason, bool later) {
    // The files hold the device's secrets, in the folder the transfer server publishes.
    RemoveJobFiles();
    // The texts may be the task's own: the report is made before it goes.
    const bool hasJob = m_pJob != nullptr;
    // A task without a job still removes its files and goes, but nothing is delivered; its empty
    // report is not used.
    const JobReport report = hasJob ? MakeJobReport(*m_pJob, success, message, reason) : JobReport();
    // The task must have been created with new. After this only locals and the plain flags may be
    // used, because message and reason can refer to strings that have just been freed.
    delete this;  // and the job
    if (!hasJob) return;
    if (later)
        DeliverJobReportLater(report);
    else
        DeliverJobReport(report);
}

void CTaskMultiConfig::Succeed() { FinalReport(true, kSuccessMessage, nullptr, false); }

void CTaskMultiConfig::Fail(const CString& message) { FinalReport(false, message, nullptr, false); }

void CTaskMultiConfig::FailWithReason(const CString& reason) {
    // The reason is given twice: behind the prefix in the message and as the last field of the
    // summary.
    FinalReport(false, kReasonMessagePrefix + reason, &reason, false);
}

void CTaskMultiConfig::Abandon() {
    // Delivery goes through the message loop, so the host's callback does not run inside the call
    // that gave the task up.
    FinalReport(false, m_strStartError.IsEmpty() ? CString(kNoTransferMessage) : m_strStartError, nullptr, true);
}

void CTaskMultiConfig::RefuseJob(MultiConfigJob* job, const CString& message) {
    if (!job) return;
    // Takes over a job that has no task to free it. The report reads the job and so must be made
    // before the deletion.
    const JobReport report = MakeJobReport(*job, false, message, nullptr);
    delete job;
    DeliverJobReportLater(report);
}
