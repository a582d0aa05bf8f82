// The Basic Wireless page: one band's radio settings at a time (band, AP
// mode, SSID and its visibility, channel and width), the security of the
// band's primary SSID and, by AP mode, the WDS peers, the site survey and the
// wireless MAC clone. The page holds the five panels and owns every rule that
// crosses between them: a read fetches the whole wireless object and shows
// the device's current band, a band pick shows the other band from the same
// fetch, a Save stages the band shown and tells the main frame the AP modes
// of both bands. The mode, width and country rules are in
// WirelessModeRules.cpp.
#pragma once

#include "SecurityRecords.h"
#include "TopPageDlg.h"
#include "WirelessPage.h"
#include "WirelessSettings.h"

class CSiteSurveyDlg;
class CWdsMacListDlg;
class CWirelessAuthDlg;
class CWirelessBasicDlg;
class CWirelessMacCloneDlg;

class CWirelessDlg : public CTopPageDlg, public IWirelessPage {
public:
    enum {
        kReadGroupMask = 0xCBFF,
        kReadBusyMs = 1600,
        kWriteBusyMs = 500,
        kSurveyBusyMs = 9000,
    };
    // SSIDs of a band: 0 the primary, 1 to 7 the multi-SSIDs.
    static const int kSsidCount = 8;

    explicit CWirelessDlg(CWnd* parent);

    // The virtual operations after those of the page base, in this order.

    // The band panel's controls for an AP mode (-1: none), after the WEP
    // panel's controls and the width rules.
    virtual void EnableControlsForMode(int mode);
    // The channel width rules, with the WEP encryption choice (1 on).
    void ApplyChannelWidthRules(int wepEnabled) override;
    // Hands an AP mode to the authentication panel.
    virtual void ApplyModeToSecurity(int mode);
    // Hooks of a mode change; empty.
    virtual void OnApModeChanged(int mode);
    virtual void OnApModeChangedEx(int mode);
    // Shows band 1 for the band list index 0, band 2 otherwise, from the
    // last fetch.
    void SelectBand(int bandIndex) override;
    // The mode rules for an AP mode.
    void ApplyModeRules(int mode) override;
    // Shows one band's values of the last fetch in the panels.
    virtual void ReadWirelessBand(int band);
    // Stages one band's values for the next write.
    virtual void WriteWirelessBand(int band);
    // The page window's creation: the panels in their order and the device
    // objects; 0, or -1 when a window fails.
    virtual int CreatePanels(LPCREATESTRUCT cs);
    // The country's mode and channel lists; empty here.
    virtual void ApplyCountryChannelLists();

    // Operations of the page base.
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override;
    void OnReadComplete() override;
    void OnWriteComplete(int status) override;
    // Stacks the panels shown for the mode under the band panel, Save under
    // them, and sets the scroll size.
    void AdjustLayout() override;

    // What the panels ask of the page (IWirelessPage).
    void StartSurvey(int kind) override;
    CString GetCountryText() override { return m_strCountry; }
    int GetApplicationIndex() override;
    int GetCurrentBand() override { return m_nCurrentBand; }
    int GetBandCount() override { return m_nBandCount; }
    CComboBox* GetAuthenticationList() override;
    CComboBox* GetPersonalCipherList() override;
    CComboBox* GetEnterpriseCipherList() override;
    CButton* GetWepDisableButton() override;
    CWdsMacListDlg* GetWdsPanel() override { return m_pWds; }
    CWirelessBasicDlg* GetBandPanel() override { return m_pBand; }
    int GetModeListIndex() override;
    int GetChannel() override { return m_nChannel; }
    CComboBox* GetChannelWidthList() override;
    BOOL IsNarrowWidth() override;
    BOOL IsLegacyMode() override { return m_bLegacyMode; }
    int GetMultiSsidEnabled() override { return m_nMultiSsidEnabled; }
    int GetWirelessModeCode() override { return m_nWirelessModeCode; }

    CString m_strPagePath;

    // The panels, in their order of creation.
    CWirelessBasicDlg* m_pBand = nullptr;
    CWdsMacListDlg* m_pWds = nullptr;
    CSiteSurveyDlg* m_pSurvey = nullptr;
    CWirelessAuthDlg* m_pAuth = nullptr;
    CWirelessMacCloneDlg* m_pMacClone = nullptr;
    // Beside the page base's wireless object and client survey monitor.
    AP_HANDLE m_hSiteSurveyObj = nullptr;
    AP_HANDLE m_hMacCloneObj = nullptr;

    // The page state, as the last read or rule left it.
    int m_nBandCount = 0;
    int m_nCurrentBand = 0;  // the band shown: 1 (2.4 GHz) or 2 (5 GHz)
    int m_nApModeBand1 = 0;
    int m_nApModeBand2 = 0;
    int m_nApMode = 0;       // of the band shown, as stored
    int m_nSecondMode = 0;   // non-zero keeps the site survey's Scan disabled
    int m_nCurrentMode = 0;  // the mode the rules last ran for (-1: none)
    int m_nChannel = 0;
    CString m_strCountry;
    int m_nApplicationIndex = 0;
    // Function states of the band shown (the rules clear only these copies).
    int m_nVlanState = 0;
    int m_nApArrayState = 0;
    int m_nWebRedirectState = 0;
    int m_nLimitAdminState = 0;
    int m_nMultiSsidEnabled = 0;  // 1: enabled
    int m_nMultiSsidTypes[kSsidCount] = {};  // EncryptionType, as the mode rules read them
    BOOL m_bEnterpriseReset = FALSE;
    BOOL m_bLegacyMode = FALSE;
    int m_nWirelessModeCode = 0;
    CString m_strChannelList;
    CString m_strWdsChannelList;
    // Each SSID's WEP key index (0: the SSID is off) and key text.
    int m_nWepKeyIndex[kSsidCount] = {};
    CString m_strWepKey[kSsidCount];
    // What a Save collects and stages.
    WirelessBandSettings m_settings;
    WirelessSecurityRecord m_securityRecord = {};
    SecurityBlock m_writeBlock = {};
    SecurityBlock m_readBlock = {};  // zeroed for each Get that fills it
    CString m_strWdsList;
    MacCloneSettings m_macClone;
    int m_nScanKind = kSurveySite;  // SurveyKind of the survey last started

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSaveClicked();
    afx_msg void OnApplicationChanged();

    DECLARE_MESSAGE_MAP()

protected:
    // The AP mode that the mode list names: with two entries index 1 is
    // Wireless Client and index 0 Access Point, otherwise the index.
    int ModeOfModeList();
    CComboBox& ModeList();
    CComboBox& BandList();
    CComboBox& ChannelList();
    CComboBox& ApplicationList();
    // The band panel's channel list for the mode list's entry.
    void FillChannelList();

private:
    // A survey's request: the page and the kind it completes.
    struct SurveyRequest {
        CWirelessDlg* page;
        int kind;
    };
    static int AP_CALL SurveyCompletionCallback(DWORD data, int code, const char* message, DWORD context,
                                                const char* address);
    void OnSurveyComplete(int kind, DWORD data, int code, const char* message);
    AP_HANDLE SurveyMonitor(int kind) const;

    // The read of one SSID's security into a record pointing at a block
    // zeroed for it; the kind.
    int ReadSecurity(int band, int ssid, WirelessSecurityRecord& record, SecurityBlock& block);
    void ReadWepKeys(int band);

    // The steps of a Save; FALSE ends it.
    BOOL CollectSecurity();
    void WarnOfSharedWepKey();
    BOOL CheckOtherBandEnterprise();
    BOOL CollectModeSettings();
    void TellFrameApModes();

    // The steps of the mode rules.
    void ApplyScanButtonRule(int mode);
    void WarnOfEnterpriseReset(int mode, int bandIndex);
    BOOL RefusesClientConflict(int mode, int bandIndex);
    void ApplyFeatureNotices(int mode);
    void ShowPanelsForMode(int mode);

    SurveyRequest m_surveyRequests[3];
};

// The model's page: the mode list of this model, the application row hidden,
// the legacy-mode width rule and the rules of the country "JP".
class CModelWirelessDlg : public CWirelessDlg {
public:
    explicit CModelWirelessDlg(CWnd* parent) : CWirelessDlg(parent) {}

    void EnableControlsForMode(int mode) override;
    void ApplyModeToSecurity(int mode) override;
    void ApplyModeRules(int mode) override;
    void ReadWirelessBand(int band) override;
    void WriteWirelessBand(int band) override;
    void ApplyCountryChannelLists() override;
    BOOL OnInitDialog() override;

private:
    void HideApplicationRow();
    void ApplyJapanLists();
};
