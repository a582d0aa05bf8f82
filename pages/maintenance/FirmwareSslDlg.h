// The Firmware and SSL page: the device's firmware version, and uploads of a
// firmware image, an SSL certificate and its key (certificate first), and a
// language pack.
#pragma once

#include "HeaderBrush.h"
#include "PleaseWaitDlg.h"
#include "TopPageDlg.h"

// Holds the state of one upload at a time, along with the texts bound to the page's edits. The
// private Upload starts a transfer, the static callback leads back to TransferDone or
// TransferFailed, and the timer handler ends the wait. Kind, success flag and result code are
// single members, so they describe the latest upload only.
class CFirmwareSslDlg : public CTopPageDlg {
public:
    enum { kWaitTimer = 1 };
    // The one result code with its own failure text.
    static const int kRejectedFileCode = 500;

    explicit CFirmwareSslDlg(CWnd* parent);
    ~CFirmwareSslDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override { return ReturnTrue(); }
    void OnReadComplete() override;
    // Empty because uploads report through the transfer callback instead.
    void OnWriteComplete(int) override {}

    afx_msg void OnBrowseFirmware();
    afx_msg void OnBrowseCertificate();
    afx_msg void OnBrowseKey();
    afx_msg void OnBrowseLanguagePack();
    afx_msg void OnUploadFirmware();
    afx_msg void OnUploadCertificate();
    afx_msg void OnUploadKey();
    afx_msg void OnUploadLanguagePack();
    afx_msg void OnTimer(UINT_PTR id);

    static int AP_CALL FirmwareTransferCallback(DWORD data, int code, const char* message, DWORD context,
                                                const char* address);

    int m_nResultCode = 0;
    // Meaningful only once a transfer has ended; OutcomeText reads m_nResultCode only while this
    // is 0.
    int m_bSuccess = 0;
    CString m_strFirmwarePath;
    CString m_strLanguagePath;
    CString m_strCertificatePath;
    CString m_strKeyPath;
    CString m_strFirmwareVersion;
    CString m_strFileName;
    CString m_strFtpUser;
    CString m_strFtpPassword;
    CHeaderBrush m_brushHeader;
    int m_nTransferKind = 0;
    // Null while no wait window exists, so it is tested before its message is set.
    CPleaseWaitDlg* m_pWaitDlg = nullptr;
    CString m_strPagePath;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);

    DECLARE_MESSAGE_MAP()

private:
    // Defined in the source file, which keeps the table's layout out of this header.
    struct UploadRow;
    static const UploadRow* RowOfKind(int kind);
    void Browse(CString& path, DWORD flags, LPCTSTR filter);
    void Upload(const UploadRow& row);
    void TransferDone(int code);
    void TransferFailed(int code);
    void EnableCertificateRow(BOOL enable);
    void EnableKeyRow(BOOL enable);
    void EnableControls(const int* ids, int count, BOOL enable);
    CString OutcomeText() const;
};
