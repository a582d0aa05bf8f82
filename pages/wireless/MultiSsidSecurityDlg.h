// The Multi-SSID page's security dialog: the authentication panel without
// its own kind list (the editor's "Security" list picks the kind), without
// network access protection and without channel width rules.
#pragma once

#include "WirelessAuthDlg.h"

class CMultiSsidDlg;

class CMultiSsidSecurityDlg : public CWirelessAuthDlg {
public:
    explicit CMultiSsidSecurityDlg(CMultiSsidDlg* page);

    // No channel width rules on this page.
    void NotifyWidthRules(int flag) override;
    // Every kind panel from its area, the kind selected in its own list, then
    // ShowKindSettings with that kind's text.
    void SetFromSecurityRecord(WirelessSecurityRecord record) override;
    void ApplyModeToSecurity(int mode) override;
    BOOL OnInitDialog() override;
    // Fits itself around the panel of the editor's "Security" text; the page
    // lays itself out again unless initialising.
    void AdjustLayout() override;

    // The kind panel of a kind text with its caption and kind rules.
    void ShowKindSettings(const CString& text);
    // Its own kind list and the WPA lists for an AP mode and the page's band.
    void ApplyModeToSsidKinds(int mode);
    // The group box, the kind panels, the WPA-Enterprise panel's WPA values
    // and both RADIUS panels together.
    void EnableSecurity(BOOL enable);

protected:
    afx_msg void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()

private:
    CMultiSsidDlg* m_pMultiSsidPage;
    BOOL m_bSecurityEnabled = TRUE;
};
