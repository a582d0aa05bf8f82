// The "Log Settings" tab of the Log page: one scrolling pane with the log
// server and log types, e-mail notification and the e-mail schedule, saved
// together through the page's log-settings object.
#pragma once

#include "HeaderPanelDlg.h"
#include "LogRecords.h"

class CLogDlg;
class CLogSettingsTabDlg;

class CLogSettingsDlg : public CHeaderPanelDlg {
public:
    explicit CLogSettingsDlg(CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The controls into the record; FALSE when a check refused them.
    BOOL GetSettings(LogSettingsRecord* record);
    // "0.0.0.0" shows as an empty server.
    void SetSettings(LogSettingsRecord record);

    CString m_strServer;
    int m_bNotice = 0;
    int m_bSystemActivity = 0;
    int m_bWirelessActivity = 0;
};

class CEmailNotificationDlg : public CHeaderPanelDlg {
public:
    enum { kKindCount = 3, kAccountLength = 64, kPortMin = 1, kPortMax = 65535 };

    explicit CEmailNotificationDlg(CLogSettingsTabDlg* owner);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL GetSettings(EmailNotifyRecord* record);
    virtual void SetSettings(EmailNotifyRecord record);
    // With "Enable" checked the kind and the texts are enabled, the two check
    // boxes only for "Internal"; otherwise all of them are disabled.
    void EnableControls();

    int m_nSmtpKindIndex = 0;
    int m_bAuthentication = 0;
    int m_bEnable = 0;
    int m_bSslTls = 0;
    CString m_strConfirmPassword;
    CString m_strServer;
    CString m_strFrom;
    CString m_strPassword;
    CString m_strTo;
    CString m_strUserName;
    int m_nPort = 0;
    bool m_bKindChanged = false;

protected:
    afx_msg void OnEnableClicked();
    afx_msg void OnKindChanged();
    afx_msg void OnPasswordSetFocus();
    afx_msg void OnConfirmSetFocus();
    afx_msg void OnPasswordChanged();
    afx_msg void OnConfirmChanged();
    afx_msg void OnPasswordKillFocus();
    afx_msg void OnConfirmKillFocus();

    DECLARE_MESSAGE_MAP()

private:
    // A password edit is emptied when the focus enters it; left with nothing
    // typed, it shows the loaded password again.
    struct PasswordEdit {
        int id;
        bool typed;
    };
    void EnterPassword(PasswordEdit& edit);
    void LeavePassword(const PasswordEdit& edit);
    void NotePasswordTyped(PasswordEdit& edit);
    void ShowPort();

    CLogSettingsTabDlg* m_pOwner;
    CString m_strLoadedPassword;
    PasswordEdit m_password{0, false};
    PasswordEdit m_confirm{0, false};
    bool m_bSettingPassword = false;
};

class CEmailScheduleDlg : public CHeaderPanelDlg {
public:
    enum { kScheduleCount = 49 };  // "0", "0.5", "1" ... "24"

    explicit CEmailScheduleDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    // The combo's text into the buffer, cut to its size.
    BOOL GetSchedule(char* buffer, size_t size);
    // Selects the first entry that begins with the text.
    void SetSchedule(const CString& text);
};

class CLogSettingsTabDlg : public CConfigPageDlg {
public:
    enum { kSaveLeftOfEnd = 150, kSaveBelow = 20, kScrollExtra = 70 };

    explicit CLogSettingsTabDlg(CLogDlg* page);

    BOOL OnInitDialog() override { return OnInitDialogLayout(); }
    void AdjustLayout() override;
    // The first record into the log settings, the second into the e-mail
    // notification and its schedule text into the schedule.
    virtual void LoadSettings(LogSettingsRecord log, EmailNotifyRecord email);
    CLogDlg* Page() const { return m_pPage; }

    CLogSettingsDlg* m_pLogSettings = nullptr;
    CEmailNotificationDlg* m_pEmailNotification = nullptr;
    CEmailScheduleDlg* m_pEmailSchedule = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSave();

    DECLARE_MESSAGE_MAP()

private:
    CLogDlg* m_pPage;
};
