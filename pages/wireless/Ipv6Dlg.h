// The IPv6 page: IPv6 on or off, and a static or automatic IPv6 address.
#pragma once

#include "DeviceRecords.h"
#include "TopPageDlg.h"

class CIpv6Dlg : public CTopPageDlg {
public:
    // Indexes of the address-mode list; the record's address mode.
    enum AddressMode { kStaticAddress = 0, kAutoAddress = 1 };
    enum { kPrefixMaxChars = 3, kPrefixMax = 128 };

    explicit CIpv6Dlg(CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strPagePath;
    int m_bEnabled = 0;
    int m_nAddressMode = -1;
    int m_nPrefixLength = 0;
    CString m_strAddress;
    CString m_strGateway;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnEnableClicked();
    afx_msg void OnAddressModeChanged();
    afx_msg void OnSave();

    DECLARE_MESSAGE_MAP()

private:
    // The address edits by the list's selection; none selected: unchanged.
    void ApplyModeRule();
    void EnableEdits(BOOL enable);
    // A refusal of the save: the box, then the focus on the edit.
    void Refuse(const char* text, int focusId);
};
