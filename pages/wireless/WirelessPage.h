// What the Basic Wireless page's band, WDS, site survey and MAC clone
// panels ask of the page that holds them, beyond what the security panels
// ask: the three page operations they call, page state the band panel's
// rules read, and the other panels' controls that their rules and clicks
// reach. The page owns every rule that spans panels; a panel reaches another
// panel only through this interface.
#pragma once

#include "WirelessSecurityPage.h"

class CWdsMacListDlg;
class CWirelessBasicDlg;

// The surveys of StartSurvey, and the records that each gives.
enum SurveyKind {
    kSurveySite = 0,      // SiteSurveyRecord: the site survey of the WDS modes
    kSurveyClient = 1,    // ClientSurveyRecord: the scan for APs of the client modes
    kSurveyMacClone = 2,  // MacCloneScanRecord: the MAC clone scan
};

class IWirelessPage : public IWirelessSecurityPage {
public:
    // Page operations.

    // The mode rules for a "Mode" list index (the operator picked a mode).
    virtual void ApplyModeRules(int modeIndex) = 0;
    // Shows the band of a "Wireless Band" list index (0: 2.4 GHz, else
    // 5 GHz) from the last fetch.
    virtual void SelectBand(int bandIndex) = 0;
    // Starts a survey (SurveyKind); its completion fills the site survey or
    // the MAC clone list.
    virtual void StartSurvey(int kind) = 0;

    // Page state, as the page last read or set it (GetChannel, the page's
    // channel, is the security panels').

    // The country code text ("JP", "KR", "AU", "TW", ...).
    virtual CString GetCountryText() = 0;
    // The application selector's index, -1 without a selection.
    virtual int GetApplicationIndex() = 0;
    // The band shown: 1 (2.4 GHz) or 2 (5 GHz).
    virtual int GetCurrentBand() = 0;
    // 1 or 2.
    virtual int GetBandCount() = 0;

    // The other panels' controls and panels, or null while the page lacks
    // them.

    // The authentication panel's kind list ("Open System", "WPA-Personal",
    // ...).
    virtual CComboBox* GetAuthenticationList() = 0;
    // The "Cipher Type" lists of the WPA-Personal and WPA-Enterprise panels
    // (index 2 is "TKIP").
    virtual CComboBox* GetPersonalCipherList() = 0;
    virtual CComboBox* GetEnterpriseCipherList() = 0;
    // The WEP panel's "Disable" button.
    virtual CButton* GetWepDisableButton() = 0;
    // The WDS peer panel: a site survey click in the WDS modes adds to it.
    virtual CWdsMacListDlg* GetWdsPanel() = 0;
    // The band panel: a site survey click in the client modes sets its
    // channel and SSID; the page's answers to the security panels (width
    // list, mode index, narrow-width flag) come from it.
    virtual CWirelessBasicDlg* GetBandPanel() = 0;

protected:
    ~IWirelessPage() = default;
};
