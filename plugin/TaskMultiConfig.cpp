// The local-address header brings Winsock before windows.h.
#include "LocalAddress.h"
#include "TaskMultiConfig.h"

#include <shellapi.h>

#include <cstdarg>
#include <cstring>
#include <initializer_list>

#include "CallbackArena.h"
#include "DeviceHandles.h"
#include "DeviceRequestSupport.h"
#include "EngineFiles.h"
#include "HostSettings.h"
#include "ZRX4410App.h"

namespace {

enum TaskAction {
    kActionPrepareUpload = 10,
    kActionPutFile = 11,
    kActionApplyFile = 12,
    kActionFetchFile = 19,
};

const int kRequestTimeoutMs = 6000;
const int kFirstPutTimeoutMs = 2000;
const int kChannelListTimeoutMs = 6000;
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
const int kConfigExtensionLength = 4;  // ".qcf"

// The channel-list block of the library.
const size_t kChannelTextOffset1 = 4;
const size_t kChannelTextOffset2 = 1028;
const size_t kChannelTextLength = 1024;
const int32_t kTwoBands = 2;

CString TextOf(const char* text) { return text ? CString(text) : CString(); }

CString Before(const CString& text, char separator) {
    int cut = text.ReverseFind(separator);
    return cut < 0 ? CString() : text.Left(cut);
}

CString After(const CString& text, char separator) { return text.Mid(text.ReverseFind(separator) + 1); }

// The sibling folder "Temp" of the template's folder.
CString TempFolderOf(const CString& templatePath) {
    return Before(Before(templatePath, '\\'), '\\') + "\\" + kTempFolderName;
}

CString ChannelText(DWORD data, size_t offset) {
    const char* text = reinterpret_cast<const char*>(data) + offset;
    return CString(text, static_cast<int>(strnlen(text, kChannelTextLength)));
}

CString Quoted(const CString& text) { return "\"" + text + "\""; }

CTaskMultiConfig* TaskOf(DWORD context) { return reinterpret_cast<CTaskMultiConfig*>(context); }

// Waits for the archiver without time-out; its exit code is not examined.
bool RunArchiver(const CString& program, const CString& parameters) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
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
    for (int i = 0; i < count; ++i) {
        bytes.append(lines[i], static_cast<size_t>(lines[i].GetLength()));
        bytes += "\r\n";
    }
    const CString staging = path + ".tmp";
    if (WriteFileBytes(staging, bytes) && MoveTempFileIntoPlace(staging, path)) return true;
    RemoveFileIfPresent(staging);
    return false;
}

// The number of lines up to the root's closing line, or 0 without one.
int LinesThroughRootEnd(const CStringArray& lines) {
    if (lines.GetSize() == 0 || lines[0].IsEmpty()) return 0;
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
      m_nRetryCount(0) {
    m_engine.m_strDeviceName = m_strDeviceName;
}

CTaskMultiConfig::~CTaskMultiConfig() { delete m_pJob; }

// ---- set-up -----------------------------------------------------------------

void CTaskMultiConfig::InitInstance() {
    m_engine.m_strLogPath = m_strLogPath;
    const CString temp = TempFolderOf(m_strTemplatePath);
    if (!FileExists(temp)) CreateDirectoryA(temp, nullptr);
    m_strDownloadFile = temp + m_strDeviceName + "_.qcf";
    m_strXmlFile = temp + m_strDeviceName + "_.xml";
    m_strUploadFile = temp + "u" + m_strDeviceName + "_.qcf";
    for (AP_HANDLE session : {g_hCommandSession, g_hClientSession})
        apSnmpSetSession(session, m_nSnmpNumber, g_strCommunity1, g_strCommunity2, g_nSnmpTimeout,
                         m_strDeviceAddress, kRetries, g_nSnmpParam2);
    m_hCommandObj = g_hSysCommandObj;
    m_hCommandSession = g_hCommandSession;
    m_hClientSession = g_hClientSession;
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
    if (!IsLocalTransfer()) return false;
    GetFtpAccount(m_strUser, m_strPassword);
    SetHostHomeDir(m_strTransferFolder);
    m_strServerAddress = GetLocalAddress();
    m_strFileName = After(file, '\\');
    return true;
}

bool CTaskMultiConfig::StartTransfer(int action, bool withAccount, int timeoutMs, DeviceAccessCallback done) {
    Retarget(m_nTimeout);
    const CString none;
    int code = apPlugSysUpGradeFTPEx(m_hCommandObj, action, withAccount ? m_strServerAddress : none,
                                     withAccount ? m_strUser : none, withAccount ? m_strPassword : none,
                                     withAccount ? m_strFileName : none, timeoutMs, done,
                                     reinterpret_cast<DWORD>(this), AP_MODE_ASYNC);
    if (code == 0) return true;
    char text[256] = {0};
    apSnmpGetErrorMsg(code, text);
    m_strStartError = text;
    return false;
}

// A request that does not start ends the task: no completion would come.
void CTaskMultiConfig::StartOrFail(int action, bool withAccount, int timeoutMs, DeviceAccessCallback done) {
    if (!StartTransfer(action, withAccount, timeoutMs, done)) Fail(m_strStartError, CString());
}

int CTaskMultiConfig::StartConfigDownload() {
    InitInstance();
    RemoveFileIfPresent(m_strDownloadFile);
    m_nPhase = 0;
    if (!PrepareAccount(m_strDownloadFile)) return 0;
    // The password is never put into a line.
    Report("DoAction SYS_PLANT_CFDOWNLOAD +%s %s %s %s", m_strServerAddress.GetString(), m_strUser.GetString(), "",
           m_strFileName.GetString());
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
        Fail(line, CString());
        return;
    }
    if (!StartTransfer(kActionPutFile, false, kFirstPutTimeoutMs, OnConfigTransferDone)) {
        Fail(m_strStartError, CString());
        return;
    }
    Report("Device %s %s, Put File...", address, name);
}

void CTaskMultiConfig::OnDownloadTransferDone(int code, const CString& message) {
    const char* address = m_strDeviceAddress.GetString();
    const char* name = m_strDeviceName.GetString();
    if (code == 0 && FileExists(m_strDownloadFile)) {
        SendTaskMessage(WM_COPYDATA, DeviceLine(",Download config file sucess,start to GetChannelList."));
        m_nRetryCount = 0;
        Retarget(kChannelListTimeoutMs);
        int started = apPlugGetChannelList(m_hCommandObj, OnChannelListDone, reinterpret_cast<DWORD>(this),
                                           AP_MODE_ASYNC);
        if (started != 0) OnChannelList(0, started, CString());
        return;
    }
    if (++m_nRetryCount < kTriesOfRetriedSteps) {
        Report("Device %s %s,Download config file fail,retry put file... %d.", address, name, m_nRetryCount);
        StartOrFail(kActionPutFile, false, kRequestTimeoutMs, OnConfigTransferDone);
        return;
    }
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
    if (code == 0 && data) {
        int32_t count = 0;
        std::memcpy(&count, reinterpret_cast<const void*>(data), sizeof count);
        m_channelLists[0] = ChannelText(data, kChannelTextOffset1);
        m_channelLists[1] = ChannelText(data, count == kTwoBands ? kChannelTextOffset2 : kChannelTextOffset1);
    }
    RemoveFileIfPresent(m_strXmlFile);
    RemoveFileIfPresent(m_strUploadFile);
    if (RunConversionSteps() && !UpgradeConfigfileToDevice())
        Fail(m_strStartError.IsEmpty() ? CString(kNoTransferMessage) : m_strStartError, CString());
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
    Fail(line, CString());
}

// ---- conversion steps ---------------------------------------------------------

namespace {

struct ConversionStep {
    bool (CTaskMultiConfig::*run)();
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
    RemoveFileIfPresent(m_strXmlFile);
    return converted;
}

bool CTaskMultiConfig::IsArchivePresent() { return FileExists(m_strUploadFile); }

int CTaskMultiConfig::ConvertConfigToXml() { return CTemplateEngine::UnpackConfigFile(m_strDownloadFile, m_strXmlFile); }

int CTaskMultiConfig::UpdateXmlByTemplate() {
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

CString CTaskMultiConfig::BuildArchiveCommand(const CString& archivePath, const CString& templateFolder) {
    return m_engine.BuildHtmlArchiveCommand(m_strTemplatePath, archivePath, templateFolder);
}

bool CTaskMultiConfig::PackUploadArchive(const CString& installFolder) {
    const CString archive = m_strUploadFile.Left(m_strUploadFile.GetLength() - kConfigExtensionLength) +
                            kArchiveExtension;
    const CString templateFolder =
        m_strTemplatePath.Left(m_strTemplatePath.GetLength() - kConfigExtensionLength) + "\\";
    // Every path is quoted on the archiver's command line.
    for (const CString* path : {&archive, &templateFolder, static_cast<const CString*>(&m_strUploadFile)})
        if (path->Find('"') >= 0) return false;
    const CString html = BuildArchiveCommand(archive, templateFolder);
    const CString program = installFolder + kArchiverName;
    if (!FileExists(program)) return false;
    RemoveFileIfPresent(archive);
    const CString parameters = html.IsEmpty() ? "a -ttar " + Quoted(archive) + " " + Quoted(m_strUploadFile)
                                              : html + " -ir!" + Quoted(m_strUploadFile);
    if (!RunArchiver(program, parameters)) return false;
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

void CTaskMultiConfig::ReportJob(MultiConfigJob* job, bool success, const CString& message, const CString& reason) {
    if (!job) return;
    CString summary;
    summary.Format("%s|%s|%s|%s|%s|%s", success ? kOver : kFail, job->address, job->deviceName, job->passBack1,
                   job->passBack2, job->templatePath);
    if (!success && !reason.IsEmpty()) summary += "|" + reason;
    {
        CCallbackArena arena;
        PlugResult* result = NewResult(arena, success ? 0 : 1, message, job->address);
        CallHost(reinterpret_cast<PlugResultCallback>(job->callback), result, arena.Copy(summary), job->context);
    }
    delete job;
}

void CTaskMultiConfig::Succeed() {
    MultiConfigJob* job = m_pJob;
    m_pJob = nullptr;
    delete this;
    ReportJob(job, true, kSuccessMessage, CString());
}

void CTaskMultiConfig::Fail(const CString& message, const CString& reason) {
    MultiConfigJob* job = m_pJob;
    m_pJob = nullptr;
    delete this;
    ReportJob(job, false, message, reason);
}

void CTaskMultiConfig::FailWithReason(const CString& reason) { Fail(kReasonMessagePrefix + reason, reason); }

void CTaskMultiConfig::Abandon() {
    Fail(m_strStartError.IsEmpty() ? CString(kNoTransferMessage) : m_strStartError, CString());
}
