// The two tabs of the Filters page: each stacks two panels and puts its Save
// button below them.
#pragma once

#include "ConfigPageDlg.h"

class CFilterDlg;
class CMacAclListDlg;
class CAclFileDlg;
class CWlanPartitionDlg;
class CSsidPartitionDlg;

class CFilterTabDlg : public CConfigPageDlg {
public:
    CFilterTabDlg(UINT templateId, CFilterDlg* page);

    void AdjustLayout() override;

protected:
    // The panels, top first, once created.
    virtual CConfigPageDlg* TopPanel() const = 0;
    virtual CConfigPageDlg* BottomPanel() const = 0;
    virtual void OnSave() = 0;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSaveClicked() { OnSave(); }

    CFilterDlg* m_pPage;

    DECLARE_MESSAGE_MAP()
};

// "Wireless MAC ACL": the list panel above the ACL file panel.
class CMacAclTabDlg : public CFilterTabDlg {
public:
    explicit CMacAclTabDlg(CFilterDlg* page);

    CMacAclListDlg* m_pList = nullptr;
    CAclFileDlg* m_pFile = nullptr;

protected:
    CConfigPageDlg* TopPanel() const override;
    CConfigPageDlg* BottomPanel() const override;
    // Writes the "Access Control" mode.
    void OnSave() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

// "WLAN Partition": the partition panel above the SSID pane.
class CWlanPartitionTabDlg : public CFilterTabDlg {
public:
    explicit CWlanPartitionTabDlg(CFilterDlg* page);

    CWlanPartitionDlg* m_pPartition = nullptr;
    CSsidPartitionDlg* m_pSsids = nullptr;

protected:
    CConfigPageDlg* TopPanel() const override;
    CConfigPageDlg* BottomPanel() const override;
    // Writes link integrity, Ethernet to WLAN access and the eight states.
    void OnSave() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
