// The Multi-SSID page's SSID editor ("Wireless Settings"): band, index,
// name, visibility, security, priority and WMM of the SSID shown.
#pragma once

#include "ConfigPageDlg.h"

class CMultiSsidDlg;

// The editor's values, also the page's copy of the SSID shown.
struct SsidSettings {
    int bandIndex = 0;   // 0 2.4 GHz, 1 5 GHz
    int ssidIndex = 0;   // 0 the primary, 1 to 7
    CString ssid;
    int visibility = 0;  // 1 visible
    int security = 0;    // SecurityIndex
    int priority = 0;    // 0 to 7
    int wmm = 0;         // 1 on
};

class CMultiSsidEditDlg : public CConfigPageDlg {
public:
    // The "Security" entries of the full list, as read: the WEP kinds, then
    // the others.
    enum SecurityIndex { kSecurityWep = 0, kSecurityWpaPersonal = 1, kSecurityWpaEnterprise = 2, kSecurity8021x = 3 };
    enum { kPrimarySsid = 0, kMaxSsidLength = 32 };

    explicit CMultiSsidEditDlg(CMultiSsidDlg* page);

    // Refills "Security" with the kinds of an AP mode (0 Access Point to 4 AP
    // Repeater) and the page's band, without a selection.
    virtual void SetSecurityChoicesForMode(int mode);

    BOOL OnInitDialog() override;
    // Saving checks the SSID: at most 32 characters, ASCII, not blank, no
    // blank at either end, in that order.
    void DoDataExchange(CDataExchange* pDX) override;

    void SetSsidSettings(const SsidSettings& settings);
    // The controls' values with the SSID checks; 0 when a check refuses.
    int CollectSsidSettings(SsidSettings& settings);
    // On: "Index" and the controls the SSID index allows; off: "SSID" to
    // "WMM" disabled. Both enable "Band".
    void SetMultiSsidEnabled(int enabled);
    // The priority switch: "Priority" is enabled by it, for SSIDs 1 to 7.
    void SetPriorityEnabled(int enabled);
    // Selects the "Index" entry as the operator would: the index rule and the
    // page's SelectSsid.
    void SelectSsidIndex(int index);
    // The kind of the "Security" text (CWirelessAuthDlg::KindOfText).
    int GetSelectedKind();
    // The text of a "Security" entry, empty for none.
    CString SecurityText(int entry);
    // The "Index" list's selection, 0 without one.
    int SelectedSsidIndex();

    SsidSettings m_settings;
    int m_bMultiSsidEnabled = 0;
    int m_bPriorityEnabled = 0;

protected:
    afx_msg void OnBandChanged();
    afx_msg void OnIndexChanged();
    afx_msg void OnSecurityChanged();

    DECLARE_MESSAGE_MAP()

private:
    // SSID 0 disables "SSID", visibility, security, priority and WMM;
    // SSIDs 1 to 7 enable them, priority only while the switch is on.
    void ApplyIndexRule(int index);
    void EnableItem(int id, BOOL enable);

    CMultiSsidDlg* m_pPage;
};
