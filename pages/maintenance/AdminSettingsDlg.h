// The Administration page: six collapsible panels (Limit Administrator,
// system name, login, console, SNMP trap, ping control) staged into one
// administrator object and committed by Save; ranges are added and deleted
// with their own commits.
#pragma once

#include "GridListCtrl.h"
#include "HeaderBrush.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CAdminSettingsDlg;

// A panel with a header check box that expands and collapses it.
class CAdminPanelDlg : public CConfigPageDlg {
public:
    CAdminPanelDlg(UINT templateId, CAdminSettingsDlg* page, int index, int expandedHeight, int collapsedHeight);

    // Sets the header check and proceeds as a header click.
    void SetExpanded(BOOL expanded);
    // Resizes the panel to its height for the state.
    void ResizeFor(BOOL expanded);
    BOOL IsExpanded() const;
    int HeightFor(BOOL expanded) const { return expanded ? m_nExpandedHeight : m_nCollapsedHeight; }

    const int m_nIndex;
    const int m_nExpandedHeight;
    const int m_nCollapsedHeight;

protected:
    afx_msg void OnHeaderClicked();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    void LimitEdit(int id, int length);
    void EnableItems(const int* ids, int count, BOOL enable);

    CAdminSettingsDlg* m_pPage;
    CHeaderBrush m_brushHeader;

    DECLARE_MESSAGE_MAP()
};

class CLimitAdminDlg : public CAdminPanelDlg {
public:
    enum { kMaxRanges = 4, kDeleteColumn = 3 };

    explicit CLimitAdminDlg(CAdminSettingsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Fills the panel from a read; runs the check handlers.
    void ShowLimitAdmin(int vlanLimit, int vlanId, int ipLimit, const CString& ranges, BOOL checksEnabled);
    // Reads and checks the panel for a save; false when it refuses.
    bool GetLimitAdmin();
    void StageLimitAdmin();
    void FillRanges(const CString& ranges);

    int m_bVlanLimit = 0;
    int m_nVlanId = 0;
    int m_bIpLimit = 0;
    CString m_strFrom;
    CString m_strTo;
    CGridListCtrl m_wndRangeList;
    CImageList m_imageList;
    // As the last read gave them; a refused save's exchange leaves them.
    int m_bLoadedVlanLimit = 0;
    int m_nLoadedVlanId = 0;
    int m_bLoadedIpLimit = 0;

protected:
    afx_msg void OnVlanLimitClicked();
    afx_msg void OnIpLimitClicked();
    afx_msg void OnAddRange();
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);
    void EnableIpItems(BOOL enable);
    // The loaded limits back in the controls, with this IP limit.
    void RestoreLoadedLimits(int ipLimit);

    DECLARE_MESSAGE_MAP()
};

class CSystemNameDlg : public CAdminPanelDlg {
public:
    explicit CSystemNameDlg(CAdminSettingsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void ShowSystemName(const CString& name, const CString& location);
    bool GetSystemName();
    void StageSystemName();

    CString m_strName;
    CString m_strLocation;
};

class CLoginSettingsDlg : public CAdminPanelDlg {
public:
    explicit CLoginSettingsDlg(CAdminSettingsDlg* page);
    ~CLoginSettingsDlg() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Keeps the password in memory only.
    void ShowLogin(const CString& name, const CString& password);
    bool GetLogin();
    // The login name with the new password when it applies, else the current one.
    void StageLogin();
    // "Apply New Password" cleared, the new and confirm texts wiped.
    void ClearNewPassword();

    CString m_strLoginName;
    CString m_strNewPassword;
    CString m_strConfirmPassword;
    int m_bApplyNewPassword = 0;

private:
    void ForgetPassword();
    CString m_strCurrentPassword;
};

class CConsoleSettingsDlg : public CAdminPanelDlg {
public:
    explicit CConsoleSettingsDlg(CAdminSettingsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void ShowConsole(int status, int protocol, int timeout);
    bool GetConsole();

    int m_bStatus = 0;
    int m_nProtocol = 0;
    int m_nTimeout = 0;

protected:
    afx_msg void OnStatusClicked();
    DECLARE_MESSAGE_MAP()
};

class CSnmpSettingsDlg : public CAdminPanelDlg {
public:
    explicit CSnmpSettingsDlg(CAdminSettingsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowTrap(int status, const CString& server);
    bool GetTrap();
    void StageTrap();

    int m_bTrapStatus = 0;
    CString m_strTrapServer;

protected:
    afx_msg void OnStatusClicked();
    DECLARE_MESSAGE_MAP()
};

class CPingControlDlg : public CAdminPanelDlg {
public:
    explicit CPingControlDlg(CAdminSettingsDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowPing(int status);
    bool GetPing();

    int m_bStatus = 0;
};

class CAdminSettingsDlg : public CTopPageDlg {
public:
    enum { kPanelCount = 6 };

    explicit CAdminSettingsDlg(CWnd* parent);

    virtual void WarnLimitAdministrator(BOOL enabling);
    virtual void OnPanelToggled(int index, BOOL expanded);
    virtual void LayoutPanels(int index);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;

    void LoadAdminSettings();
    void SaveAdminSettings();
    void AddLimitAdminRange(const CString& from, const CString& to, int vlanLimit, int vlanId);
    void DeleteLimitAdminRange(int index, int vlanLimit, int vlanId, int ipLimit);
    // Panel 1 to 6, nullptr otherwise.
    CAdminPanelDlg* PanelAt(int index) const;

    int m_nVlanState = 0;
    int m_nWebRedirectionState = 0;
    int m_nAccessProtectionState = 0;
    int m_nFunctionState4 = 0;
    int m_nFunctionState5 = 0;
    CButton m_btnSave;
    CLimitAdminDlg* m_pLimitAdmin = nullptr;
    CSystemNameDlg* m_pSystemName = nullptr;
    CLoginSettingsDlg* m_pLogin = nullptr;
    CConsoleSettingsDlg* m_pConsole = nullptr;
    CSnmpSettingsDlg* m_pSnmp = nullptr;
    CPingControlDlg* m_pPing = nullptr;
    CString m_strPagePath;

protected:
    // Toggles a panel known to the class (1 to lastIndex), then lays out.
    void TogglePanel(int index, BOOL expanded, int lastIndex);
    // Stacks panels 1 to lastIndex from the changed one, places Save, sets
    // the scroll size.
    void StackPanels(int index, int lastIndex);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSave();

    DECLARE_MESSAGE_MAP()
};

// The page that the view creates: panels 1 to 5; panel 6 stays hidden but
// its value travels with the console settings.
class CModelAdminSettingsDlg : public CAdminSettingsDlg {
public:
    enum { kShownPanels = 5 };

    explicit CModelAdminSettingsDlg(CWnd* parent);
    void OnPanelToggled(int index, BOOL expanded) override;
    void LayoutPanels(int index) override;
};
