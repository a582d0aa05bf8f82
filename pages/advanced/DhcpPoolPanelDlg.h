// The base of the DHCP server page's two pool panels: the "Function
// Enable/Disable" list, the panel's own copy of the pool kind, the enable
// rule of its fields and the ordered checks of a save.
#pragma once

#include <initializer_list>

#include "ConfigPageDlg.h"
#include "PageChecks.h"

class CDhcpServerDlg;

class CDhcpPoolPanelDlg : public CConfigPageDlg {
public:
    // Indexes of the "Function Enable/Disable" list.
    enum Function { kDisable = 0, kEnable = 1 };
    // Pool kinds of the server control.
    enum PoolKind { kNoPool = 0, kDynamicPool = 1, kStaticPool = 2 };

    // What the enable rule covers: the list, the fields it enables, the
    // domain name edit and the pool kind that keeps that edit disabled; the
    // kind that a save on this panel gives a server without one.
    struct Layout {
        int functionId;
        const int* fieldIds;
        int fieldCount;
        int domainId;
        int domainLockedKind;
        int ownKind;
    };

    CDhcpPoolPanelDlg(UINT templateId, CDhcpServerDlg* page, const Layout& layout);

    BOOL OnInitDialog() override;
    virtual void Save() = 0;

    // Selects the index, keeps the kind and applies the enable rule.
    void SetServerControl(int enable, int poolKind);
    void EnableFunctionList(BOOL enable);
    int FunctionIndex() const;
    // "Enable" enables the fields, the domain name unless the kind locks it;
    // "Disable" disables them all.
    void ApplyEnableRule();

    int m_nPoolKind = kNoPool;

protected:
    using Focus = CheckFocus;
    using Check = PageCheck;
    bool PassesChecks(std::initializer_list<Check> checks) { return ::PassesChecks(this, checks); }
    // Stages the server control from the list; enabling a server without a
    // pool kind gives it the panel's own. Returns the index staged.
    int StageServerControl();

    CString AddressText(int id) const;
    bool IsBlank(int id) const;
    // Shows the address; "0.0.0.0" as a blank control when zeroAsBlank.
    void ShowAddress(int id, const CString& text, bool zeroAsBlank);
    CString ItemText(int id) const;
    void LimitEdit(int id, int length);
    // A gateway control that is not blank must hold a non-zero host address.
    bool GatewayFails(int id) const;
    // WINS and DNS: refused when neither a host address nor all zeros.
    bool OptionalAddressFails(int id) const;

    afx_msg void OnFunctionChanged();
    afx_msg void OnSaveClicked();

    CDhcpServerDlg* m_pPage;
    const Layout m_layout;

    DECLARE_MESSAGE_MAP()
};
