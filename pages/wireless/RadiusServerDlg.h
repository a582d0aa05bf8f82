// The RADIUS server panel (address, port, shared secret) and the 802.1x kind
// panel that holds one beside its key update interval.
#pragma once

#include "ChildPanels.h"
#include "ConfigPageDlg.h"
#include "HeaderBrush.h"
#include "SecurityRecords.h"

class CRadiusServerDlg : public CConfigPageDlg {
public:
    explicit CRadiusServerDlg(CWnd* parent);

    // Saving: port 1 to 65535, a valid host address, a secret of 1 to 64
    // characters.
    void DoDataExchange(CDataExchange* pDX) override;

    // Shows a read address ("0.0.0.0" as empty), port and secret.
    void ShowServer(const char* server, size_t serverWidth, int port, const char* secret, size_t secretWidth);
    // Takes the controls with their checks into the enterprise area's RADIUS
    // fields; FALSE with nothing written when a check refuses.
    BOOL CollectServer(EnterpriseBlock& area);
    int m_nPort = 1812;
    CString m_strServer;
    CString m_strSecret;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnSecretFocus();

    DECLARE_MESSAGE_MAP()

private:
    CHeaderBrush m_brushHeader;
};

// "802.1x": the key update interval and the RADIUS server.
class CKeyUpdateIntervalDlg : public CConfigPageDlg {
public:
    explicit CKeyUpdateIntervalDlg(CWnd* parent);
    ~CKeyUpdateIntervalDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

    // Interval at 12, RADIUS address at 36, port at 56, secret at 60; 0 with
    // nothing written when a check refuses.
    int Fill8021xBlock(EnterpriseBlock* area);
    void SetFrom8021xBlock(const EnterpriseBlock& area);

    CRadiusServerDlg* m_pRadius = nullptr;
    int m_nKeyUpdateInterval = 300;  // seconds

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL enable);
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    CChildPanels m_panels;
};
