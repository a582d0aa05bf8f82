// The WEP kind panel of the authentication panel ("Open System" and
// "Shared key"): encryption on or off, key type, index, size and the key.
#pragma once

#include "ConfigPageDlg.h"
#include "SecurityRecords.h"

class CWirelessAuthDlg;

class CWepKeyDlg : public CConfigPageDlg {
public:
    enum KeyType { kKeyTypeAscii = 0, kKeyTypeHex = 1 };  // "Key Type" indexes

    explicit CWepKeyDlg(CWirelessAuthDlg* auth);

    // Shows a WEP area read from the device: encryption, key index, type,
    // size and both key edits, then the encryption rule and the key length.
    virtual void SetFromWepBlock(const WepKeyBlock& area);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Takes the controls with their checks (none while "Disable" is checked)
    // and fills the area; 0 with nothing written when a check refuses.
    int FillWepBlock(WepKeyBlock* area);
    // "Shared key" cannot go without encryption: "Disable" is disabled and
    // encryption on; otherwise "Disable" is enabled again.
    void ForceSharedKey(BOOL shared);
    // Key type, size, index and both key edits together, then the length.
    void EnableKeyFields(BOOL enable);
    // The expected key length and its kind text by key type and size; both
    // key edits are limited to it.
    void UpdateKeyLength();
    // Whether the "Disable" button is checked.
    BOOL IsEncryptionDisabled() const;

    int m_nKeyIndex = 0;      // "Key Index(1~4)" index
    int m_nKeySizeIndex = 0;  // "Key Size" index
    int m_nKeyType = kKeyTypeHex;
    int m_nEncryption = 0;    // 0 "Disable", 1 "Enable"
    CString m_strKey;
    CString m_strConfirmKey;
    int m_nKeyLength = 10;
    CString m_strKeyKind;     // "hexadecimal" or "ASCII"
    int m_bKeyChanged = 0;    // the last fill found a key other than the one shown

protected:
    afx_msg void OnDisableClicked();
    afx_msg void OnEnableClicked();
    afx_msg void OnKeyFormatChanged();
    afx_msg void OnKeyIndexChanged();
    afx_msg void OnKeyFocus();
    afx_msg void OnConfirmKeyFocus();
    afx_msg void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()

private:
    // A click on "Enable" (TRUE) or "Disable" (FALSE): the key fields and the
    // page's width rules.
    void ApplyEncryptionChoice(BOOL enabled);
    // The number at the start of the selected "Key Size" entry, 0 without one.
    int SelectedKeyBits();

    CWirelessAuthDlg* m_pAuth;
    CString m_strShownKey;  // the key text the panel showed last
};
