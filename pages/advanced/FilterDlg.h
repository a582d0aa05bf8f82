// The Filters page: the wireless MAC access control list (accept or reject
// the listed stations, or no filtering) with its file upload and download,
// and the WLAN partition, on two tabs. The page owns the device objects and
// makes every library call; the tabs and panels show and collect.
#pragma once

#include "DeviceRecords.h"
#include "FilterRecords.h"
#include "PleaseWaitDlg.h"
#include "SetAsideFile.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CMacAclTabDlg;
class CWlanPartitionTabDlg;

class CFilterDlg : public CTopPageDlg {
public:
    enum { kWaitTimer = 1 };
    // StageAcl operations.
    enum AclOperation { kAclAdd = 0, kAclDelete = 1, kAclSetMode = 2 };
    enum TransferOutcome { kTransferFailed = 0, kTransferSucceeded = 1 };

    explicit CFilterDlg(CWnd* parent);
    ~CFilterDlg() override;

    // Stages the partition of the band (index 0 or 1) and commits it.
    virtual void StageWlanPartition(int bandIndex, int linkIntegrity, int ethernetToWlan, const int* states);
    // Stages an ACL change (an address as 12 digits, or none for the mode)
    // and commits it.
    virtual void StageAcl(int bandIndex, int listIndex, const CString& macDigits, int operation);
    virtual void CommitFilter();
    // The page's creation: the tabs and the device objects.
    virtual int CreateFilterTabs(LPCREATESTRUCT cs);

    BOOL OnInitDialog() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;

    // Reads the band's list and partition from what the last read fetched
    // into the panels.
    void ReadFilterBand(int band);
    // A band list's selection: that band's settings and stations.
    void SelectFilterBand(int bandIndex);
    // Has the device take the ACL file at path.
    void UploadAcl(const CString& path);
    // Has the device store its list in a file the operator names.
    void DownloadAcl();
    void OnAclTransferDone(int result);

    static int AP_CALL StationsCallback(DWORD data, int code, const char* message, DWORD context,
                                        const char* address);
    static int AP_CALL AclTransferCallback(DWORD data, int code, const char* message, DWORD context,
                                           const char* address);

    CMacAclTabDlg* m_pAclTab = nullptr;
    CWlanPartitionTabDlg* m_pPartitionTab = nullptr;
    CConfigPageDlg* m_pCurrentTab = nullptr;
    int m_nBandIndex = 0;  // 0 = 2.4 GHz, 1 = 5 GHz
    AP_HANDLE m_hCommandObj = nullptr;
    CPleaseWaitDlg* m_pWaitDlg = nullptr;
    int m_nTransferKind = 0;  // 0 none, 5 ACL upload, 6 ACL download
    int m_nTransferOutcome = kTransferSucceeded;
    int m_nLastResult = 0;
    CString m_strFtpUser;
    CString m_strFtpPassword;
    CString m_strRemoteFileName;
    CTabCtrl m_wndTabs;
    CString m_strPagePath;

protected:
    // The band the device reports; the band index follows it.
    int ReadReportedBand();
    // Empties the client list and starts a station refresh.
    void RefreshStations(int selector);
    // The stations of the page's band from the monitor's last refresh.
    void ShowStations(AP_HANDLE monitor);
    // The library's message of a station refresh that failed.
    void ShowStationFailure(const CString& message);
    void StageAclForBand(int band, int listIndex, const CString& macDigits, int operation);
    // The wait of a read or commit: its dialog, and the guard that ends it
    // when no completion does.
    void OpenDeviceWait();
    void StartWaitGuard();
    // Ends a wait: the dialog closed, the main window enabled, a transfer's
    // outcome announced, the last message in the status bar.
    void EndWait();
    void AnnounceTransfer();
    // Stages the ACL tab's band for a transfer, written at once.
    void StageTransferBand();
    void StartTransfer(const CString& path, const CString& pcAddress, LPCTSTR waitText);
    void ForgetAccount();
    void ArrangeTabs(int cx, int cy);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnTabChanged(NMHDR* nm, LRESULT* result);

    CSetAsideFile m_oldDownload;

    DECLARE_MESSAGE_MAP()
};

// The page that the view creates: it reads and shows band 1, stages the
// band the device reports, and keeps both band lists disabled.
class CModelFilterDlg : public CFilterDlg {
public:
    explicit CModelFilterDlg(CWnd* parent);

    BOOL BeforeSendGetPacket() override;
    void OnReadComplete() override;
    void StageAcl(int bandIndex, int listIndex, const CString& macDigits, int operation) override;
    void CommitFilter() override;
    int CreateFilterTabs(LPCREATESTRUCT cs) override;

protected:
    void ShowBandIndexInLists();
    afx_msg void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()
};
