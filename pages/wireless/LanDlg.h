// The LAN page: the device's own IPv4 settings on its wired side, static or
// obtained by DHCP.
#pragma once

#include "DeviceRecords.h"
#include "TopPageDlg.h"

class CLanDlg : public CTopPageDlg {
public:
    // Indexes of the address-mode combo; the record's address source.
    enum AddressMode { kStaticAddress = 0, kDhcpAddress = 1 };

    explicit CLanDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Checks the fields and stages and sends the record.
    virtual void Save();
    // Enables the address controls in static mode only.
    virtual void UpdateAddressMode();

    CString m_strPagePath;
    int m_nAddressMode = -1;
    CString m_strIpAddress;
    CString m_strSubnetMask;
    CString m_strGateway;
    CString m_strDnsServer;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSaveClicked();
    afx_msg void OnAddressModeChanged();

    DECLARE_MESSAGE_MAP()

private:
    bool IsBlank(int id);
    // The DNS checks of a static save; false when refused (box shown).
    bool CheckDnsServer(const CString& dns);
};
