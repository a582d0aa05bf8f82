// The Schedule page: the wireless schedule's switch and its rules, at most
// one per SSID, each giving the days and the time frame in which the SSID's
// wireless is on. Which band's SSIDs can be scheduled follows the AP modes
// that the device reports with the rules.
#pragma once

#include <vector>

#include "DeviceRecords.h"
#include "GridListCtrl.h"
#include "ListCheckGate.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CScheduleRuleDlg;

class CScheduleDlg : public CTopPageDlg {
public:
    enum Switch { kDisable = 0, kEnable = 1 };
    enum Action { kAdd = 0, kEdit = 1, kDelete = 2 };
    enum Column {
        kSsidIndexColumn = 1,
        kSsidColumn = 2,
        kDaysColumn = 3,
        kTimeFrameColumn = 4,
        kWirelessColumn = 5,
        kEditColumn = 6,
        kDeleteColumn = 7,
    };
    // SSID indexes 0-7 are the 2.4 GHz band's, 8-15 the 5 GHz band's.
    static const int kSsidsPerBand = 8;

    // What the page keeps of a listed rule from the read.
    struct ListedRule {
        int order;      // among the rules read
        int slot;       // the rule's index minus 1
        int ssidIndex;  // 0-15
        BOOL overnight;
    };

    explicit CScheduleDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL BeforeSendGetPacket() override { return BeginBusyWithTimer(); }
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;
    // Offers the SSIDs that can be scheduled, shows the switch and resets
    // the rule form.
    virtual void FillSsidChoices(BOOL excludeBand1, BOOL excludeBand2) = 0;

    // Stages the form's rule as a new one (row unused) or in place of the
    // row's rule, or the row's rule's delete; then the switch, and writes.
    void ApplyScheduleRule(Action action, int row);
    // The form takes the row's rule; its Add then replaces that rule.
    void EditRow(int row);
    // Whether a rule read, other than the edited row's, has the SSID.
    bool SsidHasRule(int ssidIndex) const;
    // The SSID index of a choice of the form's list.
    int SsidIndexOfChoice(int choice) const { return choice + (m_bExcludeBand1 ? kSsidsPerBand : 0); }
    int SwitchIndex() const;

    CString m_strPagePath;
    CGridListCtrl m_wndList;
    CImageList m_imageList;
    CScheduleRuleDlg* m_pRuleForm = nullptr;
    int m_nScheduleEnable = kEnable;
    int m_nScheduleRules = 0;
    BOOL m_bExcludeBand1 = FALSE;
    BOOL m_bExcludeBand2 = FALSE;
    BOOL m_bEditing = FALSE;
    int m_nEditRow = -1;
    // The SSID names offered, comma-separated.
    CString m_strSsidChoices;
    // The listed rows' rules, by row.
    std::vector<ListedRule> m_listedRules;
    // Every rule read, in order: its enabled state and its SSID.
    std::vector<int32_t> m_ruleStates;
    std::vector<int32_t> m_ruleSsids;
    CListCheckGate m_checkGate;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSwitchChanged();
    afx_msg void OnSaveClicked();
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);
    afx_msg void OnItemChanging(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void ListRules(const ScheduleListInfo& info, const CountedRecords<ScheduleRule>& rules);
    void AddRow(const ScheduleRule& rule, int order, int choiceShift);
    CString ChoiceText(int choice) const;
};

// The model's page: the eight SSIDs of one band to choose from.
class CModelScheduleDlg : public CScheduleDlg {
public:
    explicit CModelScheduleDlg(CWnd* parent);
    void FillSsidChoices(BOOL excludeBand1, BOOL excludeBand2) override;
};
