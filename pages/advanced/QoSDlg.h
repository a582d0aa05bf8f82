// The QoS page: the quality-of-service switch, the two priority classifiers
// and the device's table of up to 64 rules, each giving traffic between two
// host ranges, by protocol and ports, one of four priorities.
#pragma once

#include "DeviceRecords.h"
#include "GridListCtrl.h"
#include "ListCheckGate.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CQoSDlg : public CTopPageDlg {
public:
    enum Switch { kDisable = 0, kEnable = 1 };
    enum Protocol { kAny = 0, kTcp, kUdp, kBoth, kIcmp, kOther };
    enum Action { kAddOrEdit = 0, kDelete = 1, kSave = 2 };
    enum Column { kIndexColumn = 5, kEditColumn = 6, kDeleteColumn = 7 };
    static const int kMaxRules = 64;

    explicit CQoSDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void AdjustLayout() override;
    BOOL BeforeSendGetPacket() override;
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;

    // Stages the form's rule at the index (add or edit), the rule's delete or
    // the switch with the rows' enabled states, then writes.
    void ApplyQosRule(int index, Action action);
    // The form empty for a new rule: "Backgroud(BK)", "Any", "256".
    void ClearForm();
    // The rule at position index - 1 of the cached table into the form.
    void EditRule(int index);

    CString m_strPagePath;
    CGridListCtrl m_wndList;
    CImageList m_imageList;

    // Exchanged with the controls.
    int m_bHttp = FALSE;
    int m_bAutomatic = FALSE;
    int m_nProtocolNumber = 256;
    CString m_strName;
    CString m_strHost1First, m_strHost1Last, m_strHost2First, m_strHost2Last;
    int m_nHost1FirstPort = 0, m_nHost1LastPort = 0, m_nHost2FirstPort = 0, m_nHost2LastPort = 0;

    // The table of the last read and the rules listed from it.
    CountedRecords<QoSRule> m_rules;
    int m_nRuleCount = 0;
    int m_nNamedRules = 0;
    BOOL m_bEditing = FALSE;
    int m_nEditIndex = 0;
    BOOL m_bValidateRule = TRUE;
    BOOL m_bListFull = FALSE;
    CListCheckGate m_checkGate;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnAddClicked();
    afx_msg void OnClearClicked();
    afx_msg void OnSaveClicked();
    afx_msg void OnSwitchChanged();
    afx_msg void OnProtocolChanged();
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);
    afx_msg void OnItemChanging(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    int SwitchIndex() const;
    // The switch and the classifiers; returns the mode value.
    int ReadParameters();
    void ListRules();
    void AddRow(const QoSRule& rule);
    void ApplyProtocolRules();
    void EnableItems(const int* ids, size_t count, BOOL enable);
    template <size_t N>
    void EnableItems(const int (&ids)[N], BOOL enable) {
        EnableItems(ids, N, enable);
    }
    bool AddChecksPass();
    int IndexForAdd() const;
    void FillRule(QoSRule& rule, int index) const;
    void StageSave();
};

// The model's page: the QoS page as it stands.
class CModelQoSDlg : public CQoSDlg {
public:
    explicit CModelQoSDlg(CWnd* parent) : CQoSDlg(parent) {}
};
