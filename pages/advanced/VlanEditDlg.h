// The Add/Edit VLAN panel of the VLAN page: VID, name and the membership of
// every port, in rows of Untag / Tag / Not Member radio buttons.
#pragma once

#include "ConfigPageDlg.h"
#include "VlanPorts.h"

class CVlanDlg;

// One row of up to eight port columns, each a group of the three radio
// buttons; its descendants follow its enabling.
class CVlanMemberRowDlg : public CConfigPageDlg {
public:
    enum { kColumns = 8 };

    // The row shows its first shownColumns columns, named after the ports
    // from firstPort on; without tagAllowed its Tag buttons stay disabled.
    CVlanMemberRowDlg(CWnd* parent, const char* title, int firstPort, int shownColumns, bool tagAllowed);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The first count columns' values, shown.
    void PutValues(const int* values, int count);
    // The first count columns' values as the buttons show them.
    void TakeValues(int* values, int count);

    int m_nValues[kColumns];
    const CString m_strTitle;
    const int m_nFirstPort;
    const int m_nShownColumns;
    const bool m_bTagAllowed;

protected:
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnAllUntag() { SetAll(kVlanUntag); }
    afx_msg void OnAllTag() { SetAll(kVlanTag); }
    afx_msg void OnAllNotMember() { SetAll(kVlanNotMember); }
    void SetAll(int value);
    void DisableTagButtons();

    DECLARE_MESSAGE_MAP()
};

// A group box with the MultiSSID row (Primary, S-1 ...) and the WDS row
// (W-1 ...); its rows follow its enabling.
class CVlanBandMemberDlg : public CConfigPageDlg {
public:
    CVlanBandMemberDlg(CWnd* parent, const char* title);
    ~CVlanBandMemberDlg() override;

    BOOL OnInitDialog() override;

    // Ports 2 to 17 of a membership array.
    void PutValues(const int* values);
    void TakeValues(int* values);

    const CString m_strTitle;
    CVlanMemberRowDlg* m_pSsidRow = nullptr;
    CVlanMemberRowDlg* m_pWdsRow = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()
};

class CVlanEditDlg : public CConfigPageDlg {
public:
    static constexpr int kNewEntry = 0xFFFF;

    explicit CVlanEditDlg(CVlanDlg* page);
    ~CVlanEditDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void AdjustLayout() override;

    // The model's ports: their count, in the one port set (no second band).
    void SetPortLayout(int portCount);
    // The row being edited (kNewEntry for a new VLAN), its texts and the
    // membership of every port.
    void SetEntry(int index, const CString& vid, const CString& name, const int* values);
    void EnableControls(BOOL enable);
    void EnableSave(BOOL enable);

    int m_nEditIndex = kNewEntry;
    int m_nPortCount = kVlanPortCount;
    CString m_strVid;
    CString m_strName;
    CVlanMemberRowDlg* m_pPortRow = nullptr;
    CVlanBandMemberDlg* m_pBandPanel = nullptr;
    CVlanBandMemberDlg* m_pBandPanel5G = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSave();
    // The Save checks after the exchange; false once one refuses.
    bool CheckEntry(int& vid);
    bool HasRowWithVid(int vid) const;

    CVlanDlg* m_pPage;

    DECLARE_MESSAGE_MAP()
};
