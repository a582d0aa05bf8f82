// The WPA-Enterprise kind panel of the authentication panel: the RADIUS
// server, the WPA values and network access protection.
#pragma once

#include "ChildPanels.h"
#include "ConfigPageDlg.h"
#include "HeaderBrush.h"
#include "SecurityRecords.h"

class CRadiusServerDlg;
class CWirelessAuthDlg;
class CWpaDlg;
class CWpaEnterpriseDlg;

// "Network Access Protection": "Disable" or "Enable".
class CNapDlg : public CConfigPageDlg {
public:
    explicit CNapDlg(CWpaEnterpriseDlg* owner);

    // A click on "Disable" or "Enable": the choice, and the Limit
    // Administrator warning for "Enable".
    virtual void OnNapChoice(UINT id);

    void DoDataExchange(CDataExchange* pDX) override;

    int m_nNap = 0;  // 0 disabled, 1 enabled

protected:
    afx_msg void OnDisableClicked();
    afx_msg void OnEnableClicked();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);

    DECLARE_MESSAGE_MAP()

private:
    CWpaEnterpriseDlg* m_pOwner;
    CHeaderBrush m_brushHeader;
};

class CWpaEnterpriseDlg : public CConfigPageDlg {
public:
    explicit CWpaEnterpriseDlg(CWirelessAuthDlg* auth);
    ~CWpaEnterpriseDlg() override;

    virtual void SetFromEnterpriseBlock(const EnterpriseBlock& area);
    // Takes the RADIUS, WPA and NAP panels, in that order, with their checks
    // and fills the area; 0 with nothing written when a check refuses.
    virtual int FillEnterpriseBlock(EnterpriseBlock* area);
    // Turning NAP on (choice 1) while the band's Limit Administrator is on
    // tells the operator that Limit Administrator goes off.
    virtual void WarnNapWithLimitAdmin(int choice);

    // The band's Limit Administrator state, as the page hands it over.
    void SetLimitAdminState(int state);
    // Stacks the shown panels (RADIUS, WPA, NAP) and takes their height.
    void LayoutPanels();

    CRadiusServerDlg* m_pRadius = nullptr;
    CWpaDlg* m_pWpa = nullptr;
    CNapDlg* m_pNap = nullptr;
    int m_nLimitAdminState = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()

private:
    CChildPanels m_panels;
};
