// The AP Array page's synchronised parameters: a panel of five collapsible
// groups, one check box row per parameter, stacked below "Clear All".
#pragma once

#include "ConfigPageDlg.h"

// The parameters of one group in their order, the group's title last.
struct ApArrayParamGroup {
    const char* const* names;
    int count;
    int firstIndex;  // of the group's first parameter among the 33
};
extern const ApArrayParamGroup ApArrayParamNames[5];

class CApArraySyncParamsDlg;

// One group: a header (frame, title, expand box) and its rows, two per line
// while expanded. Each shown row edits one parameter of the group; the
// values of parameters without a shown row stay as they were set.
class CApArrayParamGroupDlg : public CConfigPageDlg {
public:
    enum { kMaxRows = 20 };

    CApArrayParamGroupDlg(CApArraySyncParamsDlg* panel, int count);

    BOOL OnInitDialog() override;

    // A parameter's text (row i shows parameter i unless moved), or the
    // title when i is the count.
    void SetText(int i, const CString& text);
    // The values of the group's parameters; the group collapses.
    void SetChecks(const int* values);
    // The values with the shown rows' check boxes; false when the exchange fails.
    bool GetChecks(int* values);
    void UncheckAll();
    // The row shows and edits the parameter of the group.
    void ShowParamOnRow(int row, int param);
    void HideRow(int row);
    BOOL IsExpanded() const;
    // Places the shown rows for the expand state and sizes the group.
    void LayOut();
    int Height() const;
    BOOL IsRowShown(int row) const { return !m_bRowHidden[row]; }
    int ParamOfRow(int row) const { return m_nRowParam[row]; }
    CString RowText(int row) const;
    BOOL IsRowChecked(int row) const;
    CString Title() const;

    const int m_nCount;

protected:
    afx_msg void OnExpandClicked();
    afx_msg void OnEnable(BOOL enable);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);

    DECLARE_MESSAGE_MAP()

private:
    void ShowRowChecks();

    CApArraySyncParamsDlg* m_pPanel;
    CStatic m_wndTexts[kMaxRows];
    CButton m_wndChecks[kMaxRows];
    CString m_strTexts[kMaxRows];
    int m_nValues[kMaxRows] = {};
    int m_nRowParam[kMaxRows] = {};
    BOOL m_bRowHidden[kMaxRows] = {};
    CBrush m_brushTitle;
};

// The panel: "Clear All" and the five groups with a copy of the 33 values.
class CApArraySyncParamsDlg : public CConfigPageDlg {
public:
    enum { kGroupCount = 5, kParamCount = 33 };

    explicit CApArraySyncParamsDlg(CConfigPageDlg* page);
    ~CApArraySyncParamsDlg() override;

    BOOL OnInitDialog() override;

    // Every group takes its values and collapses.
    void SetValues(const int* values);
    // The shown rows' values over those set; false when an exchange fails.
    bool GetValues(int* values);
    // A group changed its size: the groups are stacked again, then the page
    // lays itself out.
    void OnGroupResized();
    CApArrayParamGroupDlg* Group(int index) const { return m_pGroups[index]; }

    int m_nValues[kParamCount] = {};

protected:
    afx_msg void OnClearAll();
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void StackGroups();

    CConfigPageDlg* m_pPage;
    CApArrayParamGroupDlg* m_pGroups[kGroupCount] = {};
    BOOL m_bInitialised = FALSE;
};
