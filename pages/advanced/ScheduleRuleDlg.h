// The Schedule page's rule form: name, SSID, days and time frame of a rule,
// with Add and Clear. Its descendants follow its enabling.
#pragma once

#include "ConfigPageDlg.h"
#include "DeviceRecords.h"

class CScheduleDlg;

class CScheduleRuleDlg : public CConfigPageDlg {
public:
    enum DayMode { kAllWeek = 0, kSelectDays = 1 };

    explicit CScheduleRuleDlg(CScheduleDlg* page);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The device's 16 SSID names.
    void SetSsidNames(const ScheduleListInfo& info);
    // The form for a new rule: name and times empty, all day off, "Select
    // Day(s)" with no day; times and days enabled when open is set.
    void Reset(BOOL open);
    // The four time edits emptied.
    void EmptyTimes();
    // Takes a listed rule: its texts and its SSID index (kept when no choice
    // shows it).
    void LoadRule(const CString& name, int ssidIndex, const CString& ssidName, const CString& days,
                  const CString& timeFrame, BOOL overnight);
    // The rule the form holds, with its SSID index.
    void FillRule(ScheduleRule& rule) const;
    // The SSID of the rule: the one kept from the edited rule, or the choice's.
    int ChosenSsidIndex() const;

    CString m_strName;
    CString m_strSsidName;
    int m_nDayMode = kSelectDays;
    int m_nStartHour = 0, m_nStartMinute = 0, m_nEndHour = 0, m_nEndMinute = 0;
    CString m_strStartTime, m_strEndTime;
    CString m_ssidNames[kScheduleSsidCount];
    // The edited rule's SSID index while no choice stands for it, else -1.
    int m_nKeptSsidIndex = -1;

protected:
    afx_msg void OnAddClicked();
    afx_msg void OnClearClicked();
    afx_msg void OnSsidChanged();
    afx_msg void OnDayModeClicked(UINT id);
    afx_msg void OnAllDayClicked();
    afx_msg void OnOvernightClicked() {}

    DECLARE_MESSAGE_MAP()

private:
    void SetDayMode(int mode);
    void SetAllDay(BOOL allDay);
    void ShowSsidName();
    void ExchangeTimes(CDataExchange* pDX);
    int ChoiceIndex() const;

    CScheduleDlg* m_pPage;
};
