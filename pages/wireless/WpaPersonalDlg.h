// The WPA-Personal kind panel of the authentication panel and the two
// panels it holds beside its WPA values: the passphrase and the periodical
// key change.
#pragma once

#include "ChildPanels.h"
#include "ConfigPageDlg.h"
#include "SecurityRecords.h"

class CWirelessAuthDlg;
class CWpaDlg;
class CWpaPersonalDlg;

// "PassPhrase" and "Confirm PassPhrase", 64 characters at most each.
class CPassPhraseDlg : public CConfigPageDlg {
public:
    explicit CPassPhraseDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    // Saving: 64 characters must be hexadecimal, others 8 to 63 characters
    // without a blank at either end; the confirmation must be equal.
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strPassPhrase;
    CString m_strConfirm;

protected:
    afx_msg void OnPassPhraseFocus();
    afx_msg void OnConfirmFocus();

    DECLARE_MESSAGE_MAP()
};

// "Manual" or "Periodical Key Change" with its activation day and time and
// its interval in hours.
class CPeriodicalKeyChangeDlg : public CConfigPageDlg {
public:
    explicit CPeriodicalKeyChangeDlg(CWpaPersonalDlg* owner);

    BOOL OnInitDialog() override;
    // Saving: the interval 1 to 168 while "Periodical Key Change" is chosen;
    // an empty interval edit keeps the old value. Loading shows 0 as empty.
    void DoDataExchange(CDataExchange* pDX) override;

    // The day, hour, minute and interval controls.
    void EnableTimeControls(BOOL enable);
    // "HH:MM" of the hour and minute lists.
    CString ActivationTimeText();

    int m_nKeyChange = kKeyChangeManual;  // KeyChange, the button checked
    int m_nDay = 0;                        // "Sun" to "Sat"
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nTimeInterval = 1;               // hours

protected:
    afx_msg void OnManualClicked();
    afx_msg void OnPeriodicalClicked();

    DECLARE_MESSAGE_MAP()

private:
    CWpaPersonalDlg* m_pOwner;
};

class CWpaPersonalDlg : public CConfigPageDlg {
public:
    explicit CWpaPersonalDlg(CWirelessAuthDlg* auth);
    ~CWpaPersonalDlg() override;

    // The passphrase edit and the periodical controls for the kept AP mode
    // and key change choice (Access Point mode with "Periodical Key Change"
    // shows the generated key, plain and disabled).
    virtual void ShowKeyChangeMode();
    // Stacks the WPA values, the periodical panel (Access Point mode and -1
    // only) and the passphrase panel, and takes their height.
    virtual void LayoutForMode(int mode);
    virtual void SetFromWpaPersonalBlock(const WpaPersonalBlock& area);
    // Takes the three panels with their checks (the passphrase's not in
    // Access Point mode with "Periodical Key Change"; the periodical values
    // in Access Point mode only) and fills the area; 0 with nothing written
    // when a check refuses.
    virtual int FillWpaPersonalBlock(WpaPersonalBlock* area);

    // The AP mode of the band, as the page hands it over.
    void KeepApMode(int mode);
    // "Manual" (FALSE) or "Periodical Key Change" (TRUE), buttons included.
    void SetKeyChangeChoice(BOOL periodical);
    // The band count and the multi-SSID count of the device.
    void SetBandCounts(int bandCount, int multiSsidCount);

    CWpaDlg* m_pWpa = nullptr;
    CPeriodicalKeyChangeDlg* m_pPeriodical = nullptr;
    CPassPhraseDlg* m_pPassPhrase = nullptr;
    int m_nBandCount = 0;
    int m_nMultiSsidCount = 0;
    int m_nApMode = 0;
    int m_nKeyChange = kKeyChangeManual;
    CString m_strPassPhrase;    // as last read
    CString m_strGeneratedKey;  // as last read

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()

private:
    // Access Point mode with "Periodical Key Change".
    bool IsPeriodicalInApMode() const;
    void ShowPassPhraseConfirmation(BOOL show);

    int PanelHeight(CConfigPageDlg* panel) const;

    CChildPanels m_panels;
    int m_nWpaHeight = 0;
    int m_nPeriodicalHeight = 0;
    int m_nPassPhraseHeight = 0;
    int m_nPanelWidth = 0;
};
