// The Configuration File page: sends a configuration file to the device
// ("Upload") or has the device send its configuration to a file
// ("Download"), through the PC itself or a remote FTP server.
#pragma once

#include "HeaderBrush.h"
#include "PleaseWaitDlg.h"
#include "TopPageDlg.h"

class CConfigFileDlg : public CTopPageDlg {
public:
    explicit CConfigFileDlg(CWnd* parent);
    ~CConfigFileDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override { return ReturnTrue(); }
    void OnReadComplete() override { DoNothing(); }
    void AdjustLayout() override { DoNothing(); }

    // Has the device store its configuration under path.
    void DownloadConfigFile(CString path);
    static int AP_CALL ConfigTransferCallback(DWORD data, int code, const char* message, DWORD context,
                                              const char* address);

    int m_nTransferKind = -1;
    int m_nResultCode = 0;
    CButton m_btnDownload;
    CEdit m_editRemoteName;
    CString m_strUploadPath;
    CString m_strRemoteFileName;
    CStatic m_wndDownloadLabel;
    CHeaderBrush m_brushHeader;
    CPleaseWaitDlg* m_pWaitDlg = nullptr;
    CString m_strPagePath;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnBrowse();
    afx_msg void OnUpload();
    afx_msg void OnDownload();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void ArrangeForLocalTransfer();
    void ArrangeForRemoteServer();
    void OpenWaitDialog(const char* message);
    void CloseWaitDialog();
    // Opens the wait dialog and starts the transfer of kind for path.
    void StartTransfer(const CString& path, const CString& user, const CString& password, const CString& pcAddress,
                       int timeoutMs);
    void TransferCompleted(int code);
    // Under local transfer: asks before a download replaces a file of the
    // name that the extension gave.
    bool ConfirmReplace(const CString& path);
    // The file at the download's path is moved aside until the download ends:
    // removed after a success, put back after anything else.
    void KeepOldFile(const CString& path);
    void EndKeepingOldFile(bool downloaded);

    CString m_strKeptFile;      // the old file's name while it is aside
    CString m_strDownloadPath;  // where it came from
};
