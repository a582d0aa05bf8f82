// The Multi-SSID page: the SSIDs switched on for the device's current band
// (the primary and up to seven more), edited one at a time in the SSID
// editor and the security dialog, added or changed, deleted, and the
// Multi-SSID feature and its priority switched on or off.
#pragma once

#include "GridListCtrl.h"
#include "MultiSsidEditDlg.h"
#include "SecurityRecords.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CMultiSsidSecurityDlg;

class CMultiSsidDlg : public CTopPageDlg {
public:
    enum {
        kSsidCount = 8,
        kEditColumn = 4,
        kDeleteColumn = 5,
        kEditImage = 0,
        kDeleteImage = 1,
    };

    explicit CMultiSsidDlg(CWnd* parent);

    // The virtual operations after those of the page base, in this order.

    // Empties the list and lists the SSIDs of the band (1 or 2) that are on,
    // with the WEP key of each.
    virtual void ReadSsidList(int band);
    // Stages the SSID shown: name and visibility, WMM and priority, security
    // (not without a kind), its state on, and the AP mode while Multi-SSID is
    // enabled.
    virtual void WriteSsid(int band, int index);
    // Shows an SSID of the current band in the editor and the security dialog.
    virtual void SelectSsid(int index);
    // The security dialog shows the editor's "Security" entry.
    virtual void SelectSecurityKind(int entry);
    virtual void AddListRow(int index, const CString& ssid, int band, int type);
    // Places "Add", the list and "Save" from y down; their height.
    virtual int LayoutBelow(int y);
    // The "Enable Multi-SSID" rules: the Access Point warning, the security
    // dialog, the editor, the priority switch, "Add" and the list.
    virtual void OnMultiSsidToggled();

    // Busy with the read's groups, timer 1 of 1,400 ms.
    BOOL BeforeSendGetPacket() override;
    void OnReadComplete() override;
    // The list rebuilt from what the write sent, and the new-key message.
    void OnWriteComplete(int status) override;
    void AdjustLayout() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Shows an SSID of a band (1 or 2).
    void ShowSsid(int band, int index);
    // Shows the band of a band index (0 2.4 GHz, 1 5 GHz).
    void SelectBand(int bandIndex);
    // "Add": checks and stages the SSID in the editor, then SaveMultiSsid.
    void ApplySsid();
    // "Save": stages the two switches for the current band and commits.
    void SaveMultiSsid();

    CString m_strPagePath;
    CMultiSsidEditDlg* m_pEditor = nullptr;
    CMultiSsidSecurityDlg* m_pSecurity = nullptr;
    CGridListCtrl m_wndList;
    CImageList m_imageList;

    int m_bMultiSsidEnabled = 0;
    int m_bPriorityEnabled = 0;
    int m_nBandIndex = 0;  // the current band: band index + 1 is the band
    int m_nApMode = 0;     // the AP mode to send; 0 once the Access Point warning is shown
    int m_bWarned = 0;
    int m_nSsidIndex = 0;
    int m_nMultiSsidCount = 0;
    int m_nWirelessModeCode = 0;
    int m_bPeriodicalKey = 0;
    int m_nWepKeyIndex[kSsidCount] = {};  // 0: no WEP key
    CString m_strWepKey[kSsidCount];
    SsidSettings m_settings;
    WirelessSecurityRecord m_record = {};
    SecurityBlock m_writeBlock = {};
    SecurityBlock m_readBlock = {};

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMultiSsidClicked();
    afx_msg void OnPriorityClicked();
    afx_msg void OnAddClicked();
    afx_msg void OnSaveClicked();
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);

    DECLARE_MESSAGE_MAP()

private:
    // The band of the current band index.
    int CurrentBand() const { return m_nBandIndex + 1; }
    // The band's Multi-SSID and priority switches into the check boxes.
    void ReadSwitches(int band);
    // Reads an SSID's security into the read block; the EncryptionType.
    int ReadSecurity(int band, int index, int& kind);
    // Shows the key-sharing warning when another SSID uses the WEP panel's
    // key index with another key.
    void WarnSharedWepKey(int index);
    // The SSID index of a row: the last character of its "Index" text.
    int SsidIndexOfRow(int row);
    bool IsChecked(int id);
    void EnableItem(int id, BOOL enable);
    // The layout of AdjustLayout. While a read fills the page the layout is
    // held: each call only marks it due, and it runs once at the release (or
    // before a message box, which shows the page as it stands).
    void LayOutPage();
    void HoldLayout() { ++m_nLayoutHolds; }
    void ReleaseLayout();
    void LayOutIfDue();

    int m_nLayoutHolds = 0;
    bool m_bLayoutDue = false;
};

// The model's page: the device's current band only, the eight SSIDs of the
// "Index" list.
class CModelMultiSsidDlg : public CMultiSsidDlg {
public:
    explicit CModelMultiSsidDlg(CWnd* parent) : CMultiSsidDlg(parent) {}

    BOOL OnInitDialog() override;
    void OnMultiSsidToggled() override;
};
