// The VLAN page: the VLAN status and mode, the VLAN list with edit and delete
// icons, the port list, and the Add/Edit VLAN and PVID Setting panels under
// their tabs. Saving the status Enable rewrites the Limit Administrator
// relation.
#pragma once

#include <initializer_list>

#include "DeviceRecords.h"
#include "IconButtonListCtrl.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CVlanEditDlg;
class CPvidSettingDlg;

class CVlanDlg : public CTopPageDlg {
public:
    // Tabs, in order.
    enum Tab { kVlanListTab = 0, kPortListTab, kEditTab, kPvidTab, kTabCount };
    // Columns of the VLAN list.
    enum Column { kVidColumn = 0, kNameColumn, kUntaggedColumn, kTaggedColumn, kEditColumn, kDeleteColumn };
    // What the running change carries, as bits: 1 parameters, 2 VLAN list, 4 PVID.
    enum WriteStep { kStepReadAll = 7, kStepVlanList = 2, kStepPvidAutoAssign = 4, kStepDelete = 10 };
    enum Status { kStatusDisable = 0, kStatusEnable = 1 };
    static const int kModeCount = 4;

    explicit CVlanDlg(CWnd* parent);

    // Virtual operations after those of the page bases, in slot order.
    // Stages the PVID blocks of the two bands and writes.
    virtual void ApplyPvid(PvidBlock band1, PvidBlock band2) = 0;
    // The Limit Administrator and AP-mode warnings of switching VLAN on.
    virtual void WarnOnEnable();
    virtual void ParsePortTexts(const CString& untagged, const CString& tagged, int* values) = 0;
    virtual void FormatPortText(CString& text) = 0;
    // Reads the groups of m_nWriteStep from the device object into the controls.
    virtual void FillFromDevice();
    virtual afx_msg int OnCreate(LPCREATESTRUCT cs);
    virtual afx_msg void OnStatusRadio(UINT id);

    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Stages the status (and the rewritten relation); with write, writes.
    void SaveVlanStatus(BOOL write);
    // With the status Disable: writes it and answers TRUE.
    BOOL SaveIfDisabled();
    void AddVlan(VlanEntry entry);
    void SetPvidAutoAssign();
    CString ModeText() const;
    // The mode texts under which VLANs and PVIDs are edited.
    static bool IsStaticModeText(const CString& text);
    // Lays out the Add/Edit VLAN or PVID panel: its rows and band panels
    // that are shown under the anchor control, Save under the last one;
    // the panel's scroll size follows.
    static void LayOutTabPanel(CConfigPageDlg& panel, int anchorId, std::initializer_list<CWnd*> rows);
    void SelectTab(int tab);
    void ReturnToFirstTab();
    void RefreshPortList();

    static int AP_CALL PortListCallback(DWORD data, int code, const char* message, DWORD context,
                                        const char* address);

    int m_nVlanStatus = -1;
    int m_nVlanMode = 0;
    CString m_strModeTexts[kModeCount];
    VlanRelationRecord m_relation = {};
    CString m_strLimitAdminRelation;
    CString m_strApMode5G;
    CString m_strApMode24G;
    BOOL m_bApModeWarned = FALSE;
    int m_nWriteStep = kStepReadAll;
    CWnd* m_pCurrentTabWnd = nullptr;

    CString m_strPagePath;
    CTabCtrl m_wndTab;
    CIconButtonListCtrl m_wndVlanList;
    CListCtrl m_wndPortList;
    CImageList m_rowHeightImages;
    CVlanEditDlg* m_pEditDlg = nullptr;
    CPvidSettingDlg* m_pPvidDlg = nullptr;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSaveClicked();
    afx_msg void OnTabChanged(NMHDR* nm, LRESULT* result);
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);

    void ReadVlanList();
    void ReadPvid();
    void AddPortRow(const VlanPortInfo& port);
    void EditRow(int row);
    void DeleteRow(int row);
    CWnd* TabWindow(int tab) const;
    void ArrangeTabWindows(int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

// The model's page: 18 ports in one set, one PVID band.
class CModelVlanDlg : public CVlanDlg {
public:
    explicit CModelVlanDlg(CWnd* parent) : CVlanDlg(parent) {}

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Stages band 1 only.
    void ApplyPvid(PvidBlock band1, PvidBlock band2) override;
    void ParsePortTexts(const CString& untagged, const CString& tagged, int* values) override;
    // Lines of six ports.
    void FormatPortText(CString& text) override;
};
