// The Time and Date page: the time zone with daylight saving, NTP, and the
// manual date and time, stacked in one scrolling page and saved together
// through the time-configuration object.
#pragma once

#include "HeaderPanelDlg.h"
#include "TopPageDlg.h"

class CTimeDateDlg;

// A text of the time-configuration object: 256 bytes, terminated.
typedef char TimeText[256];

// A panel of the page, with its header static (1109) on the header colour.
class CTimePanelDlg : public CHeaderPanelDlg {
public:
    CTimePanelDlg(UINT templateId, CTimeDateDlg* page);

protected:
    CTimeDateDlg* m_pPage;
};

// Time zone and daylight saving.
class CTimeZoneDlg : public CTimePanelDlg {
public:
    enum { kZoneCount = 75, kDatesLists = 8 };

    explicit CTimeZoneDlg(CTimeDateDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowTimeZone(int dstEnabled, int offset, const CString& dates, int zone, const CString& currentTime);
    BOOL GetTimeZone(int& zone, int& dstEnabled, int& offset, TimeText& dates);
    // Reads the zone flags from the file in the module data folder; FALSE
    // (after the file-error box) when it cannot be opened or read.
    BOOL LoadZoneFlags(const CString& name);
    void ApplyZoneFlag();
    void EnableDstDates();

    CButton m_chkDst;
    CComboBox m_cbOffset;
    CComboBox m_cbZone;
    CStatic m_lblOffset;
    CComboBox m_cbDates[kDatesLists];
    int m_nZoneFlags[kZoneCount] = {};

protected:
    // Selects in each dates list the entry its piece of the text begins.
    void SelectDates(const CString& dates);

    DECLARE_MESSAGE_MAP()
};

// Automatic time: NTP and its server.
class CNtpDlg : public CTimePanelDlg {
public:
    explicit CNtpDlg(CTimeDateDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowNtp(int enabled, const CString& server);
    BOOL GetNtp(int& enabled, TimeText& server);
    void OnNtpEnableClicked();
    // Refuses a server text in a "Warning" box, then empties the edit and
    // focuses it.
    BOOL CheckNtpServer(const CString& text);
    BOOL IsNtpEnabled() const { return m_chkNtpEnable.GetCheck() == BST_CHECKED; }

    CButton m_chkNtpEnable;
    CEdit m_editServer;
    CString m_strServer;

protected:
    afx_msg void OnCopyServerAddress();

    DECLARE_MESSAGE_MAP()
};

// The manual date and time.
class CDateTimeDlg : public CTimePanelDlg {
public:
    explicit CDateTimeDlg(CTimeDateDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Selects the computer's local date and time.
    void ShowComputerTime();
    // "MM-DD-YYYY hh:mm:ss" of the lists, then the computer's time again.
    BOOL GetDateTime(TimeText& dateTime);
    // Fills the Day list with the days of the selected year and month.
    void RebuildDayList();

    CComboBox m_cbYear;
    CComboBox m_cbMonth;
    CComboBox m_cbDay;
    CComboBox m_cbHour;
    CComboBox m_cbMinute;
    CComboBox m_cbSecond;

protected:
    DECLARE_MESSAGE_MAP()
};

class CTimeDateDlg : public CTopPageDlg {
public:
    explicit CTimeDateDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void AdjustLayout() override;
    void OnReadComplete() override;

    void SaveTimeSettings();
    BOOL GatherTimeSettings(int& ntpEnabled, TimeText& server, TimeText& dateTime, int& dstEnabled, int& offset,
                            TimeText& dates, int& zone);
    void EnableManualTime(BOOL manual);

    CTimeZoneDlg* m_pTimeZone = nullptr;
    CButton m_btnSave;
    CNtpDlg* m_pNtp = nullptr;
    CDateTimeDlg* m_pDateTime = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
