// The authentication panel: the security of one SSID. Its list picks the
// authentication kind and shows the kind panel that edits it; the panel
// turns the kind panels' values into a WirelessSecurityRecord and back.
//
// A page holds it as a panel (a child window of the page) and, when the page
// has channel width rules, hands it an IWirelessSecurityPage. Every read of
// the page goes through KeepApMode, ApplyModeToKinds and
// SetFromSecurityRecord; every Save through GetSecurityKind and
// FillSecurityRecord. Derived security dialogs override the virtual
// operations below (the Multi-SSID page's makes NotifyWidthRules empty).
#pragma once

#include "ConfigPageDlg.h"
#include "SecurityRecords.h"
#include "resource.h"

class CWepKeyDlg;
class CWpaPersonalDlg;
class CWpaEnterpriseDlg;
class CKeyUpdateIntervalDlg;
class IWirelessSecurityPage;

class CWirelessAuthDlg : public CConfigPageDlg {
public:
    // The page, when it has channel width rules, or null.
    CWirelessAuthDlg(CWnd* parent, IWirelessSecurityPage* page, UINT templateId = IDD_WIRELESS_AUTH);
    ~CWirelessAuthDlg() override;

    // The virtual operations after those of the page base, in this order.

    // The kind of the authentication list's text (SecurityKind), 0 for any
    // other text.
    virtual int GetSecurityKind();
    // The kind panel of the record's kind fills the area the record points
    // at (its checks and messages); 1 or 0. Other kinds give 1 and write
    // nothing.
    virtual int FillSecurityRecord(WirelessSecurityRecord* record);
    // The page's channel width rules with the flag (1: WEP encryption on).
    virtual void NotifyWidthRules(int flag);
    // Shows a record read into a whole SecurityBlock.
    virtual void SetFromSecurityRecord(WirelessSecurityRecord record);
    // Passes an AP mode to the kinds (ApplyModeToKinds); the Basic Wireless
    // page calls ApplyModeToKinds itself.
    virtual void ApplyModeToSecurity(int mode);
    // Rebuilds the kinds, the WPA mode and the cipher lists for an AP mode
    // (0 Access Point, 1 WDS with AP, 2 WDS, 3 Wireless Client, 4 AP
    // Repeater) and the band's wireless mode code, then the kind change.
    virtual void ApplyModeToKinds(int mode);

    BOOL OnInitDialog() override;
    // Fits the group box around the selected kind's panel and sizes the
    // panel; the page lays itself out again unless initialising.
    void AdjustLayout() override;

    // Keeps the band's AP mode, for the WPA-Personal panel too.
    void KeepApMode(int mode);
    // The kind change: the panel of the selected kind, its caption, the
    // shared WPA values and the channel width rules.
    void ApplyKindChange();
    // The authentication list's selected text.
    CString GetKindText();
    // The kind of a list text: "Open System" 1, "Shared key" 2,
    // "WPA-Personal" 4, "WPA-Enterprise" 5, "802.1x" 6, anything else 0.
    static int KindOfText(const CString& text);

    CWepKeyDlg* m_pWepKey = nullptr;
    CWpaPersonalDlg* m_pWpaPersonal = nullptr;
    CWpaEnterpriseDlg* m_pWpaEnterprise = nullptr;
    CKeyUpdateIntervalDlg* m_pKeyUpdateInterval = nullptr;
    IWirelessSecurityPage* m_pPage;
    int m_nApMode = 0;
    BOOL m_bInitialising = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnKindChanged();

    DECLARE_MESSAGE_MAP()

protected:
    // The kind panel that shows a kind text, null for none.
    CConfigPageDlg* PanelOfKindText(const CString& text);
    // Shows one kind panel (null: none) and the group box caption.
    void ShowKindPanel(CConfigPageDlg* panel, const char* caption);
    // The kind change for a kind text (nothing for an empty one).
    void ApplyKindRules(const CString& text);
    // SetFromSecurityRecord without the kind change: every kind panel from
    // its area and the list's kind; FALSE for a record without a block.
    BOOL ShowRecordAreas(const WirelessSecurityRecord& record);
    // The group box 2 pixels around the kind panel (null: left as it is),
    // the panel in it, the panel's size around them.
    void FitAroundPanel(CConfigPageDlg* panel);
    // Moves the group box's place up or down to the top given.
    void MoveGroupTo(int top) { m_rectGroup.OffsetRect(0, top - m_rectGroup.top); }

private:
    void ApplyWepKindRules(const CString& text);
    void ApplyWpaPersonalKindRules();
    void ApplyWpaEnterpriseKindRules();
    void ApplyWidthRulesForAllKinds();
    // The width list forced to a text and disabled, or left free (enabled).
    void ForceWidth(const char* text);
    void FreeWidth();
    // The width rule of a WPA cipher: "TKIP" or the narrow-width flag force
    // "20MHz".
    void ApplyCipherWidthRule(int cipher);
    bool IsClientModeIndex();

    CRect m_rectGroup;  // the group box's place as the template gives it
};
