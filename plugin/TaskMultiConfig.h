// The batch configuration of one device from a template: a chain of device
// library requests, each started from the completion of the one before.
#pragma once

#include "CommandRecords.h"
#include "TemplateEngine.h"
#include "afxstr.h"
#include "apHelp.h"

class CTaskMultiConfig {
public:
    CTaskMultiConfig(LPCTSTR deviceAddress, int snmpNumber, LPCTSTR deviceName, LPCTSTR templatePath);
    virtual ~CTaskMultiConfig();
    CTaskMultiConfig(const CTaskMultiConfig&) = delete;
    CTaskMultiConfig& operator=(const CTaskMultiConfig&) = delete;

    // Files, sessions and the copies of the SNMP parameters.
    void InitInstance();
    // 1 when the first request was started, 0 when no transfer can be made
    // (the task then still owns itself; see Abandon).
    int StartConfigDownload();
    // 1 when the request that sends the new file was started, 0 otherwise.
    int UpgradeConfigfileToDevice();

    static int AP_CALL OnConfigRequestDone(DWORD data, int code, const char* message, DWORD context,
                                           const char* address);
    static int AP_CALL OnConfigTransferDone(DWORD data, int code, const char* message, DWORD context,
                                            const char* address);
    static int AP_CALL OnChannelListDone(DWORD data, int code, const char* message, DWORD context,
                                         const char* address);

    int ConvertConfigToXml();
    int UpdateXmlByTemplate();
    int ConvertXmlToConfig();
    // False when the archiver is missing or the template names an HTML
    // archive that is no plain file name (then no archiver runs).
    bool PackUploadArchive(const CString& installFolder);
    CString BuildArchiveCommand(const CString& archivePath, const CString& templateFolder, bool* refused = nullptr);
    // The host report channel; nothing goes to the log file.
    void SendTaskMessage(UINT message, const CString& text);

    // The failure report of a task that started nothing: the task and the
    // job are freed now, the host hears of it after the current export has
    // returned.
    void Abandon();
    // The same for a job that gets no task.
    static void RefuseJob(MultiConfigJob* job, const CString& message);

    CString m_strDeviceAddress;
    CString m_strDeviceName;
    CString m_strTemplatePath;
    int m_nSnmpNumber;
    int m_nTimeout;
    CString m_strCommunity1;
    CString m_strCommunity2;
    MultiConfigJob* m_pJob;
    CTemplateEngine m_engine;
    CString m_strLogPath;
    int m_nPhase;
    CString m_strDownloadFile;
    CString m_strXmlFile;
    CString m_strUploadFile;
    CString m_strTransferFolder;
    CString m_strServerAddress;
    CString m_strUser;
    CString m_strPassword;
    CString m_strFileName;
    CString m_channelLists[3];
    AP_HANDLE m_hCommandObj;
    AP_HANDLE m_hCommandSession;
    AP_HANDLE m_hClientSession;
    int m_nRetryCount;

private:
    void Retarget(int timeoutMs);
    bool PrepareAccount(const CString& file);
    bool StartTransfer(int action, bool withAccount, int timeoutMs, DeviceAccessCallback done);
    void StartOrFail(int action, bool withAccount, int timeoutMs, DeviceAccessCallback done);
    void Report(LPCTSTR format, ...);
    CString DeviceLine(LPCTSTR text) const;
    void OnDownloadRequestDone(int code, const CString& message);
    void OnApplyDone(int code, const CString& message);
    void OnDownloadTransferDone(int code, const CString& message);
    void OnUpgradeTransferDone(int code, const CString& message);
    void OnChannelList(DWORD data, int code, const CString& message);
    bool RunConversionSteps();
    bool IsDownloadPresent();
    bool IsXmlConvertedFromConfig();
    bool IsXmlUpdatedByTemplate();
    bool IsConfigConvertedFromXml();
    bool IsArchivePresent();
    void Succeed();
    void Fail(const CString& message);
    // The summary ends with "|" and the reason, even an empty one.
    void FailWithReason(const CString& reason);
    // Every end of the task: its files go, then the host hears the outcome
    // (at once, or from the message loop when `later`); the task and the job
    // are freed.
    void FinalReport(bool success, const CString& message, const CString* reason, bool later);
    void RemoveJobFiles();

    CString m_strStartError;  // the library's text when a request did not start
    int m_nJobNumber;         // module-wide: no two jobs share a file name
    CString m_strTempFolder;
    CString m_strFileStem;    // device name made fit for a file name, "_", job number, "_"
};
