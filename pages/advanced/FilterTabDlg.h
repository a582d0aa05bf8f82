// The two tabs of the Filters page: each stacks two panels and puts its Save
// button below them.
#pragma once

#include "AclFileDlg.h"
#include "ChildPanels.h"
#include "ConfigPageDlg.h"
#include "MacAclListDlg.h"
#include "WlanPartitionDlg.h"

class CFilterDlg;

class CFilterTabDlg : public CConfigPageDlg {
public:
    // The panels are the derived tab's members: only their windows are made
    // here, when the tab's is.
    CFilterTabDlg(UINT templateId, CFilterDlg* page, CConfigPageDlg* top, UINT topDialog, CConfigPageDlg* bottom,
                  UINT bottomDialog);

    void AdjustLayout() override;

protected:
    virtual void OnSave() = 0;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSaveClicked() { OnSave(); }

    CFilterDlg* m_pPage;
    CConfigPageDlg* m_pTop;
    CConfigPageDlg* m_pBottom;
    CChildPanels m_panels;

    DECLARE_MESSAGE_MAP()
};

// "Wireless MAC ACL": the list panel above the ACL file panel.
class CMacAclTabDlg : public CFilterTabDlg {
public:
    explicit CMacAclTabDlg(CFilterDlg* page);

    CMacAclListDlg m_listPanel;
    CAclFileDlg m_filePanel;

protected:
    // Writes the "Access Control" mode.
    void OnSave() override;
};

// "WLAN Partition": the partition panel above the SSID pane.
class CWlanPartitionTabDlg : public CFilterTabDlg {
public:
    explicit CWlanPartitionTabDlg(CFilterDlg* page);

    CWlanPartitionDlg m_partitionPanel;
    CSsidPartitionDlg m_ssidPanel;

protected:
    // Writes link integrity, Ethernet to WLAN access and the eight states.
    void OnSave() override;
};
