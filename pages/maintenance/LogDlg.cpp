// The Log page and its Log View pane.
// Winsock before the window headers.
#include "LocalAddress.h"

#include "LogDlg.h"

#include <commctrl.h>

#include "ChildPanels.h"
#include "DeviceHandles.h"
#include "ListColumns.h"
#include "LogSettingsDlg.h"
#include "MainFrm.h"
#include "ModuleFolder.h"
#include "TabPanels.h"
#include "ZRX4410App.h"
#include "afxfile.h"
#include "resource.h"

// Asks the device to send its log by TFTP, takes the file into the module's data folder and lists
// it line by line. A refresh is a chain: RefreshLog stages the request and writes it,
// OnWriteComplete starts a read, and OnReadComplete loads the settings panes and parses the file.
// A clear ends after its write, told apart by m_bClearPending. The Log View pane passes its
// buttons on to the page. Both panes are created with the page's window, before OnInitDialog puts
// them on the tabs.
int g_nLogTftpPort = 69;
const char kLogFileName[] = "LogFile.RD";

namespace {

// Each SetTimer call here uses this id, so a later one replaces the running timer and its period
// instead of adding a second timer.
const UINT_PTR kBusyTimer = 1;
const char kTimeMarker[] = " | ";
const char kLastMarker[] = "Last";

// The panes' places in the page: left, top, and what they leave of its width
// and height.
struct PanePlace {
    int left, top, widthLess, heightLess;
};
const PanePlace kLogViewPlace = {3, 24, 10, 40};
const PanePlace kSettingsTabPlace = {3, 24, 5, 45};

// The Log View's controls: the count static, then the buttons from the
// middle of the pane.
const CRect kCountRect(20, 10, 140, 22);
const int kButtonTop = 8;
const CSize kButtonSize(60, 21);
const int kRefreshOffset = 70;

struct Column {
    const char* heading;
    int eighths;  // of the list's width
};
const Column kColumns[] = {{"Time", 2}, {"Priority", 1}, {"Message", 5}};

CMainFrame* MainFrame() { return static_cast<CMainFrame*>(AfxGetMainWnd()); }

void SetFrameBusy() {
    if (CMainFrame* frame = MainFrame()) frame->m_bBusy = 1;
}

// An empty address matches no peer, not even an empty one, so an unset device address lets in no
// transfer.
bool SameAddress(const char* peer, const CString& address) {
    return !address.IsEmpty() && address == peer;
}

// Where the line's time ends and its rest begins.
struct Split {
    int timeEnd;
    int restStart;
};

// The markers are tried in a fixed order, so " | " wins even over a "[" that comes earlier. In
// "10:15 [Info] Link up" the "[" is at 6, which gives {5, 6}: the time is "10:15" and the rest
// starts with "[Info]".
Split SplitPoint(const CString& line) {
    const int bar = line.Find(kTimeMarker);
    // sizeof counts the closing null, so the marker's length is 4 - 1 = 3; found at 5, it lets the
    // rest start at 8.
    if (bar >= 0) return {bar, bar + static_cast<int>(sizeof kTimeMarker) - 1};
    int marker = line.Find('[');
    if (marker < 0) marker = line.Find(kLastMarker);
    if (marker < 0) return {0, 0};
    // The character ahead of the marker belongs to neither part.
    return {marker > 0 ? marker - 1 : 0, marker};
}

// Appends the file's lines to the list, empty ones skipped.
void ReadLines(CStdioFile& file, CListCtrl& list) {
    CString line;
    while (file.ReadString(line)) {
        if (line.IsEmpty()) continue;
        const LogLine columns = SplitLogLine(line);
        const int row = list.InsertItem(list.GetItemCount(), columns.time);
        list.SetItemText(row, 1, columns.priority);
        list.SetItemText(row, 2, columns.message);
    }
}

}  // namespace

// Cuts the line twice: SplitPoint parts the time from the rest, then the brackets part the rest.
// "10:15 [Info] Link up" gives "10:15", "Info" and " Link up"; only the time is trimmed, so the
// message keeps its leading space.
LogLine SplitLogLine(const CString& line) {
    const Split split = SplitPoint(line);
    LogLine columns;
    columns.time = line.Left(split.timeEnd);
    columns.time.Trim();
    const CString rest = line.Mid(split.restStart);
    const int open = rest.Find('[');
    const int close = open >= 0 ? rest.Find(']', open + 1) : -1;
    if (close < 0) {
        columns.message = rest;
        return columns;
    }
    columns.priority = rest.Mid(open + 1, close - open - 1);
    columns.message = rest.Mid(close + 1);
    return columns;
}

// ---------------------------------------------------------------------------
// The Log View pane

BEGIN_MESSAGE_MAP(CLogViewDlg, CConfigPageDlg)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_LOG_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_LOG_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CLogViewDlg::CLogViewDlg(CLogDlg* page) : CConfigPageDlg(IDD_LOG_VIEW, page), m_pPage(page) {}

void CLogViewDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG_LIST, m_wndList);
}

BOOL CLogViewDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list
    int column = 0;
    for (const Column& c : kColumns) m_wndList.InsertColumn(column++, c.heading, LVCFMT_LEFT, kColumnWidth);
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_ONECLICKACTIVATE);
    return TRUE;
}

void CLogViewDlg::OnSize(UINT type, int cx, int cy) {
    CConfigPageDlg::OnSize(type, cx, cy);
    if (!m_wndList.m_hWnd) return;
    GetDlgItem(IDC_LOG_COUNT)->MoveWindow(kCountRect);
    GetDlgItem(IDC_LOG_CLEAR)->MoveWindow(cx / 2, kButtonTop, kButtonSize.cx, kButtonSize.cy);
    GetDlgItem(IDC_LOG_REFRESH)->MoveWindow(cx / 2 + kRefreshOffset, kButtonTop, kButtonSize.cx, kButtonSize.cy);
    // The list ends with the pane, so that its last rows stay in sight.
    m_wndList.MoveWindow(0, kListTop, cx, cy - kListTop);
    int column = 0;
    // A list 400 wide gets columns of 100, 50 and 250; the division rounds down, so a pixel or two
    // can stay free.
    for (const Column& c : kColumns) m_wndList.SetColumnWidth(column++, cx * c.eighths / 8);
}

// Without a file the list is emptied; one that is empty already is left
// alone, since clearing it still redraws its scroll bars.
void CLogViewDlg::ParseLogFile(CString path) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) {
        if (m_wndList.GetItemCount() > 0) m_wndList.DeleteAllItems();
        if (error.m_cause != CFileException::fileNotFound) error.ReportError(MB_OK);
        ShowCount(0);
        return;
    }
    CListDrawHold hold(m_wndList);
    m_wndList.DeleteAllItems();
    try {
        ReadLines(file, m_wndList);
        file.Close();
    } catch (CFileException* readError) {
        // The hold ends before the box opens, because the box runs a message loop in which the
        // list may have to repaint.
        hold.End();
        readError->ReportError(MB_OK);
        readError->Delete();
        m_wndList.DeleteAllItems();
    }
    ShowCount(m_wndList.GetItemCount());
}

void CLogViewDlg::ShowCount(int count) {
    CString text;
    text.Format("%d", count);
    SetDlgItemText(IDC_LOG_COUNT, text);
}

// An empty list sends nothing to the device. Otherwise the rows go at once, since a clear is not
// followed by a read that would list the file again.
void CLogViewDlg::OnClear() {
    if (m_wndList.GetItemCount() == 0) return;
    m_wndList.DeleteAllItems();
    ShowCount(0);
    m_pPage->ClearDeviceLog();
}

void CLogViewDlg::OnRefresh() { m_pPage->RefreshLog(); }

// ---------------------------------------------------------------------------
// The page

BEGIN_MESSAGE_MAP(CLogDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_NOTIFY(TCN_SELCHANGE, IDC_LOG_TAB, OnTabChanged)
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CLogDlg::CLogDlg(CWnd* parent) : CTopPageDlg(IDD_LOG, parent) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
}

// The panes are made here because WM_CREATE comes before WM_INITDIALOG, and OnInitDialog needs
// both for the tabs. Returning -1 makes the window's creation fail.
int CLogDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pLogView = new CLogViewDlg(this);
    m_pLogView->Create(IDD_LOG_VIEW, this);
    m_pLogView->ShowWindow(SW_SHOW);
    m_pSettingsTab = new CLogSettingsTabDlg(this);
    m_pSettingsTab->Create(IDD_LOG_SETTINGS_TAB, this);
    m_hDeviceObj = apSysLogSettingsOpen(g_hPageSession, 0);
    StartTftpServer();
    return 0;
}

// A server that cannot take its port leaves the page without a receiver.
void CLogDlg::StartTftpServer() {
    m_pTftpServer = new KvTFTPServer(this);
    m_pTftpServer->SetTimeout(kTftpTimeoutMs, kTftpRepeats);
    m_pTftpServer->SetTransferringMsgCallback(&CLogDlg::OnTftpMessage);
    // The server gets the same folder that ShowSettingsAndLog later reads the log from; the two
    // must stay the same.
    m_pTftpServer->Run(ModuleDataFolder(), g_nLogTftpPort);
}

void CLogDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG_TAB, m_wndTab);
}

BOOL CLogDlg::OnInitDialog() {
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the tab control
    const TabPanel tabs[] = {{"Log View", m_pLogView}, {"Log Settings", m_pSettingsTab}};
    InsertTabPanels(m_wndTab, tabs);
    // The panes lie over the tab control.
    ::SetWindowPos(m_wndTab.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_pCurrentPane = m_pLogView;
    AdjustLayout();
    CRect client;
    GetClientRect(&client);
    LayoutPanes(client.Width(), client.Height());
    return TRUE;
}

void CLogDlg::OnSize(UINT type, int cx, int cy) {
    CTopPageDlg::OnSize(type, cx, cy);
    LayoutPanes(cx, cy);
}

// Each pane gets the page's size less its margins: a page of 600 by 400 gives the Log View 590 by
// 360 and the settings tab 595 by 355. The hidden pane is sized too.
void CLogDlg::LayoutPanes(int cx, int cy) {
    if (!m_wndTab.m_hWnd) return;
    m_wndTab.MoveWindow(0, 0, cx, cy);
    const struct {
        CConfigPageDlg* pane;
        const PanePlace& place;
    } panes[] = {{m_pLogView, kLogViewPlace}, {m_pSettingsTab, kSettingsTabPlace}};
    for (const auto& p : panes)
        if (p.pane && p.pane->m_hWnd)
            p.pane->MoveWindow(p.place.left, p.place.top, cx - p.place.widthLess, cy - p.place.heightLess);
}

void CLogDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    SwitchTabPanel(m_pCurrentPane, SelectedTabPanel(m_wndTab));
    *result = 0;
}

void CLogDlg::OnShowWindow(BOOL show, UINT status) {
    CTopPageDlg::OnShowWindow(show, status);
    if (show) RefreshLog();
}

void CLogDlg::OnTimer(UINT_PTR id) { EndBusyOnTimer(id); }

void CLogDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    DeletePanels(m_pLogView, m_pSettingsTab);
    m_pCurrentPane = nullptr;
    if (m_pTftpServer) m_pTftpServer->Stop();
    delete m_pTftpServer;
    m_pTftpServer = nullptr;
}

// The flag is set before the write starts, because OnWriteComplete reads it to choose what
// follows.
void CLogDlg::WriteStaged(bool clear) {
    m_bClearPending = clear ? 1 : 0;
    WriteToDevice(TRUE);
}

// Only starts the request: the list changes later, when OnReadComplete has the file parsed.
// Without a device object nothing is sent.
void CLogDlg::RefreshLog() {
    CString pcAddress;
    SelectLocalAddressForCurrentDevice(pcAddress);
    if (!m_hDeviceObj) return;
    apSysLogSettingsGetLog(m_hDeviceObj, pcAddress, kLogFileName);
    WriteStaged(false);
    SetFrameBusy();
    SetTimer(kBusyTimer, kBusyPeriodMs);
}

void CLogDlg::ClearDeviceLog() {
    apSysLogSettingsClearLog(m_hDeviceObj);
    BeginBusyFor(kBusyPeriodMs);
    WriteStaged(true);
}

void CLogDlg::SaveLogSettings(LogSettingsRecord* log, EmailNotifyRecord* email) {
    apSysLogSettingsParaSet(m_hDeviceObj, log->server, log->systemActivity, log->wirelessActivity, log->notice,
                            log->serverEnabled);
    apSysLogSettingsEmailNtfSet(m_hDeviceObj, email->smtpKind, email);
    WriteStaged(false);
}

// Passes the kind without a record. The read that follows the write then reloads the settings
// panes.
void CLogDlg::SelectSmtpKind(int kind) {
    apSysLogSettingsEmailNtfSet(m_hDeviceObj, kind, nullptr);
    apStyleModify(m_hDeviceObj, kSmtpKindGroup, 0);
    WriteStaged(false);
}

// A clear only restarts the busy timer with 100 ms; a write of another sort is followed by a read,
// which leads to OnReadComplete. The flag is reset in both cases, so it counts for one write.
void CLogDlg::OnWriteComplete(int) {
    if (m_bClearPending == 1) SetTimer(kBusyTimer, kEndPeriodMs);
    else ReadFromDevice(TRUE);
    m_bClearPending = 0;
}

void CLogDlg::OnReadComplete() {
    ShowSettingsAndLog();
    SetTimer(kBusyTimer, kEndPeriodMs);
}

void CLogDlg::ShowSettingsAndLog() {
    LogSettingsRecord log = {};
    // serverEnabled is not among the values fetched and stays 0; the settings pane does not use it
    // when loading.
    apSysLogSettingsParaGet(m_hDeviceObj, log.server, &log.systemActivity, &log.wirelessActivity, &log.notice);
    EmailNotifyRecord email = {};
    char reserved[kEmailNotifyReservedSize] = {0};
    apSysLogSettingsEmailNtfGet(m_hDeviceObj, reserved, &email);
    m_pSettingsTab->LoadSettings(log, email);
    m_strLogFilePath = ModuleDataFolder() + "\\" + kLogFileName;
    m_pLogView->ParseLogFile(m_strLogFilePath);
}

bool CLogDlg::IsLogTransferAllowed(const KvTFTPMsg& msg) {
    if (lstrcmpiA(msg.fileName, kLogFileName) != 0) return false;
    return SameAddress(msg.peerAddress, theApp.m_strDeviceAddress) || SameAddress(msg.peerAddress, g_strDeviceIpAddress);
}

// Can only refuse: accept is never set to true here, and events other than a write request leave
// it as it came.
void CLogDlg::OnTftpMessage(KvTFTPMsg* msg, bool& accept) {
    if (msg && msg->event == KVTFTP_WRITE_REQUEST && !IsLogTransferAllowed(*msg)) accept = false;
}
