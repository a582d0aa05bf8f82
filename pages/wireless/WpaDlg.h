// The WPA values shared by the WPA-Personal and WPA-Enterprise panels: WPA
// mode, cipher and group key update interval.
#pragma once

#include "ConfigPageDlg.h"

class CWirelessAuthDlg;

class CWpaDlg : public CConfigPageDlg {
public:
    // The "Cipher Type" lists that the AP modes offer.
    enum CipherList {
        kAllCiphers,  // "Auto", "AES", "TKIP"
        kAesOnly,     // "AES" (the "802.11n Only" bands)
        kAutoAndAes,  // "Auto", "AES" ("WDS with AP")
    };
    // Parent: the kind panel that holds it; auth: the authentication panel
    // whose width rules a cipher change runs.
    CWpaDlg(CWnd* parent, CWirelessAuthDlg* auth);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The cipher by the selected entry's text: CipherNumber, 0 without a
    // selection.
    int GetCipherNumber();
    // Selects the entry of a cipher number; a number whose text the list
    // lacks selects entry 0.
    void SelectCipherNumber(int cipher);
    // The "WPA Mode" list rebuilt with its first count entries, the "Cipher
    // Type" list as the list given; each selects its old text again, else
    // index 0.
    void RebuildWpaModes(int count);
    void RebuildCiphers(CipherList list);
    // The "WDS" lock: "WPA2 only" and "AES" selected, both lists disabled.
    void LockForWds();
    // Enables the WPA mode and cipher lists and the interval edit.
    void EnableLists(BOOL enable);
    // Copies of the other WPA panel: the WPA mode index (none as 0) and the
    // cipher by its text; the interval text.
    void CopySelections(CWpaDlg& from);
    void CopyInterval(CWpaDlg& from);
    // Shows the values of a read area.
    void ShowValues(int wpaMode, int cipher, int interval);

    int m_nWpaMode = 0;       // "WPA Mode" index, WpaMode
    int m_nCipherIndex = 0;   // "Cipher Type" index
    int m_nGroupKeyInterval = 1800;

protected:
    afx_msg void OnWpaModeChanged();
    afx_msg void OnCipherChanged();

    DECLARE_MESSAGE_MAP()

private:
    CWirelessAuthDlg* m_pAuth;
};
