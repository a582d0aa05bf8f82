// The log settings panes of the Log page.
#include "LogSettingsDlg.h"

#include "ChildPanels.h"
#include "ComboLists.h"
#include "DeviceRecords.h"
#include "LogDlg.h"
#include "Validators.h"
#include "resource.h"

namespace {

const char kNoServer[] = "0.0.0.0";

// The SMTP kinds in the order of the combo: index + 1 is the record's kind.
const char* const kSmtpKinds[] = {"Internal", "Gmail", "Hotmail"};

// Enabled while "Enable" is checked; the check boxes only for "Internal".
const int kEnabledWithEnable[] = {IDC_EMAIL_SMTP_KIND, IDC_EMAIL_FROM, IDC_EMAIL_TO,       IDC_EMAIL_SERVER,
                                  IDC_EMAIL_PORT,      IDC_EMAIL_USER, IDC_EMAIL_PASSWORD, IDC_EMAIL_CONFIRM};
const int kInternalOnly[] = {IDC_EMAIL_AUTHENTICATION, IDC_EMAIL_SSL};

// The schedule texts: half hours from 0 to 24.
const char* const kScheduleTexts[] = {
    "0",  "0.5",  "1",  "1.5",  "2",  "2.5",  "3",  "3.5",  "4",  "4.5",  "5",  "5.5",  "6",  "6.5",  "7",  "7.5",  "8",
    "8.5", "9",  "9.5", "10", "10.5", "11", "11.5", "12", "12.5", "13", "13.5", "14", "14.5", "15", "15.5", "16",
    "16.5", "17", "17.5", "18", "18.5", "19", "19.5", "20", "20.5", "21", "21.5", "22", "22.5", "23", "23.5", "24",
};
// Half hours from 0 to 24 with both ends make 24 * 2 + 1 = 49 entries.
static_assert(sizeof kScheduleTexts / sizeof kScheduleTexts[0] == CEmailScheduleDlg::kScheduleCount, "49 texts");

// The e-mail texts, each limited to its field of the record.
const int kEmailTextEdits[] = {IDC_EMAIL_FROM, IDC_EMAIL_TO,       IDC_EMAIL_SERVER,
                               IDC_EMAIL_USER, IDC_EMAIL_PASSWORD, IDC_EMAIL_CONFIRM};
// 255 of the field's 256 characters, which leaves one for the closing null; the addresses, user
// name and password have fields of the same size.
const int kEmailTextLength = sizeof(EmailNotifyRecord::server) - 1;

void EnableItem(CWnd& pane, int id, BOOL enable) {
    if (CWnd* item = pane.GetDlgItem(id)) item->EnableWindow(enable);
}

// EM_LIMITTEXT restricts what the user enters, not text that the program sets.
void LimitEdit(CWnd& pane, int id, int length) { pane.SendDlgItemMessage(id, EM_LIMITTEXT, length, 0); }

BOOL IsChecked(const CWnd& pane, int id) { return pane.IsDlgButtonChecked(id) == BST_CHECKED; }

}  // namespace

// ---------------------------------------------------------------------------
// Log server and log types

CLogSettingsDlg::CLogSettingsDlg(CWnd* parent) : CHeaderPanelDlg(IDD_LOG_SETTINGS, parent, IDC_LOG_SETTINGS_TITLE) {}

BOOL CLogSettingsDlg::OnInitDialog() {
    CHeaderPanelDlg::OnInitDialog();
    LimitEdit(*this, IDC_LOG_SERVER, sizeof(LogSettingsRecord::server) - 1);
    return TRUE;
}

void CLogSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CHeaderPanelDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOG_SERVER, m_strServer);
    // An empty server is allowed and skips the check. The check follows its DDX_Text directly
    // because MFC returns the focus to the control exchanged last when a check fails.
    if (!m_strServer.IsEmpty()) DDV_HostIp(pDX, m_strServer, IDS_INVALID_IP);
    DDX_Check(pDX, IDC_LOG_SYSTEM, m_bSystemActivity);
    DDX_Check(pDX, IDC_LOG_WIRELESS, m_bWirelessActivity);
    DDX_Check(pDX, IDC_LOG_NOTICE, m_bNotice);
}

BOOL CLogSettingsDlg::GetSettings(LogSettingsRecord* record) {
    if (!UpdateData(TRUE)) return FALSE;
    if (m_strServer.IsEmpty()) m_strServer = kNoServer;
    PutField(record->server, m_strServer);
    record->serverEnabled = m_strServer != kNoServer ? 1 : 0;
    record->systemActivity = m_bSystemActivity;
    record->wirelessActivity = m_bWirelessActivity;
    record->notice = m_bNotice;
    return TRUE;
}

void CLogSettingsDlg::SetSettings(LogSettingsRecord record) {
    m_strServer = FieldText(record.server);
    if (m_strServer == kNoServer) m_strServer.Empty();
    m_bSystemActivity = record.systemActivity;
    m_bWirelessActivity = record.wirelessActivity;
    m_bNotice = record.notice;
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------
// E-mail notification

BEGIN_MESSAGE_MAP(CEmailNotificationDlg, CHeaderPanelDlg)
    ON_BN_CLICKED(IDC_EMAIL_ENABLE, OnEnableClicked)
    ON_CBN_SELCHANGE(IDC_EMAIL_SMTP_KIND, OnKindChanged)
    ON_EN_SETFOCUS(IDC_EMAIL_PASSWORD, OnPasswordSetFocus)
    ON_EN_SETFOCUS(IDC_EMAIL_CONFIRM, OnConfirmSetFocus)
    ON_EN_CHANGE(IDC_EMAIL_PASSWORD, OnPasswordChanged)
    ON_EN_CHANGE(IDC_EMAIL_CONFIRM, OnConfirmChanged)
    ON_EN_KILLFOCUS(IDC_EMAIL_PASSWORD, OnPasswordKillFocus)
    ON_EN_KILLFOCUS(IDC_EMAIL_CONFIRM, OnConfirmKillFocus)
END_MESSAGE_MAP()

CEmailNotificationDlg::CEmailNotificationDlg(CLogSettingsTabDlg* owner)
    : CHeaderPanelDlg(IDD_EMAIL_NOTIFICATION, owner, IDC_EMAIL_TITLE),
      m_pOwner(owner),
      m_password{IDC_EMAIL_PASSWORD, false},
      m_confirm{IDC_EMAIL_CONFIRM, false} {}

BOOL CEmailNotificationDlg::OnInitDialog() {
    CHeaderPanelDlg::OnInitDialog();
    FillList(DialogList(*this, IDC_EMAIL_SMTP_KIND), kSmtpKinds);
    for (int id : kEmailTextEdits) LimitEdit(*this, id, kEmailTextLength);
    EnableControls();
    return TRUE;
}

// The texts other than the port are exchanged in any case, while the checks that need a complete
// form follow only with Enable set. Several controls are exchanged a second time there, so that a
// failing check finds its own control as the last one exchanged.
void CEmailNotificationDlg::DoDataExchange(CDataExchange* pDX) {
    CHeaderPanelDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_EMAIL_SMTP_KIND, m_nSmtpKindIndex);
    DDX_Check(pDX, IDC_EMAIL_ENABLE, m_bEnable);
    DDX_Check(pDX, IDC_EMAIL_AUTHENTICATION, m_bAuthentication);
    DDX_Check(pDX, IDC_EMAIL_SSL, m_bSslTls);
    DDX_Text(pDX, IDC_EMAIL_CONFIRM, m_strConfirmPassword);
    DDV_MaxChars(pDX, m_strConfirmPassword, kAccountLength);
    DDX_Text(pDX, IDC_EMAIL_SERVER, m_strServer);
    DDX_Text(pDX, IDC_EMAIL_FROM, m_strFrom);
    DDX_Text(pDX, IDC_EMAIL_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_EMAIL_TO, m_strTo);
    DDX_Text(pDX, IDC_EMAIL_USER, m_strUserName);
    DDV_Ascii(pDX, m_strUserName, IDS_INVALID_CHARACTERS);
    DDV_MaxChars(pDX, m_strUserName, kAccountLength);
    // With notification off, half-filled addresses or passwords that differ do not stop a save.
    // The port is not read either, so m_nPort keeps its loaded value. The test relies on m_bEnable
    // having been exchanged above.
    if (!m_bEnable) return;
    DDX_Text(pDX, IDC_EMAIL_FROM, m_strFrom);
    DDV_EmailAddress(pDX, m_strFrom, IDS_WRONG_EMAIL);
    DDX_Text(pDX, IDC_EMAIL_TO, m_strTo);
    DDV_EmailAddress(pDX, m_strTo, IDS_WRONG_EMAIL);
    DDX_Text(pDX, IDC_EMAIL_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, kPortMin, kPortMax);
    if (!m_strPassword.IsEmpty() || !m_strConfirmPassword.IsEmpty()) {
        DDX_Text(pDX, IDC_EMAIL_CONFIRM, m_strConfirmPassword);
        DDV_SameText(pDX, m_strPassword, m_strConfirmPassword, IDS_PASSPHRASE_NOT_MATCHED);
    }
    DDX_Text(pDX, IDC_EMAIL_SERVER, m_strServer);
    DDV_MaxChars(pDX, m_strServer, kEmailTextLength);
    DDX_Text(pDX, IDC_EMAIL_USER, m_strUserName);
    DDV_MaxChars(pDX, m_strUserName, kAccountLength);
    DDV_NotBlank(pDX, m_strUserName, IDS_FIELD_NOT_BLANK);
    DDV_KeyChars(pDX, m_strUserName, IDS_INVALID_CHARACTERS);
}

// The combo counts from 0 and the record from 1: "Gmail" at index 1 becomes kind 2. The schedule
// field is left alone, as another pane holds it and OnSave has it filled.
BOOL CEmailNotificationDlg::GetSettings(EmailNotifyRecord* record) {
    if (!UpdateData(TRUE)) return FALSE;
    record->smtpKind = m_nSmtpKindIndex + 1;
    record->authentication = m_bAuthentication;
    record->enable = m_bEnable;
    record->sslTls = m_bSslTls;
    record->port = m_nPort;
    PutField(record->server, m_strServer);
    PutField(record->from, m_strFrom);
    PutField(record->to, m_strTo);
    PutField(record->userName, m_strUserName);
    PutField(record->password, m_strPassword);
    return TRUE;
}

void CEmailNotificationDlg::SetSettings(EmailNotifyRecord record) {
    m_nSmtpKindIndex = record.smtpKind - 1;
    m_bAuthentication = record.authentication;
    m_bEnable = record.enable;
    m_bSslTls = record.sslTls;
    m_nPort = record.port;
    m_strServer = FieldText(record.server);
    m_strFrom = FieldText(record.from);
    m_strTo = FieldText(record.to);
    m_strUserName = FieldText(record.userName);
    m_strPassword = FieldText(record.password);
    // The confirmation starts out equal to the password, so a save without retyping passes the
    // comparison.
    m_strConfirmPassword = m_strPassword;
    m_strLoadedPassword = m_strPassword;
    // This load follows a change of kind, which the user makes with Enable checked. The box
    // therefore stays checked this once, whatever the record says; later loads follow the record
    // again.
    if (m_bKindChanged) {
        m_bEnable = 1;
        m_bKindChanged = false;
    }
    UpdateData(FALSE);
    EnableControls();
    ShowPort();
}

// Writes the port outside the data exchange, which skips it while Enable is off and would show 0
// as "0" instead of an empty edit. SetSettings calls it after UpdateData, so that this text
// stands.
void CEmailNotificationDlg::ShowPort() {
    CString text;
    if (m_nPort) text.Format("%d", m_nPort);
    SetDlgItemText(IDC_EMAIL_PORT, text);
}

// Works from the controls, not the members, so a load must call it after UpdateData. With Enable
// checked and "Gmail" chosen, the texts can be edited but the two check boxes cannot.
void CEmailNotificationDlg::EnableControls() {
    const BOOL enabled = IsChecked(*this, IDC_EMAIL_ENABLE);
    const BOOL internal = DialogList(*this, IDC_EMAIL_SMTP_KIND).GetCurSel() == kSmtpInternal - 1;
    for (int id : kEnabledWithEnable) EnableItem(*this, id, enabled);
    for (int id : kInternalOnly) EnableItem(*this, id, enabled && internal);
}

void CEmailNotificationDlg::OnEnableClicked() { EnableControls(); }

// Runs for a choice by the user; setting the selection from code sends no CBN_SELCHANGE, so a load
// does not send the kind again.
void CEmailNotificationDlg::OnKindChanged() {
    m_bKindChanged = true;
    const int index = DialogList(*this, IDC_EMAIL_SMTP_KIND).GetCurSel();
    m_pOwner->Page()->SelectSmtpKind(index + 1);
    const BOOL internal = index == kSmtpInternal - 1;
    for (int id : kInternalOnly) {
        // For kinds other than "Internal" the authentication and SSL boxes are checked and then
        // disabled. Back at "Internal" they keep their marks but can be changed.
        if (!internal) CheckDlgButton(id, BST_CHECKED);
        EnableItem(*this, id, internal);
    }
}

// Empties the edit on entry, so that typing starts a new password. SetDlgItemText sends EN_CHANGE
// before it returns, and the flag keeps NotePasswordTyped from taking that for typing.
void CEmailNotificationDlg::EnterPassword(PasswordEdit& edit) {
    m_bSettingPassword = true;
    SetDlgItemText(edit.id, "");
    m_bSettingPassword = false;
    // Loading the pane can also raise EN_CHANGE and set this mark, so each visit starts it anew.
    edit.typed = false;
}

void CEmailNotificationDlg::NotePasswordTyped(PasswordEdit& edit) {
    if (!m_bSettingPassword) edit.typed = true;
}

// Leaving without typing puts the loaded password back, so a mere visit does not erase it. Typing
// and deleting again counts as typed and leaves the edit empty.
void CEmailNotificationDlg::LeavePassword(const PasswordEdit& edit) {
    if (edit.typed) return;
    m_bSettingPassword = true;
    SetDlgItemText(edit.id, m_strLoadedPassword);
    m_bSettingPassword = false;
}

void CEmailNotificationDlg::OnPasswordSetFocus() { EnterPassword(m_password); }
void CEmailNotificationDlg::OnConfirmSetFocus() { EnterPassword(m_confirm); }
void CEmailNotificationDlg::OnPasswordChanged() { NotePasswordTyped(m_password); }
void CEmailNotificationDlg::OnConfirmChanged() { NotePasswordTyped(m_confirm); }
void CEmailNotificationDlg::OnPasswordKillFocus() { LeavePassword(m_password); }
void CEmailNotificationDlg::OnConfirmKillFocus() { LeavePassword(m_confirm); }

// ---------------------------------------------------------------------------
// E-mail schedule

CEmailScheduleDlg::CEmailScheduleDlg(CWnd* parent) : CHeaderPanelDlg(IDD_EMAIL_SCHEDULE, parent, IDC_SCHEDULE_TITLE) {}

BOOL CEmailScheduleDlg::OnInitDialog() {
    CHeaderPanelDlg::OnInitDialog();
    // The order matters to SetSchedule: SelectString takes the first entry that begins with the
    // text, so "1" has to stand before "1.5" and "10".
    FillList(DialogList(*this, IDC_SCHEDULE), kScheduleTexts);
    return TRUE;
}

BOOL CEmailScheduleDlg::GetSchedule(char* buffer, size_t size) {
    const CString text = SelectedText(DialogList(*this, IDC_SCHEDULE));
    PutField(buffer, size, text.GetString(), static_cast<size_t>(text.GetLength()));
    return TRUE;
}

// The search from before the first entry, which it therefore tries first.
void CEmailScheduleDlg::SetSchedule(const CString& text) { DialogList(*this, IDC_SCHEDULE).SelectString(-1, text); }

// ---------------------------------------------------------------------------
// The settings tab

BEGIN_MESSAGE_MAP(CLogSettingsTabDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_LOG_SAVE, OnSave)
END_MESSAGE_MAP()

CLogSettingsTabDlg::CLogSettingsTabDlg(CLogDlg* page) : CConfigPageDlg(IDD_LOG_SETTINGS_TAB, page), m_pPage(page) {}

// The panes are created with the window because AdjustLayout and LoadSettings use them without
// testing for null.
int CLogSettingsTabDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    m_pLogSettings = new CLogSettingsDlg(this);
    m_pLogSettings->Create(IDD_LOG_SETTINGS, this);
    m_pEmailNotification = new CEmailNotificationDlg(this);
    m_pEmailNotification->Create(IDD_EMAIL_NOTIFICATION, this);
    m_pEmailSchedule = new CEmailScheduleDlg(this);
    m_pEmailSchedule->Create(IDD_EMAIL_SCHEDULE, this);
    return 0;
}

void CLogSettingsTabDlg::OnDestroy() {
    CConfigPageDlg::OnDestroy();
    DeletePanels(m_pLogSettings, m_pEmailNotification, m_pEmailSchedule);
}

// Stacks the panes by their own heights: 100, 200 and 50 would start at 0, 100 and 300 and end at
// 350. The window rectangles are in screen coordinates, so only their widths and heights are used.
void CLogSettingsTabDlg::AdjustLayout() {
    CConfigPageDlg* const panes[] = {m_pLogSettings, m_pEmailNotification, m_pEmailSchedule};
    int top = 0;
    CRect last;
    for (CConfigPageDlg* pane : panes) {
        CRect rect;
        pane->GetWindowRect(&rect);
        last = CRect(0, top, rect.Width(), top + rect.Height());
        pane->MoveWindow(last);
        pane->ShowWindow(SW_SHOW);
        top = last.bottom;
    }
    CWnd* save = GetDlgItem(IDC_LOG_SAVE);
    CRect button;
    save->GetWindowRect(&button);
    save->MoveWindow(last.Width() - kSaveLeftOfEnd, last.bottom + kSaveBelow, button.Width(), button.Height());
    CRect client;
    GetClientRect(&client);
    // top is now the height of the whole stack; kScrollExtra extends the scroll range beyond it,
    // as the Save button lies below the last pane.
    SetScrollSize(client.Width(), top + kScrollExtra);
}

void CLogSettingsTabDlg::LoadSettings(LogSettingsRecord log, EmailNotifyRecord email) {
    m_pLogSettings->SetSettings(log);
    m_pEmailNotification->SetSettings(email);
    m_pEmailSchedule->SetSchedule(FieldText(email.schedule));
}

void CLogSettingsTabDlg::OnSave() {
    LogSettingsRecord log = {};
    EmailNotifyRecord email = {};
    if (!m_pLogSettings->GetSettings(&log)) return;
    if (!m_pEmailNotification->GetSettings(&email)) return;
    m_pEmailSchedule->GetSchedule(email.schedule, sizeof email.schedule);
    m_pPage->SaveLogSettings(&log, &email);
}
