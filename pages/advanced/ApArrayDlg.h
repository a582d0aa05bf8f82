// The AP Array page: the function switch, the device's role in the array,
// the array's name and password, the synchronised parameters, and a scan
// that lists the arrays found and the members of the current one.
#pragma once

#include "ApArrayParamsDlg.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

struct ApArrayScanRecord;
struct ApArrayMemberRecord;

class CApArrayDlg : public CTopPageDlg {
public:
    enum { kParamCount = CApArraySyncParamsDlg::kParamCount, kNameLength = 32 };
    // The groups of the panel, by index.
    enum { kWirelessBasicGroup = 0, kAdministrationGroup = 4, kBandRow = 5 };

    explicit CApArrayDlg(CWnd* parent);

    // Stages the function's settings and the parameters, then writes.
    virtual void ApplyApArray();
    // Moves what the last read fetched into the page.
    virtual void ReadApArray();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void AdjustLayout() override;
    BOOL BeforeSendGetPacket() override { return TRUE; }
    void OnWriteComplete(int) override {}
    void OnReadComplete() override;

    // Unchecked: role, name, password, Scan and the panel disabled.
    // Checked: enabled (Scan while a scan is allowed), with the Limit
    // Administrator warning while that function is on.
    void ApplyEnableState();

    static int AP_CALL ScanCallback(DWORD data, int code, const char* message, DWORD context, const char* address);

    int m_bApArrayEnable = 0;
    int m_nRole = -1;  // 0 Master, 1 Backup Master, 2 Slave
    CString m_strArrayName;
    CString m_strArrayPassword;
    int m_bScanAllowed = 1;
    int m_bLimitAdminActive = 0;
    CString m_strVersion;
    int m_nParamBits[kParamCount] = {};
    CString m_strPagePath;
    CListCtrl m_wndArrayList;
    CListCtrl m_wndMemberList;
    CApArraySyncParamsDlg* m_pSyncParams = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnEnableClicked();
    afx_msg void OnScan();
    afx_msg void OnSave();
    afx_msg void OnArrayListClick(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // The lists and the connection status from what the scan found.
    void ShowScan(AP_HANDLE monitor);
    void AddArrayRow(const ApArrayScanRecord& array);
    void AddMemberRow(const ApArrayMemberRecord& member);
};

// The model's page: the "Administration Settings" group shows "SNMP
// Settings", "System Name Settings", "Login Settings" and "Console
// Settings", each row editing the parameter it shows.
class CModelApArrayDlg : public CApArrayDlg {
public:
    enum { kPingControlRow = 5, kSnmpRow = 4, kLimitAdminRow = 0 };

    explicit CModelApArrayDlg(CWnd* parent) : CApArrayDlg(parent) {}

    BOOL OnInitDialog() override;
    void ReadApArray() override;
};
