// The PVID Setting panel of the VLAN page: automatic PVID assignment, or the
// PVIDs of the management and LAN ports and of the SSID and WDS ports.
#pragma once

#include "ConfigPageDlg.h"

class CVlanDlg;

// One row of up to eight PVID edits under their port labels; its
// descendants follow its enabling.
class CPvidRowDlg : public CConfigPageDlg {
public:
    enum { kColumns = 8, kShownColumns = 4 };

    CPvidRowDlg(CWnd* parent, const char* title);
    BOOL OnInitDialog() override;

    // Each value as "%d" into the first columns; two values also name the
    // columns "Mgmt" and "LAN".
    void PutValues(const int32_t* values, int count);
    CString ColumnText(int column) const;
    // Hides the labels and edits of the columns from the first one given.
    void HideColumnsFrom(int first);
    void SetLabels(const char* const* labels, int first, int count);

    const CString m_strTitle;
};

// A group box with the band title, the MultiSSID row and the WDS row.
class CPvidBandDlg : public CDialog {
public:
    enum { kRowValues = 4 };

    CPvidBandDlg(CWnd* parent, const char* title);
    ~CPvidBandDlg() override;

    BOOL OnInitDialog() override;

    void PutValues(const int32_t* ssid, const int32_t* wds);
    void EnableRows(BOOL enable);
    void SetTitle(const char* title);
    void ShowGroupBox(BOOL show);

    const CString m_strTitle;
    CPvidRowDlg* m_pSsidRow = nullptr;
    CPvidRowDlg* m_pWdsRow = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);

    DECLARE_MESSAGE_MAP()
};

class CPvidSettingDlg : public CConfigPageDlg {
public:
    enum { kPortValues = 2, kBandValues = 4 };

    explicit CPvidSettingDlg(CVlanDlg* page);
    ~CPvidSettingDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void AdjustLayout() override;

    // From the page's read: the block's flag, port values and the SSID and
    // WDS values of both bands (the second band's follow the first's in the
    // block's arrays).
    void SetValues(const PvidBlock* block);
    void EnableControls(BOOL enable);
    // 1: one band panel shown, without its group box.
    void SetBandLayout(int layout);

    int m_nAutoAssign = -1;
    int m_nBandLayout = 2;
    CPvidRowDlg* m_pPortRow = nullptr;
    CPvidBandDlg* m_pBandPanel = nullptr;
    CPvidBandDlg* m_pBandPanel5G = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSave();
    afx_msg void OnAutoAssignRadio(UINT id);
    void EnableRows(BOOL enable);
    // The rows' PVIDs for a save; false, after the message, for a text
    // outside 1 to 4094.
    bool TakeRow(const CPvidRowDlg& row, int32_t* values, int count);

    CVlanDlg* m_pPage;

    DECLARE_MESSAGE_MAP()
};
